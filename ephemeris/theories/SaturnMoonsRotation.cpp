/*
 * Evaluates pole directions and prime-meridian angles for eleven moons of Saturn as closed
 * formulas in d. Each constructor hands the base class a rotation period in days, and from then on
 * Pole and Meridian work from d alone, so they can be called in any order. A pole is a fixed
 * direction plus a drift per century, joined for some moons by sine and cosine terms that make it
 * circle its mean place. The meridian is a start angle plus a daily rate, with matching periodic
 * terms where the pole has them.
 */
#include "ephemeris/theories/SaturnMoonsRotation.h"

#include "ephemeris/theories/MoonRotationArguments.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using namespace MoonRotationArguments;

// The period is one turn at the meridian's rate. Only the secular pole terms use the clamped
// century count Tc; the periodic arguments and W run with the true one.
SaturnMoonsRotation::IAUMimasRotationModel::IAUMimasRotationModel() : IAURotationModel(360 / 381.994555) {}
void SaturnMoonsRotation::IAUMimasRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    // ClampCenturies changes its argument in place, so it is given a copy. Clamping T itself would
    // also freeze the S3 argument at the limit and stop the pole's circling there.
    double Tc = T;
    ClampCenturies(Tc);
    // Sine in ra and cosine in dec of one argument move the pole round a small circle. A step in
    // ra shrinks by cos(dec) on the sky: 13.56 * cos(83.52) is 1.53 degrees, the amplitude used in
    // dec.
    ra = 40.66 - 0.036 * Tc + 13.56 * SinD(S3(T));
    dec = 83.52 - 0.004 * Tc - 1.53 * CosD(S3(T));
}

double SaturnMoonsRotation::IAUMimasRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    // The S3 term offsets the pole's swing in ra, which carries along the node that the meridian
    // is counted from: 13.56 * sin(83.52) is about 13.48. Changing one without the other makes the
    // surface rock. The S5 term has no partner in Pole, so it turns the body about its axis
    // without tilting it.
    return 337.46 + 381.994555 * d - 13.48 * SinD(S3(T)) - 44.85 * SinD(S5(T));
}

// The rate is written twice, here and in Meridian, and both must change together or the period no
// longer matches the spin.
SaturnMoonsRotation::IAUEnceladusRotationModel::IAUEnceladusRotationModel() : IAURotationModel(360 / 262.7318996) {}
void SaturnMoonsRotation::IAUEnceladusRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 40.66 - 0.036 * Tc;
    dec = 83.52 - 0.004 * Tc;
}

// The angle is not reduced to one turn: d = 2 already gives 528.28 degrees, and dates before J2000
// soon give negative values.
double SaturnMoonsRotation::IAUEnceladusRotationModel::Meridian(double d) const { return 2.82 + 262.7318996 * d; }

SaturnMoonsRotation::IAUTethysRotationModel::IAUTethysRotationModel() : IAURotationModel(360 / 190.6979085) {}
void SaturnMoonsRotation::IAUTethysRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    // The same circle as for Mimas with the S4 argument: 9.66 * cos(83.52) is 1.09 degrees.
    ra = 40.66 - 0.036 * Tc - 9.66 * SinD(S4(T));
    dec = 83.52 - 0.004 * Tc - 1.09 * CosD(S4(T));
}

double SaturnMoonsRotation::IAUTethysRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    // S5 enters with the opposite sign to its term for Mimas, so the two meridians are shifted in
    // opposite directions at any moment.
    return 10.45 + 190.6979085 * d - 9.6 * SinD(S4(T)) + 2.23 * SinD(S5(T));
}

SaturnMoonsRotation::IAUTelestoRotationModel::IAUTelestoRotationModel() : IAURotationModel(360 / 190.697933) {}
void SaturnMoonsRotation::IAUTelestoRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 50.5 - 0.036 * Tc;
    dec = 84.06 - 0.004 * Tc;
}

double SaturnMoonsRotation::IAUTelestoRotationModel::Meridian(double d) const { return 56.88 + 190.697933 * d; }

