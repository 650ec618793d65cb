/*
 * Turns float vectors into integer ones with a total float-to-int conversion, and formats both
 * components as text.
 */
#include "math/Vector2I.h"

#include <cmath>
#include <limits>

#include "math/NumberFormat.h"

namespace Tarq::MathLib {
namespace {

int32_t Truncate(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is the first float past the int32 maximum; the largest one below it is 2147483520.
    // Casting an out-of-range float is undefined behaviour, so the checks precede the cast.
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

}  // namespace

Vector2I::Vector2I(const Engine::Vector2& v) : x(Truncate(v.x)), y(Truncate(v.y)) {}
Vector2I::Vector2I(const Engine::Vector3& v) : x(Truncate(v.x)), y(Truncate(v.y)) {}

std::string Vector2I::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string Vector2I::ToString(std::string_view format) const {
    return "(" + FormatNumber(static_cast<long long>(x), format) + ", " +
           FormatNumber(static_cast<long long>(y), format) + ")";
}

}  // namespace Tarq::MathLib
