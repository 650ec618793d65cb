#pragma once
// Lexical routines of the ".strings" reader and the writer's escaping.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "framework/IStringReader.h"

namespace Tarq {

enum class StringHelperStatusCode : int32_t {
    Success = 0,
    UnexpectedEoF = 1,
    UnexpectedNewLine = 2,
    UnknownEscapedChar = 3,
    TooShortEscapedChar = 4,
    TooLongEscapedChar = 5,
};

class StringHelper {
public:
    static constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";
    // The characters the writer escapes: quote, backslash, BS, TAB, CR, LF, FF.
    static constexpr std::u32string_view UnsecureChars = U"\"\\\b\t\r\n\f";

    static std::unique_ptr<IStringReader> CreateReader(std::string_view text);
    // A null stream is an argument error naming "reader".
    static std::unique_ptr<IStringReader> CreateReader(std::istream* reader);

    // The text with the writer's escapes applied; empty stays empty.
    static std::string GetSecureString(std::string_view value);
    static void WriteSecureString(std::ostream& writer, std::string_view value);

    static bool IsWhiteSpace(char32_t c);
    static bool IsHexDigit(char32_t c);

    // Reads until a character that is not white space (left as CurrentChar); false at the end.
    static bool ReadWhiteChars(IStringReader& reader);
    // Reads the rest of a double-quoted string (the opening quote already read) into output, the
    // closing quote consumed. lastLine/lastOffset hold the position before the last character read.
    static StringHelperStatusCode ReadStringChars(IStringReader& reader, std::string& output,
                                                  std::string& unicodeDigits, bool errorOnNewLine,
                                                  int& lastLine, int& lastOffset);
    // Appends the UTF-16 code unit written in hexadecimal digits.
    static StringHelperStatusCode AddUnicodeChar(std::string& output, std::string_view digits);

    // Runs of number or keyword characters; the first character outside the run is consumed.
    static StringHelperStatusCode ReadDecimalNumberChars(IStringReader& reader, std::string& output);
    static StringHelperStatusCode ReadIntegerNumberChars(IStringReader& reader, std::string& output);
    static StringHelperStatusCode ReadKeywordChars(IStringReader& reader, std::string& output);

    // Removes white space at both ends, in place.
    static void Trim(std::string& buffer);

    // UTF-8 helpers shared by the readers.
    static void AppendUtf8(std::string& output, char32_t c);
    // The code point at text[index], advancing index; malformed bytes give U+FFFD.
    static char32_t DecodeUtf8(std::string_view text, size_t& index);
};

}  // namespace Tarq
