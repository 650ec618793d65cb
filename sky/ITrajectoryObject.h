#pragma once

#include "math/Vector3D.h"

namespace Tarq::Sky {

class SolarOrbit;
class BaseSolarObject;
class IViewer;

// What the orbit-trail drawing asks of a moving object.
class ITrajectoryObject {
public:
    virtual ~ITrajectoryObject() = default;
    // The orbit segment that the trail follows at JD.
    virtual SolarOrbit* TrajectoryOrbit(double JD) = 0;
    // A body chosen by the user as the trail's centre; null for the natural one.
    virtual void SetTrajectoryParent(BaseSolarObject* parent) = 0;
    // The chosen centre, else the body's parent at the clock's date.
    virtual BaseSolarObject* TrajectoryParent() = 0;
    // The object's position at JD relative to the trail's centre.
    virtual MathLib::Vector3D TrajectoryPosition(double JD, bool scaled) = 0;
    // The trail centre's position relative to the viewer's zero point.
    virtual MathLib::Vector3D TrajectoryFocus(double JD, const IViewer& viewer, bool scaled) = 0;
    // The period in days over which the trail is drawn.
    virtual double TrajectoryPeriod(double JD) = 0;
    // The trail's radius in Earth radii.
    virtual double TrajectorySize(double JD, bool scaled) = 0;
    // The radius of the object itself.
    virtual double TrajectoryObjectSize(bool scaled) = 0;
    // Days added to the clock's date for the trail.
    virtual double TrajectoryTimeShift() = 0;
    // The distance the trail uses between two of its points.
    virtual double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) = 0;
    // Near plane and depth range for drawing the trail.
    virtual void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double JD, const IViewer& viewer,
                                                                            double& near, double& farmnear) = 0;
};

}  // namespace Tarq::Sky
