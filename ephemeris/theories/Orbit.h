#pragma once
// The contract of every analytic theory of a body's motion: the position relative to the parent at
// a Julian date of dynamical time (TT; the body model converts the clock's UTC), in kilometres, in
// the (X, Z, -Y) layout of the theory's own right-handed frame, so that the second component
// points to the frame's north pole.
#include <array>
#include <initializer_list>

#include "math/Vector3D.h"

namespace Tarq::Astronomy::Planets::Orrery {

class Orbit {
public:
    virtual ~Orbit() = default;

    virtual MathLib::Vector3D positionAtTime(double jdTt) = 0;
    // km per day for the series theories; the unit of the pericentre distance per day for ellipses.
    virtual MathLib::Vector3D velocityAtTime(double jdTt) = 0;
    // Days.
    virtual double getPeriod() = 0;
    // km: a radius around the parent that contains the whole orbit.
    virtual double getBoundingRadius() = 0;
    virtual bool isPeriodic() { return true; }
    // Whether positions follow the precision a PrecisionScope asks.
    virtual bool followsPrecision() const { return false; }
    // Both 0 unless a theory says otherwise.
    virtual void getValidRange(double& begin, double& end) {
        begin = 0;
        end = 0;
    }

    // Non-negative remainder of x by y; a negative whole multiple of y gives y, not 0.
    static double Pfmod(double x, double y);

    // --- The mean-element planet theories of the 1900 epoch (time in Julian centuries from
    // JD 2415020). Rows: Mercury 0, Venus 1, Mars 2, Jupiter 3, Saturn 4, Uranus 5, Neptune 6,
    // Pluto 7.
    // Mean elements as polynomials in t: longitude (deg, whole revolutions per century, t^2, t^3),
    // perihelion, eccentricity, inclination, node (cubics), semi-major axis (AU), diameter at 1 AU
    // ("), magnitude at 1 AU.
    static const std::array<std::array<double, 23>, 8> gElements;
    // Filled by computePlanetElements and overwritten by every evaluation (main thread only):
    // mean longitude (deg, [0, 360)), daily motion (deg/day), perihelion (deg), eccentricity,
    // inclination (deg), node (deg), semi-major axis (AU), diameter, magnitude.
    static std::array<std::array<double, 9>, 8> gPlanetElements;

    static void computePlanetElements(double t, std::initializer_list<int> pList);
    // Heliocentric ecliptic longitude and latitude of date (radians) and distance (km) of planet p
    // at mean anomaly map with perturbations: map, dm, dml, dhl in radians; dl in degrees; da, dr
    // in AU; ds dimensionless.
    static void computePlanetCoords(int p, double map, double da, double dhl, double dl, double dm, double dml,
                                    double dr, double ds, double& eclLong, double& eclLat, double& distance);
    // Auxiliary arguments of Jupiter, Saturn and Uranus.
    static void AuxJSun(double t, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6);
    // Radians.
    static double meanAnomalySun(double t);
    // True and eccentric anomaly of mean anomaly M for eccentricity e.
    static void anomaly(double M, double e, double& trueAnomaly, double& eccentricAnomaly);

    // --- Coordinate functions of the older lunar series (t in Julian centuries from JD 2415020;
    // radians).
    // Mean obliquity of the ecliptic of date.
    static double Obliquity(double t);
    // Nutation in obliquity and in longitude, from the short series of the 1900 epoch.
    static void Nutation(double t, double& deps, double& dpsi);
    // Ecliptic latitude and longitude of date to right ascension in [0, 2 pi) and declination,
    // on the obliquity of date plus the nutation in obliquity.
    static void EclipticToEquatorial(double t, double fEclLat, double fEclLon, double& RA, double& dec);
    // Rigorous precession of right ascension and declination from one Julian date to another
    // (IAU 1976 angles, Lieske et al. 1977).
    static void EpochConvert(double jdFrom, double jdTo, double a0, double d0, double& a, double& d);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
