#pragma once
// A two-body orbit from classical elements: pericentre distance, eccentricity, three angles, mean
// anomaly at an epoch and period. The plane rotation comes from the three angles or is set directly
// from geometric vectors (the mission legs do that). Owners may change the public fields between
// evaluations; the angles take effect at the next RefreshPlaneRotation.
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
                    double argOfPeriapsis, double meanAnomalyAtEpoch, double period, double epoch,
                    bool doLog = false);
    EllipticalOrbit(const EllipticalOrbit& other) = default;

    void RefreshPlaneRotation();
    static MathLib::QuaternionD PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis);
    // The plane whose periapsis direction is ellipseAxis (unit), tilted about it by tilt radians.
    static MathLib::QuaternionD PlaneRotation(const MathLib::Vector3D& ellipseAxis, double tilt);
    // The plane whose periapsis direction is ellipseAxis, with its pole turned toward ellipseUp.
    static MathLib::QuaternionD PlaneRotation(const MathLib::Vector3D& ellipseAxis,
                                              const MathLib::Vector3D& ellipseUp);
    // These leave the angle fields as they are.
    void SetPlaneRotation(const MathLib::Vector3D& ellipseAxis, double tilt);
    void SetPlaneRotation(const MathLib::Vector3D& ellipseAxis, const MathLib::Vector3D& ellipseUp);
    // The centre of the ellipse, in the (X, Z, -Y) layout.
    MathLib::Vector3D ellipseCenter() const;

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
