/*
 * Evaluates row 7 of the shared element table for the date and solves its ellipse with every
 * correction zero; the elements must be computed before the coordinates read them.
 */
#include "ephemeris/theories/PlutoOrbit.h"

#include <numbers>

#include "ephemeris/theories/PlanetCoordsToVector.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D PlutoOrbit::computePosition(double jd) {
    double t = (jd - 2415020) / 36525;
    computePlanetElements(t, {7});
    const auto& pp = gPlanetElements[7];
    // Mean longitude minus perihelion longitude is the mean anomaly, here in radians.
    double M = (pp[0] - pp[2]) * std::numbers::pi / 180;
    double l, b, r;
    computePlanetCoords(7, M, 0, 0, 0, 0, 0, 0, 0, l, b, r);
    return PlanetCoordsToVector(l, b, r);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
