/*
 * Next turns two uniform draws into a squared radius and an angle, returns the cosine value, and
 * keeps both so that the following call can return the sine value without drawing, scaled by its
 * own variance.
 */
#include "math/NormalRandom.h"

#include <cmath>
#include <numbers>

namespace Tarq::MathLib {

NormalRandom::NormalRandom() : random(std::random_device{}()) {}
NormalRandom::NormalRandom(int32_t seed) : random(static_cast<uint32_t>(seed)) {}

double NormalRandom::NextUniform() {
    // 53 random bits: uniform in [0, 1).
    uint64_t a = random() >> 5, b = random() >> 6;
    return static_cast<double>(a * 67108864ull + b) / 9007199254740992.0;
}

double NormalRandom::Next(double variance) {
    if (hasSpare) {
        hasSpare = false;
        return std::sqrt(rand1 * variance) * std::sin(rand2);
    }
    hasSpare = true;
    double u = NextUniform();
    // A draw can be exactly 0, whose logarithm is infinite.
    if (u < 1e-100) u = 1e-100;
    rand1 = -2 * std::log(u);
    rand2 = 2 * std::numbers::pi * NextUniform();
    return std::sqrt(rand1 * variance) * std::cos(rand2);
}

}  // namespace Tarq::MathLib
