/*
 * Finds Mars's place for a Julian date from mean elements plus sums of periodic perturbations.
 * computePlanetElements fills the shared table gPlanetElements, which must hold this date's values
 * before the anomalies are read. The corrections pass through computePlanetCoords, whose l, b and
 * r become the returned vector.
 */
#include "ephemeris/theories/MarsOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D MarsOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    double t = (jd - 2415020) / 36525;
    computePlanetElements(t, {1, 2, 3});
    // Mean longitude less the longitude of perihelion is the mean anomaly; rows 1, 2 and 3 are
    // Venus, Mars and Jupiter.
    double M1 = (gPlanetElements[1][0] - gPlanetElements[1][2]) * kDeg;
    double M2 = (gPlanetElements[2][0] - gPlanetElements[2][2]) * kDeg;
    double M3 = (gPlanetElements[3][0] - gPlanetElements[3][2]) * kDeg;
    double g = meanAnomalySun(t);
    using std::cos;
    using std::sin;
    double a = 4 * g - 8 * M2 + 3 * M3;
    // This term reaches at most 0.0147 degrees, the root of 0.01133 squared plus 0.00933 squared.
    // It is turned into radians like M2, while dl is passed on without that factor.
    double dm = -(0.01133 * sin(a) + 0.00933 * cos(a)) * kDeg;
    double dl = 0.00705 * cos(M3 - M2 - 0.85448) + 0.00607 * cos(2 * M3 - M2 - 3.2873) +
                0.00445 * cos(2 * M3 - 2 * M2 - 3.3492) + 0.00388 * cos(g - 2 * M2 + 0.35771) +
                0.00238 * cos(g - M2 + 0.61256) + 0.00204 * cos(2 * g - 3 * M2 + 2.7688) +
                0.00177 * cos(3 * M2 - M1 - 1.0053) + 0.00136 * cos(2 * g - 4 * M2 + 2.6894) +
                0.00104 * cos(M3 + 0.30749);
    double dr = 0.000053227 * cos(M3 - M2 + 0.717864) + 0.000050989 * cos(2 * M3 - 2 * M2 - 1.77997) +
                0.000038278 * cos(2 * M3 - M2 - 1.71617) + 0.000015996 * cos(g - M2 - 0.969618) +
                0.000014764 * cos(2 * g - 3 * M2 + 1.19768) + 0.000008966 * cos(M3 - 2 * M2 + 0.761225) +
                0.000007914 * cos(3 * M3 - 2 * M2 - 2.43887) + 0.000007004 * cos(2 * M3 - 3 * M2 - 1.79573) +
                0.00000662 * cos(g - 2 * M2 + 1.97575) + 0.00000493 * cos(3 * M3 - 3 * M2 - 1.33069) +
                0.000004693 * cos(3 * g - 5 * M2 + 3.32665) + 0.000004571 * cos(2 * g - 4 * M2 + 4.27086) +
                0.000004409 * cos(3 * M3 - M2 - 2.02158);
    double l, b, r;
    computePlanetCoords(2, M2, 0, 0, dl, dm, dm, dr, 0, l, b, r);
    return PlanetCoordsToVector(l, b, r);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
