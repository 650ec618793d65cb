#pragma once
// Base of the Moon's geocentric theories: the Moon's period and bounding radius.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class LunarOrbit : public CachingOrbit {
public:
    double getPeriod() override { return 27.321661; }
    double getBoundingRadius() override { return 486604.8; }
};

}  // namespace Tarq::Astronomy::Planets::Orrery
