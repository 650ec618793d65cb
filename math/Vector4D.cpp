#include "math/Vector4D.h"

#include <algorithm>
#include <cmath>

#include "math/NumberFormat.h"

namespace Tarq::MathLib {

double Vector4D::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector4D Vector4D::Normalize(const Vector4D& a) {
    double m = a.magnitude();
    if (m > 0) return a * (1.0 / m);
    return a;
}

double Vector4D::Angle(const Vector4D& from, const Vector4D& to) {
    double m1 = from.magnitude(), m2 = to.magnitude();
    if (m1 == 0 || m2 == 0) return 0;
    Vector4D u1 = from * (1.0 / m1), u2 = to * (1.0 / m2);
    double d = (u1 - u2).magnitude();
    if (d < 0.5) return 2.0 * std::asin(d / 2.0);
    return std::acos(std::clamp(Dot(u1, u2), -1.0, 1.0));
}

double Vector4D::DistanceToSegment(const Vector4D& p, const Vector4D& a, const Vector4D& b) {
    Vector4D s = b - a, w = p - a;
    double c = Dot(w, s), l = Dot(s, s);
    if (c >= l) return (p - b).magnitude();
    if (c <= 0) return w.magnitude();
    return (w - s * (c * (1.0 / l))).magnitude();
}

int32_t Vector4D::GetHashCode() const {
    return HashComponent(x) ^ HashComponent(y) ^ HashComponent(z) ^ HashComponent(w);
}

std::string Vector4D::ToString() const { return ToString("F4"); }

std::string Vector4D::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ", " +
           FormatNumber(w, format) + ")";
}

}  // namespace Tarq::MathLib
