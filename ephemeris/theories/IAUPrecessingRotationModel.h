#pragma once
// An IAU model whose pole moves linearly in right ascension and declination and whose meridian
// turns at a constant rate.
#include "ephemeris/theories/IAURotationModel.h"

namespace Tarq::Astronomy::Planets::Orrery {

class IAUPrecessingRotationModel : public IAURotationModel {
public:
    // Degrees and degrees per Julian century for the pole; degrees and degrees per day for W.
    IAUPrecessingRotationModel(double poleRa, double poleRaRate, double poleDec, double poleDecRate,
                               double meridianAtEpoch, double rotationRate);

    void Pole(double d, double& ra, double& dec) const override;
    double Meridian(double d) const override;

private:
    double _poleRa;
    double _poleRaRate;
    double _poleDec;
    double _poleDecRate;
    double _meridianAtEpoch;
    double _rotationRate;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
