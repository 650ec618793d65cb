/*
 * Builds a fixed pole orientation once in the constructor and adds a spin computed from the date
 * alone.
 */
#include "ephemeris/theories/SimpleRotationModel.h"

#include <cmath>
#include <numbers>

#include "math/Vector3D.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

const QuaternionD& SimpleRotationModel::equatorial2ecliptic() {
    // Built on first use, so models with static lifetime can rely on it too.
    static const QuaternionD q = QuaternionD::AngleAxis(-0.4090928022894658, Vector3D(1, 0, 0));
    return q;
}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period)
    : SimpleRotationModel(northPoleRA, northPoleDec, period, false) {}

SimpleRotationModel::SimpleRotationModel(double northPoleRA, double northPoleDec, double period, bool ecliptic)
    : _period(period), _ecliptic(ecliptic) {
    // A pole at declination 90 needs no tilt; one at 60 is tilted by -30 degrees.
    QuaternionD q1 = QuaternionD::AngleAxis((northPoleDec - 90.0) * DegToRad, Vector3D(0, 0, 1));
    QuaternionD q2 = QuaternionD::AngleAxis(northPoleRA * DegToRad, Vector3D(0, 1, 0));
    // The rightmost factor acts first: tilt, then right ascension, then the frame change.
    _orientation = ecliptic ? q2 * q1 : equatorial2ecliptic() * q2 * q1;
}

QuaternionD SimpleRotationModel::ComputeSpin(double t) const {
    // Period must not be zero.
    double f = (t - 2451545.0) / _period;
    double angle = -2.0 * std::numbers::pi * (f - std::floor(f));
    return QuaternionD::AngleAxis(angle, Vector3D(0, 1, 0));
}

}  // namespace Tarq::Astronomy::Planets::Orrery
