/*
 * Finds Mercury's place for a Julian date from mean elements and short sums of perturbations by
 * Venus and Jupiter. The shared table gPlanetElements must be filled for this date before the
 * anomalies are read from it.
 */
#include "ephemeris/theories/MercuryOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D MercuryOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    double t = (jd - 2415020) / 36525;
    computePlanetElements(t, {0, 1, 3});
    double M0 = (gPlanetElements[0][0] - gPlanetElements[0][2]) * kDeg;
    double M1 = (gPlanetElements[1][0] - gPlanetElements[1][2]) * kDeg;
    double M3 = (gPlanetElements[3][0] - gPlanetElements[3][2]) * kDeg;
    using std::cos;
    double dl = 0.00204 * cos(5 * M1 - 2 * M0 + 0.21328) + 0.00103 * cos(2 * M1 - M0 - 2.8046) +
                0.00091 * cos(2 * M3 - M0 - 0.64582) + 0.00078 * cos(5 * M1 - 3 * M0 + 0.17692);
    double dr = 0.000007525 * cos(2 * M3 - M0 + 0.925251) + 0.000006802 * cos(5 * M1 - 3 * M0 - 4.53642) +
                0.000005457 * cos(2 * M1 - 2 * M0 - 1.24246) + 0.000003569 * cos(5 * M1 - M0 - 1.35699);
    double l, b, r;
    // Only longitude and radius are corrected, through dl and dr; the zeros fill the places of the
    // corrections this theory does not have.
    computePlanetCoords(0, M0, 0, 0, dl, 0, 0, dr, 0, l, b, r);
    return PlanetCoordsToVector(l, b, r);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
