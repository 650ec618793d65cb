/*
 * Puts a site on a uniformly rotating planet and compares its position and attitude, at several
 * dates, with vectors turned by LaunchBodyMath::LocalRotation.
 */
#include "ephemeris/legs/StationaryBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/UniformRotationModel.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Planets::Orrery::Rotation::UniformRotationModel;

// The planet sits at (10, 0, 0) rather than the origin, so a site position that included the
// parent's own position would miss the expected value by 10 units.
std::shared_ptr<Testing::FunctionBody> Planet(double rotationPeriod) {
    auto planet = Testing::PointBody(Vector3D(10, 0, 0));
    planet->SetRotation(std::make_unique<UniformRotationModel>(rotationPeriod, 0, 2451545, 25, 30));
    return planet;
}

TEST(StationaryBodyMathTest, TurnsWithItsBody) {
    auto planet = Planet(0.99727);
    StationaryBodyMath site(planet, -12.5, 40, 1.01);
    EXPECT_DOUBLE_EQ(site.OrbitPeriod(0), 0.99727);
    EXPECT_EQ(site.OrbitSize(0), 1.01);
    EXPECT_EQ(site.Latitude(), -12.5);
    EXPECT_EQ(site.Longitude(), 40);
    for (double jd : {2451545.0, 2451545.3, 2451600.7}) {
        // LonLatDegToDecart takes longitude first, while the site's constructor takes latitude
        // first.
        const Vector3D expected =
            LaunchBodyMath::LocalRotation(*planet, jd) * (MathEx::LonLatDegToDecart(40, -12.5) * 1.01);
        EXPECT_LT(Vector3D::Distance(site.GetPosition(jd), expected), 1e-12);
    }
    // One full rotation brings the site back to the same point. Doubles near 2451545 are spaced
    // about 4.7e-10 day apart, which turns the site by about 3e-9 rad, hence the looser 1e-8
    // tolerance.
    EXPECT_LT(Vector3D::Distance(site.GetPosition(2451545.1), site.GetPosition(2451545.1 + 0.99727)), 1e-8);
    EXPECT_TRUE(site.IsStationary());
    EXPECT_TRUE(site.HasFixedRotation());
    EXPECT_TRUE(site.HasRotation());
    EXPECT_DOUBLE_EQ(StationaryBodyMath(Planet(-243.0185), 0, 0, 1).OrbitPeriod(0), 243.0185);
}

TEST(StationaryBodyMathTest, StandsUpAlongTheLocalVertical) {
    StationaryBodyMath site(Planet(1.0), 35, -70, 1.0);
    for (double jd : {2451545.0, 2451545.4}) {
        // An identity spin leaves the whole attitude to GetEquatorOrientation.
        EXPECT_EQ(site.GetSpin(jd).w, 1);
        // Body-fixed up through the object's own local rotation is the local vertical.
        const Vector3D up = LaunchBodyMath::LocalRotation(site, jd) * Vector3D::up;
        EXPECT_LT(Vector3D::Distance(up, site.GetPosition(jd).normalized()), 1e-12);
    }
}

}  // namespace
}  // namespace Tarq::Astronomy
