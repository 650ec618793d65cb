/*
 * Computes Jupiter's place for a Julian date from mean elements corrected by trigonometric sums in
 * the angles that AuxJSun supplies. The element row is refreshed first, then the sums are formed
 * in the units noted above each, scaled to radians, AU and plain numbers, and handed to
 * computePlanetCoords, which fills longitude, latitude and distance. PlanetCoordsToVector turns
 * these into the returned vector. The elements live in the table gPlanetElements outside the
 * class, so the refresh for the same date has to come before everything that uses them.
 */
#include "ephemeris/theories/JupiterOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D JupiterOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    // Julian centuries from JD 2415020, the epoch of the elements: JD 2451545 gives 36525 / 36525
    // = 1.
    double t = (jd - 2415020) / 36525;
    // This fills row 3 of the table for t, and pp below refers to that row without copying it.
    // Reading the row before this call would give the elements of an earlier date.
    computePlanetElements(t, {3});
    const auto& pp = gPlanetElements[3];
    // Mean longitude less the longitude of perihelion is the mean anomaly; the table holds degrees
    // and the calculation goes on in radians.
    double M = (pp[0] - pp[2]) * kDeg;
    double e = pp[3];
    double x1, x2, x3, x4, x5, x6;
    AuxJSun(t, x1, x2, x3, x4, x5, x6);
    // The sums run on multiples of z up to 5z, combined with x3, x5 and x6 as angles in radians.
    // x1 enters only as a plain factor, alone or squared, which lets an amplitude change with
    // time.
    double z = x3 - x2;
    // degrees
    double dml = 0.331364 * std::sin(x5)
        - 0.064436 * x1 * std::cos(x5)
        - 0.035681 * std::cos(x3) * std::sin(z)
        - 0.033839 * std::sin(x3) * std::cos(z)
        + 0.018472 * std::sin(2 * z)
        + 0.013619 * std::sin(z)
        - 0.010281 * x1 * std::sin(x5)
        + 0.007275 * std::sin(x3) * std::sin(z)
        + 0.006717 * std::sin(3 * z)
        - 0.006675 * std::cos(x3) * std::cos(2 * z)
        + 0.006417 * std::sin(x3) * std::sin(2 * z)
        - 0.006333 * std::cos(x3) * std::cos(z)
        - 0.004692 * x1 * x1 * std::sin(x5)
        - 0.004261 * std::cos(x3) * std::sin(2 * z)
        - 0.003767 * std::sin(x3) * std::cos(2 * z)
        - 0.003567 * std::sin(2 * x3) * std::sin(2 * z)
        + 0.003342 * std::cos(2 * x3) * std::cos(2 * z)
        + 0.003228 * std::cos(x5)
        - 0.003083 * std::sin(2 * x5)
        + 0.002775 * std::sin(4 * z)
        - 0.002664 * std::cos(x3) * std::cos(3 * z)
        - 0.002572 * std::sin(2 * x3) * std::sin(z)
        + 0.002472 * std::sin(x6)
        + 0.002439 * std::sin(x3) * std::sin(3 * z)
        + 0.002178 * std::cos(x3)
        + 0.002094 * std::cos(2 * x3) * std::cos(z)
        + 0.002075 * x1 * x1 * std::cos(x5)
        - 0.001253 * x1 * std::sin(x3) * std::sin(z)
        - 0.001208 * x1 * std::cos(x3) * std::sin(z)
        + 0.001161 * x1 * std::cos(x3) * std::cos(z)
        - 0.001125 * x1 * std::sin(x3) * std::cos(z)
        + 0.000489 * x1 * x1 * std::sin(2 * x5)
        - 0.000275 * x1 * std::sin(2 * x5);
    // degrees
    double dq = 0.037761 * std::cos(x3) * std::sin(z)
        + 0.034036 * std::sin(x3) * std::cos(z)
        - 0.020428 * std::cos(x5)
        + 0.007269 * std::sin(x3) * std::sin(z)
        + 0.007192 * std::sin(x5)
        - 0.006603 * std::cos(x3) * std::cos(z)
        + 0.006158 * std::cos(x3) * std::sin(2 * z)
        + 0.005614 * std::sin(x3) * std::cos(2 * z)
        + 0.005547 * std::cos(2 * x3) * std::cos(z)
        - 0.005356 * std::sin(2 * x3) * std::sin(z)
        + 0.004483 * std::sin(2 * x3) * std::cos(z)
        + 0.004403 * std::cos(2 * x3) * std::sin(z)
        - 0.004344 * std::sin(x3)
        - 0.003147 * x1 * std::sin(x5)
        + 0.002964 * std::sin(x3) * std::cos(3 * z)
        + 0.002722 * std::sin(2 * x3) * std::sin(2 * z)
        - 0.002689 * std::cos(2 * x3) * std::cos(2 * z)
        - 0.002642 * std::sin(2 * x3) * std::cos(2 * z)
        - 0.002536 * std::cos(2 * x3) * std::sin(2 * z)
        - 0.000675 * x1 * std::cos(x5)
        + 0.000672 * x1 * std::sin(x3) * std::sin(z)
        + 0.000197 * x1 * x1 * std::cos(x5);
    // units of 1e-6 AU
    double da = 693 * std::cos(2 * z)
        - 337 * std::cos(x3) * std::cos(z)
        + 312 * std::cos(3 * z)
        + 299 * std::sin(x3) * std::sin(z)
        - 263 * std::cos(x5)
        + 205 * std::cos(z)
        + 204 * std::cos(x3) * std::sin(2 * z)
        + 181 * std::sin(x3) * std::cos(2 * z)
        + 147 * std::cos(4 * z)
        + 111 * std::cos(x3) * std::sin(3 * z)
        - 111 * std::cos(x3) * std::cos(2 * z);
    // units of 1e-7
    double ds = -6764 * std::sin(x3) * std::sin(z)
        + 6074 * std::cos(x3) * std::cos(z)
        + 3606 * std::sin(x5)
        + 1460 * std::cos(x3) * std::sin(z)
        + 1289 * std::cos(x5)
        + 1284 * std::sin(x3) * std::cos(z)
        - 1110 * std::sin(x3) * std::sin(2 * z)
        + 1024 * std::cos(2 * x3) * std::cos(z)
        - 997 * std::sin(2 * x3) * std::cos(z)
        + 992 * std::cos(x3) * std::cos(2 * z)
        - 956 * std::cos(2 * x3) * std::sin(z)
        - 956 * std::sin(2 * x3) * std::sin(z)
        - 817 * std::cos(x3)
        - 580 * x1 * std::cos(x5)
        + 508 * std::cos(x3) * std::cos(3 * z)
        + 490 * std::cos(2 * x3) * std::sin(2 * z)
        + 480 * std::sin(2 * x3) * std::cos(2 * z)
        + 448 * std::sin(2 * x3) * std::sin(2 * z)
        - 437 * std::cos(2 * x3) * std::cos(2 * z)
        + 230 * std::cos(x3) * std::cos(4 * z)
        - 224 * std::sin(x3) * std::sin(3 * z)
        + 224 * std::cos(x3) * std::sin(2 * z)
        - 204 * std::sin(x3)
        + 188 * std::sin(x3) * std::cos(2 * z)
        + 179 * std::cos(2 * x3)
        + 158 * std::cos(2 * x3) * std::sin(3 * z)
        + 148 * std::sin(2 * x3) * std::cos(3 * z)
        + 137 * std::sin(2 * x3) * std::sin(3 * z)
        - 132 * std::cos(2 * x3) * std::cos(3 * z)
        + 130 * x1 * std::sin(x5)
        + 130 * x1 * std::cos(x3) * std::sin(z)
        + 116 * x1 * std::sin(x3) * std::cos(z)
        + 108 * x1 * std::sin(2 * x3) * std::cos(z)
        + 108 * std::cos(x3) * std::cos(5 * z)
        + 99 * x1 * std::cos(2 * x3) * std::sin(z)
        + 75 * x1 * std::cos(2 * x3) * std::cos(z)
        - 73 * x1 * std::sin(2 * x3) * std::sin(z)
        - 43 * x1 * x1 * std::sin(x5);
    dml *= kDeg;
    // dml is already in radians here and dq still in degrees, hence the factor on dq alone. The
    // anomaly moves by the shift in longitude less the shift of the perihelion, and dq is the
    // latter multiplied by e: with e = 0.05, a dq of 0.01 degrees takes 0.2 degrees off the
    // anomaly. The division needs e to be nonzero.
    double dm = dml - dq * kDeg / e;
    // The largest term, 693, becomes 0.000693 AU, about 104000 km.
    da *= 1e-6;
    // A plain number without unit: 6764 becomes 0.0006764.
    ds *= 1e-7;
    double lon, lat, dist;
    // M goes in as the mean value, with its correction dm passed beside it instead of being added
    // here. The zeros fill the places of corrections for which no sum is formed, and 3 must be the
    // row refreshed above.
    computePlanetCoords(3, M, da, 0, 0, dm, dml, 0, ds, lon, lat, dist);
    return PlanetCoordsToVector(lon, lat, dist);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
