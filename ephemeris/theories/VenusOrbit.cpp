/*
 * Evaluates Venus's position by taking mean elements at the date, summing short periodic
 * corrections in the mean anomalies, and converting the resulting coordinates to a vector.
 */
#include "ephemeris/theories/VenusOrbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D VenusOrbit::computePosition(double jd) {
    constexpr double kDeg = std::numbers::pi / 180;
    // Julian centuries from the 1900 epoch: jd 2451545 gives 36525 / 36525 = 1.
    double t = (jd - 2415020) / 36525;
    // Must run before M1 and M3 are formed, as they read rows 1 and 3 of the shared
    // gPlanetElements.
    computePlanetElements(t, {1, 3});
    double M1 = (gPlanetElements[1][0] - gPlanetElements[1][2]) * kDeg;
    double M3 = (gPlanetElements[3][0] - gPlanetElements[3][2]) * kDeg;
    double g = meanAnomalySun(t);
    using std::cos;
    using std::sin;
    double dm = 0.00077 * sin(4.1406 + 2.6227 * t) * kDeg;
    // Unlike dm, dl is handed on without the kDeg factor.
    double dl = 0.00313 * cos(2 * g - 2 * M1 - 2.587) + 0.00198 * cos(3 * g - 3 * M1 + 0.044768) +
                0.00136 * cos(g - M1 - 2.0788) + 0.00096 * cos(3 * g - 2 * M1 - 2.3721) +
                0.00082 * cos(M3 - M1 - 3.6318);
    double dr = 2.2501e-5 * cos(2 * g - 2 * M1 - 1.01592) + 1.9045e-5 * cos(3 * g - 3 * M1 + 1.61577) +
                6.887e-6 * cos(M3 - M1 - 2.06106) + 5.172e-6 * cos(g - M1 - 0.508065) +
                3.62e-6 * cos(5 * g - 4 * M1 - 1.81877) + 3.283e-6 * cos(4 * g - 4 * M1 + 1.10851) +
                3.074e-6 * cos(2 * M3 - 2 * M1 - 0.962846);
    double l, b, r;
    // Sets l, b and r, which hold nothing until this call.
    computePlanetCoords(1, M1, 0, 0, dl, dm, dm, dr, 0, l, b, r);
    return PlanetCoordsToVector(l, b, r);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
