#pragma once
// A position from VSOP87 rectangular series X, Y, Z (ecliptic and equinox J2000; the Sun's
// barycentric motion), in km in the same theory frame as VSOP87Orbit.
#include <span>
#include <vector>

#include "ephemeris/theories/CachingOrbit.h"
#include "ephemeris/theories/VSOPSeries.h"

namespace Tarq::Astronomy::Planets::Orrery {

class VSOP87OrbitRect : public CachingOrbit {
public:
    VSOP87OrbitRect(std::span<const VSOPSeries> vsX, std::span<const VSOPSeries> vsY, std::span<const VSOPSeries> vsZ,
                    double period, double boundingRadius);

    MathLib::Vector3D computePosition(double jd) override;
    double getPeriod() override { return period; }
    double getBoundingRadius() override { return boundingRadius; }
    // The Sun's barycentric motion has no period (0).
    bool isPeriodic() override { return period != 0; }

    std::vector<VSOPSeries> vsX;
    std::vector<VSOPSeries> vsY;
    std::vector<VSOPSeries> vsZ;
    double period;
    double boundingRadius;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
