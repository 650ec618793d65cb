/*
 * Turns a Julian date into a position by correcting mean orbital elements with sums of sines and
 * cosines. The elements come from the shared table gPlanetElements, whose row must be filled
 * before it is read, and the auxiliary angles come from AuxJSun. The corrections are summed in the
 * units noted beside them, scaled where needed and handed with the mean anomaly to
 * computePlanetCoords, whose longitude, latitude and distance become the vector.
 */
#include "ephemeris/theories/UranusOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D UranusOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    // Julian centuries of 36525 days from JD 2415020; J2000 (2451545) gives exactly t = 1.
    double t = (jd - 2415020) / 36525;
    computePlanetElements(t, {5});
    // A reference into the shared table, not a copy, so the call that computes row 5 has to come
    // first.
    const auto& pp = gPlanetElements[5];
    double M = (pp[0] - pp[2]) * kDeg;
    double e = pp[3];
    double x1, x2, x3, x4, x5, x6;
    AuxJSun(t, x1, x2, x3, x4, x5, x6);
    (void)x5;
    double x8 = Pfmod(1.46205 + 3.81337 * t, 2 * std::numbers::pi);
    // x9 drives every term of dq, ds and da, and all but the last term of dml.
    double x9 = 2 * x8 - x4;
    double a = x4 - x2;
    double b = x4 - x3;
    double c = x8 - x4;
    // degrees
    double dml = 0.864319 * std::sin(x9)
        - 0.001583 * x1 * std::sin(x9)
        + 0.082222 * std::cos(x9)
        - 0.006833 * x1 * std::cos(x9)
        + 0.036017 * std::sin(2 * x9)
        - 0.003019 * std::cos(2 * x9)
        + 0.008122 * std::sin(x6);
    // degrees
    double dq = 0.120303 * std::sin(x9)
        + 0.019472 * std::cos(x9)
        - 0.000947 * x1 * std::cos(x9)
        + 0.006197 * std::sin(2 * x9);
    // degrees
    double dhl = 0.000403 * (std::sin(2 * x4) * std::cos(2 * c) + std::cos(2 * x4) * std::sin(2 * c))
        + 0.000458 * std::sin(x4) * std::sin(b)
        - 0.000642 * std::sin(x4) * std::cos(b)
        - 0.000517 * std::sin(x4) * std::cos(4 * c)
        - 0.000347 * std::cos(x4) * std::sin(b)
        - 0.000853 * std::cos(x4) * std::cos(b)
        - 0.000517 * std::cos(x4) * std::sin(4 * b);
    // degrees
    double dl = -0.038581 * std::cos(x4 + b)
        + 0.002031 * x1 * std::cos(x4 + b)
        - 0.00191 * x1 * x1 * std::cos(x4 + b)
        + 0.034964 * std::cos(2 * x4 + b)
        - 0.001038 * x1 * std::cos(2 * x4 + b)
        + 0.000868 * x1 * x1 * std::cos(2 * x4 + b)
        - 0.014808 * std::sin(a)
        + 0.010122 * std::sin(x4 + b)
        - 0.000988 * x1 * std::sin(x4 + b)
        + 0.009872 * std::sin(c)
        + 0.008803 * std::sin(2 * c)
        - 0.005794 * std::sin(b)
        + 0.005594 * std::sin(x4 + 3 * c)
        - 0.004308 * std::sin(3 * c)
        + 0.002347 * std::cos(b);
    // units of 1e-6 AU
    double dr = -25948
        + 4985 * std::cos(a)
        + 3354 * std::cos(b)
        + 894 * std::cos(c)
        - 894 * std::cos(3 * c)
        + 904 * std::cos(2 * c)
        - 1230 * std::cos(x4)
        + 1351 * std::cos(x4) * std::cos(b)
        + 5702 * std::sin(x4) * std::cos(b)
        + 1388 * std::sin(2 * x4) * std::cos(b)
        + 5795 * std::cos(x4) * std::sin(b)
        - 1165 * std::sin(x4) * std::sin(b)
        + 1388 * std::cos(2 * x4) * std::sin(b);
    // units of 1e-7
    double ds = 20981 * std::cos(x9)
        - 3349 * std::sin(x9)
        + 163 * x1 * std::sin(x9)
        + 1311 * std::cos(2 * x9);
    double da = -0.003825 * std::cos(x9);  // AU
    dml *= kDeg;
    // dml is in radians by now, so dq is converted here before the two are combined. Dividing by e
    // requires a non-zero eccentricity and magnifies dq: with e near 0.046, 0.12 degrees becomes
    // about 2.6.
    double dm = dml - dq * kDeg / e;
    dhl *= kDeg;
    // Scaled to AU: the constant part -25948 becomes -0.025948.
    dr *= 1e-6;
    ds *= 1e-7;
    double lon, lat, dist;
    computePlanetCoords(5, M, da, dhl, dl, dm, dml, dr, ds, lon, lat, dist);
    return PlanetCoordsToVector(lon, lat, dist);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
