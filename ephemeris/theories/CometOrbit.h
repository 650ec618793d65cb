#pragma once
// A conic from perihelion elements (perihelion distance in AU, time of perihelion, mean motion):
// elliptic, parabolic and hyperbolic paths of comets and other small bodies.
#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class CometOrbit : public Orbit {
public:
    // AU, -, degrees (inclination, node, argument of perihelion), Julian date, degrees per day.
    CometOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
               double argOfPerhelion, double timeAtPerihelion, double meanMotion);

    MathLib::Vector3D positionAtTime(double jd) override;
    // Not modelled: always zero.
    MathLib::Vector3D velocityAtTime(double jd) override;
    // Infinite for open orbits.
    double getPeriod() override;
    double getBoundingRadius() override;
    bool isPeriodic() override { return eccentricity < 1; }

    double EPSILON = 1e-10;
    double ParabolicEccentricityBorder = 1;
    double pericenterDistance;  // AU
    double eccentricity;
    double timeAtPerihelion;  // Julian date
    double meanMotion;        // radians per day
    double ascendingNode;     // radians
    double inclination;       // radians
    double argOfPerhelion;    // radians

private:
    // The eccentric (or hyperbolic) anomaly, or for a parabola the tangent of half the true
    // anomaly, t days after perihelion.
    double Anomaly(double t) const;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
