/*
 * Converts strings between UTF-8 and UTF-16, one code point at a time, splitting and rejoining
 * surrogate pairs here and leaving the UTF-8 bytes to StringHelper.
 */
#include "ui/text/Utf16.h"

#include "framework/StringHelper.h"

namespace Tarq::Interface {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void Append(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // The 20 bits left are split ten and ten: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) Append(out, StringHelper::DecodeUtf8(s, i));
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The length test must precede the reads of s[i + 1]; a high surrogate without its partner
        // is replaced alone, and the next unit is still converted.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = Replacement;
        }
        StringHelper::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace Tarq::Interface
