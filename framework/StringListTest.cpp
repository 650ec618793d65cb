/*
 * Exercises the string table from parsing through editing to writing, then the lexical helpers and
 * both readers beneath it, and finally the hashing, numeric, wildcard and upper-case functions.
 * Tests with many inputs keep them in a local array of cases and run one loop over it, mostly
 * streaming the input into the assertion so that a failure names its case. Every test builds its
 * own tables and readers, so none depends on another having run. Expected non-ASCII text is
 * spelled as UTF-8 bytes.
 */
#include "framework/StringList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "framework/StringExtensions.h"
#include "framework/StringHelper.h"

using Tarq::StringHelper;
using Tarq::StringHelperStatusCode;
using Tarq::StringList;

namespace {

// Turns the outcome of a parse into text that can be compared with an expected message. Only
// std::runtime_error, the type for format errors, is caught; another kind of exception escapes and
// fails the test. The fixed text for a successful parse matches none of the expected messages, so
// a missing error shows up as a mismatch.
std::string ReadError(const std::string& text) {
    try {
        StringList::Read(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(StringList, EmptyAndCommentOnlyTextsGiveEmptyTables) {
    EXPECT_EQ(StringList::Read("").Count(), 0u);
    // Covers stray semicolons and a line comment ended by the end of the text instead of a line
    // break.
    EXPECT_EQ(StringList::Read(" \t\r\n// line\n/* block */ ;;\n// last").Count(), 0u);
    // An unclosed block comment runs to the end; "/*/" does not close it.
    auto table = StringList::Read("\"a\" = \"b\"; /*/ \"c\" = \"d\"; ");
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Item("a"), "b");
}

TEST(StringList, ReadsStatementsInOrderWithCommentsBetween) {
    auto table = StringList::Read(
        "/* header */\n\"B\" = \"two\"; // after\n\"A\"=\"one\" ;\n\"C\" = \"\";\n\"multi\" = \"line1\nline2\";");
    ASSERT_EQ(table.Count(), 4u);
    EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"B", "A", "C", "multi"}));
    // An empty value is stored when the key is new; it is ignored only for a key that already has
    // an entry.
    EXPECT_EQ(table.Item("C"), "");
    EXPECT_EQ(table.Item("multi"), "line1\nline2");
    EXPECT_THROW(table.Item("missing"), std::out_of_range);
}

TEST(StringList, DuplicateKeysKeepTheLastNonEmptyValue) {
    auto table = StringList::Read("\"k\" = \"first\";\n\"k\" = \"\";\n\"j\" = \"x\";\n\"j\" = \"y\";");
    // The later empty text leaves "first" in place, while "y" replaces "x". Neither repeat moves
    // its key, so the order stays k, j.
    EXPECT_EQ(table.Item("k"), "first");
    EXPECT_EQ(table.Item("j"), "y");
    EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"k", "j"}));
}

TEST(StringList, EscapesAndUnicodeCodeUnits) {
    auto table = StringList::Read(
        R"("k" = "q\" a\' s\/ b\\ \b\f\n\r\t \u00e9\U00C9 \ud83d\ude00 \ud800x";)");
    // The code units 00e9 and 00C9 become two bytes each, whatever the case of the u or the
    // digits. The pair d83d de00 joins into one code point, 0x10000 + (0x3D << 10) + 0x200 =
    // U+1F600, written as four bytes. A d800 without its partner becomes U+FFFD, and the x after
    // it survives.
    EXPECT_EQ(table.Item("k"), "q\" a' s/ b\\ \b\f\n\r\t \xC3\xA9\xC3\x89 \xF0\x9F\x98\x80 \xEF\xBF\xBDx");
}

TEST(StringList, FormatErrorsCarryTheirMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions are (line:column), both from zero. A character beyond the basic plane takes two
    // columns: in the case with the four-byte character the quote is at 0, the character at 1 and
    // 2, the closing quote at 3, the space at 4 and the # at 5. For the short Unicode escape, the
    // message shows the character that ended the digits, here the closing quote.
    const Case cases[] = {
        {"\"k\" = \"v\"", "Missing value for key at the end of the file"},
        {"\"k\" = ", "Missing value for key at the end of the file"},
        {"\"k\"", "Missing definition for key at the of the file"},
        {"\"k\";", "Single text without valid assignment found: \"k\""},
        {"\n\n\"k\" = \"a\\x\";", "Unknown escape combination: x at line 3"},
        {"\"k\" = \"\\u12a\";", "Invalid escape definition of Unicode character: \""},
        {"\"a\" = \"b\";\n  #", "Invalid token found at (1:2)"},
        {"\"\xF0\x9F\x98\x80\" #", "Invalid token found at (0:5)"},
        {"  /x", "Invalid comment token at (0:2)"},
        {"\"k\" \"v\";", "Missing identity operator"},
        {"\"\" \"v\";", "Missing identity operator"},
        {"\"k\" = = \"v\";", "Double identity operator found"},
        {"= \"v\";", "Empty assignment found"},
        {"\"\" = \"v\";", "Empty assignment found"},
        {"\"k\" = ;", "Incomplete definition at: (0:6)"},
        {"\"k\" = \"v\" \"w\";", "Invalid definition found at: (0:10)"},
        {"\"k\" = \"ab\nc", "Unexpected end of file while reading a string: \"ab\nc\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.message) << c.text;
}

TEST(StringList, UnicodeDigitRunsAreCheckedByLength) {
    std::string out;
    EXPECT_EQ(StringHelper::AddUnicodeChar(out, "12345"), StringHelperStatusCode::TooLongEscapedChar);
    EXPECT_EQ(StringHelper::AddUnicodeChar(out, "123"), StringHelperStatusCode::TooShortEscapedChar);
    // Four characters is the right length, so this one is rejected for the g and not for its size.
    EXPECT_EQ(StringHelper::AddUnicodeChar(out, "12g4"), StringHelperStatusCode::UnknownEscapedChar);
    EXPECT_EQ(StringHelper::AddUnicodeChar(out, "0041"), StringHelperStatusCode::Success);
    // Holding just the A also shows that the three rejected calls appended nothing.
    EXPECT_EQ(out, "A");
}

TEST(StringList, WriteLayoutAndRoundTrip) {
    StringList table;
    table.Add("plain", "text");
    table.Add("tab\tkey", "a\tb\bc\"d\\e\r\nf\fg 'h' /i/ \xC3\xA9");
    table.Add("empty", "");
    // Quote, backslash and the control characters gain a backslash, in keys as well as values. The
    // apostrophes, slashes and the two-byte letter pass through unchanged.
    EXPECT_EQ(table.ToString(),
              "\"plain\" = \"text\";\r\n"
              "\"tab\\tkey\" = \"a\\tb\\bc\\\"d\\\\e\\r\\nf\\fg 'h' /i/ \xC3\xA9\";\r\n"
              "\"empty\" = \"\";\r\n");
    std::ostringstream stream;
    table.Write(&stream);
    EXPECT_EQ(stream.str(), table.ToString());

    std::istringstream in(stream.str());
    auto back = StringList::Read(&in);
    // Compares keys, values and order at once, so an escape that did not read back to its original
    // character would show here.
    EXPECT_EQ(back.Items(), table.Items());
    EXPECT_EQ(table.GetSecureStringValue("plain"), "text");
}

TEST(StringList, NullArgumentsAreNamed) {
    try {
        StringList::Read(static_cast<std::istream*>(nullptr));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "reader");
    }
    StringList table;
    try {
        // A bare nullptr would fit both Write overloads equally well and not compile; the cast
        // picks the string one.
        table.Write(static_cast<std::string*>(nullptr));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "output");
    }
}

TEST(StringList, AddRemoveKeepOrder) {
    StringList table;
    table.Add("a", "1");
    table.Add("b", "2");
    table.Add("c", "3");
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.Remove("a"));
    table.Add("a", "4");
    // A removed key that is added again counts as new and goes to the end, not back to its old
    // place.
    EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"b", "c", "a"}));
    std::string value;
    // Removing a shifted c from position 2 to 1, so a stale index would give the wrong entry here.
    EXPECT_TRUE(table.TryGetValue("c", value));
    EXPECT_EQ(value, "3");
    EXPECT_FALSE(table.TryGetValue("z", value));
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_FALSE(table.Contains("b"));
}

