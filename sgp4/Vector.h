/*
 * Value type for positions and velocities: each operation returns its result and leaves the
 * operands unchanged, and none of them checks for zero or non-finite input.
 */
#pragma once

#include <cmath>

namespace Sgp4 {

// A Cartesian triple (km or km/s, depending on use).
struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    double Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    double Dot(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector Cross(const Vector& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Distance(const Vector& o) const { return Vector{x - o.x, y - o.y, z - o.z}.Magnitude(); }

    // Right-handed rotations of the vector by angle radians about one axis.
    Vector RotateX(double angle) const {
        // Turns y towards z: at a quarter turn (0, 1, 0) becomes (0, 0, 1).
        const double c = std::cos(angle), s = std::sin(angle);
        return {x, y * c - z * s, y * s + z * c};
    }
    Vector RotateY(double angle) const {
        // Turns z towards x, so the sine signs sit the other way round than in a turn of x towards
        // z: (0, 0, 1) becomes (1, 0, 0) at a quarter turn.
        const double c = std::cos(angle), s = std::sin(angle);
        return {x * c + z * s, y, z * c - x * s};
    }
    Vector RotateZ(double angle) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return {x * c - y * s, x * s + y * c, z};
    }

    Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector operator-() const { return {-x, -y, -z}; }
    Vector operator*(double k) const { return {x * k, y * k, z * k}; }
    Vector operator/(double k) const { return {x / k, y / k, z / k}; }
    // Exact comparison of the components, with no tolerance; a NaN makes a vector unequal to
    // itself.
    bool operator==(const Vector&) const = default;
};

inline Vector operator*(double k, const Vector& v) { return v * k; }

}  // namespace Sgp4
