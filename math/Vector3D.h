#pragma once
// Double-precision 3-vector: the position and direction type of the whole system.
// Equality is a tolerance test (squared distance below 1e-10 as a float constant), so it is not
// transitive and equal vectors may hash differently.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarq::MathLib {

struct Vector3D {
    double x = 0;
    double y = 0;
    double z = 0;

    // 1e-10 in single precision, widened.
    static constexpr double kEqualityThreshold = 9.999999439624929e-11;

    static const Vector3D zero;
    static const Vector3D one;
    static const Vector3D right;
    static const Vector3D left;
    static const Vector3D up;
    static const Vector3D down;
    static const Vector3D forward;
    static const Vector3D back;

    constexpr Vector3D() = default;
    constexpr Vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // Exact widening.
    constexpr Vector3D(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector3D(const Engine::Vector2& v) : x(v.x), y(v.y), z(0) {}
    // Rounded to the nearest float; the 2-vector drops z.
    explicit operator Engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    explicit operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    double sqrMagnitude() const { return x * x + y * y + z * z; }
    double magnitude() const;
    // Divided by the magnitude when it is above 0, else unchanged.
    Vector3D normalized() const;
    // Perpendicular, not normalised; zero for multiples of (1, -1, 1).
    constexpr Vector3D orthogonal() const { return {y + z, z - x, -x - y}; }

    static double SqrMagnitude(const Vector3D& a) { return a.sqrMagnitude(); }
    static double Magnitude(const Vector3D& a) { return a.magnitude(); }
    // Multiplied by 1/magnitude when it is above 0, else unchanged.
    static Vector3D Normalize(const Vector3D& a);
    static constexpr Vector3D Scale(const Vector3D& a, const Vector3D& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr double Dot(const Vector3D& a, const Vector3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3D Cross(const Vector3D& a, const Vector3D& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static double SqrDistance(const Vector3D& a, const Vector3D& b) {
        double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz;
    }
    static double Distance(const Vector3D& a, const Vector3D& b);
    // Unsigned angle in radians in [0, pi]; 0 when either vector is zero. Small angles come from
    // the chord between the unit vectors, which keeps their precision.
    static double Angle(const Vector3D& from, const Vector3D& to);
    // Angle, negative when from x to points away from axis.
    static double SignedAngle(const Vector3D& from, const Vector3D& to, const Vector3D& axis);
    static double DistanceToSegment(const Vector3D& p, const Vector3D& a, const Vector3D& b);

    bool Equals(const Vector3D& other) const { return *this == other; }
    int32_t GetHashCode() const;
    // "(x, y, z)" with four decimals.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    friend constexpr Vector3D operator+(const Vector3D& a, const Vector3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3D operator-(const Vector3D& a, const Vector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3D operator-(const Vector3D& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3D operator*(const Vector3D& a, double d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3D operator*(double d, const Vector3D& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Multiplies by the reciprocal, computed once.
    friend constexpr Vector3D operator/(const Vector3D& a, double d) {
        double k = 1.0 / d;
        return {a.x * k, a.y * k, a.z * k};
    }
    Vector3D& operator+=(const Vector3D& b) { return *this = *this + b; }
    Vector3D& operator-=(const Vector3D& b) { return *this = *this - b; }
    Vector3D& operator*=(double d) { return *this = *this * d; }
    Vector3D& operator/=(double d) { return *this = *this / d; }

    // Both false when a component is NaN.
    friend constexpr bool operator==(const Vector3D& a, const Vector3D& b) {
        return SqrDistanceConst(a, b) < kEqualityThreshold;
    }
    friend constexpr bool operator!=(const Vector3D& a, const Vector3D& b) {
        return SqrDistanceConst(a, b) >= kEqualityThreshold;
    }

private:
    static constexpr double SqrDistanceConst(const Vector3D& a, const Vector3D& b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
    }
};

inline constexpr Vector3D Vector3D::zero{0, 0, 0};
inline constexpr Vector3D Vector3D::one{1, 1, 1};
inline constexpr Vector3D Vector3D::right{1, 0, 0};
inline constexpr Vector3D Vector3D::left{-1, 0, 0};
inline constexpr Vector3D Vector3D::up{0, 1, 0};
inline constexpr Vector3D Vector3D::down{0, -1, 0};
inline constexpr Vector3D Vector3D::forward{0, 0, 1};
inline constexpr Vector3D Vector3D::back{0, 0, -1};

// The hash of one component: its bit pattern folded to 32 bits, with +0, -0 and every NaN reduced
// to their exponent bits. Shared with Vector4D.
int32_t HashComponent(double d);

}  // namespace Tarq::MathLib

template <>
struct std::hash<Tarq::MathLib::Vector3D> {
    size_t operator()(const Tarq::MathLib::Vector3D& v) const { return static_cast<uint32_t>(v.GetHashCode()); }
};
