#pragma once
// A circular halo orbit about a point on the line from a body's parent (the Sun) to the body (a
// Lagrange point), in the plane perpendicular to that line. The answer is relative to the body:
// the centre lies at c times the body's distance from its own parent, on the same line (c < 1
// toward the Sun for an L1 halo). The sign of the period gives the sense of motion.
#include <functional>
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class HaloBodyMath : public BaseBodyMath {
public:
    using ValueFunction = std::function<double(double jd)>;

    // radius in world units, period in days, phase in radians.
    HaloBodyMath(std::shared_ptr<IBodyMath> parentBody, double epochJD, double centerCoef, double radius, double period,
                 double phase);

    MathLib::Vector3D GetPosition(double jd) override;

    ValueFunction GetRadius;  // world units
    ValueFunction GetCenter;  // the centre coefficient

    std::shared_ptr<IBodyMath> parentBody;
    double centerCoef, radius, period, phase, epochJD;
};

}  // namespace Tarq::Astronomy
