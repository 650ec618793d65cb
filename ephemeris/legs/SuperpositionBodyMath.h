#pragma once
// The sum of two models: a motion carried along another (a craft's offset about a moving point).
// Valid where both are.
#include <memory>

#include "ephemeris/BaseBodyMath.h"

namespace Tarq::Astronomy {

class SuperpositionBodyMath : public BaseBodyMath {
public:
    SuperpositionBodyMath(std::shared_ptr<IBodyMath> parentBody, std::shared_ptr<IBodyMath> childBody);

    MathLib::Vector3D GetPosition(double jd) override;
    // The longer of the two periods.
    double OrbitPeriod(double jd) override;
    double OrbitSize(double jd) override;

    std::shared_ptr<IBodyMath> parentBody, childBody;
};

}  // namespace Tarq::Astronomy