SaturnMoonsRotation::IAUCalypsoRotationModel::IAUCalypsoRotationModel() : IAURotationModel(360 / 190.6742373) {}
void SaturnMoonsRotation::IAUCalypsoRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    // The doubled argument distorts the circle slightly. With SC at 90 degrees and Tc at 0, ra is
    // 40.58 - 13.943 = 26.637 and dec is 83.43 - 0.095 = 83.335.
    ra = 40.58 - 0.036 * Tc - 13.943 * SinD(SC(T)) - 1.686 * SinD(2 * SC(T));
    dec = 83.43 - 0.004 * Tc - 1.572 * CosD(SC(T)) + 0.095 * CosD(2 * SC(T));
}

double SaturnMoonsRotation::IAUCalypsoRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 149.36 + 190.6742373 * d - 13.849 * SinD(SC(T)) + 1.685 * SinD(2 * SC(T));
}

SaturnMoonsRotation::IAUDioneRotationModel::IAUDioneRotationModel() : IAURotationModel(360 / 131.5349316) {}
void SaturnMoonsRotation::IAUDioneRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    // Same numbers as the pole of Enceladus, so the two axes stay parallel at every date.
    ra = 40.66 - 0.036 * Tc;
    dec = 83.52 - 0.004 * Tc;
}

double SaturnMoonsRotation::IAUDioneRotationModel::Meridian(double d) const { return 357 + 131.5349316 * d; }

SaturnMoonsRotation::IAUHeleneRotationModel::IAUHeleneRotationModel() : IAURotationModel(360 / 131.6174056) {}
void SaturnMoonsRotation::IAUHeleneRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 40.58 - 0.036 * Tc + 1.662 * SinD(SH(T)) + 0.024 * SinD(2 * SH(T));
    dec = 83.52 - 0.004 * Tc - 0.187 * CosD(SH(T)) + 0.095 * CosD(2 * SH(T));
}

double SaturnMoonsRotation::IAUHeleneRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 245.39 + 131.6174056 * d - 1.651 * SinD(SH(T)) + 0.024 * SinD(2 * SH(T));
}

SaturnMoonsRotation::IAURheaRotationModel::IAURheaRotationModel() : IAURotationModel(360 / 79.6900478) {}
void SaturnMoonsRotation::IAURheaRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 40.38 - 0.036 * Tc + 3.1 * SinD(S6(T));
    dec = 83.55 - 0.004 * Tc - 0.35 * CosD(S6(T));
}

double SaturnMoonsRotation::IAURheaRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 235.16 - 1.651 + 79.6900478 * d - 3.08 * SinD(S6(T));
}

SaturnMoonsRotation::IAUTitanRotationModel::IAUTitanRotationModel() : IAURotationModel(360 / 22.5769768) {}
void SaturnMoonsRotation::IAUTitanRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 36.41 - 0.036 * Tc + 2.66 * SinD(S7(T));
    dec = 83.94 - 0.004 * Tc - 0.3 * CosD(S7(T));
}

double SaturnMoonsRotation::IAUTitanRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 189.64 + 22.5769768 * d - 2.64 * SinD(S7(T));
}

SaturnMoonsRotation::IAUIapetusRotationModel::IAUIapetusRotationModel() : IAURotationModel(360 / 4.5379572) {}
void SaturnMoonsRotation::IAUIapetusRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    // No periodic terms, but a much faster drift: at Tc = 1 the pole stands at 314.211, 73.888.
    ra = 318.16 - 3.949 * Tc;
    dec = 75.03 - 1.142 * Tc;
}

double SaturnMoonsRotation::IAUIapetusRotationModel::Meridian(double d) const { return 350.2 + 4.5379572 * d; }

// One turn takes 360 / 930.833872 = 0.38675 days, a little under 9.3 hours.
SaturnMoonsRotation::IAUPhoebeRotationModel::IAUPhoebeRotationModel() : IAURotationModel(360 / 930.833872) {}
void SaturnMoonsRotation::IAUPhoebeRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 355.16;
    dec = 68.7 - 1.143 * Tc;
}

double SaturnMoonsRotation::IAUPhoebeRotationModel::Meridian(double d) const { return 304.7 + 930.833872 * d; }

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
