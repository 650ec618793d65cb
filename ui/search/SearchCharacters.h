#pragma once
// Unicode helpers of the search: texts are kept in UTF-8 and matched in UTF-16 code units.
#include <string>
#include <string_view>
#include <vector>

namespace Tarq::Interface::SearchCharacters {

// Lower-case by the invariant, simple per-character mapping (the UTF-16 length stays).
std::u16string LowerInvariant(std::u16string_view text);
bool IsDigit(char16_t c);
bool IsWhiteSpace(char16_t c);
// <0, 0 or >0 as a sorts before, with or after b in the device's locale (ICU collation).
int CompareCulture(std::string_view a, std::string_view b);
// The whole text as a decimal integer; an overflow or anything else is no number.
bool ParseInt(std::u16string_view text, int& value);
// The pieces between single spaces, empty ones kept (one piece for a text without a space).
std::vector<std::string> SplitAtSpaces(std::string_view text);

}  // namespace Tarq::Interface::SearchCharacters
