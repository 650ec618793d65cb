/*
 * Converts a latitude, longitude and altitude on a body into body-fixed vectors and distances in
 * Earth radii. The Earth is handled apart: its position comes from the ellipsoid and its distance
 * from that position, while on other bodies the distance comes first and scales the unit vertical.
 * Derived values are not remembered here, so a caller that keeps them has to listen to
 * LocationChanged.
 */
#include "sky/LocationObserver.h"

#include <cmath>
#include <numbers>

#include "ephemeris/BaseBodyMath.h"
#include "sgp4/Coordinates.h"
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
    // Stored before the signal, so that a subscriber reading the place from its handler gets the
    // new one.
    _currentLocation = location;
    LocationChanged.Raise();
}

BaseSolarObject* LocationObserver::GetHomeSolarObject() const { return _solarObject->baseObject(); }

Vector3D LocationObserver::GetCenterVsopPosition(double jd) const {
    return GetHomeSolarObject()->GetHeliocentricEclipticPosition(jd, false);
}

// Metres become kilometres and then units of 6371 km, so 100 m gives about 0.0000157.
double LocationObserver::GetDistanceFromHorizon() const {
    return _currentLocation.Altitude() / 1000 * 0.0001569612305760477;
}

double LocationObserver::GetDistanceFromCenter() const {
    // This method and GetLocalPosition call each other, in opposite directions for the Earth and
    // for other bodies; both must keep the same IsEarth test or the calls would never end.
    if (_solarObject->IsEarth()) return GetLocalPosition().magnitude();
    return GetHomeSolarObject()->Radius() + GetDistanceFromHorizon();
}

Vector3D LocationObserver::GetLocalPosition() const {
    if (!_solarObject->IsEarth()) return GetLocalDirection() * GetDistanceFromCenter();
    const Sgp4::Geo geo = Sgp4::Geo::FromDegrees(_currentLocation.Latitude(), _currentLocation.Longitude(),
                                                 _currentLocation.Altitude() / 1000);
    const Sgp4::Vector ecef = Sgp4::GeoToEcef(geo, Sgp4::EarthModel::Wgs84());
    // Earth-fixed z is the pole (the body's y) and longitude 90 lies along Earth-fixed y (body z).
    return Vector3D(ecef.x, ecef.z, ecef.y) * Astronomy::BaseBodyMath::KilometersToEarthRadii;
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

// The derivative of the vertical by latitude, hence a unit vector at right angles to it. At the
// pole it still follows the longitude: latitude 90, longitude 0 gives (-1, 0, 0).
Vector3D LocationObserver::GetLocalForward() const {
    double lat = _currentLocation.Latitude() * kDeg, lon = _currentLocation.Longitude() * kDeg;
    return {-std::sin(lat) * std::cos(lon), std::cos(lat), -std::sin(lat) * std::sin(lon)};
}

}  // namespace Tarq::Sky
