#pragma once
// The ground track of one orbit segment for the world map: positions are (longitude, latitude, 0)
// in degrees over the parent's rotating surface, distances wrap across the date line, and the
// period is stretched by `length` (the map draws 1.5 periods). Main thread.
#include <memory>

#include "render/trails/FixedSegmentTrajectoryObject.h"

namespace Tarq::Sky::Trails {

class PlaneTrajectoryObject : public FixedSegmentTrajectoryObject {
public:
    PlaneTrajectoryObject(std::shared_ptr<SolarOrbit> orbit, double objectRadius, double length);

    double length;

    BaseSolarObject* TrajectoryParent() override { return orbit->parent; }
    MathLib::Vector3D TrajectoryPosition(double JD, bool scaled) override;
    double TrajectoryPeriod(double JD) override;
    // Degrees, the longitude difference taken the short way round: 179 and -179 are 2 apart.
    double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2) override;
    // A flat map has no depth to fit: near -1e10, span 1e10.
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double JD, const IViewer& viewer, double& near,
                                double& farmnear) override;
};

}  // namespace Tarq::Sky::Trails
