#pragma once
// Double-precision rotation. q * q1 applies q1 first, then q. Angles are radians except the Euler
// properties and EulerDeg (degrees). Euler angles are (pitch, yaw, roll) about x, y and z, and the
// rotation built from them is Y(yaw) * X(pitch) * Z(roll): roll first, then pitch, then yaw.
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "math/Vector3D.h"

namespace Tarq::MathLib {

struct QuaternionD {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;

    // (0, 0, 0, 1); the default value (0, 0, 0, 0) is no rotation.
    static const QuaternionD identity;

    constexpr QuaternionD() = default;
    constexpr QuaternionD(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Exact widening.
    constexpr QuaternionD(const Engine::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    explicit operator Engine::Quaternion() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
    }

    // No guard: the zero quaternion gives NaN.
    QuaternionD normalized() const;

    static constexpr double Dot(const QuaternionD& a, const QuaternionD& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static double Angle(const QuaternionD& a, const QuaternionD& b);
    // identity when the axis has no length (zero or NaN).
    static QuaternionD AngleAxis(double angle, const Vector3D& axis);
    static QuaternionD XRotation(double radians);
    static QuaternionD YRotation(double radians);
    static QuaternionD ZRotation(double radians);
    // Axis and angle in (-pi, pi]; axis (0, 0, 1) and angle 0 without a vector part.
    void GetAxisAngle(Vector3D& axis, double& angle) const;
    // As GetAxisAngle with the angle in [0, pi] (a negative angle flips the axis).
    void GetAxisAngleAbs(Vector3D& axis, double& angle) const;
    // z axis along forward (a unit vector), y axis in the plane of forward and up.
    static QuaternionD LookRotation(const Vector3D& forward, const Vector3D& up);
    static QuaternionD LookRotation(const Vector3D& forward);
    // Turns the unit vector u onto the unit vector v; identity for opposite vectors.
    static QuaternionD FromToRotation(const Vector3D& u, const Vector3D& v);
    // Along the shorter arc; t is not clamped and the result is not normalised.
    static QuaternionD Slerp(const QuaternionD& from, const QuaternionD& to, double t);
    // Through the axis and angle of the relative rotation.
    static QuaternionD SlerpAbs(const QuaternionD& qa, const QuaternionD& qb, double t);
    static constexpr QuaternionD Conjugate(const QuaternionD& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // The conjugate: the inverse of a unit quaternion.
    static constexpr QuaternionD Inverse(const QuaternionD& q) { return Conjugate(q); }
    // The conjugate divided by the squared norm: the inverse of any non-zero quaternion.
    QuaternionD Inverse() const;

    // Degrees in double precision: pitch in [-90, 90], yaw and roll in [-180, 180].
    Vector3D eulerAnglesD() const;
    void SetEulerAnglesD(const Vector3D& degrees);
    // Degrees through the engine's single-precision conversion, each in [0, 360).
    Vector3D eulerAngles() const;
    void SetEulerAngles(const Vector3D& degrees);
    static QuaternionD EulerRad(double pitch, double yaw, double roll);
    static QuaternionD EulerDeg(double pitch, double yaw, double roll);

    // Mirrored in the plane x = 0: (x, -y, -z, w).
    static constexpr QuaternionD Rh2Lh2(const QuaternionD& q) { return {q.x, -q.y, -q.z, q.w}; }
    // The same mirror through single-precision Euler angles; may come out negated.
    static QuaternionD Rh2Lh(const QuaternionD& q);
    // q turned about its own z axis so that its y axis lies along the part of UP across z.
    static QuaternionD SetVertical(const QuaternionD& q, const Vector3D& UP);
    static QuaternionD SetUp(const QuaternionD& q, const Vector3D& up);

    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    friend constexpr QuaternionD operator*(const QuaternionD& a, const QuaternionD& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr QuaternionD operator+(const QuaternionD& a, const QuaternionD& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr QuaternionD operator-(const QuaternionD& a, const QuaternionD& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr QuaternionD operator*(const QuaternionD& q, double d) { return {q.x * d, q.y * d, q.z * d, q.w * d}; }
    friend constexpr QuaternionD operator*(double d, const QuaternionD& q) { return q * d; }

    // v rotated by q: the vector part of q (v, 0) q*. Both operand orders rotate the same way; a
    // non-unit q also scales v by its squared norm.
    friend constexpr Vector3D operator*(const QuaternionD& q, const Vector3D& v) {
        // p = q (v, 0)
        double pw = -(q.x * v.x + q.y * v.y + q.z * v.z);
        double px = q.w * v.x + q.y * v.z - q.z * v.y;
        double py = q.w * v.y + q.z * v.x - q.x * v.z;
        double pz = q.w * v.z + q.x * v.y - q.y * v.x;
        // p q*, vector part
        return {-pw * q.x + q.w * px - py * q.z + pz * q.y, -pw * q.y + q.w * py - pz * q.x + px * q.z,
                -pw * q.z + q.w * pz - px * q.y + py * q.x};
    }
    friend constexpr Vector3D operator*(const Vector3D& v, const QuaternionD& q) { return q * v; }
    friend constexpr Vector3D operator*(const QuaternionD& q, const Engine::Vector3& v) { return q * Vector3D(v); }
};

inline constexpr QuaternionD QuaternionD::identity{0, 0, 0, 1};

}  // namespace Tarq::MathLib
