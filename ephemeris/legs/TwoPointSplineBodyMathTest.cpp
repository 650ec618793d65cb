/*
 * Tests the spline leg from explicit states and from neighbouring legs, with and without an
 * imposed altitude. Velocities are checked by numerical differences, so their tolerances are wider
 * than those for positions. The static end-state samplers are also called directly to expose the
 * time step they use.
 */
#include "ephemeris/legs/TwoPointSplineBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/testdata/LegScene.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Testing::LegScene;
using Testing::Velocity;

// Doubles near 10.25 are about 1.8e-15 apart. Near a Julian date of 2451545 they are about 4.7e-10
// apart, which is some 5e-6 of a 0.0001 day step and far above the 1e-9 tolerance used below.
constexpr double J = 10.25;  // a small date keeps the time differences exact enough

TEST(TwoPointSplineBodyMathTest, JoinsBothStatesInPositionAndVelocity) {
    LegScene scene(J);
    const Vector3D X1(1.2, 0.1, 0), S1(0, 0.5, 9), X2(-3, 1, 20), S2(-2, 0, 4);
    TwoPointSplineBodyMath leg(scene.planet, X1, S1, X2, S2, J, J + 2);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J), X1), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + 2), X2), 1e-9);
    EXPECT_LT(Vector3D::Distance(Velocity(leg, J), S1), 1e-5);
    EXPECT_LT(Vector3D::Distance(Velocity(leg, J + 2), S2), 1e-5);
    EXPECT_EQ(leg.Curvature(), 10000);
    EXPECT_EQ(leg.MinValidDate(), J);
    // The size is the larger end distance, here about 20.2 at X2 against 1.2 at X1.
    EXPECT_DOUBLE_EQ(leg.OrbitSize(J), X2.magnitude());
    // No clamping: beyond the interval the cubic goes on.
    EXPECT_GT(Vector3D::Distance(leg.GetPosition(J + 3), X2), 1);
}

TEST(TwoPointSplineBodyMathTest, AnImposedAltitudeKeepsTheDirection) {
    LegScene scene(J);
    TwoPointSplineBodyMath leg(scene.planet, Vector3D(2, 0, 0), Vector3D(0, 0, 3), Vector3D(0, 0, 2),
                               Vector3D(-3, 0, 0), J, J + 1);
    const Vector3D free = leg.GetPosition(J + 0.4);
    leg.GetAltitude = [](double jd) { return 1.5 + (jd - J); };
    const Vector3D held = leg.GetPosition(J + 0.4);
    // The hook gives 1.5 + 0.4 = 1.9, whatever distance the free cubic had at that date.
    EXPECT_NEAR(held.magnitude(), 1.9, 1e-12);
    EXPECT_LT(Vector3D::Angle(held, free), 1e-12);
}

TEST(TwoPointSplineBodyMathTest, EndStatesFromNeighbourLegs) {
    LegScene scene(J);
    auto from = scene.Circle(1.1, 0.07), next = scene.Circle(60, 27.3, 0.1);
    TwoPointSplineBodyMath leg(scene.planet, from, next, J, J + 3);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J), from->GetPosition(J)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + 3), next->GetPosition(J + 3)), 1e-9);
    // A one-sided difference on a circle is off from the tangent by half the angle swept in one
    // step, so the directions agree only to about 1e-3.
    EXPECT_LT(Vector3D::Angle(Velocity(leg, J), Velocity(*from, J)), 1e-3);
    EXPECT_LT(Vector3D::Angle(Velocity(leg, J + 3), Velocity(*next, J + 3)), 1e-3);
}

TEST(TwoPointSplineBodyMathTest, TheDifferenceStepFollowsTheNeighboursPeriod) {
    // A neighbour moving as (d^2, 0, 0): a backward difference over h answers 2 d - h, which
    // shows the step.
    LegScene scene(J);
    // A period of 0.5 shortens the step to 0.00005, while a period of 10 leaves the requested
    // 0.0001.
    for (auto [period, h] : {std::pair{0.5, 0.00005}, {10.0, 0.0001}}) {
        auto from = scene.Wrap(std::make_shared<Testing::FunctionBody>(
                                   [](double jd) { return Vector3D((jd - J) * (jd - J), 0, 0); }, period),
                               scene.planet.get());
        Vector3D X1, S1;
        TwoPointSplineBodyMath::SetStartXS(*scene.planet, *from, J + 1, X1, S1);
        EXPECT_NEAR(S1.x, 2 - h, 1e-9) << period;
        Vector3D X2, S2;
        // The forward difference on the same neighbour is ((1 + h)^2 - 1) / h = 2 + h, so a step
        // of 0.0001 shows up as 2.0001.
        TwoPointSplineBodyMath::SetFinishXS(*scene.planet, *from, J + 1, X2, S2);
        EXPECT_NEAR(S2.x, 2 + h, 1e-9) << period;
    }
}

TEST(TwoPointSplineBodyMathTest, DegenerateLegsAnswerTheStart) {
    LegScene scene(J);
    // No time: the start state continued.
    TwoPointSplineBodyMath instant(scene.planet, Vector3D(1, 0, 0), Vector3D(0, 0, 2), Vector3D(3, 0, 0),
                                   Vector3D(0, 0, 1), J, J);
    EXPECT_EQ(instant.GetPosition(J), Vector3D(1, 0, 0));
    // Half a day at (0, 0, 2) from (1, 0, 0) gives (1, 0, 1); the end state (3, 0, 0) has no
    // influence when T is zero.
    EXPECT_LT(Vector3D::Distance(instant.GetPosition(J + 0.5), Vector3D(1, 0, 1)), 1e-12);
    EXPECT_EQ(instant.OrbitPeriod(J), 0);
    // Coincident ends and no speed: the leg rests there.
    TwoPointSplineBodyMath rest(scene.planet, Vector3D(1, 2, 3), Vector3D::zero, Vector3D(1, 2, 3), Vector3D::zero, J,
                                J + 1);
    // Exact equality holds because A, B and S1 all vanish, leaving X1 alone.
    EXPECT_EQ(rest.GetPosition(J + 0.5), Vector3D(1, 2, 3));
    // The ends share one direction, so the 0.01 rad floor applies and the period is about 628 days
    // rather than infinite.
    EXPECT_TRUE(std::isfinite(rest.OrbitPeriod(J)));
}

}  // namespace
}  // namespace Tarq::Astronomy
