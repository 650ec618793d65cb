/*
 * Keeps keyframes in ascending time order and evaluates the curve by finding the two keys around a
 * time. Both the constructor and AddKey maintain that order, which Evaluate depends on.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time have no finite slope, so 0 is used instead of dividing by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // upper_bound puts a new key after existing keys of equal time.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (_keys.empty()) return 0;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // For t strictly inside the end times, the scan stops at the last key at the latest.
    size_t i = 1;
    while (_keys[i].time < t) ++i;
    const Keyframe& a = _keys[i - 1];
    const Keyframe& b = _keys[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Cubic Hermite basis on s in [0, 1], slopes scaled by the interval.
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are value per unit of time, so dt converts them to the s scale. Linear(0, 0, 2, 4)
    // at 0.5 has s = 0.25 and sums 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
