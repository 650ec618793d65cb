/*
 * Gives the spin and the equator orientation of a body whose node moves linearly with time. The
 * constructor converts the angles to radians once, the spin is left to the uniform model, and both
 * methods count time from the same epoch.
 */
#include "ephemeris/theories/PrecessingRotationModel.h"

#include <numbers>

#include "ephemeris/theories/UniformRotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using MathLib::QuaternionD;

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

PrecessingRotationModel::PrecessingRotationModel(double period_, double offset_, double epoch_, double inclination_,
                                                 double ascendingNode_, double precPeriod)
    : period(period_),
      offset(offset_ * DegToRad),
      epoch(epoch_),
      inclination(inclination_ * DegToRad),
      ascendingNode(ascendingNode_ * DegToRad),
      precessionPeriod(precPeriod) {}

QuaternionD PrecessingRotationModel::ComputeSpin(double t) const {
    return UniformRotationModel::UniformSpin(t, epoch, period, offset);
}

QuaternionD PrecessingRotationModel::ComputeEquatorOrientation(double t) const {
    double node = ascendingNode;
    // Zero means a fixed node and must not reach the division. With a node of 20 degrees and a
    // period of 360 days, 90 days after the epoch the node is at -70.
    if (precessionPeriod != 0.0) node -= (2.0 * std::numbers::pi / precessionPeriod) * (t - epoch);
    return QuaternionD::XRotation(-inclination) * QuaternionD::YRotation(-node);
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
