/*
 * Gives the pole direction and meridian angle of Phobos and Deimos in degrees from d, the days
 * from J2000. For each moon, Pole and Meridian share a periodic argument, M1 or M3, so the two
 * wobble in step and must be changed together.
 */
#include "ephemeris/theories/MarsMoonsRotation.h"

#include <cmath>

#include "ephemeris/theories/MoonRotationArguments.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

using namespace MoonRotationArguments;

// The period is one turn at the meridian's rate.
MarsMoonsRotation::IAUPhobosRotationModel::IAUPhobosRotationModel() : IAURotationModel(360 / 1128.844585) {}

void MarsMoonsRotation::IAUPhobosRotationModel::Pole(double d, double& ra, double& dec) const {
    double T = Centuries(d);
    // Just the slow drift uses the limited T; M1 takes d itself, so the wobble goes on at far
    // dates.
    ClampCenturies(T);
    const double m1 = M1(d);
    ra = 317.68 - 0.108 * T + 1.79 * SinD(m1);
    dec = 52.9 - 0.061 * T - 1.08 * CosD(m1);
}

double MarsMoonsRotation::IAUPhobosRotationModel::Meridian(double d) const {
    // T is not clamped here: the quadratic term adds 8.864 degrees at d = 36525, and the sum is
    // not reduced to one turn.
    const double T = Centuries(d);
    return 35.06 + 1128.844585 * d + 8.864 * T * T - 1.42 * SinD(M1(d)) - 0.78 * SinD(M2(d, T));
}

MarsMoonsRotation::IAUDeimosRotationModel::IAUDeimosRotationModel() : IAURotationModel(360 / 285.161897) {}

void MarsMoonsRotation::IAUDeimosRotationModel::Pole(double d, double& ra, double& dec) const {
    double T = Centuries(d);
    ClampCenturies(T);
    const double m3 = M3(d);
    ra = 316.65 - 0.108 * T + 2.98 * SinD(m3);
    dec = 53.52 - 0.061 * T - 1.78 * CosD(m3);
}

double MarsMoonsRotation::IAUDeimosRotationModel::Meridian(double d) const {
    const double T = Centuries(d);
    const double m3 = M3(d);
    return 79.41 + 285.161897 * d + 0.52 * T * T - 2.58 * SinD(m3) + 0.19 * CosD(m3);
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