TEST(StringReaders, LineCountingOfBothReaders) {
    for (bool stream : {false, true}) {
        std::istringstream in("ab\ncd\r\ne");
        auto reader = stream ? StringHelper::CreateReader(&in) : StringHelper::CreateReader("ab\ncd\r\ne");
        EXPECT_FALSE(reader->IsEmpty());
        // Before the first read the offset is one short of the first column, so that reading a
        // character brings it to 0.
        EXPECT_EQ(reader->LineOffset(), -1);
        std::vector<std::tuple<char32_t, int, int>> seen;
        while (true) {
            char32_t c = reader->ReadNext();
            if (reader->IsEof()) break;
            seen.emplace_back(c, reader->Line(), reader->LineOffset());
        }
        const std::vector<std::tuple<char32_t, int, int>> expected = {
            {U'a', 0, 0}, {U'b', 0, 1}, {U'\n', 0, 2}, {U'c', 1, 0}, {U'd', 1, 1},
            {U'\r', 1, 2}, {U'\n', 1, 3}, {U'e', 2, 0}};
        EXPECT_EQ(seen, expected) << stream;
        EXPECT_EQ(reader->CurrentChar(), 0u);
    }
}

TEST(StringReaders, ReadLineAndLoneCarriageReturn) {
    std::istringstream in("one\rtwo\r\nthree");
    auto streamReader = StringHelper::CreateReader(&in);
    auto stringReader = StringHelper::CreateReader("one\rtwo\r\nthree");
    EXPECT_EQ(streamReader->ReadLine(), "one");
    EXPECT_EQ(stringReader->ReadLine(), "one");
    // The lone CR ended the first line in both readers, and the CRLF after "two" is taken whole;
    // otherwise an empty line would come before "three".
    EXPECT_EQ(streamReader->ReadLine(), "two");
    EXPECT_EQ(stringReader->ReadLine(), "two");
    // Only the text stream counts the lone CR as a line break.
    EXPECT_EQ(streamReader->Line(), 1);
    // The CRLF just read still belongs to the line it ends, so it has not raised either count yet.
    EXPECT_EQ(stringReader->Line(), 0);
    EXPECT_EQ(streamReader->ReadLine(), "three");
    // The end is reported as no value at all, which keeps it apart from an empty line.
    EXPECT_EQ(streamReader->ReadLine(), std::nullopt);
    EXPECT_EQ(stringReader->ReadLine(), "three");
    EXPECT_EQ(stringReader->ReadLine(), std::nullopt);
    std::istringstream empty("");
    EXPECT_TRUE(StringHelper::CreateReader(&empty)->IsEmpty());
    EXPECT_TRUE(StringHelper::CreateReader("")->IsEmpty());
    EXPECT_THROW(StringHelper::CreateReader(static_cast<std::istream*>(nullptr)), std::invalid_argument);
}

TEST(StringHelperTest, RunsAndTrim) {
    auto reader = StringHelper::CreateReader("-12.5e3x+7y abc1");
    std::string out;
    StringHelper::ReadDecimalNumberChars(*reader, out);
    EXPECT_EQ(out, "-12.5e3");
    // The character that ended the run is already consumed, so the next run starts at the + and
    // not at the x.
    EXPECT_EQ(reader->CurrentChar(), U'x');
    out.clear();
    StringHelper::ReadIntegerNumberChars(*reader, out);
    EXPECT_EQ(out, "+7");
    // The integer run consumed the y; this steps over the space so that the keyword run begins at
    // the a.
    reader->ReadNext();
    out.clear();
    StringHelper::ReadKeywordChars(*reader, out);
    EXPECT_EQ(out, "abc");
    // The ends include a no-break space (C2 A0) and an em space (E2 80 83), so trimming has to
    // work on code points, not bytes. The space between x and y must stay.
    std::string buffer = "\xC2\xA0 \t x y\r\n\xE2\x80\x83";
    StringHelper::Trim(buffer);
    EXPECT_EQ(buffer, "x y");
    std::string blank = " \t ";
    StringHelper::Trim(blank);
    EXPECT_EQ(blank, "");
    EXPECT_EQ(StringHelper::GetSecureString(""), "");
}

