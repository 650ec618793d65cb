#pragma once
// Phobos and Deimos: each a precessing ellipse (apsidal and nodal rates, Julian years from
// JD 2433282.5) in its Laplace plane. The Laplace plane and Mars's equator are tilts of the J2000
// equator about the lines at their poles' right ascensions, and the elements count from where the
// Laplace tilt carries the reference axis. The result is in Mars's equatorial axes, x along the
// equator's ascending node as in Mars's mean-equator frame, kilometres in the (X, Z, -Y) layout.
#include "ephemeris/theories/CachingOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class MarsMoonsOrbit {
public:
    // The in-plane position for semi-major axis a (km), eccentricity e and mean anomaly M
    // (radians), in the reordered axes: three fixed steps of E = M + e sin E.
    static MathLib::Vector3D ellipsePosition(double a, double e, double M);

    class PhobosOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 0.319; }
        double getBoundingRadius() override { return 11256; }
    };

    class DeimosOrbit : public CachingOrbit {
    public:
        MathLib::Vector3D computePosition(double jd) override;
        double getPeriod() override { return 1.262441; }
        double getBoundingRadius() override { return 28154.4; }
    };
};

}  // namespace Tarq::Astronomy::Planets::Orrery
