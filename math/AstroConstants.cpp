/*
 * Builds the shared frame rotations once at program start and implements the unit and epoch
 * conversions. Two of the rotations are derived from others defined earlier here, so the order of
 * the definitions matters.
 */
#include "math/AstroConstants.h"

#include "engine/math/Vector3.h"
#include "math/AstroDate.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

using Engine::Quaternion;
using Engine::Vector3;
using MathLib::QuaternionD;
using MathLib::Vector3D;

// This angle is in radians, while the single-precision twin below takes degrees: 0.4090928 rad is
// 23.439291 degrees.
const QuaternionD AstroConstants::J2000EquatorFrameRotD = QuaternionD::AngleAxis(0.4090928022894658, Vector3D(1, 0, 0));
const QuaternionD AstroConstants::J2000EclipticFrameRotD = QuaternionD(0, 0, 0, 1);
const Quaternion AstroConstants::J2000EquatorFrameRot = Quaternion::AngleAxis(23.439291f, Vector3(1, 0, 0));
const Quaternion AstroConstants::J2000EclipticFrameRot = Quaternion(0, 0, 0, 1);
const QuaternionD AstroConstants::J2000ToVsop87Rot =
    QuaternionD::XRotation(-0.409092615629807) * QuaternionD::ZRotation(4.799655442984406e-7);
// Must stay below J2000ToVsop87Rot: constants in one source file are initialised in order, and
// this one reads the other's value.
const QuaternionD AstroConstants::Vsop87ToJ2000Rot = QuaternionD::Inverse(AstroConstants::J2000ToVsop87Rot);
const Quaternion AstroConstants::GalaxyRotation = Quaternion::AngleAxis(44.47f, Vector3(0, 1, 0)) *
                                                  Quaternion::AngleAxis(45.16f, Vector3(1, 0, 0)) *
                                                  Quaternion::AngleAxis(120.9f, Vector3(0, 0, 1));
const Quaternion AstroConstants::GalaToScreen = AstroConstants::GalaxyRotation *
                                                Quaternion::AngleAxis(180.0f, Vector3(0, 1, 0)) *
                                                Quaternion::AngleAxis(-90.0f, Vector3(1, 0, 0));

double AstroConstants::YearToJD(int32_t year) { return static_cast<double>(AstroDate(year, 1, 1)); }

// The float nearest to the factor is 149597872, so one unit already reads 2 km high.
float AstroConstants::AUtoKilometers(float au) { return au * 149597870.0f; }

double AstroConstants::Pericenter(double semiMajorAxis, double eccentricity) {
    return (1 - eccentricity) * semiMajorAxis * 149597870.7;
}

}  // namespace Tarq::Astronomy
