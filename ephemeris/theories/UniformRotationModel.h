#pragma once
// A body turning at a constant rate about a fixed pole.
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class UniformRotationModel : public RotationModel {
public:
    // period in days; offset, inclination and ascending node in degrees; epoch a Julian date.
    UniformRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode);

    MathLib::QuaternionD ComputeSpin(double t) const override;
    MathLib::QuaternionD ComputeEquatorOrientation(double t) const override;
    double Period() const override { return period; }

    // The spin at t of a body turning once per period days from its epoch, with offset in radians.
    static MathLib::QuaternionD UniformSpin(double t, double epoch, double period, double offset);

protected:
    double period;
    double offset;  // radians
    double epoch;
    double inclination;    // radians
    double ascendingNode;  // radians
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
