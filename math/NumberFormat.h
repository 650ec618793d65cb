#pragma once
// Numeric format strings for the text forms of the value types: "F4" (fixed, 4 decimals), "E3"
// (scientific, 3 decimals, exponent of at least 3 digits), "N2" (fixed with thousands separators),
// "G"/"G5"/"R" (general; without digits the shortest text that reads back exactly), and patterns
// such as "0.000" (fixed with as many decimals as the pattern has after its point). Invariant
// culture: a point for decimals, a comma between thousands.
#include <string>
#include <string_view>

namespace Tarq::MathLib {

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(long long value, std::string_view format);

}  // namespace Tarq::MathLib
