/*
 * Evaluates the pole and the prime meridian of five moons as constants plus sines and cosines of
 * the arguments U11 to U16, with a linear term for the spin. Each constructor turns the spin rate
 * into the period given to the base class, and the same rate stands again in that moon's Meridian,
 * so the two must change together. The linear term takes the day count d directly, while the
 * periodic arguments need centuries, which is why each method converts d first.
 */
#include "ephemeris/theories/UranusMoonsRotation.h"

#include "ephemeris/theories/MoonRotationArguments.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using namespace MoonRotationArguments;

// The period is one turn at the meridian's rate; the flip gives the backward sense.
UranusMoonsRotation::IAUMirandaRotationModel::IAUMirandaRotationModel() : IAURotationModel(360 / 254.6906892) {
    _flipped = true;
}
void UranusMoonsRotation::IAUMirandaRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    // Sine here and cosine in dec carry the pole round a small loop: at U11 = 90 degrees ra is
    // 257.43 + 4.41 = 261.84 and dec is -15.08 + 0.02 = -15.06.
    ra = 257.43 + 4.41 * SinD(U11(T)) - 0.04 * SinD(2 * U11(T));
    dec = -15.08 + 4.25 * CosD(U11(T)) - 0.02 * CosD(2 * U11(T));
}

double UranusMoonsRotation::IAUMirandaRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    // The angle is not reduced to one turn: after one day the linear part is already 30.7 -
    // 254.6906892, about -223.99 degrees.
    return 30.7 - 254.6906892 * d - 1.27 * SinD(U12(T)) + 0.15 * SinD(2 * U12(T)) + 1.15 * SinD(U11(T)) -
           0.09 * SinD(2 * U11(T));
}

UranusMoonsRotation::IAUArielRotationModel::IAUArielRotationModel() : IAURotationModel(360 / 142.8356681) {
    _flipped = true;
}
void UranusMoonsRotation::IAUArielRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    ra = 257.43 + 0.29 * SinD(U13(T));
    dec = -15.1 + 0.28 * CosD(U13(T));
}

double UranusMoonsRotation::IAUArielRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    // The meridian also swings with U12, an argument that this moon's Pole does not use.
    return 156.22 - 142.8356681 * d + 0.05 * SinD(U12(T)) + 0.08 * SinD(U13(T));
}

UranusMoonsRotation::IAUUmbrielRotationModel::IAUUmbrielRotationModel() : IAURotationModel(360 / 86.8688923) {
    _flipped = true;
}
void UranusMoonsRotation::IAUUmbrielRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    ra = 257.43 + 0.21 * SinD(U14(T));
    dec = -15.1 + 0.2 * CosD(U14(T));
}

double UranusMoonsRotation::IAUUmbrielRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 108.05 - 86.8688923 * d - 0.09 * SinD(U12(T)) + 0.06 * SinD(U14(T));
}

UranusMoonsRotation::IAUTitaniaRotationModel::IAUTitaniaRotationModel() : IAURotationModel(360 / 41.351431) {
    _flipped = true;
}
void UranusMoonsRotation::IAUTitaniaRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    ra = 257.43 + 0.29 * SinD(U15(T));
    dec = -15.1 + 0.28 * CosD(U15(T));
}

double UranusMoonsRotation::IAUTitaniaRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 77.74 - 41.351431 * d + 0.08 * SinD(U15(T));
}

// 360 / 26.7394932 gives about 13.46 days, positive although Meridian decreases.
UranusMoonsRotation::IAUOberonRotationModel::IAUOberonRotationModel() : IAURotationModel(360 / 26.7394932) {
    _flipped = true;
}
void UranusMoonsRotation::IAUOberonRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    ra = 257.43 + 0.16 * SinD(U16(T));
    dec = -15.1 + 0.16 * CosD(U16(T));
}

double UranusMoonsRotation::IAUOberonRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 6.77 - 26.7394932 * d + 0.04 * SinD(U16(T));
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
