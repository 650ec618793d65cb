/*
 * Sums three rectangular series at the requested date, reorders the axes and scales the result to
 * kilometres.
 */
#include "ephemeris/theories/VSOP87OrbitRect.h"

#include "ephemeris/theories/VSOP87Orbits.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

VSOP87OrbitRect::VSOP87OrbitRect(std::span<const VSOPSeries> vsX_, std::span<const VSOPSeries> vsY_,
                                 std::span<const VSOPSeries> vsZ_, double period_, double boundingRadius_)
    : vsX(vsX_.begin(), vsX_.end()),
      vsY(vsY_.begin(), vsY_.end()),
      vsZ(vsZ_.begin(), vsZ_.end()),
      period(period_),
      boundingRadius(boundingRadius_) {}

Vector3D VSOP87OrbitRect::computePosition(double jd) {
    double t = (jd - 2451545.0) / 365250.0;
    Vector3D p(VSOP87Orbits::SumPolynomial(vsX, t), VSOP87Orbits::SumPolynomial(vsY, t),
               VSOP87Orbits::SumPolynomial(vsZ, t));
    // The sums are in AU along X, Y, Z. The reordering turns (1, 2, 3) into (1, 3, -2), a pure
    // rotation that keeps the axes right-handed.
    return Vector3D(p.x, p.z, -p.y) * VSOP87Orbits::KilometersPerAU;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
