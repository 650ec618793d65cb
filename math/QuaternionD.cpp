/*
 * Builds, combines and takes apart rotations held as four doubles. Formulas that read a quaternion
 * expect unit length; only normalized and the member Inverse allow for any other norm. Since q and
 * -q are the same rotation, Angle and Slerp discard the sign of the dot product. SlerpAbs,
 * SetVertical and SetUp are composed from the simpler builders, while eulerAngles, SetEulerAngles
 * and Rh2Lh go through the engine's float type and keep only its accuracy.
 */
#include "math/QuaternionD.h"

#include <algorithm>
#include <cmath>

#include "math/MathEx.h"
#include "math/NumberFormat.h"

namespace Tarq::MathLib {

QuaternionD QuaternionD::normalized() const {
    double k = 1.0 / std::sqrt(w * w + x * x + y * y + z * z);
    return {x * k, y * k, z * k, w * k};
}

double QuaternionD::Angle(const QuaternionD& a, const QuaternionD& b) {
    // The result lies in [0, pi]; min stops a product rounded to just above 1 from turning acos
    // into NaN.
    return 2.0 * std::acos(std::min(std::abs(Dot(a, b)), 1.0));
}

QuaternionD QuaternionD::AngleAxis(double angle, const Vector3D& axis) {
    double m = axis.magnitude();
    // The negated test also catches a NaN length, which m <= 0 would let through.
    if (!(m > 0)) return identity;
    double s = std::sin(angle / 2) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

QuaternionD QuaternionD::XRotation(double r) { return {std::sin(r / 2), 0, 0, std::cos(r / 2)}; }
QuaternionD QuaternionD::YRotation(double r) { return {0, std::sin(r / 2), 0, std::cos(r / 2)}; }
QuaternionD QuaternionD::ZRotation(double r) { return {0, 0, std::sin(r / 2), std::cos(r / 2)}; }

void QuaternionD::GetAxisAngle(Vector3D& axis, double& angle) const {
    double s = x * x + y * y + z * z;
    if (!(s > 0)) {
        axis = Vector3D(0, 0, 1);
        angle = 0;
        return;
    }
    axis = Vector3D(x, y, z) * (1.0 / std::sqrt(s));
    angle = (w > -1 && w < 1) ? 2.0 * std::acos(w) : 0.0;
    angle = MathEx::CircleRemainder(angle);
    // 2 * acos(w) can reach almost a full turn. A z rotation of 3 pi / 2 has w = -0.707, so the
    // angle 3 pi / 2 comes down to -pi / 2.
    if (angle > MathEx::PI) angle -= MathEx::TwoPI;
}

void QuaternionD::GetAxisAngleAbs(Vector3D& axis, double& angle) const {
    GetAxisAngle(axis, angle);
    if (angle < 0) {
        angle = -angle;
        axis = -axis;
    }
}

QuaternionD QuaternionD::LookRotation(const Vector3D& f, const Vector3D& u) {
    Vector3D r = Vector3D::Cross(u, f).normalized();
    Vector3D n = Vector3D::Cross(f, r);
    // r, n and f are the x, y and z axes of the result. Each branch first finds a component that
    // is at least 1/2 for orthonormal axes (s is twice it), so the division in k stays well
    // conditioned.
    double trace = r.x + n.y + f.z;
    if (trace > 0) {
        double s = std::sqrt(trace + 1), k = 0.5 / s;
        return {(n.z - f.y) * k, (f.x - r.z) * k, (r.y - n.x) * k, s / 2};
    }
    if (r.x >= f.z && r.x >= n.y) {
        double s = std::sqrt(1 + r.x - n.y - f.z), k = 0.5 / s;
        return {s / 2, (r.y + n.x) * k, (f.x + r.z) * k, (n.z - f.y) * k};
    }
    if (n.y > f.z) {
        double s = std::sqrt(1 + n.y - r.x - f.z), k = 0.5 / s;
        return {(r.y + n.x) * k, s / 2, (f.y + n.z) * k, (f.x - r.z) * k};
    }
    double s = std::sqrt(1 + f.z - r.x - n.y), k = 0.5 / s;
    return {(f.x + r.z) * k, (f.y + n.z) * k, s / 2, (r.y - n.x) * k};
}

QuaternionD QuaternionD::LookRotation(const Vector3D& forward) { return LookRotation(forward, Vector3D(0, 1, 0)); }

QuaternionD QuaternionD::FromToRotation(const Vector3D& u, const Vector3D& v) {
    Vector3D c = Vector3D::Cross(u, v);
    // c has length sin(a) and e is 1 + cos(a), which stand in the ratio sin(a/2) to cos(a/2). For
    // x onto y: c = (0, 0, 1), e = 1, m = 1.414, so z = w = 0.707.
    double e = Vector3D::Dot(u, v) + 1;
    double m = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + e * e);
    if (m > 0) return {c.x / m, c.y / m, c.z / m, e / m};
    return identity;
}

QuaternionD QuaternionD::Slerp(const QuaternionD& from, const QuaternionD& to, double t) {
    QuaternionD b = to;
    double c = Dot(from, to);
    if (c < 0) {
        b = QuaternionD(-to.x, -to.y, -to.z, -to.w);
        c = -c;
    }
    double wa, wb;
    // Nearly equal ends would divide by a sine close to 0, so they are blended linearly. This also
    // keeps a c rounded above 1 away from acos.
    if (1 - c > 1e-6) {
        double theta = std::acos(c), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    } else {
        wa = 1 - t;
        wb = t;
    }
    return {from.x * wa + b.x * wb, from.y * wa + b.y * wb, from.z * wa + b.z * wb, from.w * wa + b.w * wb};
}

QuaternionD QuaternionD::SlerpAbs(const QuaternionD& qa, const QuaternionD& qb, double t) {
    QuaternionD d = Conjugate(qa) * qb;
    Vector3D axis(0, 0, 1);
    double angle = 0;
    d.GetAxisAngleAbs(axis, angle);
    // d is the turn from qa to qb in qa's own frame, hence the factor on the right. Its angle is
    // at most pi, so the path is the shorter one.
    return qa * AngleAxis(angle * t, axis);
}

QuaternionD QuaternionD::Inverse() const {
    double n = x * x + y * y + z * z + w * w;
    return {-x / n, -y / n, -z / n, w / n};
}

Vector3D QuaternionD::eulerAnglesD() const {
    // Rounding can carry the sine just past 1, where asin gives NaN.
    double pitch = std::asin(std::clamp(2 * (x * w - z * y), -1.0, 1.0));
    double yaw = std::atan2(2 * (z * x + y * w), 1 - 2 * (x * x + y * y));
    double roll = std::atan2(2 * (x * y + z * w), 1 - 2 * (z * z + x * x));
    return Vector3D(pitch, yaw, roll) * MathEx::Rad2Deg;
}

void QuaternionD::SetEulerAnglesD(const Vector3D& d) {
    *this = EulerRad(d.x * MathEx::Deg2Rad, d.y * MathEx::Deg2Rad, d.z * MathEx::Deg2Rad);
}

Vector3D QuaternionD::eulerAngles() const { return Vector3D(static_cast<Engine::Quaternion>(*this).eulerAngles()); }

void QuaternionD::SetEulerAngles(const Vector3D& d) {
    *this = Engine::Quaternion::Euler(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z));
}

