#pragma once
// Uranus: 1900-epoch mean elements with the perturbations by Jupiter, Saturn and Neptune, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class UranusOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 30686.07698; }
    double getBoundingRadius() override { return 3.612e9; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
