/*
 * Turns an orbit into a flat track in degrees: each cached position is reduced to longitude and
 * latitude, so its height is lost, and distances are measured between those angles.
 */
#include "render/trails/PlaneTrajectoryObject.h"

#include <algorithm>
#include <cmath>

#include "math/MathEx.h"
#include "render/trails/Trajectory.h"
#include "sky/BaseSolarObject.h"

namespace Tarq::Sky::Trails {

using MathLib::MathEx;
using MathLib::Vector3D;

PlaneTrajectoryObject::PlaneTrajectoryObject(std::shared_ptr<SolarOrbit> segment, double radius, double periods)
    : FixedSegmentTrajectoryObject(std::move(segment), radius), length(periods) {}

Vector3D PlaneTrajectoryObject::TrajectoryPosition(double JD, bool) {
    Vector3D p = orbit->orbit->GetPositionFromCache(JD);
    // Undoes the parent's rotation at this same date, so the longitude is counted on the turning
    // surface; without a parent the position is used as it is.
    if (orbit->parent) p = orbit->parent->GetLocalRotation(JD).Inverse() * p;
    double lon = 0, lat = 0;
    MathEx::DecartToLonLatDeg(p, lon, lat);
    return {lon, lat, 0};
}

double PlaneTrajectoryObject::TrajectoryPeriod(double JD) {
    return std::min(length * orbit->orbit->OrbitPeriod(JD), Trajectory::MaxPeriod);
}

double PlaneTrajectoryObject::TrajectoryPositionsDistance(const Vector3D& p1, const Vector3D& p2) {
    // For 179 and -179 the difference is 358: 358 + 180 = 538, which wraps to 178, and less 180
    // gives -2. Squaring drops the sign.
    const double dlon = MathEx::Remainder(p1.x - p2.x + 180, 360.0) - 180;
    const double dlat = p1.y - p2.y;
    return std::sqrt(dlon * dlon + dlat * dlat);
}

void PlaneTrajectoryObject::TrajectoryLocalNearFar(const Vector3D&, double, const IViewer&, double& near,
                                                   double& farmnear) {
    near = -1e10;
    farmnear = 1e10;
}

}  // namespace Tarq::Sky::Trails
