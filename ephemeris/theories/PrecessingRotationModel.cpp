#include "ephemeris/theories/PrecessingRotationModel.h"

#include <cmath>
#include <numbers>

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
    double f = (t - epoch) / period;
    double s = f - std::floor(f);
    double angle = -2.0 * std::numbers::pi * (s + 0.5) - offset;
    return QuaternionD::YRotation(angle);
}

QuaternionD PrecessingRotationModel::ComputeEquatorOrientation(double t) const {
    double node = ascendingNode;
    if (precessionPeriod != 0.0) node -= (2.0 * std::numbers::pi / precessionPeriod) * (t - epoch);
    return QuaternionD::XRotation(-inclination) * QuaternionD::YRotation(-node);
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
