/*
 * Sums the three series at the requested date and converts the resulting spherical coordinates to
 * a vector in kilometres.
 */
#include "ephemeris/theories/VSOP87Orbit.h"

#include <cmath>
#include <numbers>

#include "ephemeris/theories/VSOP87Orbits.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

VSOP87Orbit::VSOP87Orbit(std::span<const VSOPSeries> vsL_, std::span<const VSOPSeries> vsB_,
                         std::span<const VSOPSeries> vsR_, double period_, double boundingRadius_)
    : vsL(vsL_.begin(), vsL_.end()),
      vsB(vsB_.begin(), vsB_.end()),
      vsR(vsR_.begin(), vsR_.end()),
      period(period_),
      boundingRadius(boundingRadius_) {}

Vector3D VSOP87Orbit::computePosition(double jd) {
    // No time-scale correction: the date is used as given.
    double t = (jd - 2451545.0) / 365250.0;
    double L = VSOP87Orbits::SumPolynomial(vsL, t);
    double B = VSOP87Orbits::SumPolynomial(vsB, t);
    double R = VSOP87Orbits::SumPolynomial(vsR, t);
    double r = R * VSOP87Orbits::KilometersPerAU;
    constexpr double pi = std::numbers::pi;
    // The shifted angles reduce to x = r cos B cos L, y = r sin B and z = -r cos B sin L, so L = B
    // = 0 gives (r, 0, 0).
    return {r * std::cos(L + pi) * std::sin(B - pi / 2), r * std::cos(B - pi / 2),
            -r * std::sin(L + pi) * std::sin(B - pi / 2)};
}

}  // namespace Tarq::Astronomy::Planets::Orrery
