#pragma once
// Base of the Moon's geocentric theories: the Moon's period and bounding radius, and the older
// trigonometric series of the 1900 epoch (longitude, latitude and horizontal parallax as sums of
// periodic terms of the mean elements, as in Meeus, Astronomical Formulae for Calculators,
// chapter 30), turned into J2000 equatorial kilometres in the (X, Z, -Y) layout.
// LunarElp82Orbit replaces the series.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class LunarOrbit : public CachingOrbit {
public:
    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return 27.321661; }
    double getBoundingRadius() override { return 486604.8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
