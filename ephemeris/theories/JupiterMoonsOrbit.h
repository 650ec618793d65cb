#pragma once
// The four Galilean moons of Jupiter: mean elements linear in time (with the two slow terms of
// Gamma and G) and the periodic terms of longitude, latitude and radius of the accurate method in
// Meeus, Astronomical Algorithms (2nd ed.), chapter 44, in the rows this system keeps. The sums
// are taken in Jupiter's equatorial axes and their longitudes precessed from B1950 to the mean
// equinox of the date, as Meeus does. The catalogue pairs the theory with Jupiter's mean equator
// of J2000, a frame that does not follow the Earth's equinox: the longitudes are carried back to
// J2000 as they leave the theory and turned by Jupiter's ascending node; the result is kilometres
// in the (X, Z, -Y) layout of that frame.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class JupiterMoonsOrbit {
public:
    static constexpr double JupAscendingNode = 0.387515453820301;  // rad (22.203 degrees)
    static constexpr double LPEJ = 0.23509484;                     // rad: longitude of Jupiter's perihelion
    static constexpr double JupiterRadius = 71398.0;               // km: unit of the mean distances

    // t in days from JD 2443000.5; every result in radians: mean longitudes l1..l4, perijove
    // longitudes p1..p4, node longitudes w1..w4, Gamma, phi (the great-inequality argument), psi,
    // G and G'.
    static void ComputeGalileanElements(double t, double& l1, double& l2, double& l3, double& l4, double& p1,
                                        double& p2, double& p3, double& p4, double& w1, double& w2, double& w3,
                                        double& w4, double& gamma, double& phi, double& psi, double& G, double& Gp);

    // A moon's place as the series give it: the longitude in Jupiter's equator counted from the
    // mean equinox of the date (L + P of Meeus, radians), the latitude B above that equator
    // (radians) and the distance from Jupiter (km).
    struct SeriesCoordinates {
        double longitude;
        double latitude;
        double radiusKm;
    };

    // The series place at jd (TT) in kilometres, in the (X, Z, -Y) layout of Jupiter's J2000
    // mean equator: the general precession in longitude since J2000 is taken out of the
    // longitude, which then counts from the axes of that frame once Jupiter's node is added.
    static MathLib::Vector3D J2000Position(double jd, const SeriesCoordinates& c);

    class IoOrbit : public CachingOrbit {
    public:
        static SeriesCoordinates Coordinates(double jd);
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 1.769138; }
        double getBoundingRadius() override { return 507994.8; }
    };

    class EuropaOrbit : public CachingOrbit {
    public:
        static SeriesCoordinates Coordinates(double jd);
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 3.5511810791; }
        double getBoundingRadius() override { return 813600; }
    };

    class GanymedeOrbit : public CachingOrbit {
    public:
        static SeriesCoordinates Coordinates(double jd);
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 7.154553; }
        double getBoundingRadius() override { return 1284000; }
    };

    class CallistoOrbit : public CachingOrbit {
    public:
        static SeriesCoordinates Coordinates(double jd);
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 16.689018; }
        double getBoundingRadius() override { return 2268000; }
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery
