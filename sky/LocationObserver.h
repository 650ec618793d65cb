#pragma once
// The observer's place on a body and the body-fixed facts derived from it: the local vertical, the
// local north, the position and the distance from the body's centre. A change of place is
// announced through LocationChanged. Body-fixed frame: y along the body's north pole, longitude 0
// along +x, growing toward +z. On the Earth the observer stands on the WGS-84 ellipsoid, as the
// propagator's site does (geodetic latitude, height above the ellipsoid), so that satellites are
// seen from where the pass search puts the observer; on every other body on the sphere of the
// body's radius. Main thread.
#include "engine/core/Signal.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "services/Location.h"

namespace Tarq::Sky {

class SolarObject;
class BaseSolarObject;

class LocationObserver {
public:
    // Not owned: the body lives for the run.
    LocationObserver(SolarObject* solarObject, LocationService::Location location);

    const LocationService::Location& CurrentLocation() const { return _currentLocation; }
    // Stores the place and raises LocationChanged, also when nothing changed.
    void SetCurrentLocation(const LocationService::Location& location);

    Engine::Signal<> LocationChanged;

    // Heliocentric ecliptic position of the body's centre, unscaled.
    MathLib::Vector3D GetCenterVsopPosition(double jd) const;
    // The altitude in Earth radii (the same factor on every body).
    double GetDistanceFromHorizon() const;
    // Earth radii: on the Earth the length of GetLocalPosition(), elsewhere the body's radius plus
    // the altitude.
    double GetDistanceFromCenter() const;
    // Body-fixed position of the observer, Earth radii.
    MathLib::Vector3D GetLocalPosition() const;
    BaseSolarObject* GetHomeSolarObject() const;
    MathLib::QuaternionD GetRotationEquatorialToVsop(double jd) const;
    MathLib::QuaternionD GetBaseObjectLocalRotation(double jd) const;
    // Body-fixed unit vertical (the ellipsoid's normal on the Earth) and unit north of the current
    // place.
    MathLib::Vector3D GetLocalDirection() const;
    MathLib::Vector3D GetLocalForward() const;

private:
    LocationService::Location _currentLocation;
    SolarObject* _solarObject;
};

}  // namespace Tarq::Sky