TEST(StringExtensionsTest, Sha256) {
    // The comparison is exact, so the digest must come back as lower-case hexadecimal digits.
    EXPECT_EQ(Tarq::StringExtensions::Sha256Hash(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Tarq::StringExtensions::Sha256Hash("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(StringExtensionsTest, IsNumeric) {
    using Tarq::StringExtensions;
    // No value counts as numeric, while an empty or blank text, tested below, does not.
    EXPECT_TRUE(StringExtensions::IsNumeric(std::nullopt));
    // The accepted range is that of a signed 32-bit integer: both limits pass here and one step
    // beyond either fails below. White space may surround the number but not part the sign from
    // its digits.
    for (const char* yes : {"0", " 42 ", "-7", "+7", "2147483647", "-2147483648", "\t12\n"})
        EXPECT_TRUE(StringExtensions::IsNumeric(std::string_view(yes))) << yes;
    for (const char* no : {"", " ", "2147483648", "-2147483649", "1.5", "12a", "- 1", "+"})
        EXPECT_FALSE(StringExtensions::IsNumeric(std::string_view(no))) << no;
}

TEST(StringExtensionsTest, MatchesWildcard) {
    using Tarq::StringExtensions;
    struct Case {
        const char *text, *pattern;
        // With anyOne set, '?' stands for any one character; without it, '?' matches only itself.
        // The pattern must cover the whole text: for "abxbxbc" against "a*b*c" the second star has
        // to stretch over "xbxb" to reach the final c, and with a final d no split works.
        bool anyOne, matches;
    } cases[] = {
        {"image/png", "image/*", false, true},
        {"image/", "image/*", false, true},
        {"text/html", "image/*", false, false},
        {"application/vnd.x+json", "application/vnd.x+json", false, true},
        {"application/vndXx+json", "application/vnd.x+json", false, false},  // '.' is itself
        {"a?c", "a?c", false, true},
        {"abc", "a?c", false, false},
        {"abc", "a?c", true, true},
        {"a*c", "a*c", true, true},
        {"abxbxbc", "a*b*c", true, true},
        {"abxbxbd", "a*b*c", true, false},
        {"", "*", true, true},
        {"", "", true, true},
        {"x", "", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::MatchesWildcard(c.text, c.pattern, c.anyOne), c.matches) << c.text << " " << c.pattern;
    // A header of 40,000 characters: no recursion, no stack to run out of.
    EXPECT_TRUE(StringExtensions::MatchesWildcard("image/" + std::string(40000, 'a'), "image/*a", false));
    EXPECT_FALSE(StringExtensions::MatchesWildcard(std::string(40000, 'a'), "*b*", false));
}

TEST(StringExtensionsTest, ToUpperMapsEveryCharacterBeyondAscii) {
    using Tarq::StringExtensions;
    struct Case {
        const char* in;
        const char* out;
    };
    // The last case changes lead bytes too: D1 80 becomes D0 A0, so adjusting single bytes would
    // not be enough.
    const Case cases[] = {
        {"", ""},
        {"Your location", "YOUR LOCATION"},
        {"m\xC3\xBCnchen 12:30", "M\xC3\x9CNCHEN 12:30"},         // u with diaeresis
        {"\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0"},  // Cyrillic "mir"
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::ToUpper(c.in), c.out) << c.in;
}

TEST(StringExtensionsTest, FirstLetterToUpper) {
    using Tarq::StringExtensions;
    EXPECT_EQ(StringExtensions::FirstLetterToUpper("hello"), "Hello");
    // The first letter is a whole code point: C3 A9 becomes C3 89 and the rest is left alone.
    EXPECT_EQ(StringExtensions::FirstLetterToUpper("\xC3\xA9lan"), "\xC3\x89lan");
    try {
        StringExtensions::FirstLetterToUpper("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no first letter");
    }
}

TEST(StringHelperTest, StringCharsStatuses) {
    struct Case {
        const char* rest;  // after the opening quote
        bool errorOnNewLine;
        StringHelperStatusCode status;
        const char* text;
    };
    // With errorOnNewLine set, a CR stops the string just as an LF does. In the last case the x
    // ends the digits after "12", so the escape is too short and adds nothing.
    const Case cases[] = {{"abc\" tail", true, StringHelperStatusCode::Success, "abc"},
                          {"ab\ncd\"", false, StringHelperStatusCode::Success, "ab\ncd"},
                          {"ab\ncd\"", true, StringHelperStatusCode::UnexpectedNewLine, "ab"},
                          {"ab\rcd\"", true, StringHelperStatusCode::UnexpectedNewLine, "ab"},
                          {"abc", false, StringHelperStatusCode::UnexpectedEoF, "abc"},
                          {"a\\q\"", false, StringHelperStatusCode::UnknownEscapedChar, "a"},
                          {"\\u12x4\"", false, StringHelperStatusCode::TooShortEscapedChar, ""}};
    for (const auto& c : cases) {
        auto reader = StringHelper::CreateReader(c.rest);
        std::string out, digits;
        int line = -5, offset = -5;
        EXPECT_EQ(StringHelper::ReadStringChars(*reader, out, digits, c.errorOnNewLine, line, offset), c.status)
            << c.rest;
        // The text gathered before a failure is checked as well, because StringList::Read quotes
        // it in its end-of-file and new-line messages.
        EXPECT_EQ(out, c.text) << c.rest;
    }
}
