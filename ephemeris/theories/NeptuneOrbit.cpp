/*
 * Computes Neptune's position from mean elements corrected by periodic perturbations. The elements
 * go through the shared table gPlanetElements, the auxiliary angles come from AuxJSun, and
 * computePlanetCoords combines them into longitude, latitude and distance, which become a vector
 * at the end.
 */
#include "ephemeris/theories/NeptuneOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D NeptuneOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    double t = (jd - 2415020) / 36525;
    // Must precede the reads below: it fills row 6, and pp refers to that shared row, which the
    // next evaluation overwrites.
    computePlanetElements(t, {6});
    const auto& pp = gPlanetElements[6];
    // Mean anomaly is mean longitude less the longitude of perihelion.
    double M = (pp[0] - pp[2]) * kDeg;
    double e = pp[3];
    double x1, x2, x3, x4, x5, x6;
    AuxJSun(t, x1, x2, x3, x4, x5, x6);
    (void)x5;
    double x8 = Pfmod(1.46205 + 3.81337 * t, 2 * std::numbers::pi);
    double x9 = 2 * x8 - x4;
    double x10 = x8 - x4;
    double x11 = x8 - x3;
    double x12 = x8 - x2;
    // degrees
    double dml = -0.589833 * std::sin(x9)
        + 0.001089 * x1 * std::sin(x9)
        - 0.056094 * std::cos(x9)
        + 0.004658 * x1 * std::cos(x9)
        - 0.024286 * std::sin(2 * x9);
    // degrees
    double dq = 0.024039 * std::sin(x9)
        - 0.025303 * std::cos(x9)
        + 0.006206 * std::sin(2 * x9)
        - 0.005992 * std::cos(2 * x9);
    // units of 1e-6 AU
    double da = 8189 * std::cos(x9)
        - 817 * std::sin(x9)
        + 781 * std::cos(2 * x9);
    // degrees
    double dhl = 0.000336 * std::sin(x8) * std::cos(2 * x10)
        + 0.000364 * std::cos(x8) * std::sin(2 * x10);
    // degrees
    double dl = 0.002572 * std::sin(2 * x10)
        - 0.009556 * std::sin(x12)
        - 0.005178 * std::sin(x11)
        - 0.002972 * std::sin(x8) * std::cos(2 * x10)
        - 0.002833 * std::cos(x8) * std::sin(2 * x10);
    // units of 1e-6 AU
    double dr = -40596
        + 4992 * std::cos(x12)
        + 2744 * std::cos(x11)
        + 2044 * std::cos(x10)
        + 1051 * std::cos(2 * x10);
    // units of 1e-7
    double ds = 4389 * std::sin(x9)
        + 4262 * std::cos(x9)
        + 1129 * std::sin(2 * x9)
        + 1089 * std::cos(2 * x9);
    dml *= kDeg;
    // The perihelion term is divided by the eccentricity, so e must not be zero; dml is already in
    // radians here, dq is converted in place.
    double dm = dml - dq * kDeg / e;
    da *= 1e-6;
    dhl *= kDeg;
    // The constant part, -40596, becomes -0.040596 AU. dl has no conversion because
    // computePlanetCoords takes it in degrees.
    dr *= 1e-6;
    ds *= 1e-7;
    double lon, lat, dist;
    computePlanetCoords(6, M, da, dhl, dl, dm, dml, dr, ds, lon, lat, dist);
    return PlanetCoordsToVector(lon, lat, dist);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
