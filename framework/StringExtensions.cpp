/*
 * Stateless text helpers for hashing, number checks, upper-casing, wildcard matching and
 * replacement. The upper-casing methods decode UTF-8 through StringHelper, map one code point at a
 * time with ICU and encode the result, so a malformed sequence they decode comes out as U+FFFD.
 * The other methods work directly on bytes.
 */
#include "framework/StringExtensions.h"

#include <openssl/evp.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <stdexcept>

#include "framework/StringHelper.h"

namespace Tarq {

std::string StringExtensions::Sha256Hash(std::string_view value) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(value.data(), value.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Each byte gives two digits, high half first: 0xA7 becomes a7.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0F]);
    }
    return out;
}

bool StringExtensions::IsNumeric(std::optional<std::string_view> value) {
    if (!value) return true;
    std::string_view s = *value;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    size_t end = s.size();
    while (end > i && isSpace(s[end - 1])) --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == end) return false;
    int64_t magnitude = 0;
    for (; i < end; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        magnitude = magnitude * 10 + (s[i] - '0');
        // Leaving here keeps magnitude far from 64-bit overflow, however many digits follow.
        // 2147483648 itself must pass, as it is valid with a minus sign.
        if (magnitude > 2147483648LL) return false;
    }
    // The negative range reaches one further: -2147483648 is numeric, 2147483648 is not.
    return negative || magnitude <= 2147483647LL;
}

std::string StringExtensions::FirstLetterToUpper(std::string_view value) {
    if (value.empty()) throw std::invalid_argument("There is no first letter");
    size_t i = 0;
    char32_t first = StringHelper::DecodeUtf8(value, i);
    std::string out;
    StringHelper::AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(first))));
    // DecodeUtf8 has moved i past the whole first character, so the remaining bytes are copied
    // unchanged.
    out.append(value.substr(i));
    return out;
}

std::string StringExtensions::ToUpper(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();)
        StringHelper::AppendUtf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(StringHelper::DecodeUtf8(value, i)))));
    return out;
}

bool StringExtensions::MatchesWildcard(std::string_view text, std::string_view pattern, bool anyOne) {
    // Greedy, going back to the last '*' on a mismatch: the text after it is tried one position
    // further each time.
    size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] != '*' && ((anyOne && pattern[p] == '?') || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            // The star first stands for nothing; mark remembers where the text it covers ends.
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            // The star takes one more byte and the pattern after it starts over. For aab against
            // *ab, the second a fails against b, so t returns to 1 and ab then matches.
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // With the text used up, only trailing stars may remain; any other leftover pattern byte means
    // no match.
    return p == pattern.size();
}

std::string StringExtensions::ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty()) return text;
    // The search resumes behind the inserted text, so replacing a with aa ends instead of finding
    // its own output.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace Tarq
