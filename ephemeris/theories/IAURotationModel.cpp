/*
 * Turns the pole and meridian angles that subclasses supply into the equator and spin quaternions,
 * taking t as a Julian date.
 */
#include "ephemeris/theories/IAURotationModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::QuaternionD;

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

QuaternionD IAURotationModel::ComputeSpin(double t) const {
    double W = Meridian(t - 2451545.0);
    // Flipping reverses the sense of the spin. W = 0 unflipped gives -180, which the next line
    // wraps to 180.
    double a = _flipped ? W + 180.0 : -(W + 180.0);
    a -= 360.0 * std::floor(a / 360.0);
    return QuaternionD::YRotation(a * DegToRad);
}

QuaternionD IAURotationModel::ComputeEquatorOrientation(double t) const {
    double ra = 0, dec = 0;
    Pole(t - 2451545.0, ra, dec);
    // The tilt is measured from the pole, so dec = 90 gives none.
    double i = 90.0 - dec;
    QuaternionD q = QuaternionD::XRotation(-i * DegToRad);
    if (_flipped) q = QuaternionD::XRotation(std::numbers::pi) * q;
    return q * QuaternionD::YRotation(-(ra + 90.0) * DegToRad);
}

void IAURotationModel::ClampCenturies(double& T) {
    T = std::clamp(T, -IauSecularTermValidCenturies, IauSecularTermValidCenturies);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
