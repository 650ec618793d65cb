#include "ephemeris/legs/LaunchBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ephemeris/testdata/LegScene.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::MathEx;
using MathLib::QuaternionD;
using MathLib::Vector3D;
using Testing::LegScene;
using Testing::Velocity;

constexpr double J = 2451545.25;
constexpr double kDeg = std::numbers::pi / 180;

bool Finite(const Vector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The direction in which the planet's surface moves at the launch point: east.
Vector3D East(LegScene& scene, const Vector3D& lonLat, double jd) {
    const Vector3D g = MathEx::LonLatDegToDecart(lonLat.x, lonLat.y);
    return (LaunchBodyMath::LocalRotation(*scene.planet, jd + 1e-4) * g -
            LaunchBodyMath::LocalRotation(*scene.planet, jd) * g)
        .normalized();
}

Vector3D Pole(LegScene& scene, double jd) { return LaunchBodyMath::LocalRotation(*scene.planet, jd) * Vector3D::up; }

TEST(LaunchBodyMathTest, BelowTheLatitudeTheArcLeavesDueEast) {
    LegScene scene(J);
    const Vector3D site(-80.6, 28.5, 1.0);
    for (double inclination : {0.0, 10.0, 28.5}) {
        LaunchBodyMath launch(scene.planet, nullptr, J, J + 0.02, site, inclination);
        const Vector3D u = Pole(scene, J);
        EXPECT_LT(Vector3D::Distance(launch.launchAxis, -(u - launch.lp * Vector3D::Dot(u, launch.lp)).normalized()),
                  1e-12);
        // The first motion runs along the parallel, with the planet's rotation.
        const Vector3D v = Velocity(launch, J + 1e-4).normalized();
        const Vector3D radial = launch.GetPosition(J + 1e-4).normalized();
        const Vector3D horizontal = (v - radial * Vector3D::Dot(v, radial)).normalized();
        EXPECT_GT(Vector3D::Dot(horizontal, East(scene, site, J)), 0.999) << inclination;
    }
}

TEST(LaunchBodyMathTest, PlaneOfTheInclinationProgradeAndRetrograde) {
    LegScene scene(J);
    struct Case {
        Vector3D site;
        double inclination, planeDeg;
        bool withRotation;
    } cases[] = {{{63.3, 45.9, 1.0}, 51.6, 51.6, true},
                 {{-120.6, 34.7, 1.0}, 97.8, 82.2, false},  // a retrograde plane leans the other way
                 {{-80.6, 28.5, 1.0}, 150.0, 30.0, false}};
    for (const Case& c : cases) {
        LaunchBodyMath launch(scene.planet, nullptr, J, J + 0.02, c.site, c.inclination);
        // Without a next leg the arc is a rotation about its axis: the plane's normal.
        const double tilt = Vector3D::Angle(launch.launchAxis, Pole(scene, J)) / kDeg;
        EXPECT_NEAR(std::min(tilt, 180 - tilt), c.planeDeg, 1e-6) << c.inclination;
        const double east = Vector3D::Dot(Velocity(launch, J + 1e-3).normalized(), East(scene, c.site, J));
        EXPECT_EQ(east > 0, c.withRotation) << c.inclination;
    }
    // From a latitude a retrograde plane never reaches, the arc still has a finite plane.
    LaunchBodyMath high(scene.planet, nullptr, J, J + 0.02, Vector3D(10, 85, 1.0), 98);
    EXPECT_TRUE(Finite(high.launchAxis));
    EXPECT_TRUE(Finite(high.GetPosition(J + 0.01)));
}

TEST(LaunchBodyMathTest, BeforeLaunchThePointStaysWhileThePlanetTurns) {
    LegScene scene(J);
    LaunchBodyMath launch(scene.planet, nullptr, J, J + 0.02, Vector3D(30, 10, 1.0), 40);
    const Vector3D at = launch.GetPosition(J);
    EXPECT_EQ(launch.GetPosition(J - 0.3), at);
    EXPECT_EQ(launch.GetPosition(J - 5), at);
    EXPECT_GT(Vector3D::Distance(LaunchBodyMath::LocalRotation(*scene.planet, J - 0.3) * Vector3D(1, 0, 0),
                                 LaunchBodyMath::LocalRotation(*scene.planet, J) * Vector3D(1, 0, 0)),
              0.1);
    EXPECT_EQ(launch.MinValidDate(), J);
    EXPECT_EQ(launch.Curvature(), 1000);
}

TEST(LaunchBodyMathTest, WithoutANextLegItClimbsThreePercentAndCircles) {
    LegScene scene(J);
    LaunchBodyMath launch(scene.planet, nullptr, J, J + 0.02, Vector3D(30, 10, 1.0), 40);
    EXPECT_DOUBLE_EQ(launch.h2, 1.03);
    EXPECT_DOUBLE_EQ(launch.OrbitPeriod(J), 0.06);
    for (double t : {0.02, 0.05, 0.3}) {
        const Vector3D p = launch.GetPosition(J + t);
        EXPECT_NEAR(p.magnitude(), 1.03, 1e-12);
        // A quarter turn each 0.015 day, a whole one each 0.06.
        EXPECT_NEAR(Vector3D::Angle(p, launch.GetPosition(J + t + 0.015)), std::numbers::pi / 2, 1e-7);
        EXPECT_LT(Vector3D::Distance(p, launch.GetPosition(J + t + 0.06)), 1e-7);
    }
}

TEST(LaunchBodyMathTest, HeightProfile) {
    const double h1 = 1, h2 = 1.06, dh = 2;
    for (double T : {0.05, 0.01, 0.1, 0.3}) {
        EXPECT_DOUBLE_EQ(LaunchBodyMath::Height(h1, h2, 0, dh, T, 0), h1);
        // Continuous at T, with slope dh on both sides.
        const double e = 1e-7;
        EXPECT_NEAR(LaunchBodyMath::Height(h1, h2, 0, dh, T, T), h2, 1e-12);
        EXPECT_NEAR(LaunchBodyMath::Height(h1, h2, 0, dh, T, T - e), h2 - dh * e, 1e-9);
        EXPECT_NEAR(LaunchBodyMath::Height(h1, h2, 0, dh, T, T + e), h2 + dh * e, 1e-12);
    }
    // The rise time is T / 2 within [0.007, 0.035]: without a final climb the rise reaches
    // sin(pi / 4) of its height at half that time.
    for (auto [T, rise] : {std::pair{0.05, 0.025}, {0.01, 0.007}, {0.1, 0.035}}) {
        EXPECT_NEAR(LaunchBodyMath::Height(1, 1.1, 0, 0, T, rise / 2), 1 + 0.1 * std::sin(std::numbers::pi / 4), 1e-12)
            << T;
        EXPECT_DOUBLE_EQ(LaunchBodyMath::Height(1, 1.1, 0, 0, T, rise), 1.1) << T;
    }
    // A final climb of no length (T = 0.014 gives c = 0) has no 0 / 0 at the merge.
    EXPECT_DOUBLE_EQ(LaunchBodyMath::Height(1, 1.03, 0, 0, 0.014, 0.014), 1.03);
}

TEST(LaunchBodyMathTest, AngleProfiles) {
    const Vector3D p(1, 0, 0), axis(0, 1, 0);
    EXPECT_DOUBLE_EQ(LaunchBodyMath::GetAngle(p, p, axis, 5 * std::numbers::pi, 1), 6 * std::numbers::pi);
    // From (1, 0, 0) a quarter turn about +y reaches (0, 0, -1); the other way round is 3/4 turn.
    const Vector3D q = QuaternionD::AngleAxis(std::numbers::pi / 2, axis) * p;
    EXPECT_NEAR(LaunchBodyMath::GetAngle(p, q, axis, 0, 1), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(LaunchBodyMath::GetAngle(p, q, -axis, 0, 1), 1.5 * std::numbers::pi, 1e-12);
    EXPECT_DOUBLE_EQ(LaunchBodyMath::Angle(2, 3, 1, 1.5), 3.5);
    EXPECT_DOUBLE_EQ(LaunchBodyMath::Angle(2, 3, 1, 0), 0);
    EXPECT_DOUBLE_EQ(LaunchBodyMath::Angle(2, 3, 1, 1), 2);
}

TEST(LaunchBodyMathTest, JoinsTheNextLegInPositionAndDirection) {
    LegScene scene(J);
    auto next = scene.Circle(1.1, 0.064);
    const double merge = J + 0.03;
    const Vector3D site(30, 10, 1.0);
    LaunchBodyMath byPlane(scene.planet, next, J, merge, site, 40);
    LaunchBodyMath byTarget(scene.planet, next, site, Vector3D(0, 1, 0), J, merge);
    auto parking = scene.Circle(1.02, 0.06, 0.9);
    LaunchBodyMath byLeg(scene.planet, parking, next, J, merge);
    for (LaunchBodyMath* launch : {&byPlane, &byTarget, &byLeg}) {
        const Vector3D target = next->GetPosition(merge);
        EXPECT_EQ(launch->GetPosition(merge), target);
        const Vector3D v = Velocity(*launch, merge - 1e-5, 1e-6), w = Velocity(*next, merge);
        // A millionth of a day before the merge the leg is where the next leg's speed puts it.
        EXPECT_LT(Vector3D::Distance(launch->GetPosition(merge - 1e-6), target), 1.01 * w.magnitude() * 1e-6);
        EXPECT_LT(Vector3D::Angle(v, w), 0.02);
        EXPECT_NEAR(v.magnitude() / w.magnitude(), 1, 0.02);
        for (double t = 0; t <= 0.03; t += 0.001) EXPECT_TRUE(Finite(launch->GetPosition(J + t)));
    }
    EXPECT_LT(Vector3D::Distance(byLeg.GetPosition(J), parking->GetPosition(J)), 1e-12);
}

TEST(LaunchBodyMathTest, WithoutANextLegTowardADirection) {
    LegScene scene(J);
    const Vector3D toDir = Vector3D(0.3, 0.2, -1).normalized();
    LaunchBodyMath launch(scene.planet, Vector3D(30, 10, 1.0), toDir, Vector3D(0, 1, 0), J, J + 0.04);
    const Vector3D end = launch.GetPosition(J + 0.04);
    // A quarter turn before toDir, moving along it.
    EXPECT_NEAR(Vector3D::Dot(end.normalized(), toDir), 0, 1e-9);
    EXPECT_GT(Vector3D::Dot(Velocity(launch, J + 0.04, 1e-7).normalized(), toDir), 0.99999);
    EXPECT_DOUBLE_EQ(launch.OrbitPeriod(J), 0.06);
}

TEST(LaunchBodyMathTest, DegenerateLegsAnswerFinitely) {
    LegScene scene(J);
    // An instant launch: the start point before, the arc's continuation after.
    LaunchBodyMath instant(scene.planet, nullptr, J, J, Vector3D(30, 10, 1.0), 40);
    EXPECT_TRUE(std::isfinite(instant.OrbitPeriod(J)));
    EXPECT_TRUE(Finite(instant.GetPosition(J + 0.01)));
    EXPECT_EQ(instant.GetPosition(J), instant.launchPos);
    // Into a next leg that does not move: it still ends there.
    auto still = scene.Wrap(Testing::PointBody(Vector3D(0.2, 0.1, 1.2), 0.07), scene.planet.get());
    LaunchBodyMath intoStill(scene.planet, still, J, J + 0.03, Vector3D(30, 10, 1.0), 40);
    for (double t = 0; t <= 0.03; t += 0.003) EXPECT_TRUE(Finite(intoStill.GetPosition(J + t)));
    EXPECT_LT(Vector3D::Distance(intoStill.GetPosition(J + 0.03 - 1e-9), still->GetPosition(J)), 1e-6);
    // A neighbour without an orbit cache is a clear error.
    auto loose = Testing::PointBody(Vector3D(1, 1, 1), 0.1);
    EXPECT_THROW(LaunchBodyMath(scene.planet, loose, J, J + 0.03, Vector3D(30, 10, 1.0), 40), std::logic_error);
}

}  // namespace
}  // namespace Tarq::Astronomy
