#pragma once
// Jupiter: 1900-epoch mean elements with the great-inequality terms of Jupiter and Saturn, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class JupiterOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 4332.66855; }
    double getBoundingRadius() override { return 9.792e8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
