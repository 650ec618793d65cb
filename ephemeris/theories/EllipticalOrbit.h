#pragma once
// A two-body orbit from classical elements. Only what the osculating continuations of the series
// theories need is here: the elements, the plane rotation from the three angles, position,
// velocity, period and bounding radius.
#include "ephemeris/theories/Orbit.h"
#include "math/QuaternionD.h"

namespace Tarq::Astronomy::Planets::Orrery {

class EllipticalOrbit : public Orbit {
public:
    // Next estimate of the eccentric anomaly x for (eccentricity, mean anomaly M).
    using ProcessFunc = double (*)(double eccentricity, double M, double x);
    static double SolveKeplerFunc1(double eccentricity, double M, double x);
    static double SolveKeplerFunc2(double eccentricity, double M, double x);
    static double SolveKeplerLaguerreConway(double eccentricity, double M, double x);
    static double SolveKeplerLaguerreConwayHyp(double eccentricity, double M, double x);

    // km, -, degrees (inclination, node, argument of periapsis, mean anomaly), days, Julian date.
    EllipticalOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
                    double argOfPeriapsis, double meanAnomalyAtEpoch, double period, double epoch);
    EllipticalOrbit(const EllipticalOrbit& other) = default;

    void RefreshPlaneRotation();
    static MathLib::QuaternionD PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis);

    MathLib::Vector3D positionAtTime(double t) override;
    // In units of the pericentre distance per day.
    MathLib::Vector3D velocityAtTime(double t) override;
    double getPeriod() override { return period; }
    double getBoundingRadius() override;

    double pericenterDistance;
    double eccentricity;
    double inclination;
    double ascendingNode;
    double argOfPeriapsis;
    double meanAnomalyAtEpoch;
    double period;
    double epoch;
    // From the orbit plane (periapsis +x, motion toward +y) into the frame's right-handed axes.
    MathLib::QuaternionD orbitPlaneRotation;

private:
    double MeanAnomaly(double t) const;
    double EccentricAnomaly(double M) const;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
