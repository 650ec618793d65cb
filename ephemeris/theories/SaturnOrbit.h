#pragma once
// Saturn: 1900-epoch mean elements with the perturbations by Jupiter and Uranus, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class SaturnOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 10759.42493; }
    double getBoundingRadius() override { return 1.8e9; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
