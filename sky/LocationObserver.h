#pragma once
// The observer's place on a body and the body-fixed facts derived from it: the local vertical, the
// local north and the distance from the body's centre. A change of place is announced through
// LocationChanged. Body-fixed frame: y along the body's north pole, longitude 0 along +x, growing
// toward +z. Main thread.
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
    // The body's radius plus the altitude, Earth radii.
    double GetDistanceFromCenter() const;
    BaseSolarObject* GetHomeSolarObject() const;
    MathLib::QuaternionD GetRotationEquatorialToVsop(double jd) const;
    MathLib::QuaternionD GetBaseObjectLocalRotation(double jd) const;
    // Body-fixed unit vertical and unit north of the current place.
    MathLib::Vector3D GetLocalDirection() const;
    MathLib::Vector3D GetLocalForward() const;

private:
    LocationService::Location _currentLocation;
    SolarObject* _solarObject;
};

}  // namespace Tarq::Sky
