/*
 * Reads and writes the pieces of quoted, escaped text and provides the UTF-8 coding they rest on.
 * The reading methods pull code points from an IStringReader, test IsEof after each read, and
 * append what they accept to a caller's buffer that they do not clear. ReadStringChars is the
 * central one: it resolves escapes, hands each group of four hex digits to AddUnicodeChar and
 * joins surrogate halves once the string ends. The number and keyword readers share one loop and
 * differ only in the characters they accept.
 */
#include "framework/StringHelper.h"

#include <ostream>
#include <stdexcept>

#include "framework/StringReaderWrapper.h"
#include "framework/TextReaderWrapper.h"

namespace Tarq {

namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// "\u" escapes give UTF-16 code units; surrogates are held in the buffer in their 3-byte form
// until the string ends, then pairs become one code point and lone halves U+FFFD.
void JoinSurrogates(std::string& text) {
    // A surrogate in 3-byte form starts with 0xED, so text without that byte needs no copy.
    // Characters from U+D000 to U+D7FF start with it too, which is why the value is checked again
    // below.
    if (text.find('\xED') == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        char32_t c = 0;
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0xED && i + 2 < text.size()) {
            c = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            if (IsSurrogate(c)) {
                i += 3;
                if (c <= 0xDBFF && i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xED) {
                    // The low half is rebuilt the same way, with 0xD000 standing for the lead
                    // byte's bits.
                    char32_t low = ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                   (static_cast<unsigned char>(text[i + 2]) & 0x3F) | 0xD000;
                    // Only a real low half is consumed. Otherwise i stays on the second sequence,
                    // so in high, high, low the first becomes U+FFFD and the other two still pair
                    // up.
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        i += 3;
                        // For example D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                        StringHelper::AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                        continue;
                    }
                }
                StringHelper::AppendUtf8(out, 0xFFFD);
                continue;
            }
        }
        i = start + 1;
        // Other bytes are copied singly; this cannot split a character wrongly, as a continuation
        // byte is never 0xED.
        out.push_back(text[start]);
    }
    text = std::move(out);
}

// Surrogates are encoded by hand because AppendUtf8 would turn each half into U+FFFD before
// JoinSurrogates could pair it.
void AppendCodeUnit(std::string& output, char32_t unit) {
    if (IsSurrogate(unit)) {
        output.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        output.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        StringHelper::AppendUtf8(output, unit);
    }
}

}  // namespace

std::unique_ptr<IStringReader> StringHelper::CreateReader(std::string_view text) {
    return std::make_unique<StringReaderWrapper>(text);
}

std::unique_ptr<IStringReader> StringHelper::CreateReader(std::istream* reader) {
    return std::make_unique<TextReaderWrapper>(reader);
}

void StringHelper::AppendUtf8(std::string& output, char32_t c) {
    // Values that UTF-8 cannot carry are replaced, so this method's own output is well-formed for
    // any input.
    if (c > 0x10FFFF || IsSurrogate(c)) c = 0xFFFD;
    if (c < 0x80) {
        output.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        output.push_back(static_cast<char>(0xC0 | (c >> 6)));
        output.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        output.push_back(static_cast<char>(0xE0 | (c >> 12)));
        output.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        output.push_back(static_cast<char>(0xF0 | (c >> 18)));
        output.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        output.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one character and moves index past it. The caller must ensure index < text.size(), since
// the first byte is read unchecked. Each call advances by at least one byte, so loops over
// malformed text still end.
char32_t StringHelper::DecodeUtf8(std::string_view text, size_t& index) {
    unsigned char b = static_cast<unsigned char>(text[index++]);
    if (b < 0x80) return b;
    int extra;
    char32_t c;
    char32_t min;
    if ((b >> 5) == 6) {
        // min is the smallest value that needs this length; it exposes overlong forms such as C0
        // 80, which decodes to 0, below 0x80.
        extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b >> 4) == 14) {
        extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b >> 3) == 30) {
        extra = 3, c = b & 0x07, min = 0x10000;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed: C3 41 gives U+FFFD, and the next call
        // returns A.
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || IsSurrogate(c)) return 0xFFFD;
    return c;
}

std::string StringHelper::GetSecureString(std::string_view value) {
    std::string out;
    if (value.empty()) return out;
    // Text with nothing to escape is returned as it is, without the loop.
    if (value.find_first_of("\"\\\b\t\r\n\f") == std::string_view::npos) return std::string(value);
    // Each escape adds one byte, so the reserve covers eight of them; more only cause a
    // reallocation.
    out.reserve(value.size() + 8);
    for (char ch : value) {
        switch (ch) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out.push_back(ch);
        }
    }
    return out;
}

void StringHelper::WriteSecureString(std::ostream& writer, std::string_view value) {
    if (value.empty()) return;
    writer << GetSecureString(value);
}

