#pragma once
// What the orbit-line sources over one fixed orbit segment share (a satellite's Earth orbit, the
// map's ground track): the segment at every date, a reference body that cannot be chosen, no
// focus offset and no time shift, the segment's orbit size (capped at Trajectory::MaxSize) and
// the object's given radius. Main thread.
#include <memory>

#include "sky/ITrajectoryObject.h"
#include "sky/SolarOrbit.h"

namespace Tarq::Sky::Trails {

class FixedSegmentTrajectoryObject : public ITrajectoryObject {
public:
    FixedSegmentTrajectoryObject(std::shared_ptr<SolarOrbit> segment, double radius)
        : orbit(std::move(segment)), objectRadius(radius) {}

    std::shared_ptr<SolarOrbit> orbit;
    double objectRadius;

    SolarOrbit* TrajectoryOrbit(double) override { return orbit.get(); }
    void SetTrajectoryParent(BaseSolarObject*) override {}
    MathLib::Vector3D TrajectoryFocus(double, const IViewer&, bool) override { return MathLib::Vector3D::zero; }
    double TrajectorySize(double JD, bool scaled) override;
    double TrajectoryObjectSize(bool) override { return objectRadius; }
    double TrajectoryTimeShift() override { return 0; }
};

}  // namespace Tarq::Sky::Trails
