#pragma once
// The older single-precision adaptive spline: the scheme of SplineD with fixed limits, tangents
// per interval kept only for the current pair, every level tested at its midpoint on each entry
// into a new interval, and one node-cache limit (5000) shared by all instances.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/math/Vector3.h"
#include "math/SplineD.h"

namespace Tarq::MathLib {

struct SplinePoint {
    Engine::Vector3 val;
    // Difference per interval: (next - previous) / 2.
    Engine::Vector3 dir;
};

class Spline {
public:
    using CalcValDelegate = std::function<Engine::Vector3(double)>;

    static constexpr int32_t HashLimit = 5000;

    CalcValDelegate CalcVal;

    double Step() const { return _step; }
    void SetStep(double step);
    Engine::Vector3 GetValue(double jd);

    int32_t StepLevel() const { return _stepLevel; }
    double LastStep() const { return _lastStep; }

private:
    Engine::Vector3 FindSplinePoint(int64_t ijd);
    static Engine::Vector3 GetHermiteInternal(const SplinePoint& t0, const SplinePoint& t1, float t);

    double _step = 0;
    double _lastStep = 0;
    int32_t _stepLevel = 1;
    std::unordered_map<SplineKey, Engine::Vector3, SplineKeyHash> _hashPositions;
    SplinePoint _lastSplineT0;
    SplinePoint _lastSplineT1;
    int64_t _lastSplineN = -1;
    bool _firstCall = true;
};

}  // namespace Tarq::MathLib
