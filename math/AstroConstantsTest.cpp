/*
 * Checks the conversions against known Julian dates and the derived constants against the values
 * they come from. The rotations are tested by what they do to the ecliptic pole and by going to a
 * frame and back, so a wrong sign or angle shows up.
 */
#include "math/AstroConstants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/Vector3D.h"

using Tarq::Astronomy::AstroConstants;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

TEST(AstroConstants, ConversionsAndEpochs) {
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(2000), 2451544.5);
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(-4000), 260057.5);
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(2001), AstroConstants::J2001);
    // The constant carries an extra 0.27016 of a day; without it the date is midnight, 1721423.5.
    EXPECT_DOUBLE_EQ(AstroConstants::YearToJD(1), AstroConstants::J0001 - 0.27016);
    // Floats of this size are 16 apart, so the factor 149597870 is stored as 149597872.
    EXPECT_EQ(AstroConstants::AUtoKilometers(1), 149597872.0f);
    EXPECT_NEAR(AstroConstants::Pericenter(1, 0.5), 74798935.35, 1e-6);
    EXPECT_DOUBLE_EQ(AstroConstants::AU, AstroConstants::KmPerAu / AstroConstants::EarthRadiusKM);
    EXPECT_DOUBLE_EQ(AstroConstants::EarthRadiusKMInverse, 1 / AstroConstants::EarthRadiusKM);
    EXPECT_DOUBLE_EQ(AstroConstants::kAU, AstroConstants::EarthRadiusKMInverse);
}

TEST(AstroConstants, FrameRotations) {
    // The ecliptic pole (z) tilts by the obliquity toward -y about the x axis.
    const double eps = 0.4090928022894658;
    const Vector3D pole = AstroConstants::J2000EquatorFrameRotD * Vector3D(0, 0, 1);
    EXPECT_NEAR(pole.x, 0, 1e-15);
    EXPECT_NEAR(pole.y, -std::sin(eps), 1e-15);
    EXPECT_NEAR(pole.z, std::cos(eps), 1e-15);
    EXPECT_NEAR(eps * 57.29577951308232, AstroConstants::J2000ObliquityDeg, 1e-5);
    // The single-precision frame is the same rotation.
    const auto& f = AstroConstants::J2000EquatorFrameRot;
    const auto& d = AstroConstants::J2000EquatorFrameRotD;
    EXPECT_NEAR(f.x, d.x, 1e-6);
    EXPECT_NEAR(f.w, d.w, 1e-6);
    EXPECT_EQ(AstroConstants::J2000EclipticFrameRotD.w, 1.0);
    EXPECT_EQ(AstroConstants::J2000EclipticFrameRot.w, 1.0f);
    // To VSOP87 and back is the identity; the VSOP87 frame undoes the obliquity (to 1e-6 rad).
    const QuaternionD round = AstroConstants::Vsop87ToJ2000Rot * AstroConstants::J2000ToVsop87Rot;
    EXPECT_NEAR(round.w, 1.0, 1e-15);
    // The two tilts differ by about 1.87e-7 rad, so the pole comes back close to z but not
    // exactly; its z part is off only by the square of such an angle, hence the tighter limit on
    // z.
    const Vector3D v = AstroConstants::J2000ToVsop87Rot * (AstroConstants::J2000EquatorFrameRotD * Vector3D(0, 0, 1));
    EXPECT_NEAR(v.z, 1.0, 1e-12);
    EXPECT_NEAR(std::hypot(v.x, v.y), 0.0, 1e-6);
    // A product of unit quaternions keeps length 1, which a rotation needs in order not to scale.
    for (const auto& q : {AstroConstants::GalaxyRotation, AstroConstants::GalaToScreen})
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
}
