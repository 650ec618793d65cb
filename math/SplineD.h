#pragma once
// Adaptive cubic Hermite spline in front of an expensive vector function of time. Nodes are spaced
// evenly in the argument (a Julian date) and cached; where the interpolation at an interval's
// midpoint misses the function by more than the relative tolerance, the spacing is halved, level
// by level, and each verdict is remembered per interval and level.
//
// Set Step, Regular, the tolerance and SetHashLimit right after construction, then call GetValue.
// Not thread-safe: evaluation mutates the spline.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "math/Vector3D.h"

namespace Tarq::MathLib {

enum class NodeQuality : int32_t { Unknown = 0, Good = 1, Bad = 2 };

struct SplinePointD {
    Vector3D val;
    // Derivative per unit of the argument; zero means not yet computed.
    Vector3D dir;
    // The verdict on the interval that starts at this node.
    NodeQuality quality = NodeQuality::Unknown;
};

struct SplineKey {
    int64_t IJd = 0;
    int32_t StepLevel = 0;

    friend bool operator==(const SplineKey&, const SplineKey&) = default;
    int32_t GetHashCode() const {
        uint32_t h = static_cast<uint32_t>(IJd) ^ static_cast<uint32_t>(static_cast<uint64_t>(IJd) >> 32);
        return static_cast<int32_t>(h * 23u + static_cast<uint32_t>(StepLevel) + 8993u);
    }
};

struct SplineKeyHash {
    size_t operator()(const SplineKey& k) const { return static_cast<uint32_t>(k.GetHashCode()); }
};

class SplineD {
public:
    using CalcValDelegate = std::function<Vector3D(double)>;
    using GetNameDelegate = std::function<std::string()>;

    // The sampled function: must be a pure function of its argument, since its values are cached.
    CalcValDelegate CalcVal;
    // A name for diagnostics; the spline itself never reads it.
    GetNameDelegate GetName;

    double Step() const { return _step; }
    // Resets the current level to 1; does not clear the cache.
    void SetStep(double step);
    void SetEpsilon(double value) { _epsilon = value; }
    // Replaces the cache by a new empty one; a limit of 0 keeps the current limit.
    void SetHashLimit(int32_t limit);
    bool Regular() const { return _isRegular; }
    // Regular mode uses the first level only and never tests a midpoint.
    void SetRegular(bool value);

    Vector3D GetValue(double jd);

    // The interval the last evaluation used (its index at LastStep's spacing) and its two nodes:
    // until an evaluation moves to another interval, GetValue(jd) for any jd with
    // floor(jd / LastStep()) == RememberedInterval() is Interpolate(first, second, that fraction,
    // LastStep()), so a caller may answer such dates from a copy. Index -1 before any evaluation.
    int64_t RememberedInterval() const { return _firstCall ? -1 : _lastSplineN; }
    const SplinePointD& RememberedStart() const { return _lastSplineT0; }
    const SplinePointD& RememberedEnd() const { return _lastSplineT1; }
    // The cubic Hermite value at the fraction t of an interval dt long between two nodes.
    static Vector3D Interpolate(const SplinePointD& t0, const SplinePointD& t1, double t, double dt) {
        return GetHermiteInternal(t0, t1, t, dt);
    }

    // The level and spacing of the last evaluation.
    int32_t StepLevel() const { return _stepLevel; }
    double LastStep() const { return _lastStep; }
    size_t CachedNodes() const { return _hashPositions.size(); }

private:
    SplinePointD FindSplinePoint(int64_t ijd);
    void UpdateNode(int64_t ijd, const SplinePointD& value) { UpdateNodeByKey({ijd, _stepLevel}, value); }
    void UpdateNodeByKey(const SplineKey& key, const SplinePointD& value) { _hashPositions[key] = value; }
    void SetNodeQuality(int64_t ijd, NodeQuality v);
    static Vector3D GetHermiteInternal(const SplinePointD& t0, const SplinePointD& t1, double t, double dt);

    double _step = 0;
    double _lastStep = 0;
    int32_t _stepLevel = 1;
    std::unordered_map<SplineKey, SplinePointD, SplineKeyHash> _hashPositions;
    SplinePointD _lastSplineT0;
    SplinePointD _lastSplineT1;
    int64_t _lastSplineN = -1;
    bool _firstCall = true;
    int32_t _maxStepLevel = 5;
    double _maxStep = 0.01;
    int32_t _hashLimit = 3000;
    bool _reserved = false;  // whether the node cache has taken its room for _hashLimit entries
    double _epsilon = 0.001;
    bool _isRegular = false;
};

}  // namespace Tarq::MathLib
