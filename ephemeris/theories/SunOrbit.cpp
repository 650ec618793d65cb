/*
 * Returns the zero vector whatever date it is given.
 */
#include "ephemeris/theories/SunOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

MathLib::Vector3D SunOrbit::computePosition(double) { return MathLib::Vector3D::zero; }

}  // namespace Tarq::Astronomy::Planets::Orrery
