/*
 * Compares two passes time by time; a NaN in either makes them unequal.
 */
#include "sky/Appearance.h"

#include <cmath>

namespace Tarq::Sky {

bool Appearance::Equals(const Appearance& other) const {
    return std::fabs(rise - other.rise) < 2e-5 && std::fabs(set - other.set) < 2e-5 &&
           std::fabs(max - other.max) < 2e-5;
}

}  // namespace Tarq::Sky
