#pragma once
// Small string utilities used across the system.
#include <optional>
#include <string>
#include <string_view>

namespace Tarq {

class StringExtensions {
public:
    // SHA-256 of the UTF-8 bytes, as 64 lower-case hexadecimal digits.
    static std::string Sha256Hash(std::string_view value);
    // True when the text converts to a signed 32-bit integer (white space around it and a leading
    // sign allowed); no text counts as numeric, as it converts to 0.
    static bool IsNumeric(std::optional<std::string_view> value);
    // The first character upper-cased; an empty text throws std::invalid_argument.
    static std::string FirstLetterToUpper(std::string_view value);
    // Every character upper-cased one by one (simple case mapping, so the length in characters
    // stays); an empty text stays empty.
    static std::string ToUpper(std::string_view value);
    // Whether the whole text matches the pattern, where '*' stands for any run of characters and,
    // when anyOne is set, '?' for one character; every other character for itself. A loop with one
    // backtracking point (never recursion), so outside text of any length is safe.
    static bool MatchesWildcard(std::string_view text, std::string_view pattern, bool anyOne = true);
    // Every occurrence of what replaced by with, left to right (replacements are not searched
    // again); an empty what changes nothing.
    static std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);
};

}  // namespace Tarq
