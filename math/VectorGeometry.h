#pragma once
// The direction-and-distance algorithms that Vector3D and Vector4D share, written once for any
// double vector V with magnitude(), Dot, and the arithmetic operators.
#include <algorithm>
#include <cmath>

namespace Tarq::MathLib::VectorGeometry {

// a scaled to unit length; a itself when it has none.
template <typename V>
V Normalize(const V& a) {
    double m = a.magnitude();
    if (m > 0) return a * (1.0 / m);
    return a;
}

// The angle in radians; 0 when either vector is zero. Near zero the chord of the unit vectors
// gives it, where the arc cosine of their dot product would lose the small angles.
template <typename V>
double Angle(const V& from, const V& to) {
    double m1 = from.magnitude(), m2 = to.magnitude();
    if (m1 == 0 || m2 == 0) return 0;
    V u1 = from * (1.0 / m1), u2 = to * (1.0 / m2);
    double d = (u1 - u2).magnitude();
    if (d < 0.5) return 2.0 * std::asin(d / 2.0);
    return std::acos(std::clamp(V::Dot(u1, u2), -1.0, 1.0));
}

// The distance from p to the nearest point of the segment a-b.
template <typename V>
double DistanceToSegment(const V& p, const V& a, const V& b) {
    V s = b - a, w = p - a;
    double c = V::Dot(w, s), l = V::Dot(s, s);
    if (c >= l) return (p - b).magnitude();
    if (c <= 0) return w.magnitude();
    return (w - s * (c * (1.0 / l))).magnitude();
}

}  // namespace Tarq::MathLib::VectorGeometry
