#pragma once
// A transfer leg as a cubic Bezier curve between two neighbouring legs: the inner control points
// follow the end velocities, at a distance set by the mean speed over the chord. Parent-relative,
// world axes, Earth radii; the curve parameter runs uniformly in time and is not clamped.
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class BezierBodyMath : public BaseBodyMath {
public:
    BezierBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                   const std::shared_ptr<IBodyMath>& next, double startJD, double finishJD, double startCoef,
                   double finishCoef);

    // A braked arrival: the end velocity loses coef along the end point's direction, and the last
    // control point moves to coef times the new speed scale.
    void SetLanding(double coef);

    MathLib::Vector3D GetPosition(double jd) override;

    double startJD = 0;
    double T = 0;
    MathLib::Vector3D X1, X2, S1, S2, Y1, Y2;

private:
    // 2 |X2 - X1| / (|S1| + |S2|) days; 0 when both ends rest (the control points sit on the ends).
    double SpeedScale() const;
};

}  // namespace Tarq::Astronomy
