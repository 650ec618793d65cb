/*
 * Turns the elapsed part of an animation into an eased weight by closed formulas, without clamping
 * t.
 */
#include "math/AnimatedEntity.h"

#include <cmath>

namespace Tarq::MathLib {

float ProgressCurveValue(float t, Curve curve) {
    constexpr float pi = 3.1415927f;
    switch (curve) {
        case Curve::NonLinear: return 0.5f * std::cos((1 - t) * pi) + 0.5f;
        case Curve::Linear: return t;
        // The two halves meet at 0.5; at t = 0.75 the second gives (4 - 1.5) * 0.75 - 1 = 0.875.
        case Curve::InOutQuad: return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
        case Curve::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Curve::InQuad: return t * t;
        case Curve::OutQuad: return (2 - t) * t;
        case Curve::InCubic: return t * t * t;
        case Curve::OutCubic: return (t - 1) * (t - 1) * (t - 1) + 1;
    }
    return t;
}

}  // namespace Tarq::MathLib
