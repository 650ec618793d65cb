/*
 * The constructor reduces two points and their dates to a polar conic, and GetPosition turns a
 * date into an angle, evaluates the radius there and rotates the first direction by that angle.
 */
#include "ephemeris/legs/TwoPointEllipseBodyMath.h"

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
}  // namespace

TwoPointEllipseBodyMath::TwoPointEllipseBodyMath(const Vector3D& apsis, const Vector3D& pt, double apsisJD,
                                                 double ptJD) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    C = Vector3D(0, (apsis.y + pt.y) / 2, 0);
    d1 = (apsis - C).magnitude();
    d2 = (pt - C).magnitude();
    X1 = (apsis - C).normalized();
    X2 = (pt - C).normalized();
    JD1 = apsisJD;
    JD2 = ptJD;
    fi = Vector3D::Angle(X1, X2);
    // If the second point is the earlier one, theta at its date is -fi, and the reversed axis
    // makes that rotation still land on X2.
    axis = Vector3D::Cross(X1, X2).normalized() * Sign(ptJD - apsisJD);
    // The turn is kept about the downward axis by going the other way round: 90 degrees about +y
    // becomes 270 about -y, with the same end point.
    if (axis.y > 0) {
        axis = -axis;
        fi = kTwoPi - fi;
    }
    // The conic with focus C, periapsis distance d1 toward X1, at distance d2 after the angle fi.
    const double g = std::cos(fi);
    // Solves d2 = d1 (1 + E) / (1 + E cos fi) for E. With d1 = 1, d2 = 3 and fi = pi: 2 / (1/3 +
    // 1) - 1 = 0.5, and then A = 1 / 0.5 = 2.
    E = (1 - g) / (d1 / d2 - g) - 1;
    A = d1 / (1 - E);
    orbitPeriod = std::fabs(JD2 - JD1) * kTwoPi / fi;
    orbitSize = A / (1 - E);
    curvature = 10000;
    _degenerate = !(fi > 0) || !(d1 > 0) || !(d2 > 0) || JD1 == JD2 || !std::isfinite(A) || !std::isfinite(E);
}

Vector3D TwoPointEllipseBodyMath::GetPosition(double jd) {
    if (_degenerate) return orbitFrame * (X1 * d1 + C);  // no conic: the leg rests at its periapsis point
    const double theta = (jd - JD1) * 2 * std::numbers::pi / orbitPeriod;
    const Vector3D dir = QuaternionD::AngleAxis(theta, axis) * X1;
    const double r = A * (1 - E * E) / (E * std::cos(theta) + 1);
    return orbitFrame * (dir * r + C);
}

}  // namespace Tarq::Astronomy
