#pragma once
// The engine's single-precision rotation. Euler angles are (pitch, yaw, roll) about x, y and z in
// degrees; the rotation built from them applies roll about z first, then pitch about x, then yaw
// about y. Angles read back are brought into [0, 360).
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Degrees, each multiplied by 0.017453292 in single precision.
    static Quaternion Euler(float pitch, float yaw, float roll);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion EulerRad(const Vector3& radians);
    // Radians in (-pi, pi], pitch in [-pi/2, pi/2]; not wrapped.
    static Vector3 ToEulerRad(const Quaternion& q);
    // Degrees, each in [0, 360) (values within 0.0057 below 0 are left as they are).
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that turns +z to forward and +y into the plane of forward and up (identity for
    // a zero forward; any perpendicular up when up is parallel to forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Conjugate divided by the squared norm.
    static Quaternion Inverse(const Quaternion& q);
    Quaternion normalized() const;
    // Along the shorter arc; t clamped to [0, 1]; the result has unit length.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

    // Applies b first, then a.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v by a unit quaternion.
    friend Vector3 operator*(const Quaternion& q, const Vector3& v) {
        Vector3 u(q.x, q.y, q.z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace Engine
