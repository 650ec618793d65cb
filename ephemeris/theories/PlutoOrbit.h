#pragma once
// Pluto: the unperturbed 1900-epoch mean-element ellipse, in the ecliptic and equinox of date.
// Kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class PlutoOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 90779.235; }
    double getBoundingRadius() override { return 8.856e9; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
