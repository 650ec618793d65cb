/*
 * Computes shader values for the globes as pure functions of time, colour or apparent size; no
 * state is kept, so calls can come in any order.
 */
#include "render/surfaces/GlobeParameters.h"

#include <algorithm>
#include <cmath>

namespace Tarq::Sky::GlobeParameters {

namespace {
// x mod m for m > 0, as a floored remainder, kept in [0, m] against rounding.
float FlooredMod(float x, float m) { return std::clamp(x - std::floor(x / m) * m, 0.0f, m); }
float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
}  // namespace

// With t = 4 and speed 10, p = 0.4, q = 0.9, r = 1.8 and w = 0.2: w reaches 0 just as p jumps back
// to 0.
Engine::Vector4 AnimPhase(float t, float speed) {
    const float p = FlooredMod(t / speed, 0.5f);
    const float q = p + 0.5f;
    const float r = FlooredMod(2 * q, 2.0f);
    const float w = 1 - std::abs(r - 1);
    return {p, q, w, 0};
}

Engine::Vector2 ScrollOffset(double secondsSinceSceneLoad, double speed) {
    // The wrap is done in double before narrowing, so a long running time costs the float no
    // precision.
    return {static_cast<float>(std::remainder(secondsSinceSceneLoad / 20 * speed, 1.0)), 0};
}

Engine::Vector2 CloudsOffset(double secondsSinceSceneLoad) { return ScrollOffset(secondsSinceSceneLoad, 0.07); }

Engine::Color CloudsTint(Engine::Color c) { return {0.196f * c.r, 0.156f * c.g, 0.117f * c.b, c.a}; }

float ScreenSizeFade(float verticalScreenSize) { return Clamp01((verticalScreenSize - 0.1f) / 0.35f); }

Engine::Vector4 NightColor(float verticalScreenSize) {
    const float a = ScreenSizeFade(verticalScreenSize);
    const float b = Clamp01(8 * a);
    return {4 * b, 2 * b, b, a};
}

}  // namespace Tarq::Sky::GlobeParameters
