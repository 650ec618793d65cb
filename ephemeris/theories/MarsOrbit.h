#pragma once
// Mars: 1900-epoch mean elements with the perturbations by Venus, the Earth and Jupiter, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class MarsOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 686.998725; }
    double getBoundingRadius() override { return 2.988e8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
