#pragma once
// The last step of the mean-element planet theories: ecliptic longitude, latitude (radians) and
// distance (km) to the (X, Z, -Y) layout.
#include <cmath>

#include "math/Vector3D.h"

namespace Tarq::Astronomy::Planets::Orrery {

inline MathLib::Vector3D PlanetCoordsToVector(double lambda, double beta, double r) {
    return {r * std::cos(beta) * std::cos(lambda), r * std::sin(beta), -r * std::cos(beta) * std::sin(lambda)};
}

}  // namespace Tarq::Astronomy::Planets::Orrery
