#pragma once
// The IAU model of the Moon's pole and prime meridian, with its thirteen periodic arguments.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

class IAULunarRotationModel : public IAURotationModel {
public:
    IAULunarRotationModel();

    void Pole(double d, double& ra, double& dec) const override;
    double Meridian(double d) const override;

private:
    // Arguments E1 ... E13 in radians at indices 1 ... 13; rewritten by every Pole and Meridian.
    void ComputeArguments(double d) const;
    mutable double E[14] = {};
};

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
