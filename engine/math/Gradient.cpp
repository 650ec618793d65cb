/*
 * Evaluates colour and alpha as two separate key tracks that share one sampling template, then
 * joins the results. SetKeys sorts both tracks by time, and the sampler's forward scan relies on
 * that order.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

// The keys' value at t: `value(i)` of key i, `time(i)` its time.
template <typename Keys, typename Value, typename Lerp>
auto Sample(const Keys& keys, float t, GradientMode mode, Value value, Lerp lerp) {
    // The track must not be empty, since front() is read at once; Evaluate checks this before each
    // call.
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the segment, so a t exactly on a key gives that key's
        // value.
        if (t <= keys[i].time) {
            if (mode == GradientMode::Fixed) return value(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return lerp(value(keys[i - 1]), value(keys[i]), f);
        }
    }
    return value(keys.back());
}

}  // namespace

Gradient::Gradient() {
    colorKeys = {{Color::white(), 0}, {Color::white(), 1}};
    alphaKeys = {{1, 0}, {1, 1}};
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // A stable sort keeps keys that share a time in the order given.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    // A track without keys falls back to white, or to opaque for alpha.
    Color c = Color::white();
    if (!colorKeys.empty())
        c = Sample(
            colorKeys, t, mode, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float f) { return a * (1 - f) + b * f; });
    float a = 1;
    if (!alphaKeys.empty())
        a = Sample(
            alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float x, float y, float f) { return x * (1 - f) + y * f; });
    // The alpha stored in a colour key is dropped; only the alpha track counts.
    return {c.r, c.g, c.b, a};
}

}  // namespace Engine
