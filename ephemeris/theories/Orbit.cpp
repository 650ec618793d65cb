/*
 * Reduces x by whole multiples of y: -7 by 3 gives 9 - 7 = 2.
 */
#include "ephemeris/theories/Orbit.h"

#include <cmath>

namespace Tarq::Astronomy::Planets::Orrery {

double Orbit::Pfmod(double x, double y) {
    double a = std::floor(std::fabs(x / y));
    return x < 0 ? (a + 1) * y + x : x - a * y;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
