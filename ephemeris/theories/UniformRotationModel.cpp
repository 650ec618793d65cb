/*
 * Combines a spin counted from an epoch with a fixed equator orientation. The constructor turns
 * its angles from degrees into radians, so the methods use them directly.
 */
#include "ephemeris/theories/UniformRotationModel.h"

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using MathLib::QuaternionD;

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

UniformRotationModel::UniformRotationModel(double period_, double offset_, double epoch_, double inclination_,
                                           double ascendingNode_)
    : period(period_),
      offset(offset_ * DegToRad),
      epoch(epoch_),
      inclination(inclination_ * DegToRad),
      ascendingNode(ascendingNode_ * DegToRad) {}

QuaternionD UniformRotationModel::ComputeSpin(double t) const { return UniformSpin(t, epoch, period, offset); }

QuaternionD UniformRotationModel::UniformSpin(double t, double epoch, double period, double offset) {
    double f = (t - epoch) / period;
    // floor keeps s in [0, 1) before the epoch too: a quarter period early, f is -0.25 and s is
    // 0.75.
    double s = f - std::floor(f);
    // The half turn puts longitude 0 where the left-handed world frame expects it.
    double angle = -2.0 * std::numbers::pi * (s + 0.5) - offset;
    return QuaternionD::YRotation(angle);
}

QuaternionD UniformRotationModel::ComputeEquatorOrientation(double) const {
    // The node turn acts first, then the tilt; swapping them would give another pole.
    return QuaternionD::XRotation(-inclination) * QuaternionD::YRotation(-ascendingNode);
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
