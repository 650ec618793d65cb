/*
 * Gives the legs neighbour positions, body rotation, a blend curve and a difference step; every
 * position goes through CacheOf, so a body without a cache throws instead of yielding a wrong
 * offset.
 */
#include "ephemeris/legs/LegGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Tarq::Astronomy::LegGeometry {

using MathLib::QuaternionD;
using MathLib::Vector3D;

OrbitCache& CacheOf(const IBodyMath& body, const char* who) {
    OrbitCache* cache = body.Cache();
    if (!cache)
        throw std::logic_error(std::string(who) + ": " + body.ToString() +
                               " has no orbit cache yet (wrap it in an orbit segment first)");
    return *cache;
}

Vector3D RelativePosition(const IBodyMath& parent, const IBodyMath& body, double t, const char* who) {
    return CacheOf(body, who).GetRealPositionFromCache(t) - CacheOf(parent, who).GetRealPositionFromCache(t);
}

QuaternionD LocalRotation(IBodyMath& body, double jd) {
    return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(body.GetSpin(jd) * body.GetEquatorOrientation(jd)));
}

double Ease(double s) { return 0.5 + 0.5 * std::cos((s - 1) * std::numbers::pi); }

double NeighbourStep(IBodyMath& neighbour, double jd, double cap) {
    const double min = neighbour.MinValidDate(), max = neighbour.MaxValidDate();
    // An open end must not enter the subtraction, since two infinities of the same sign would give
    // NaN.
    const double span = std::isfinite(min) && std::isfinite(max) ? max - min : std::numeric_limits<double>::infinity();
    // A period of 0.06 day within an open validity gives 0.000006 day; an infinite cap leaves the
    // ten-thousandth as the only limit.
    const double h = std::min(cap, std::min(neighbour.OrbitPeriod(jd), span) / 10000);
    return h > 0 && std::isfinite(h) ? h : 0.0001;
}

}  // namespace Tarq::Astronomy::LegGeometry
