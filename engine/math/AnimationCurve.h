#pragma once
// A curve of keyframes as templates carry it: each key has a time, a value and the slopes on
// either side; between two keys the curve is the cubic Hermite spline of their values and
// slopes; outside the keys it holds the end values (clamped). An empty curve is 0.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    const std::vector<Keyframe>& keys() const { return _keys; }
    // Adds a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(_keys.size()); }
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
