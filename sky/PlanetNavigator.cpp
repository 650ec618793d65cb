/*
 * Gives the observer's frame in world axes by turning body-fixed vectors with the body's rotation
 * at a date. A request for a vector passes from the public getter to its memo and, on a miss, to
 * the observer or to Rotation and LocalPlace, which keep the shared inputs. A change of place
 * clears all of this, a change of precision just what depends on the rotation.
 */
#include "sky/PlanetNavigator.h"

#include "ephemeris/theories/PrecisionScope.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

PlanetNavigator::PlanetNavigator(std::shared_ptr<LocationObserver> otherObserver)
    : _centerCache([](const LocationObserver* o, const double& t) { return o->GetCenterVsopPosition(t); }),
      _forwardCache([this](const LocationObserver*, const double& t) { return Rotation(t) * LocalPlace().forward; }),
      _upCache([this](const LocationObserver*, const double& t) { return Rotation(t) * LocalPlace().up; }),
      _northPoleCache([this](const LocationObserver*, const double& t) { return Rotation(t) * Vector3D(0, 1, 0); }),
      _positionCache([this](const LocationObserver*, const double& t) { return Rotation(t) * LocalPlace().position; }) {
    SetObserver(std::move(otherObserver));
}

PlanetNavigator::PlanetNavigator(SolarObject* planet, LocationService::Location location)
    : PlanetNavigator(std::make_shared<LocationObserver>(planet, location)) {}

// Delegates instead of copying the memos, because their functions are bound to the other
// navigator; the copy starts with empty memos and its own subscription to the shared observer.
PlanetNavigator::PlanetNavigator(const PlanetNavigator& other) : PlanetNavigator(other._observer) { _JD = other._JD; }

PlanetNavigator::PlanetNavigator(const PlanetNavigator& other, double otherJd) : PlanetNavigator(other) {
    _JD = otherJd;
}

void PlanetNavigator::SetObserver(std::shared_ptr<LocationObserver> observer) {
    // Ends the old subscription while its observer is still held, as the assignment may destroy
    // the signal it belongs to.
    _locationChanged.reset();
    _observer = std::move(observer);
    _locationChanged = _observer->LocationChanged.Subscribe([this] { Invalidate(); });
}

void PlanetNavigator::Invalidate() {
    _rotationJD = 0;
    _place.reset();
    _centerCache.Invalidate();
    _forwardCache.Invalidate();
    _upCache.Invalidate();
    _northPoleCache.Invalidate();
    _positionCache.Invalidate();
}

// The centre and the local place are kept, because neither is built from Rotation.
void PlanetNavigator::FollowPrecision() const {
    const double precision = Astronomy::Planets::Orrery::PrecisionScope::Current();
    if (precision == _precision) return;
    _precision = precision;
    _rotationJD = 0;
    _forwardCache.Invalidate();
    _upCache.Invalidate();
    _northPoleCache.Invalidate();
    _positionCache.Invalidate();
}

QuaternionD PlanetNavigator::Rotation(double JD) const {
    FollowPrecision();
    // Date 0 doubles as the empty mark, so a request for it is computed anew each time.
    if (JD != _rotationJD || JD == 0) {
        _rotation = _observer->GetBaseObjectLocalRotation(JD);
        _rotationJD = JD;
    }
    return _rotation;
}

const PlanetNavigator::Place& PlanetNavigator::LocalPlace() const {
    if (!_place) _place = Place{_observer->GetLocalPosition(), _observer->GetLocalDirection(), _observer->GetLocalForward()};
    return *_place;
}

Vector3D PlanetNavigator::Center(double JD) const { return _centerCache.CachedData(_observer.get(), JD); }
Vector3D PlanetNavigator::Forward(double JD) const {
    // Checked before the memo is asked, since a remembered vector is returned without reaching
    // Rotation and the check made there.
    FollowPrecision();
    return _forwardCache.CachedData(_observer.get(), JD);
}
Vector3D PlanetNavigator::Up(double JD) const {
    FollowPrecision();
    return _upCache.CachedData(_observer.get(), JD);
}
Vector3D PlanetNavigator::NorthPolePosition(double JD) const {
    FollowPrecision();
    return _northPoleCache.CachedData(_observer.get(), JD);
}
// Relative to the body's centre, in world axes; the heliocentric place is this plus Center, as
// PlanetSolarObject::GetMagnitude forms it.
Vector3D PlanetNavigator::Position(double JD) const {
    FollowPrecision();
    return _positionCache.CachedData(_observer.get(), JD);
}

QuaternionD PlanetNavigator::LookRotation(double JD) const { return QuaternionD::LookRotation(Forward(JD), Up(JD)); }

QuaternionD PlanetNavigator::PlanetLocalRotation(double JD) const { return Rotation(JD); }

}  // namespace Tarq::Sky
