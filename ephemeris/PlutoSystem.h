#pragma once
// The catalogue of the natural bodies: Pluto and Charon about their common barycentre (whose own
// path is the pluto model of PrimaryPlanets). Both ellipses share eccentricity, inclination,
// node, period and epoch; their arguments of periapsis differ by 180 degrees and their mean
// anomalies by 360, so the two always stand on opposite sides of the barycentre at distances in
// the fixed ratio 2035.9818396 : 17466.3345384. The elements are referred to the J2000 equator,
// the poles to the J2000 ecliptic. Both fields are filled together at the first read of either,
// Pluto first, and are never replaced. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class PlutoSystem {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body pluto, charon;
    };
    static const Fields& Get();

    static const Body& pluto() { return Get().pluto; }
    static const Body& charon() { return Get().charon; }

    static Body CreatePluto();
    static Body CreateCharon();
};

}  // namespace Tarq::Astronomy
