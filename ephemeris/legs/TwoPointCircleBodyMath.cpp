/*
 * The constructor splits each end state into radial, angular and vertical parts, and GetPosition
 * interpolates the three separately and joins them again. The hooks are looked up at each
 * evaluation, so they can be set after construction.
 */
#include "ephemeris/legs/TwoPointCircleBodyMath.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "math/MathEx.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;

TwoPointCircleBodyMath::TwoPointCircleBodyMath(const Vector3D& X1, const Vector3D& X2, const Vector3D& S1,
                                               const Vector3D& S2, double JD1_, double JD2) {
    y1 = X1.y;
    y2 = X2.y;
    dy1 = S1.y;
    dy2 = S2.y;
    JD1 = JD1_;
    T = JD2 - JD1_;
    const Vector3D h1(X1.x, 0, X1.z), h2(X2.x, 0, X2.z);
    r1 = h1.magnitude();
    r2 = h2.magnitude();
    x1 = h1.normalized();  // zero on the axis itself
    x2 = h2.normalized();
    const Vector3D u1(S1.x, 0, S1.z), u2(S2.x, 0, S2.z);
    dr1 = Vector3D::Dot(u1, x1);
    dr2 = Vector3D::Dot(u2, x2);
    // The angular speed is the angle swept in 0.0001 day divided by that step: at radius 2 with a
    // sideways speed of 3, 0.00015 / 0.0001 = 1.5 rad/day.
    dfi1 = Vector3D::Angle(h1, h1 + u1 * 0.0001) / 0.0001;
    dfi2 = Vector3D::Angle(h2, h2 + u2 * 0.0001) / 0.0001;
    axis = Vector3D(0, -1, 0);
    fi = LaunchBodyMath::GetAngle(h1, h2, axis, (dfi1 + dfi2) / 2, T);
    // No turn at all (coincident directions over no time) has no period to speak of.
    orbitPeriod = fi > 0 ? T * 2 * std::numbers::pi / fi : std::numeric_limits<double>::infinity();
    orbitSize = std::max(r1, r2);
}

Vector3D TwoPointCircleBodyMath::GetPosition(double jd) {
    if (!(T > 0)) return x1 * r1 + Vector3D(0, y1, 0);  // an instant leg stays at its start
    const double a = jd - JD1;
    const double r = GetRadius ? GetRadius(jd) : MathEx::Spline(r1, r2, dr1, dr2, T, a);
    const double y = GetY ? GetY(jd) : MathEx::Spline(y1, y2, dy1, dy2, T, a);
    const double phi = MathEx::Spline(0, fi, dfi1, dfi2, T, a);
    // phi is measured from x1, so it is 0 at the start and fi at the end. If the leg starts on the
    // axis, x1 is zero and only the height remains.
    return (QuaternionD::AngleAxis(phi, axis) * x1) * r + Vector3D(0, 1, 0) * y;
}

}  // namespace Tarq::Astronomy
