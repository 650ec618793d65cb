#pragma once
// Base of the theories whose position is an expensive series: remembers the position and the
// velocity of one instant, and derives the velocity from two positions one minute apart.
#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class CachingOrbit : public Orbit {
public:
    static constexpr double ORBITAL_VELOCITY_DIFF_DELTA = 0.0006944444444444445;  // one minute, days
    // Margin already included in the fixed bounding radii of the series theories.
    static constexpr double BoundingRadiusSlack = 1.2;

    MathLib::Vector3D positionAtTime(double jdTt) override;
    MathLib::Vector3D velocityAtTime(double jdTt) override;

    // The theory's position in km, uncached.
    virtual MathLib::Vector3D computePosition(double jdTt) = 0;
    // km per day, by a forward difference over one minute.
    virtual MathLib::Vector3D computeVelocity(double jdTt);

protected:
    MathLib::Vector3D lastPosition;
    MathLib::Vector3D lastVelocity;
    double lastTime = -1e30;
    double lastPrecision = 0;  // the PrecisionScope the cached answers were computed in
    bool positionCacheValid = false;
    bool velocityCacheValid = false;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
