#pragma once
// The Earth about the Sun: the Sun's mean-element theory of the 1900 epoch with its five main perturbations, in the ecliptic of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class EarthOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 365.25; }
    double getBoundingRadius() override { return 1.824e8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
