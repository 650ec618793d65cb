/*
 * Checks the descent at its two joins, where errors would show as jumps: position and velocity at
 * the start, position at the finish. The cases cover the three constructors and a descent of zero
 * length. Dates at or after the finish return the stored landing point, so only dates before it
 * exercise the fitted arc.
 */
#include "ephemeris/legs/LandingBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/testdata/LegScene.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::MathEx;
using MathLib::Vector3D;
using Testing::LegScene;
using Testing::Velocity;

constexpr double J = 2451545.25;

bool Finite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(LandingBodyMathTest, FromAnOrbitToASurfacePoint) {
    LegScene scene(J);
    auto orbit = scene.Circle(1.1, 0.064);
    const Vector3D site(-20, 35, 1.0);
    LandingBodyMath landing(scene.planet, orbit, site, J, J + 0.04);
    // From the start date the preceding leg's position, at the end the surface point, which then
    // stays (the point of touchdown, not turning with the planet afterwards).
    EXPECT_LT(Vector3D::Distance(landing.GetPosition(J), orbit->GetPosition(J)), 1e-12);
    // Worked out apart from the class, with the planet's rotation at the finish date, so a
    // rotation taken at the start date would fail here.
    const Vector3D touchdown =
        LaunchBodyMath::LocalRotation(*scene.planet, J + 0.04) * MathEx::LonLatDegToDecart(site.x, site.y);
    EXPECT_LT(Vector3D::Distance(landing.GetPosition(J + 0.04), touchdown), 1e-12);
    EXPECT_EQ(landing.GetPosition(J + 0.3), landing.landingPos);
    // It leaves the orbit along the orbit's own motion.
    const Vector3D v = Velocity(landing, J + 2e-6, 1e-6), w = Velocity(*orbit, J);
    // Direction tests the axis and the speed ratio tests dx. The sample lies just after the start,
    // where the spline has already begun to slow, hence the 1 % margin.
    EXPECT_LT(Vector3D::Angle(v, w), 0.01);
    EXPECT_NEAR(v.magnitude() / w.magnitude(), 1, 0.01);
    for (double t = 0; t < 0.04; t += 0.002) {
        const Vector3D p = landing.GetPosition(J + t);
        EXPECT_TRUE(Finite(p));
        // A circle has no radial speed, so the height may not rise above the orbit or dip below
        // the surface; 1e-9 allows for rounding.
        EXPECT_LT(p.magnitude(), 1.1 + 1e-9);
        EXPECT_GT(p.magnitude(), 1.0 - 1e-9);
    }
    EXPECT_EQ(landing.MinValidDate(), J);
    EXPECT_EQ(landing.MaxValidDate(), J + 0.04);
    EXPECT_EQ(landing.Curvature(), 1000);
}

TEST(LandingBodyMathTest, FromOneLegToAnother) {
    LegScene scene(J);
    auto orbit = scene.Circle(1.2, 0.07);
    auto lower = scene.Circle(1.05, 0.06, 1.1);
    LandingBodyMath landing(scene.planet, orbit, lower, J, J + 0.05);
    EXPECT_LT(Vector3D::Distance(landing.GetPosition(J), orbit->GetPosition(J)), 1e-12);
    // Asked just before the finish, because at the finish the stored point is returned whatever
    // the arc does. This shows that the arc and its correction really reach the lower leg.
    EXPECT_LT(Vector3D::Distance(landing.GetPosition(J + 0.05 - 1e-9), lower->GetPosition(J + 0.05)), 1e-6);
}

TEST(LandingBodyMathTest, WithNoPrecedingLegItStartsAQuarterTurnBefore) {
    LegScene scene(J);
    const Vector3D fromDir = Vector3D(1, -0.2, 0.3).normalized();
    LandingBodyMath landing(scene.planet, Vector3D(50, -10, 1.0), fromDir, J, J + 0.03);
    const Vector3D start = landing.GetPosition(J);
    // The start height is the landing distance 1.0 times the launch's RH.
    EXPECT_NEAR(start.magnitude(), 1.03, 1e-12);
    EXPECT_NEAR(Vector3D::Dot(start.normalized(), fromDir), 0, 1e-12);
    // The start direction is perpendicular to fromDir, yet the motion there must follow it; a
    // wrong order of the cross product would give about -1.
    EXPECT_GT(Vector3D::Dot(Velocity(landing, J + 1e-6, 1e-7).normalized(), fromDir), 0.999);
    EXPECT_EQ(landing.GetPosition(J + 0.03), landing.landingPos);
    EXPECT_NEAR(landing.landingPos.magnitude(), 1.0, 1e-12);
}

TEST(LandingBodyMathTest, AnInstantDescentIsFinite) {
    LegScene scene(J);
    auto orbit = scene.Circle(1.1, 0.064);
    LandingBodyMath landing(scene.planet, orbit, Vector3D(-20, 35, 1.0), J, J);
    // Before the start with T = 0 the arc is extended at constant speed and the blend is held at
    // 0, so nothing is divided by T.
    EXPECT_TRUE(Finite(landing.GetPosition(J - 0.01)));
    EXPECT_EQ(landing.GetPosition(J), landing.landingPos);
}

}  // namespace
}  // namespace Tarq::Astronomy
