#pragma once
// Small helpers the catalogue of the natural bodies shares.
#include <memory>

#include "ephemeris/theories/EllipticalOrbit.h"

namespace Tarq::Astronomy::CatalogueOrbits {

// Several rotation constants have always been single-precision values (25.05 is
// 25.049999237060547); they are kept so.
constexpr double Single(float value) { return value; }

// An osculating ellipse without its log: pericentre km, eccentricity, inclination, node, argument
// of periapsis and mean anomaly at the epoch in degrees, period in days, epoch (Julian date).
inline std::shared_ptr<Planets::Orrery::Orbit> Ellipse(double q, double e, double i, double node, double w, double M,
                                                       double P, double epoch) {
    return std::make_shared<Planets::Orrery::EllipticalOrbit>(q, e, i, node, w, M, P, epoch, false);
}

}  // namespace Tarq::Astronomy::CatalogueOrbits
