/*
 * Turns untrusted bytes into bounded, printable text. Excerpt walks the input one unit at a time,
 * a whole UTF-8 sequence or a single byte, and copies or escapes it until the limit; HexExcerpt
 * writes plain byte pairs. Both share AppendHex and keep no state between calls.
 */
#include "engine/core/LogText.h"

#include <cstdio>

namespace Engine {

namespace {

// Length of the well-formed UTF-8 sequence at text[i] (2 to 4 bytes), 0 when there is none.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t length = 0;
    unsigned min = 0, code = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so no branch
    // takes them.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, code = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 decodes to 0, below the minimum 0x800, and
    // ED A0 80 to the surrogate D800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendHex(std::string& out, unsigned char c) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", c);
    out += pair;
}

}  // namespace

std::string LogText::Excerpt(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t sequence = c >= 0x80 ? Utf8SequenceAt(text, i) : 1;
        // The limit counts input bytes, not the longer escaped output; a malformed byte counts as
        // one. With limit 4, "abc" and a two-byte character stop at i = 3, since 3 + 2 > 4.
        if (i + (sequence ? sequence : 1) > maxBytes) break;
        if (sequence > 1) {
            out.append(text.substr(i, sequence));
            i += sequence;
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubled so that a backslash followed by n in the input differs from an escaped
            // newline.
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    if (i < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string LogText::HexExcerpt(std::string_view bytes, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < maxBytes; ++i) {
        if (i) out += '-';
        AppendHex(out, static_cast<unsigned char>(bytes[i]));
    }
    if (bytes.size() > maxBytes) out += "-...";
    return out;
}

}  // namespace Engine
