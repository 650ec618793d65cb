/*
 * Implements the vector's lengths, angles, hashing and text. Normalize, Angle and
 * DistanceToSegment delegate to VectorGeometry, while normalized divides here.
 */
#include "math/Vector3D.h"

#include <bit>
#include <cmath>

#include "math/NumberFormat.h"
#include "math/VectorGeometry.h"

namespace Tarq::MathLib {

double Vector3D::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3D Vector3D::normalized() const {
    double m = magnitude();
    // A NaN magnitude also fails this test, so such a vector comes back unchanged, like zero.
    if (m > 0) return {x / m, y / m, z / m};
    return *this;
}

Vector3D Vector3D::Normalize(const Vector3D& a) { return VectorGeometry::Normalize(a); }

double Vector3D::Distance(const Vector3D& a, const Vector3D& b) { return std::sqrt(SqrDistance(a, b)); }

double Vector3D::Angle(const Vector3D& from, const Vector3D& to) { return VectorGeometry::Angle(from, to); }

double Vector3D::SignedAngle(const Vector3D& from, const Vector3D& to, const Vector3D& axis) {
    double a = Angle(from, to);
    // Narrowing to float flushes tiny values to zero: -1e-50 becomes -0, which passes s >= 0 and
    // keeps the angle positive. A NaN fails the test and gives a negative angle.
    float s = static_cast<float>(Dot(axis, Cross(from, to)));
    return s >= 0 ? a : -a;
}

double Vector3D::DistanceToSegment(const Vector3D& p, const Vector3D& a, const Vector3D& b) {
    return VectorGeometry::DistanceToSegment(p, a, b);
}

int32_t HashComponent(double d) {
    uint64_t bits = std::bit_cast<uint64_t>(d);
    // The mask drops sign and mantissa, so both zeros fold to 0 and every NaN to 0x7FF00000.
    if (d == 0 || std::isnan(d)) bits &= 0x7FF0000000000000ull;
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t Vector3D::GetHashCode() const { return HashComponent(x) ^ HashComponent(y) ^ HashComponent(z); }

std::string Vector3D::ToString() const { return ToString("F4"); }

std::string Vector3D::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ")";
}

}  // namespace Tarq::MathLib
