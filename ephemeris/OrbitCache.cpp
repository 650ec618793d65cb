/*
 * Answers a position from the memo first, then from a spline, or from the model itself when the
 * accuracy is not positive. Recalculate makes the main spline and SetAccuracy shapes it from the
 * model's period, so the model must be in place before either runs. The search spline is built on
 * demand and dropped by every SetAccuracy.
 */
#include "ephemeris/OrbitCache.h"

#include <cmath>

#include "ephemeris/theories/PrecisionScope.h"

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::SplineD;
using MathLib::Vector3D;

// The body must not be null: Recalculate reads its period at once.
OrbitCache::OrbitCache(const std::string&, std::shared_ptr<IBodyMath> body, ParentPositionFunction parentPos,
                       bool regularOrbit, double accuracy)
    : GetParentPosition(std::move(parentPos)), _body(std::move(body)), _isRegular(regularOrbit), _accuracy(accuracy) {
    Recalculate();
}

void OrbitCache::SetBodyMath(std::shared_ptr<IBodyMath> body) {
    _body = std::move(body);
    Recalculate();
}

void OrbitCache::Recalculate() {
    // The memo belongs to the spline it came from: a rebuilt cache must not answer it again.
    lastJD = 0;
    // SetAccuracy below moves the counter again, so compare it for change, not as a count of
    // rebuilds.
    ++_generation;
    _spline = std::make_unique<SplineD>();
    // The function captures this, so the cache has to stay at its address while the spline lives.
    _spline->CalcVal = [this](double jd) { return GetOriginalPosition(jd); };
    _spline->SetRegular(_isRegular);
    SetAccuracy(_accuracy);
}

void OrbitCache::Configure(SplineD& spline) const {
    spline.SetStep(_step);
    spline.SetEpsilon(_accuracy * 0.001);
    spline.SetHashLimit(_hashLimit);
}

// One search precision is kept at a time: asking for another throws the old nodes away, and a
// reference returned earlier dangles.
SplineD& OrbitCache::SplineFor(double precision) {
    if (precision == 0) return *_spline;
    if (!_searchSpline || _searchPrecision != precision) {
        // Its nodes are computed within the scope that asks this precision, and only there.
        _searchSpline = std::make_unique<SplineD>();
        _searchSpline->CalcVal = [this](double jd) { return GetOriginalPosition(jd); };
        _searchSpline->SetRegular(_isRegular);
        Configure(*_searchSpline);
        _searchPrecision = precision;
    }
    return *_searchSpline;
}

void OrbitCache::SetAccuracy(double value) {
    ++_generation;
    _accuracy = value;
    double period = _body->OrbitPeriod(MidJD());
    double step;
    if (_isRegular) {
        step = period / SEGMENTS;
    } else {
        // The two branches do not meet at the boundary: any longer period uses the full span.
        double span = period > MAX_ORBIT_PERIOD ? MAX_ORBIT_PERIOD : period / 16;
        step = span * value;
    }
    _step = step;
    if (_isRegular)
        _hashLimit = (period == 0 || _body->IsStationary()) ? 1 : 768;
    else
        _hashLimit = value != 0 ? 1000 : 1;
    Configure(*_spline);
    // It was shaped by the old step and may hold the old model's nodes; the next search builds it
    // anew.
    _searchSpline.reset();
}

double OrbitCache::MidJD() const {
    double min = _body->MinValidDate(), max = _body->MaxValidDate();
    bool minFinite = std::isfinite(min), maxFinite = std::isfinite(max);
    if (minFinite && maxFinite) return (min + max) / 2;
    if (minFinite) return min;
    if (maxFinite) return max;
    return 0;
}

Vector3D OrbitCache::GetPositionFromCache(double jd) {
    // A body that answers the same in any scope keeps one spline and one memo for all.
    const double precision = _body->FollowsPrecision() ? Planets::Orrery::PrecisionScope::Current() : 0;
    if (jd == lastJD && precision == lastPrecision) return lastPosition;
    Vector3D p = _accuracy > 0 ? SplineFor(precision).GetValue(jd) : _body->GetPosition(jd);
    lastPosition = p;
    lastJD = jd;
    lastPrecision = precision;
    return p;
}

// Stored as full precision (0), so a body that follows a search's precision is still computed
// afresh inside such a scope.
bool OrbitCache::Remember(double jd, const Vector3D& p) {
    if (!PropagatesDirectly()) return false;
    lastPosition = p;
    lastJD = jd;
    lastPrecision = 0;
    return true;
}

// Only the relative part is remembered; the parent function runs on every call.
Vector3D OrbitCache::GetRealPositionFromCache(double jd) {
    Vector3D p = GetPositionFromCache(jd);
    if (GetParentPosition) p += GetParentPosition(jd);
    return p;
}

QuaternionD OrbitCache::GetLocalRotation(double jd) {
    if (!_body->HasRotation()) return QuaternionD::identity;
    // Spin times equator turns world to body; the conjugate reverses that before the change of
    // handedness.
    return QuaternionD::Rh2Lh(QuaternionD::Conjugate(_body->GetSpin(jd) * _body->GetEquatorOrientation(jd)));
}

}  // namespace Tarq::Astronomy
