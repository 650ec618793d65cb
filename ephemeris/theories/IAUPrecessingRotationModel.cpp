/*
 * Evaluates pole and meridian as straight lines in time, with the pole's drift held constant
 * beyond the clamp.
 */
#include "ephemeris/theories/IAUPrecessingRotationModel.h"

#include <cmath>

namespace Tarq::Astronomy::Planets::Orrery {

// A rate of -90 degrees a day gives a period of 4 days and sets the flip. The rate must not be 0,
// as it divides.
IAUPrecessingRotationModel::IAUPrecessingRotationModel(double poleRa, double poleRaRate, double poleDec,
                                                       double poleDecRate, double meridianAtEpoch,
                                                       double rotationRate)
    : IAURotationModel(std::fabs(360.0 / rotationRate)),
      _poleRa(poleRa),
      _poleRaRate(poleRaRate),
      _poleDec(poleDec),
      _poleDecRate(poleDecRate),
      _meridianAtEpoch(meridianAtEpoch),
      _rotationRate(rotationRate) {
    _flipped = rotationRate < 0;
}

void IAUPrecessingRotationModel::Pole(double d, double& ra, double& dec) const {
    double T = d / 36525.0;
    ClampCenturies(T);
    ra = _poleRa + T * _poleRaRate;
    dec = _poleDec + T * _poleDecRate;
}

double IAUPrecessingRotationModel::Meridian(double d) const {
    double W = _meridianAtEpoch + _rotationRate * d;
    // Using floor brings negative angles into one turn too: -30 becomes 330.
    return W - 360.0 * std::floor(W / 360.0);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
