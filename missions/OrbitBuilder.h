#pragma once
// What the trajectory builders of the missions share and the rest of the sky engine asks of them:
// the regularity test that picks the denser orbit cache, and the lift of a landed craft above its
// body's surface.
#include "sky/SolarOrbit.h"

namespace Tarq::Sky {

class OrbitBuilder {
public:
    // A landed craft sits at 1.01 times the radius of its body, just above the surface.
    static constexpr double MagicStationaryLift = 1.01;

    // An orbit regular enough for a spline of fixed steps per period: |eccentricity| < 0.6.
    static bool IsRegular(double eccentricity) { return SolarOrbit::IsRegularEccentricity(eccentricity); }
};

}  // namespace Tarq::Sky