QuaternionD QuaternionD::EulerRad(double pitch, double yaw, double roll) {
    double sp = std::sin(pitch / 2), cp = std::cos(pitch / 2);
    double sy = std::sin(yaw / 2), cy = std::cos(yaw / 2);
    double sr = std::sin(roll / 2), cr = std::cos(roll / 2);
    return QuaternionD(sp * cy * cr + cp * sy * sr, cp * sy * cr - sp * cy * sr, cp * cy * sr - sp * sy * cr,
                       cp * cy * cr + sp * sy * sr)
        .normalized();
}

QuaternionD QuaternionD::EulerDeg(double pitch, double yaw, double roll) {
    return EulerRad(pitch * MathEx::Deg2Rad, yaw * MathEx::Deg2Rad, roll * MathEx::Deg2Rad);
}

QuaternionD QuaternionD::Rh2Lh(const QuaternionD& q) {
    Engine::Vector3 e = static_cast<Engine::Quaternion>(q).eulerAngles();
    constexpr float deg2rad = 0.017453292f;
    // A roll of -15 degrees reads as 345 and becomes -345: the same turn as 15, but with all four
    // components negated.
    return Engine::Quaternion::EulerRad(Engine::Vector3(e.x * deg2rad, e.y * -deg2rad, e.z * -deg2rad));
}

QuaternionD QuaternionD::SetVertical(const QuaternionD& q, const Vector3D& UP) {
    Vector3D u = q * Vector3D(0, 1, 0);
    Vector3D f = q * Vector3D(0, 0, 1);
    Vector3D p = (UP - f * Vector3D::Dot(UP, f)).normalized();
    // Turning the nearer of u and -u onto p keeps the turn within 90 degrees, away from the
    // opposite-vector case of FromToRotation. Both vectors are perpendicular to f, so the z axis
    // stays put.
    double s = Vector3D::Dot(u, p) > 0 ? 1.0 : -1.0;
    return FromToRotation(u * s, p) * q;
}

// Unlike SetVertical, this puts y on the side of up even when q is upside down.
QuaternionD QuaternionD::SetUp(const QuaternionD& q, const Vector3D& up) { return LookRotation(q * Vector3D(0, 0, 1), up); }

std::string QuaternionD::ToString() const { return ToString("F4"); }

std::string QuaternionD::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ", " +
           FormatNumber(w, format) + ")";
}

}  // namespace Tarq::MathLib
