/*
 * Evaluates a cached Hermite spline. GetValue first answers from the remembered interval; outside
 * it, the search starts again at level 1 and halves the spacing until an interval passes its
 * midpoint test or the depth limit is reached. Nodes travel as copies: FindSplinePoint returns
 * one, GetValue adds the tangent or the verdict, and UpdateNode writes it back. The cache key
 * holds _stepLevel and the sample point comes from _lastStep, so GetValue sets both before it
 * touches a node.
 */
#include "math/SplineD.h"

#include <algorithm>
#include <cmath>

namespace Tarq::MathLib {
namespace {
// 1e-10 in single precision, widened: tangents below it count as not yet computed.
constexpr double kNoTangent = 9.999999439624929e-11;
}  // namespace

void SplineD::SetStep(double step) {
    _step = step;
    _lastStep = step;
    _stepLevel = 1;
}

void SplineD::SetHashLimit(int32_t limit) {
    if (limit != 0) _hashLimit = limit;
    // The room is taken at the first node, not here: a cache that is never read (an orbit that
    // propagates directly) then costs no bucket array, and a body's small objects stay together.
    _hashPositions = {};
    _reserved = false;
}

void SplineD::SetRegular(bool value) {
    _isRegular = value;
    _maxStepLevel = value ? 1 : 5;
}

void SplineD::SetNodeQuality(int64_t ijd, NodeQuality v) {
    auto it = _hashPositions.find({ijd, _stepLevel});
    if (it != _hashPositions.end()) it->second.quality = v;
}

SplinePointD SplineD::FindSplinePoint(int64_t ijd) {
    SplineKey key{ijd, _stepLevel};
    if (auto it = _hashPositions.find(key); it != _hashPositions.end()) return it->second;
    // The test runs before the insertion, so a miss can leave one node more than the limit; the
    // next miss drops the nodes of every level. With a limit of 1, a third node finds 2 entries
    // and clears them.
    if (_hashPositions.size() > static_cast<size_t>(std::max(_hashLimit, 0))) _hashPositions.clear();
    if (!_reserved) {
        _hashPositions.reserve(static_cast<size_t>(std::max(_hashLimit, 0)));
        _reserved = true;
    }
    SplinePointD node{CalcVal(_lastStep * static_cast<double>(ijd)), Vector3D(), NodeQuality::Unknown};
    _hashPositions[key] = node;
    return node;
}

Vector3D SplineD::GetHermiteInternal(const SplinePointD& t0, const SplinePointD& t1, double t, double dt) {
    double t2 = t * t, t3 = t2 * t;
    double h01 = 3 * t2 - 2 * t3;
    double h00 = 1 - h01;
    // Tangents are per unit of the argument, so dt scales them to the interval. At t = 0.5 the
    // weights are 0.5, 0.5, dt / 8 and -dt / 8.
    double h10 = (t3 - 2 * t2 + t) * dt;
    double h11 = (t3 - t2) * dt;
    return t0.val * h00 + t1.val * h01 + t0.dir * h10 + t1.dir * h11;
}

Vector3D SplineD::GetValue(double jd) {
    // A zero step cannot be divided by below; node 0 is sampled at 0 * 0 and serves every date.
    if (_step == 0) return FindSplinePoint(0).val;

    int64_t n = static_cast<int64_t>(std::floor(jd / _lastStep));
    if (!_firstCall && n == _lastSplineN)
        return GetHermiteInternal(_lastSplineT0, _lastSplineT1, jd / _lastStep - static_cast<double>(n), _lastStep);

    _firstCall = false;
    int32_t level = 1;
    double h = _step;
    double t = 0;
    for (;;) {
        _stepLevel = level;
        _lastStep = h;
        n = static_cast<int64_t>(std::floor(jd / h));
        _lastSplineN = n;
        SplinePointD t0 = FindSplinePoint(n);
        SplinePointD t1 = FindSplinePoint(n + 1);
        if (t0.dir.sqrMagnitude() < kNoTangent) {
            SplinePointD p = FindSplinePoint(n - 1);
            t0.dir = (t1.val - p.val) * 0.5 * (1.0 / h);
            UpdateNode(n, t0);
        }
        if (t1.dir.sqrMagnitude() < kNoTangent) {
            SplinePointD q = FindSplinePoint(n + 2);
            t1.dir = (q.val - t0.val) * 0.5 * (1.0 / h);
            UpdateNode(n + 1, t1);
        }
        _lastSplineT0 = t0;
        _lastSplineT1 = t1;
        t = jd / h - static_cast<double>(n);
        if (_isRegular) break;
        if (t0.quality == NodeQuality::Good) break;
        if (t0.quality == NodeQuality::Unknown) {
            Vector3D m = GetHermiteInternal(t0, t1, 0.5, h);
            Vector3D c = CalcVal((static_cast<double>(n) + 0.5) * h);
            // tau keeps the division defined where a component is 0: with epsilon 0.001 it is
            // 1e-6, and the curve must then lie within 1e-9 of 0.
            double tau = _epsilon * 0.001;
            double ex = std::abs((c.x - m.x) / (std::abs(c.x) + tau));
            double ey = std::abs((c.y - m.y) / (std::abs(c.y) + tau));
            double ez = std::abs((c.z - m.z) / (std::abs(c.z) + tau));
            double error = std::isnan(ex) || std::isnan(ey) || std::isnan(ez) ? ex + ey + ez : std::max({ex, ey, ez});
            // A NaN error is not below epsilon: such an interval is Bad.
            bool good = error < _epsilon;
            t0.quality = good ? NodeQuality::Good : NodeQuality::Bad;
            UpdateNode(n, t0);
            _lastSplineT0 = t0;
            if (good) break;
        }
        // Both limits must be passed before refinement stops. From a step of 1, level 5 goes on
        // because 1/32 is not below 0.01; level 7 stops at 1/128, and a Bad interval is then used
        // as it is.
        if (level + 1 > _maxStepLevel && h / 2 < _maxStep) break;
        ++level;
        h /= 2;
    }
    return GetHermiteInternal(_lastSplineT0, _lastSplineT1, t, _lastStep);
}

}  // namespace Tarq::MathLib
