/*
 * Scales the small body's position by one factor fixed at construction, then adds the deviation
 * hook's vector if there is one. Period and size are asked of the small body at the given date and
 * leave the deviation out. The Lissajous figure takes effect only when a caller puts it into the
 * hook.
 */
#include "ephemeris/legs/LagrangeBodyMath.h"

#include <cmath>
#include <numbers>

#include "ephemeris/legs/LegGeometry.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

LagrangeBodyMath::LagrangeBodyMath(std::shared_ptr<IBodyMath> bigBody_, std::shared_ptr<IBodyMath> smallBody_,
                                   double massRatio, double radiusCorr, int number)
    : bigBody(std::move(bigBody_)),
      smallBody(std::move(smallBody_)),
      posCoef(PosCoef(massRatio, number) * radiusCorr) {}

double LagrangeBodyMath::PosCoef(double massRatio, int number) {
    // For a mass ratio of 3.0033e-6 the cube root of mu / 3 is about 0.0100036, which gives
    // 0.9899964 for point 1 and 1.0100036 for point 2.
    const double mu = massRatio / (1 + massRatio);
    switch (number) {
        case 1: return 1 - std::cbrt(mu / 3);
        case 2: return 1 + std::cbrt(mu / 3);
        case 3: return -(1 + 5 * mu / 12);
        default: return 1;
    }
}

Vector3D LagrangeBodyMath::GetPosition(double jd) {
    Vector3D p = LegGeometry::CacheOf(*smallBody, "LagrangeBodyMath").GetPositionFromCache(jd) * posCoef;
    if (GetDeviation) p += GetDeviation(jd);
    return p;
}

double LagrangeBodyMath::OrbitPeriod(double jd) { return smallBody->OrbitPeriod(jd); }

double LagrangeBodyMath::OrbitSize(double jd) { return smallBody->OrbitSize(jd) * std::fabs(posCoef); }

Vector3D LagrangeBodyMath::LissajoisDeviation(double jd, double fromJD, double period, double amplitude,
                                              double phaseDeg, double kY, double kZ, double cZ) {
    // The sign makes f point from the small body to the point, judged by the corrected coefficient
    // and not by the point's number.
    const double s = posCoef > 1 ? 1.0 : (posCoef < 1 ? -1.0 : 0.0);
    const Vector3D f = smallBody->GetPosition(jd).normalized() * s;
    const double theta = (jd - fromJD) * 2 * std::numbers::pi / period;
    const double phi = phaseDeg * std::numbers::pi / 180;
    // The third component runs along f and takes no phase. At theta = 0 and phase 0 the figure
    // starts at (0, 1, cZ).
    const Vector3D v(-std::sin(theta + phi), std::cos(phi + theta * kY), cZ * std::cos(theta * kZ));
    // At the point itself (coefficient 1) the line gives no direction: the figure keeps world axes.
    const QuaternionD q =
        f.sqrMagnitude() > 0 ? QuaternionD::LookRotation(f, Vector3D(0, 1, 0)) : QuaternionD::identity;
    return (q * v) * amplitude;
}

}  // namespace Tarq::Astronomy
