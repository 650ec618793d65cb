/*
 * Carries a circle round with the line from the body's own parent to the body, finding that line
 * again on every call so that the ring stays square to it. The valid dates are taken from the body
 * once, at construction, so later changes to them are not followed.
 */
#include "ephemeris/legs/HaloBodyMath.h"

#include <cmath>
#include <numbers>

#include "math/MathEx.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

HaloBodyMath::HaloBodyMath(std::shared_ptr<IBodyMath> parentBody_, double epochJD_, double centerCoef_, double radius_,
                           double period_, double phase_)
    : parentBody(std::move(parentBody_)),
      centerCoef(centerCoef_),
      radius(radius_),
      period(period_),
      phase(phase_),
      epochJD(epochJD_) {
    orbitPeriod = std::fabs(period);
    orbitSize = radius;
    minValidDate = parentBody->MinValidDate();
    maxValidDate = parentBody->MaxValidDate();
    curvature = 10000;
}

Vector3D HaloBodyMath::GetPosition(double jd) {
    const Vector3D P = parentBody->GetPosition(jd);  // the body relative to its own parent
    // The turn takes the z axis onto the line. The ring vector below has z = 0, so it stays across
    // the line.
    const QuaternionD q = QuaternionD::LookRotation(P.normalized(), Vector3D(0, 1, 0));
    // A halo without a period stands at its phase.
    const double turn = period != 0 ? (jd - epochJD) * 2 * std::numbers::pi / period : 0;
    const double theta = MathEx::Remainder(phase + turn, 2 * std::numbers::pi);
    const Vector3D v(-std::sin(theta), std::cos(theta), 0);
    const double r = GetRadius ? GetRadius(jd) : radius;
    const double c = GetCenter ? GetCenter(jd) : centerCoef;
    // The factor is c - 1 because the answer starts at the body: with c = 0.99 and P 23481 long,
    // the centre is 234.81 back toward the parent.
    return P * (c - 1) + (q * v) * r;
}

}  // namespace Tarq::Astronomy
