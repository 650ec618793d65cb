#pragma once
// Neptune: 1900-epoch mean elements with the perturbations by Jupiter, Saturn and Uranus, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class NeptuneOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 60190.64325; }
    double getBoundingRadius() override { return 5.448e9; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
