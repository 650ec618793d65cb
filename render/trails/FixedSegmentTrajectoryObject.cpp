/*
 * Sizes the line from its one fixed segment; the scaled flag does not affect the result.
 */
#include "render/trails/FixedSegmentTrajectoryObject.h"

#include <algorithm>

#include "render/trails/Trajectory.h"

namespace Tarq::Sky::Trails {

double FixedSegmentTrajectoryObject::TrajectorySize(double JD, bool) {
    return std::min(orbit->orbit->OrbitSize(JD), Trajectory::MaxSize);
}

}  // namespace Tarq::Sky::Trails
