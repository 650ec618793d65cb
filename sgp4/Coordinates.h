#pragma once

#include "sgp4/EarthModel.h"
#include "sgp4/Vector.h"

namespace Sgp4 {

// The Earth's rotation rate, radians per second.
inline constexpr double EarthRotationRate = 7.29211514670698e-5;

// A position (km) and velocity (km/s) in the TEME frame at a Julian date (UTC taken as UT1).
struct Eci {
    Vector position;
    Vector velocity;
    double julianDate = 0.0;
};

// A position (km) and velocity (km/s) in the Earth-fixed frame (the pseudo-Earth-fixed frame of
// the TEME theory: polar motion is neglected).
struct Ecef {
    Vector position;
    Vector velocity;
};

// A geodetic position on an Earth model's ellipsoid: latitude and longitude in radians
// (longitude in (-pi, pi], east positive), altitude in km above the ellipsoid.
struct Geo {
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;

    static Geo FromDegrees(double latitudeDeg, double longitudeDeg, double altitudeKm);
    double LatitudeDeg() const;
    double LongitudeDeg() const;
};

// Greenwich mean sidereal time (IAU 1982) in radians, [0, 2 pi), for a Julian date in UT1.
double GreenwichMeanSiderealTime(double julianDateUt1);

// Rotation between TEME and Earth-fixed by the sidereal angle; velocities take the Earth's turn
// into account (a point fixed on the Earth has zero Earth-fixed velocity).
Vector TemeToEcef(const Vector& teme, double julianDate);
Vector EcefToTeme(const Vector& ecef, double julianDate);
Ecef TemeToEcef(const Eci& eci);
Eci EcefToTeme(const Ecef& ecef, double julianDate);

// Geodetic <-> Earth-fixed on the model's ellipsoid. EcefToGeo iterates to 1e-14 rad and is exact
// on the axis (the poles) and at the centre.
Vector GeoToEcef(const Geo& geo, const EarthModel& model);
Geo EcefToGeo(const Vector& ecef, const EarthModel& model);

// Geodetic <-> TEME at a date. GeoToEci gives the point's velocity from the Earth's turn.
Geo EciToGeo(const Eci& eci, const EarthModel& model);
Geo EciToGeo(const Vector& teme, double julianDate, const EarthModel& model);
Eci GeoToEci(const Geo& geo, double julianDate, const EarthModel& model);

// Great-circle distance in km between two geodetic points over the sphere of the model's
// equatorial radius (altitudes ignored).
double GroundDistance(const Geo& a, const Geo& b, const EarthModel& model);

}  // namespace Sgp4
