/*
 * Checks the curve against its neighbours at both ends, the effect of braking, and the cases of
 * zero end speeds and zero duration. The control points are recomputed from the leg's public
 * fields, as SpeedScale is private.
 */
#include "ephemeris/legs/BezierBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/testdata/LegScene.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Testing::LegScene;
using Testing::Velocity;

constexpr double J = 10.25;

TEST(BezierBodyMathTest, RunsFromLegToLegAlongTheEndVelocities) {
    LegScene scene(J);
    auto from = scene.Circle(1.1, 0.07), next = scene.Circle(60, 27.3, 0.1);
    BezierBodyMath leg(scene.planet, from, next, J, J + 3, 0.3, 0.4);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J), leg.X1), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + 3), leg.X2), 1e-9);
    EXPECT_LT(Vector3D::Distance(leg.X1, from->GetPosition(J)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.X2, next->GetPosition(J + 3)), 1e-12);
    // The inner control points lie along the end velocities, so the curve leaves and arrives
    // along them.
    const double k = 2 * (leg.X2 - leg.X1).magnitude() / (leg.S1.magnitude() + leg.S2.magnitude());
    EXPECT_LT(Vector3D::Distance(leg.Y1, leg.X1 + leg.S1 * 0.3 * k), 1e-9);
    EXPECT_LT(Vector3D::Distance(leg.Y2, leg.X2 - leg.S2 * 0.4 * k), 1e-9);
    // Only directions are compared: the curve leaves at 3 * 0.3 * k / T times S1, so its speed is
    // generally not that of the neighbour.
    EXPECT_LT(Vector3D::Angle(Velocity(leg, J + 1e-5), leg.S1), 1e-3);
    EXPECT_LT(Vector3D::Angle(Velocity(leg, J + 3 - 1e-5), leg.S2), 1e-3);
    EXPECT_EQ(leg.Curvature(), 100);
    EXPECT_FALSE(std::isfinite(leg.MaxValidDate()));
}

TEST(BezierBodyMathTest, LandingBrakesAlongTheEndPoint) {
    LegScene scene(J);
    auto from = scene.Circle(1.1, 0.07), next = scene.Circle(60, 27.3, 0.1);
    BezierBodyMath leg(scene.planet, from, next, J, J + 3, 0.3, 0.4);
    // Copied first, because SetLanding overwrites leg.S2.
    const Vector3D S2 = leg.S2;
    leg.SetLanding(2);
    EXPECT_LT(Vector3D::Distance(leg.S2, S2 - leg.X2.normalized() * 2), 1e-12);
    // The scale has to come from the reduced S2, as SetLanding uses it after braking.
    const double k = 2 * (leg.X2 - leg.X1).magnitude() / (leg.S1.magnitude() + leg.S2.magnitude());
    EXPECT_LT(Vector3D::Distance(leg.Y2, leg.X2 - leg.S2 * 2 * k), 1e-9);
}

// With a scale of 0, Y1 equals X1 and Y2 equals X2. At half time each end then has the weight 1/8
// + 3/8, so x is 0.5 * 1 + 0.5 * 3 = 2.
TEST(BezierBodyMathTest, RestingNeighboursGiveAStraightLine) {
    LegScene scene(J);
    auto a = scene.Wrap(Testing::PointBody(Vector3D(1, 0, 0), 1), scene.planet.get());
    auto b = scene.Wrap(Testing::PointBody(Vector3D(3, 0, 0), 1), scene.planet.get());
    BezierBodyMath leg(scene.planet, a, b, J, J + 2, 0.5, 0.5);
    const Vector3D mid = leg.GetPosition(J + 1);
    EXPECT_LT(Vector3D::Distance(mid, Vector3D(2, 0, 0)), 1e-12);
    // Zero duration would divide by zero in the curve parameter, so the start is returned even a
    // day later.
    BezierBodyMath instant(scene.planet, a, b, J, J, 0.5, 0.5);
    EXPECT_EQ(instant.GetPosition(J + 1), Vector3D(1, 0, 0));
}

}  // namespace
}  // namespace Tarq::Astronomy
