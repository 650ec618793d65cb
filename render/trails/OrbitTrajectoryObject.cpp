/*
 * Answers a trajectory's questions about one orbit segment: where the body is at a date, how long
 * a turn takes and which depth range to draw it in. Positions come unscaled from the orbit's
 * cache, whatever flag is passed, and half the trajectory's size serves as the room around the
 * object.
 */
#include "render/trails/OrbitTrajectoryObject.h"

#include <algorithm>

#include "render/trails/RegistryBodies.h"
#include "render/trails/Trajectory.h"
#include "sky/IViewer.h"

namespace Tarq::Sky::Trails {

using MathLib::Vector3D;

OrbitTrajectoryObject::OrbitTrajectoryObject(std::shared_ptr<SolarOrbit> segment, double radius)
    : FixedSegmentTrajectoryObject(std::move(segment), radius), _earth(RegistryBodies::Earth()) {}

Vector3D OrbitTrajectoryObject::TrajectoryPosition(double JD, bool) { return orbit->orbit->GetPositionFromCache(JD); }

double OrbitTrajectoryObject::TrajectoryPeriod(double JD) {
    return std::min(orbit->orbit->OrbitPeriod(JD), Trajectory::MaxPeriod);
}

double OrbitTrajectoryObject::TrajectoryPositionsDistance(const Vector3D& p1, const Vector3D& p2) {
    return Vector3D::Distance(p1, p2);
}

void OrbitTrajectoryObject::TrajectoryLocalNearFar(const Vector3D& objectPos, double JD, const IViewer& viewer,
                                                   double& near, double& farmnear) {
    GetLocalNearFar(objectPos, viewer, TrajectorySize(JD, false) / 2, near, farmnear);
}

void OrbitTrajectoryObject::GetLocalNearFar(const Vector3D& objectPos, const IViewer& viewer, double space,
                                            double& near, double& farmnear) {
    const double d = Vector3D::Distance(objectPos, viewer.Position());
    near = std::max(viewer.Near(), d * viewer.UniversalCos() - space);
    // The result is a span, not the far plane: with d = 10, UniversalCos 0.8, space 1 and a viewer
    // near of 0.1, near is 7 and the span 4, which puts far at 11.
    farmnear = d + space - near;
}

}  // namespace Tarq::Sky::Trails
