#pragma once
// The text orders the catalogue sorts by: culture-aware (the device's locale) and invariant
// ignoring case, both by ICU's collation.
#include <string_view>

namespace Tarq::Sky::TextCompare {

// <0, 0 or >0 as a sorts before, with or after b in the device's locale.
int Culture(std::string_view a, std::string_view b);
// The same in the invariant (root) order, ignoring case.
int InvariantIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Tarq::Sky::TextCompare
