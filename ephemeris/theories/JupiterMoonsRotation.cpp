/*
 * Computes, in degrees, the right ascension and declination of the pole and the angle of the prime
 * meridian for six moons of Jupiter. Each model hands its base class a period when it is built and
 * then answers Pole and Meridian from the day count d alone, with no fields of its own, so the
 * calls may come in any order. Both methods turn d into centuries for the shared J arguments and
 * add the periodic terms to a linear drift. A moon's Pole and Meridian use the same arguments, so
 * their terms belong together as one set.
 */
#include "ephemeris/theories/JupiterMoonsRotation.h"

#include "ephemeris/theories/MoonRotationArguments.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using namespace MoonRotationArguments;

// The period is one turn at the meridian's rate. Only the secular pole terms use the clamped
// century count Tc; the periodic arguments and W run with the true one.
JupiterMoonsRotation::IAUIoRotationModel::IAUIoRotationModel() : IAURotationModel(360 / 203.4889538) {}
void JupiterMoonsRotation::IAUIoRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    // The pole moves on a small loop: ra takes the sine and dec the cosine of one angle. The ra
    // amplitude is larger because a step in right ascension shrinks by cos(dec) on the sky: 0.094
    // * cos(64.49) is about 0.04, the J3 amplitude of dec.
    ra = 268.05 - 0.009 * Tc + 0.094 * SinD(J3(T)) + 0.024 * SinD(J4(T));
    dec = 64.49 + 0.003 * Tc + 0.04 * CosD(J3(T)) + 0.011 * CosD(J4(T));
}

double JupiterMoonsRotation::IAUIoRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    // The angle is not reduced to one turn: d = 365.25 gives about 74524.7 before the periodic
    // terms. The rate has to match the one in the constructor, or period and spin disagree. The
    // sine terms oppose those of ra, scaled by sin(dec): 0.094 * sin(64.49) is about 0.085.
    return 200.39 + 203.4889538 * d - 0.085 * SinD(J3(T)) - 0.022 * SinD(J4(T));
}

JupiterMoonsRotation::IAUEuropaRotationModel::IAUEuropaRotationModel() : IAURotationModel(360 / 101.3747235) {}
void JupiterMoonsRotation::IAUEuropaRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 268.05 - 0.009 * Tc + 1.086 * SinD(J4(T)) + 0.06 * SinD(J5(T)) + 0.015 * SinD(J6(T)) + 0.009 * SinD(J7(T));
    dec = 64.49 + 0.003 * Tc + 0.486 * CosD(J4(T)) + 0.026 * CosD(J5(T)) + 0.007 * CosD(J6(T)) + 0.002 * CosD(J7(T));
}

double JupiterMoonsRotation::IAUEuropaRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 36.022 + 101.3747235 * d - 0.98 * SinD(J4(T)) - 0.054 * SinD(J5(T)) - 0.014 * SinD(J6(T)) -
           0.008 * SinD(J7(T));
}

JupiterMoonsRotation::IAUGanymedeRotationModel::IAUGanymedeRotationModel() : IAURotationModel(360 / 50.3176081) {}
void JupiterMoonsRotation::IAUGanymedeRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 268.05 - 0.009 * Tc - 0.037 * SinD(J4(T)) + 0.431 * SinD(J5(T)) + 0.091 * SinD(J6(T));
    dec = 64.49 + 0.003 * Tc - 0.016 * CosD(J4(T)) + 0.186 * CosD(J5(T)) + 0.039 * CosD(J6(T));
}

double JupiterMoonsRotation::IAUGanymedeRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 44.064 + 50.3176081 * d + 0.033 * SinD(J4(T)) - 0.389 * SinD(J5(T)) - 0.082 * SinD(J6(T));
}

JupiterMoonsRotation::IAUCallistoRotationModel::IAUCallistoRotationModel() : IAURotationModel(360 / 21.5710715) {}
void JupiterMoonsRotation::IAUCallistoRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 268.05 - 0.009 * Tc - 0.068 * SinD(J5(T)) + 0.59 * SinD(J6(T)) + 0.01 * SinD(J8(T));
    dec = 64.49 + 0.003 * Tc - 0.029 * CosD(J5(T)) + 0.254 * CosD(J6(T)) - 0.004 * CosD(J8(T));
}

double JupiterMoonsRotation::IAUCallistoRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 259.51 + 21.5710715 * d + 0.061 * SinD(J5(T)) - 0.533 * SinD(J6(T)) - 0.009 * SinD(J8(T));
}

// The rate exceeds 360 degrees a day, so the period comes to about 0.498 days.
JupiterMoonsRotation::IAUAmaltheaRotationModel::IAUAmaltheaRotationModel() : IAURotationModel(360 / 722.631456) {}
void JupiterMoonsRotation::IAUAmaltheaRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 268.05 - 0.009 * Tc - 0.84 * SinD(J1(T)) + 0.01 * SinD(2 * J1(T));
    dec = 64.49 + 0.003 * Tc - 0.36 * CosD(J1(T));
}

double JupiterMoonsRotation::IAUAmaltheaRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 231.67 + 722.631456 * d + 0.76 * SinD(J1(T)) - 0.01 * SinD(2 * J1(T));
}

JupiterMoonsRotation::IAUThebeRotationModel::IAUThebeRotationModel() : IAURotationModel(360 / 533.70041) {}
void JupiterMoonsRotation::IAUThebeRotationModel::Pole(double d, double& ra, double& dec) const {
    const double T = Centuries(d);
    double Tc = T;
    ClampCenturies(Tc);
    ra = 268.05 - 0.009 * Tc - 2.11 * SinD(J2(T)) + 0.04 * SinD(2 * J2(T));
    dec = 64.49 + 0.003 * Tc - 0.91 * CosD(J2(T)) + 0.01 * CosD(2 * J2(T));
}

double JupiterMoonsRotation::IAUThebeRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    return 8.56 + 533.70041 * d + 1.91 * SinD(J2(T)) - 0.04 * SinD(2 * J2(T));
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
