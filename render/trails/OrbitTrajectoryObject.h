#pragma once
// The orbit-line source of one fixed orbit segment around the Earth (a satellite's segment at the
// clock's date when satellites draw their orbit that way): positions straight from the segment's
// orbit cache, relative to the Earth (the object registry's, its reference body), in Earth radii;
// period and size as the segment's body model answers, capped at Trajectory::MaxPeriod and
// MaxSize. Main thread.
#include <memory>

#include "render/trails/FixedSegmentTrajectoryObject.h"

namespace Tarq::Sky::Trails {

class OrbitTrajectoryObject : public FixedSegmentTrajectoryObject {
public:
    OrbitTrajectoryObject(std::shared_ptr<SolarOrbit> orbit, double objectRadius);

    BaseSolarObject* TrajectoryParent() override { return _earth; }
    MathLib::Vector3D TrajectoryPosition(double JD, bool scaled) override;
    double TrajectoryPeriod(double JD) override;
    double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) override;
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double JD, const IViewer& viewer, double& near,
                                double& farmnear) override;

    // Depth planes around an object seen from the viewer with `space` of room about it: near at
    // the viewer's near plane or d × UniversalCos - space, whichever is farther, far at d + space.
    static void GetLocalNearFar(const MathLib::Vector3D& objectPos, const IViewer& viewer, double space, double& near,
                                double& farmnear);

private:
    // The body of the object registry's Earth at construction (null without a registry).
    BaseSolarObject* _earth;
};

}  // namespace Tarq::Sky::Trails
