#pragma once
// A planet's heliocentric position from the VSOP87 spherical series L, B, R (ecliptic and
// equinox J2000), in km in the theory frame: x to the J2000 equinox, y to the ecliptic's north
// pole, z the negated ecliptic Y axis.
#include <span>
#include <vector>

#include "ephemeris/theories/CachingOrbit.h"
#include "ephemeris/theories/VSOPSeries.h"

namespace Tarq::Astronomy::Planets::Orrery {

class VSOP87Orbit : public CachingOrbit {
public:
    // The series at index i of a list is the coefficient of t^i (t in Julian millennia).
    VSOP87Orbit(std::span<const VSOPSeries> vsL, std::span<const VSOPSeries> vsB, std::span<const VSOPSeries> vsR,
                double period, double boundingRadius);

    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return period; }
    double getBoundingRadius() override { return boundingRadius; }

    std::vector<VSOPSeries> vsL;
    std::vector<VSOPSeries> vsB;
    std::vector<VSOPSeries> vsR;
    double period;
    double boundingRadius;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
