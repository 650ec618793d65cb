#pragma once
// The Sun: the origin of the heliocentric frame at every date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class SunOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 0; }
    double getBoundingRadius() override { return 0; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
