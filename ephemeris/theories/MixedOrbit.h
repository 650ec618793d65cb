#pragma once
// A series theory valid between two dates, continued before and after them by the osculating
// ellipses at its ends.
#include <memory>

#include "ephemeris/theories/EllipticalOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class MixedOrbit : public Orbit {
public:
    // The series is used on [t0, t1); mass (kg) is the central body's, for the ellipses.
    MixedOrbit(std::unique_ptr<Orbit> orbit, double t0, double t1, double mass);

    MathLib::Vector3D positionAtTime(double jd) override;
    MathLib::Vector3D velocityAtTime(double jd) override;
    double getPeriod() override { return primary->getPeriod(); }
    double getBoundingRadius() override { return boundingRadius; }

    // The ellipse through a state vector: position in km, velocity in km/s, both in the (X, Z, -Y)
    // layout; the epoch t is a Julian date.
    static std::unique_ptr<EllipticalOrbit> StateVectorToOrbit(const MathLib::Vector3D& position,
                                                               const MathLib::Vector3D& velocity, double mass,
                                                               double t);

    std::unique_ptr<Orbit> primary;
    std::unique_ptr<EllipticalOrbit> afterApprox;
    std::unique_ptr<EllipticalOrbit> beforeApprox;
    double begin;
    double end;
    double boundingRadius;

private:
    Orbit& At(double jd);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
