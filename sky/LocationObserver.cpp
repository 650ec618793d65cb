#include "sky/LocationObserver.h"

#include <cmath>
#include <numbers>

#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double kDeg = std::numbers::pi / 180;
}

LocationObserver::LocationObserver(SolarObject* solarObject, LocationService::Location location)
    : _currentLocation(location), _solarObject(solarObject) {}

void LocationObserver::SetCurrentLocation(const LocationService::Location& location) {
    _currentLocation = location;
    LocationChanged.Raise();
}

BaseSolarObject* LocationObserver::GetHomeSolarObject() const { return _solarObject->baseObject(); }

Vector3D LocationObserver::GetCenterVsopPosition(double jd) const {
    return GetHomeSolarObject()->GetHeliocentricEclipticPosition(jd, false);
}

double LocationObserver::GetDistanceFromHorizon() const {
    return _currentLocation.Altitude() / 1000 * 0.0001569612305760477;
}

double LocationObserver::GetDistanceFromCenter() const {
    return GetHomeSolarObject()->Radius() + GetDistanceFromHorizon();
}

QuaternionD LocationObserver::GetRotationEquatorialToVsop(double jd) const {
    return GetHomeSolarObject()->GetRotationEquatorialToVsop(jd);
}

QuaternionD LocationObserver::GetBaseObjectLocalRotation(double jd) const {
    return GetHomeSolarObject()->GetLocalRotation(jd);
}

Vector3D LocationObserver::GetLocalDirection() const {
    double lat = _currentLocation.Latitude() * kDeg, lon = _currentLocation.Longitude() * kDeg;
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

Vector3D LocationObserver::GetLocalForward() const {
    double lat = _currentLocation.Latitude() * kDeg, lon = _currentLocation.Longitude() * kDeg;
    return {-std::sin(lat) * std::cos(lon), std::cos(lat), -std::sin(lat) * std::sin(lon)};
}

}  // namespace Tarq::Sky
