#include "ephemeris/theories/CachingOrbit.h"

#include "ephemeris/theories/PrecisionScope.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

// The dates are compared exactly: the cache serves repeated questions for the same instant, and
// precision, only.
Vector3D CachingOrbit::positionAtTime(double jd) {
    const double precision = PrecisionScope::Current();
    if (jd != lastTime || precision != lastPrecision) {
        lastTime = jd;
        lastPrecision = precision;
        lastPosition = computePosition(jd);
        positionCacheValid = true;
        velocityCacheValid = false;
    } else if (!positionCacheValid) {
        lastPosition = computePosition(jd);
        positionCacheValid = true;
    }
    return lastPosition;
}

Vector3D CachingOrbit::velocityAtTime(double jd) {
    const double precision = PrecisionScope::Current();
    if (jd != lastTime || precision != lastPrecision) {
        lastVelocity = computeVelocity(jd);
        lastTime = jd;
        lastPrecision = precision;
        // The position cached on the way is not trusted for this instant.
        positionCacheValid = false;
        velocityCacheValid = true;
    } else if (!velocityCacheValid) {
        lastVelocity = computeVelocity(jd);
        velocityCacheValid = true;
    }
    return lastVelocity;
}

Vector3D CachingOrbit::computeVelocity(double jd) {
    Vector3D p0 = positionAtTime(jd);
    Vector3D p1 = computePosition(jd + ORBITAL_VELOCITY_DIFF_DELTA);
    return (p1 - p0) * 1440.0;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
