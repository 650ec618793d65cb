/*
 * Checks MarkdownParser by turning its blocks into short strings and comparing them with expected
 * lists. A table of small inputs pins down block splitting, header and list markers, links and
 * bold; separate tests cover address encoding, the nesting limit, long unclosed input and line
 * breaks. The last test feeds generated texts, whose exact output is unknown, and so checks
 * properties instead: blocks that are not null, header levels in range and balanced tags.
 */
#include "content/markdown/MarkdownParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/testdata/FuzzInputs.h"

namespace Tarq::Markdown {
namespace {

// Each block as its kind and text: "T:" text, "H<level>:" header, "U:" unordered item,
// "O<index>:" ordered item.
std::vector<std::string> Describe(const std::vector<BlockPtr>& blocks) {
    std::vector<std::string> out;
    for (auto& block : blocks) {
        // A block that matches none of the casts is described as "T:", so a new block type needs
        // its own branch here to be told from plain text.
        if (auto h = dynamic_cast<const HeaderBlock*>(block.get())) out.push_back("H" + std::to_string(h->Level) + ":" + h->Text());
        else if (auto o = dynamic_cast<const OrderedListBlock*>(block.get())) out.push_back("O" + std::to_string(o->Index) + ":" + o->Text());
        else if (dynamic_cast<const UnorderedListBlock*>(block.get())) out.push_back("U:" + block->Text());
        else out.push_back("T:" + block->Text());
    }
    return out;
}

// The name is printed when a row fails. An empty blocks list means that the parser must return no
// block at all, not one empty block.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> blocks;
};

TEST(MarkdownParserTest, BlocksAndInlineTags) {
    // Ordered items keep the number written in the text: "12. x" gives index 12, while 99999999999
    // is above 4294967295 and leaves its line as text. The tab row expects two spaces after two
    // characters, which fits stops at every fourth column. In the paragraphs row a run of blank
    // lines shrinks to one and both paragraphs stay in a single block.
    const Case cases[] = {
        {"empty", "", {}},
        {"blank lines only", "\n  \n\t\n", {}},
        {"header", "## Title ##\n\n\nNext", {"H2:Title", "T:Next"}},
        {"header levels", "# One\n###### Six\ntext", {"H1:One", "H6:Six", "T:text"}},
        {"no header without blank", "#Title", {"T:#Title"}},
        {"no header of seven", "####### Seven", {"T:####### Seven"}},
        {"three unordered", "- a\n+ b\n* c", {"U:a", "U:b", "U:c"}},
        {"ordered", "12. x", {"O12:x"}},
        {"intro list outro", "Intro\n\n- a\n\nOutro", {"T:Intro", "U:a", "T:Outro"}},
        {"four spaces make no item", "    - a", {"T:- a"}},
        {"no blank after marker", "-a\n1.b", {"T:-a\n1.b"}},
        {"number beyond 32 bits stays text", "99999999999. big\n2. small", {"T:99999999999. big", "O2:small"}},
        {"paragraphs", "  one\n  two\n\n\n\nthree", {"T:one\n  two\n\nthree"}},
        {"tab after two characters", "ab\tc", {"T:ab  c"}},
        {"lone carriage return ends the line", "a\rb\r\nc", {"T:a\nb\nc"}},
        {"link with title", "[site](https://x.org/a \"The \"best\" <one>\")",
         {"T:<a href=\"https://x.org/a\" title=\"The &quot;best&quot; &lt;one&gt;\">site</a>"}},
        {"link with apostrophe title", "[s](u 'it''s')", {"T:<a href=\"u\" title=\"it&#39;&#39;s\">s</a>"}},
        {"empty link text shows the address", "[](https://x.org/)", {"T:<a href=\"https://x.org/\">https://x.org/</a>"}},
        {"angle-bracket address", "[a](<https://x.org/>)", {"T:<a href=\"https://x.org/\">a</a>"}},
        {"nested brackets and parentheses", "[a [b] c](https://x.org/(p(q)))",
         {"T:<a href=\"https://x.org/(p(q))\">a [b] c</a>"}},
        {"no link with a blank in the address", "[a](b c)", {"T:[a](b c)"}},
        {"bold", "**one** and __two__", {"T:<b>one</b> and <b>two</b>"}},
        {"no bold after a blank", "** no** here", {"T:** no** here"}},
        {"bold ending in stars", "**a***", {"T:<b>a*</b>"}},
        {"bold and links inside headers and items", "## **Big** [x](y)\n- __b__",
         {"H2:<b>Big</b> <a href=\"y\">x</a>", "U:<b>b</b>"}},
        {"single star stays", "*one* `code`", {"T:*one* `code`"}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure.
    for (const auto& c : cases) EXPECT_EQ(Describe(MarkdownParser::Parse(c.text)), c.blocks) << c.name;
}

// The address goes into a double-quoted attribute: quotes and angle brackets cannot close it.
TEST(MarkdownParserTest, AnAddressCannotLeaveItsAttribute) {
    // The two quotes come out as %22 and the angle brackets as %3C and %3E, so the raw quotes left
    // in the tag are just the pair around href.
    auto blocks = MarkdownParser::Parse("[x](http://a/\"onclick=\"b<c>)");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->Text(), "<a href=\"http://a/%22onclick=%22b%3Cc%3E\">x</a>");
    // The % of an existing escape passes unchanged: %20 stays %20 and does not become %2520.
    EXPECT_EQ(LinkParser::EncodeAddress("https://x.org/a?b=c&d=%20#f"), "https://x.org/a?b=c&d=%20#f");
}

TEST(MarkdownParserTest, NestingDeeperThanSixLevelsIsNoLink) {
    // Both texts open seven brackets, the link's own and six inside it. They differ in the
    // innermost pair: empty, it still passes; with a letter in it, the whole text stays as
    // written.
    EXPECT_EQ(Describe(MarkdownParser::Parse("[a[b[c[d[e[f[]]]]]]](u)")),
              std::vector<std::string>{"T:<a href=\"u\">a[b[c[d[e[f[]]]]]]</a>"});
    EXPECT_EQ(Describe(MarkdownParser::Parse("[a[b[c[d[e[f[g]]]]]]](u)")),
              std::vector<std::string>{"T:[a[b[c[d[e[f[g]]]]]]](u)"});
}

TEST(MarkdownParserTest, HostileTextsPassThrough) {
    const std::string brackets(10000, '[');
    auto blocks = MarkdownParser::Parse(brackets + "**open");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->Text(), brackets + "**open");
    std::string stars;
    // From the second "**" on, each marker follows a blank and so must not close the bold text
    // before it. The final blank is part of the comparison too.
    for (int i = 0; i < 5000; ++i) stars += "**a ";
    const std::string parsed = MarkdownParser::Parse(stars)[0]->Text();
    // EXPECT_EQ would print both strings of 20000 characters on a failure; this shows the first
    // 80.
    EXPECT_TRUE(parsed == stars) << parsed.substr(0, 80);
}

TEST(MarkdownParserTest, BreaksMakeOneLineFeedOfEveryRun) {
    // BreaksParser gets a hand-made block directly, so no other parser affects the result.
    auto block = std::make_shared<TextBlock>("a\n\n\nb\nc");
    EXPECT_EQ(BreaksParser().Parse(block)[0]->Text(), "a\nb\nc");
}

// Generated damaged bodies: each parses into blocks, headers of level 1 to 6 and list items of
// their own; a body without "<" gets balanced bold and link tags.
TEST(MarkdownParserTest, GeneratedDamagedBodiesGiveBalancedBlocks) {
    const auto inputs = Engine::Testing::FuzzInputs::Make(
        {"## Header\n\nSome **bold** words and a [link](https://x.org/1 \"title\") here.\n- item one\n- item two\n12. numbered\n",
         "# One\n###### Six\n####### Seven\n**open [a [b] c](u(v)w)"},
        {"*", "**", "[", "]", "(", ")", "#", "\n", "- ", "1. ", "\"", "    ", "\t"}, 3000);
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        // Stepping on by one character would also count overlapping matches, but the tags searched
        // for below cannot overlap themselves.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    for (const auto& input : inputs) {
        const auto blocks = MarkdownParser::Parse(input);
        for (const auto& block : blocks) {
            ASSERT_NE(block, nullptr);
            if (auto header = std::dynamic_pointer_cast<HeaderBlock>(block)) {
                EXPECT_GE(header->Level, 1);
                EXPECT_LE(header->Level, 6);
            }
            // A "<" in the input might already spell a tag and upset the counts, so such a body
            // gets the null and level checks alone.
            if (input.find('<') != std::string::npos) continue;
            EXPECT_EQ(count(block->Text(), "<b>"), count(block->Text(), "</b>")) << input;
            EXPECT_EQ(count(block->Text(), "<a "), count(block->Text(), "</a>")) << input;
        }
    }
}

}  // namespace
}  // namespace Tarq::Markdown
