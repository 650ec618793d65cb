#pragma once
// The contract of every analytic theory of a body's motion: the position relative to the parent at
// a Julian date, in kilometres, in the (X, Z, -Y) layout of the theory's own right-handed frame, so
// that the second component points to the frame's north pole.
#include "math/Vector3D.h"

namespace Tarq::Astronomy::Planets::Orrery {

class Orbit {
public:
    virtual ~Orbit() = default;

    virtual MathLib::Vector3D positionAtTime(double jd) = 0;
    // km per day for the series theories; the unit of the pericentre distance per day for ellipses.
    virtual MathLib::Vector3D velocityAtTime(double jd) = 0;
    // Days.
    virtual double getPeriod() = 0;
    // km: a radius around the parent that contains the whole orbit.
    virtual double getBoundingRadius() = 0;
    virtual bool isPeriodic() { return true; }
    // Both 0 unless a theory says otherwise.
    virtual void getValidRange(double& begin, double& end) {
        begin = 0;
        end = 0;
    }

    // Non-negative remainder of x by y; a negative whole multiple of y gives y, not 0.
    static double Pfmod(double x, double y);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
