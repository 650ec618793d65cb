/*
 * Approximates CalcVal by cubic Hermite segments on a grid whose step is halved until the curve
 * fits. GetValue reuses the last segment while its argument stays inside; otherwise it searches
 * again from the base step. FindSplinePoint caches samples and reads _stepLevel and _lastStep, so
 * both must be set before it is called.
 */
#include "math/Spline.h"

#include <cmath>

namespace Tarq::MathLib {

void Spline::SetStep(double step) {
    _step = step;
    _lastStep = step;
    _stepLevel = 1;
}

Engine::Vector3 Spline::FindSplinePoint(int64_t ijd) {
    // The level is part of the key because index 3 means 3h at one level and 1.5h at the next.
    SplineKey key{ijd, _stepLevel};
    if (auto it = _hashPositions.find(key); it != _hashPositions.end()) return it->second;
    if (_hashPositions.size() > static_cast<size_t>(HashLimit)) _hashPositions.clear();
    Engine::Vector3 v = CalcVal(_lastStep * static_cast<double>(ijd));
    _hashPositions[key] = v;
    return v;
}

Engine::Vector3 Spline::GetHermiteInternal(const SplinePoint& t0, const SplinePoint& t1, float t) {
    float t2 = t * t, t3 = t2 * t;
    float h01 = 3 * t2 - 2 * t3;
    return t0.val * (1 - h01) + t1.val * h01 + t0.dir * (t3 - 2 * t2 + t) + t1.dir * (t3 - t2);
}

Engine::Vector3 Spline::GetValue(double jd) {
    if (_step == 0) return FindSplinePoint(0);

    int64_t n = static_cast<int64_t>(std::floor(jd / _lastStep));
    if (!_firstCall && n == _lastSplineN)
        return GetHermiteInternal(_lastSplineT0, _lastSplineT1, static_cast<float>(jd / _lastStep - static_cast<double>(n)));

    _firstCall = false;
    int32_t level = 1;
    double h = _step;
    float t = 0;
    for (;;) {
        _stepLevel = level;
        _lastStep = h;
        // floor, not truncation, keeps t in [0, 1) for negative input: -0.25 with step 1 gives n =
        // -1, t = 0.75.
        n = static_cast<int64_t>(std::floor(jd / h));
        _lastSplineN = n;
        SplinePoint t0{FindSplinePoint(n), {}};
        SplinePoint t1{FindSplinePoint(n + 1), {}};
        t0.dir = (t1.val - FindSplinePoint(n - 1)) * 0.5f;
        t1.dir = (FindSplinePoint(n + 2) - t0.val) * 0.5f;
        _lastSplineT0 = t0;
        _lastSplineT1 = t1;
        t = static_cast<float>(jd / h - static_cast<double>(n));
        // m is the Hermite curve at t = 0.5, compared with the true value there; the small addend
        // avoids dividing by zero.
        Engine::Vector3 m = (t0.val + t1.val) * 0.5f + (t0.dir - t1.dir) * 0.125f;
        Engine::Vector3 c = CalcVal((static_cast<double>(n) + 0.5) * h);
        if ((m - c).magnitude() / (c.magnitude() + 5e-6f) < 0.01f) break;
        // Halving ends only when level is at least 5 and the next step would be below 0.01: a base
        // step of 1 can reach level 7, h = 1/64.
        if (!(level + 1 < 6 || h / 2 >= static_cast<double>(0.01f))) break;
        ++level;
        h /= 2;
    }
    return GetHermiteInternal(_lastSplineT0, _lastSplineT1, t);
}

}  // namespace Tarq::MathLib
