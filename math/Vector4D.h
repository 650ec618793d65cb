/*
 * Holds four doubles as a plain value and builds its operations on a few primitives: the dot
 * product of a difference decides equality, and the squared length gives the magnitude and through
 * it the distance. Smaller vectors convert to it implicitly, while the conversions back are
 * explicit because they lose components. The std::hash specialisation lets it key unordered
 * containers.
 */
#pragma once
// Double-precision 4-vector: homogeneous points and angle quadruples. Same tolerance equality as
// Vector3D, on four components.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "math/Vector3D.h"

namespace Tarq::MathLib {

struct Vector4D {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;

    // Declared const here and defined as constexpr after the struct, because the type is still
    // incomplete inside its own body.
    static const Vector4D zero;
    static const Vector4D one;

    constexpr Vector4D() = default;
    constexpr Vector4D(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4D(const Vector3D& v, double w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // w = 0 (and z = 0 from the 2-vector).
    constexpr Vector4D(const Vector3D& v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr Vector4D(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z), w(0) {}
    constexpr Vector4D(const Engine::Vector2& v) : x(v.x), y(v.y), z(0), w(0) {}
    // w dropped.
    explicit constexpr operator Vector3D() const { return {x, y, z}; }
    // Also narrows to float, so about seven significant digits survive.
    explicit operator Engine::Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // The squares overflow to infinity for components beyond about 1.3e154, and magnitude() is
    // then infinite too.
    double sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    double magnitude() const;
    Vector4D normalized() const { return Normalize(*this); }

    static double SqrMagnitude(const Vector4D& a) { return a.sqrMagnitude(); }
    static double Magnitude(const Vector4D& a) { return a.magnitude(); }
    // Multiplied by 1/magnitude when it is above 0, else unchanged.
    static Vector4D Normalize(const Vector4D& a);
    static constexpr double Dot(const Vector4D& a, const Vector4D& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static double Distance(const Vector4D& a, const Vector4D& b) { return (a - b).magnitude(); }
    static double Angle(const Vector4D& from, const Vector4D& to);
    static double DistanceToSegment(const Vector4D& p, const Vector4D& a, const Vector4D& b);

    bool Equals(const Vector4D& other) const { return *this == other; }
    int32_t GetHashCode() const;
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    friend constexpr Vector4D operator+(const Vector4D& a, const Vector4D& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4D operator-(const Vector4D& a, const Vector4D& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4D operator-(const Vector4D& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4D operator*(const Vector4D& a, double d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4D operator*(double d, const Vector4D& a) { return a * d; }
    // One reciprocal serves the four components, so a result can differ in its last bits from a
    // direct division. With d = 0, nonzero components become infinite and zero ones NaN.
    friend constexpr Vector4D operator/(const Vector4D& a, double d) { return a * (1.0 / d); }

    // Compares the squared distance, which needs no root. The relation is not transitive: two
    // vectors can both equal a third without equalling each other.
    friend constexpr bool operator==(const Vector4D& a, const Vector4D& b) {
        return Dot(a - b, a - b) < Vector3D::kEqualityThreshold;
    }
    // Written out instead of negating ==, so that a NaN component makes both operators false.
    friend constexpr bool operator!=(const Vector4D& a, const Vector4D& b) {
        return Dot(a - b, a - b) >= Vector3D::kEqualityThreshold;
    }
};

inline constexpr Vector4D Vector4D::zero{0, 0, 0, 0};
inline constexpr Vector4D Vector4D::one{1, 1, 1, 1};

}  // namespace Tarq::MathLib

template <>
struct std::hash<Tarq::MathLib::Vector4D> {
    // The step through uint32_t keeps a negative hash from being sign-extended into a 64-bit
    // size_t.
    size_t operator()(const Tarq::MathLib::Vector4D& v) const { return static_cast<uint32_t>(v.GetHashCode()); }
};
