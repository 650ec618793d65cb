#pragma once
// A uniformly turning body whose pole precesses about the frame's pole with a fixed period.
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class PrecessingRotationModel : public RotationModel {
public:
    // As the uniform model, plus the precession period in days (0: no precession).
    PrecessingRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode,
                            double precPeriod);

    MathLib::QuaternionD ComputeSpin(double t) const override;
    MathLib::QuaternionD ComputeEquatorOrientation(double t) const override;
    double Period() const override { return period; }

protected:
    double period;
    double offset;  // radians
    double epoch;
    double inclination;    // radians
    double ascendingNode;  // radians
    double precessionPeriod;
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