bool StringHelper::IsWhiteSpace(char32_t c) {
    // Unicode white space: the separators of the Zs, Zl and Zp classes and the C0/C1 spaces.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool StringHelper::IsHexDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// Skips white space and also consumes the first character after it. False means the input ended
// before such a character was found.
bool StringHelper::ReadWhiteChars(IStringReader& reader) {
    while (true) {
        char32_t c = reader.ReadNext();
        // The end shows only after a read, so c must not be used before this test.
        if (reader.IsEof()) return false;
        if (!IsWhiteSpace(c)) return true;
    }
}

StringHelperStatusCode StringHelper::AddUnicodeChar(std::string& output, std::string_view digits) {
    if (digits.size() < 4) return StringHelperStatusCode::TooShortEscapedChar;
    if (digits.size() > 4) return StringHelperStatusCode::TooLongEscapedChar;
    char32_t unit = 0;
    for (char d : digits) {
        if (!IsHexDigit(static_cast<unsigned char>(d))) return StringHelperStatusCode::UnknownEscapedChar;
        // Digits sort before letters, and OR 0x20 folds A to a, giving 10 for both. 00e9 adds up
        // to 14 * 16 + 9 = 233.
        unit = unit * 16 + static_cast<char32_t>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
    }
    AppendCodeUnit(output, unit);
    return StringHelperStatusCode::Success;
}

// Reads up to and including the closing quote. The opening quote must already be consumed, or it
// would end the string at once. lastLine and lastOffset report the position before the last
// character read outside a hex group.
StringHelperStatusCode StringHelper::ReadStringChars(IStringReader& reader, std::string& output,
                                                     std::string& unicodeDigits, bool errorOnNewLine,
                                                     int& lastLine, int& lastOffset) {
    bool escaped = false;
    bool inUnicode = false;
    unicodeDigits.clear();
    while (true) {
        // The position stands still during hex digits, so an error there points to where the u was
        // read, not to the failing digit.
        if (!inUnicode) {
            lastLine = reader.Line();
            lastOffset = reader.LineOffset();
        }
        char32_t c = reader.ReadNext();
        if (reader.IsEof()) {
            JoinSurrogates(output);
            return StringHelperStatusCode::UnexpectedEoF;
        }
        // Tested ahead of both escape states, so a line break after a backslash or among hex
        // digits also ends the read when errorOnNewLine is set.
        if (errorOnNewLine && (c == U'\r' || c == U'\n')) {
            JoinSurrogates(output);
            return StringHelperStatusCode::UnexpectedNewLine;
        }
        if (inUnicode) {
            // The offending character is already consumed, and unicodeDigits still holds the
            // digits collected before it.
            if (!IsHexDigit(c)) return StringHelperStatusCode::TooShortEscapedChar;
            unicodeDigits.push_back(static_cast<char>(c));
            if (unicodeDigits.size() == 4) {
                auto status = AddUnicodeChar(output, unicodeDigits);
                if (status != StringHelperStatusCode::Success) return status;
                // Clearing makes room for the next group; a fifth hex digit is then read as
                // ordinary text.
                unicodeDigits.clear();
                inUnicode = false;
            }
            continue;
        }
        if (escaped) {
            escaped = false;
            switch (c) {
                case U'"': output.push_back('"'); break;
                case U'\'': output.push_back('\''); break;
                case U'/': output.push_back('/'); break;
                case U'\\': output.push_back('\\'); break;
                case U'b': output.push_back('\b'); break;
                case U'f': output.push_back('\f'); break;
                case U'n': output.push_back('\n'); break;
                case U'r': output.push_back('\r'); break;
                case U't': output.push_back('\t'); break;
                case U'u':
                case U'U': inUnicode = true; break;
                default: return StringHelperStatusCode::UnknownEscapedChar;
            }
            continue;
        }
        if (c == U'\\') {
            escaped = true;
            continue;
        }
        if (c == U'"') {
            // Joining waits until here because the two halves of a pair come from separate
            // escapes.
            JoinSurrogates(output);
            return StringHelperStatusCode::Success;
        }
        AppendUtf8(output, c);
    }
}

namespace {

// Appends characters while inRun accepts them. The one that ends the run is consumed but not
// appended, and an empty run or the end of input is Success too, so callers have to look at
// output.
template <typename InRun>
StringHelperStatusCode ReadRun(IStringReader& reader, std::string& output, InRun inRun) {
    while (true) {
        char32_t c = reader.ReadNext();
        if (reader.IsEof() || !inRun(c)) return StringHelperStatusCode::Success;
        StringHelper::AppendUtf8(output, c);
    }
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

// Checks the characters, not their order: 1-2e is collected whole, and judging whether it is a
// number is left to the caller.
StringHelperStatusCode StringHelper::ReadDecimalNumberChars(IStringReader& reader, std::string& output) {
    return ReadRun(reader, output, [](char32_t c) {
        return IsDigit(c) || c == U'+' || c == U'-' || c == U'.' || c == U'E' || c == U'e';
    });
}

StringHelperStatusCode StringHelper::ReadIntegerNumberChars(IStringReader& reader, std::string& output) {
    return ReadRun(reader, output, [](char32_t c) { return IsDigit(c) || c == U'+' || c == U'-'; });
}

StringHelperStatusCode StringHelper::ReadKeywordChars(IStringReader& reader, std::string& output) {
    return ReadRun(reader, output,
                   [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); });
}

// Decodes forward from the start, since white space may take several bytes, such as three for
// U+3000.
void StringHelper::Trim(std::string& buffer) {
    size_t begin = 0;
    size_t i = 0;
    while (i < buffer.size()) {
        size_t at = i;
        if (!IsWhiteSpace(DecodeUtf8(buffer, i))) {
            begin = at;
            break;
        }
        // In text of white space alone, begin reaches the size and the result is empty.
        begin = i;
    }
    size_t end = begin;
    i = begin;
    while (i < buffer.size()) {
        char32_t c = DecodeUtf8(buffer, i);
        // end moves behind each visible character, so inner spaces stay: two spaces, a, space, b,
        // space gives begin 2 and end 5.
        if (!IsWhiteSpace(c)) end = i;
    }
    buffer = buffer.substr(begin, end - begin);
}

}  // namespace Tarq
