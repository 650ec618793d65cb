/*
 * Builds rotations from Euler angles, an axis with an angle, or a look direction, reads Euler
 * angles back, and inverts or blends rotations. Degree inputs are converted to radians, and the
 * trigonometry works on half angles. LookRotation and the slerps finish in normalized(), which
 * turns a length near zero into identity. No state is kept between calls.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    constexpr float deg2rad = 0.017453292f;
    return EulerRad(Vector3(pitch * deg2rad, yaw * deg2rad, roll * deg2rad));
}

Quaternion Quaternion::EulerRad(const Vector3& r) {
    float sp = std::sin(r.x * 0.5f), cp = std::cos(r.x * 0.5f);
    float sy = std::sin(r.y * 0.5f), cy = std::cos(r.y * 0.5f);
    float sr = std::sin(r.z * 0.5f), cr = std::cos(r.z * 0.5f);
    // Y(yaw) * X(pitch) * Z(roll), written out.
    return {sp * cy * cr + cp * sy * sr, cp * sy * cr - sp * cy * sr, cp * cy * sr - sp * sy * cr,
            cp * cy * cr + sp * sy * sr};
}

Vector3 Quaternion::ToEulerRad(const Quaternion& q) {
    // Rounding can push this sine slightly past 1, where asin would give NaN.
    float pitch = std::asin(std::clamp(2.0f * (q.x * q.w - q.z * q.y), -1.0f, 1.0f));
    float yaw = std::atan2(2.0f * (q.z * q.x + q.y * q.w), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    float roll = std::atan2(2.0f * (q.x * q.y + q.z * q.w), 1.0f - 2.0f * (q.z * q.z + q.x * q.x));
    return {pitch, yaw, roll};
}

namespace {
// One turn is enough because ToEulerRad stays within half a turn of zero: -10 becomes 350. The
// small margin keeps rounding noise such as -0.001 from turning into 359.999.
float MakePositive(float degrees) {
    if (degrees < -0.005729578f) return degrees + 360.0f;
    if (degrees > 359.99426f) return degrees - 360.0f;
    return degrees;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    Vector3 r = ToEulerRad(*this);
    constexpr float rad2deg = 57.29578f;
    return {MakePositive(r.x * rad2deg), MakePositive(r.y * rad2deg), MakePositive(r.z * rad2deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    float m = axis.magnitude();
    if (!(m > 0)) return identity();
    float half = degrees * 0.017453292f * 0.5f;
    // Dividing by the length means the axis need not be a unit vector: 90 degrees about (0, 2, 0)
    // still gives y = 0.7071.
    float s = std::sin(half) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (Vector3::Dot(f, f) == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // The cross product vanishes when up is zero or parallel to forward. The y axis then stands
    // in, or x once forward lies within about 26 degrees of the y axis.
    if (Vector3::Dot(r, r) < 1e-12f) r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion (Shepperd's method).
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component of at least about 0.5, so no divisor comes
    // near zero. With no turn the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // Dividing by the squared norm makes this hold for non-unit input too; q must not be all zero.
    float n = Dot(q, q);
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (!(m > 1e-12f)) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = b;
    float c = Dot(a, b);
    // q and -q are the same rotation, so flipping b's sign selects the shorter arc.
    if (c < 0) {
        c = -c;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0f - t, wb = t;
    // Nearly equal inputs keep the linear weights, since sin(theta) would approach zero. The test
    // also keeps a dot product rounded above 1 away from acos.
    if (c < 0.9995f) {
        float theta = std::acos(c);
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb)
        .normalized();
}

}  // namespace Engine
