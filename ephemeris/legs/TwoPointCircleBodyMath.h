#pragma once
// A transfer leg as a spiral about the world's vertical axis through the parent: the horizontal
// radius, the angle about the axis and the height are each a cubic Hermite between the two given
// states (positions and velocities, parent-relative world axes). Hooks may replace the radius and
// the height.
#include <functional>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class TwoPointCircleBodyMath : public BaseBodyMath {
public:
    using ValueFunction = std::function<double(double jd)>;

    // Note the order: both positions, then both velocities.
    TwoPointCircleBodyMath(const MathLib::Vector3D& X1, const MathLib::Vector3D& X2, const MathLib::Vector3D& S1,
                           const MathLib::Vector3D& S2, double JD1, double JD2);

    MathLib::Vector3D GetPosition(double jd) override;

    ValueFunction GetRadius;  // the horizontal distance from the axis
    ValueFunction GetY;       // the height

    MathLib::Vector3D x1, x2;  // unit horizontal directions at the ends
    MathLib::Vector3D axis;
    double JD1 = 0, T = 0;
    double fi = 0;              // total angle, rad
    double dfi1 = 0, dfi2 = 0;  // angular speeds at the ends, rad/day
    double dr1 = 0, dr2 = 0;    // horizontal radial speeds
    double r1 = 0, r2 = 0;      // horizontal radii
    double dy1 = 0, dy2 = 0;    // vertical speeds
    double y1 = 0, y2 = 0;      // heights
};

}  // namespace Tarq::Astronomy
