#pragma once
// Mercury: 1900-epoch mean elements with the perturbations by Venus and Jupiter, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class MercuryOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 87.9522; }
    double getBoundingRadius() override { return 8.376e7; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
