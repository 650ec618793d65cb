/*
 * Supplies the Vector4D members that are not inline. The geometry forwards to the VectorGeometry
 * templates instantiated for four components, while the hash and the text combine the components
 * themselves.
 */
#include "math/Vector4D.h"

#include <cmath>

#include "math/NumberFormat.h"
#include "math/VectorGeometry.h"

namespace Tarq::MathLib {

double Vector4D::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4D Vector4D::Normalize(const Vector4D& a) { return VectorGeometry::Normalize(a); }

double Vector4D::Angle(const Vector4D& from, const Vector4D& to) { return VectorGeometry::Angle(from, to); }

double Vector4D::DistanceToSegment(const Vector4D& p, const Vector4D& a, const Vector4D& b) {
    return VectorGeometry::DistanceToSegment(p, a, b);
}

// XOR ignores the order of the components and cancels equal pairs, so (1, 0, 0, 1) hashes to 0.
int32_t Vector4D::GetHashCode() const {
    return HashComponent(x) ^ HashComponent(y) ^ HashComponent(z) ^ HashComponent(w);
}

std::string Vector4D::ToString() const { return ToString("F4"); }

std::string Vector4D::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ", " +
           FormatNumber(w, format) + ")";
}

}  // namespace Tarq::MathLib
