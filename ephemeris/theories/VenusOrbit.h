#pragma once
// Venus: 1900-epoch mean elements with the perturbations by the Earth and Jupiter, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class VenusOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 224.7018; }
    double getBoundingRadius() override { return 1.3068e8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
