#include "ephemeris/legs/ApolloTwoPointBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/testdata/LegScene.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;
using Testing::LegScene;

constexpr double J = 10.25;  // a small date keeps the time differences exact enough

ApolloTwoPointBodyMath Leg(LegScene& scene, double speed1, double speed2, double geometry, double T = 3) {
    return ApolloTwoPointBodyMath(scene.planet, Vector3D(1.1, 0, 0), Vector3D(0, 0, speed1), Vector3D(-60, 2, 5),
                                  Vector3D(0, 0, -speed2), J, J + T, geometry);
}

TEST(ApolloTwoPointBodyMathTest, EqualEndSpeedsAtGeometryOneHalf) {
    LegScene scene(J);
    const double T = 3;
    auto leg = Leg(scene, 40, 40, 0.5, T);
    EXPECT_DOUBLE_EQ(leg.C1, 2);
    EXPECT_DOUBLE_EQ(leg.C2, 2);
    EXPECT_DOUBLE_EQ(leg.C_, 0.75);
    EXPECT_DOUBLE_EQ(leg.acc, 6.25 / T);
    EXPECT_DOUBLE_EQ(leg.T1, 0.2 * T);
    EXPECT_DOUBLE_EQ(leg.T2, 0.8 * T);
    EXPECT_NEAR(leg.CurveTime(T), T, 1e-12);
    EXPECT_EQ(leg.CurveTime(0), 0);
    // The ends are met, and the leg leaves at its given speed (the curve's rate there is C1).
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + T), Vector3D(-60, 2, 5)), 1e-9);
    const Vector3D v = (leg.GetPosition(J + 1e-6) - leg.GetPosition(J)) / 1e-6;
    EXPECT_NEAR(v.z, 40, 1e-3);
}

TEST(ApolloTwoPointBodyMathTest, DatesBeforeTheStartAreClamped) {
    LegScene scene(J);
    auto leg = Leg(scene, 40, 20, 0.5);
    EXPECT_EQ(leg.GetPosition(J - 2), Vector3D(1.1, 0, 0));
    EXPECT_EQ(leg.GetPosition(J), Vector3D(1.1, 0, 0));
}

TEST(ApolloTwoPointBodyMathTest, CurveTimeRunsFromZeroToTForEverySpeedProfile) {
    LegScene scene(J);
    struct Case {
        double speed1, speed2, geometry;
    } cases[] = {
        {40, 40, 0.5},  // the three phases
        {40, 30, 0.8},  // overlapping phases, a higher cruise
        {40, 40, 1},    // C1 = C2 = 1: no change of rate at all
        {40, 40, 2},    // end speeds 0.5, below the cruise
        {10, 40, 1.5},  // one end below the cruise
        {0, 40, 0.5},   // a resting end
    };
    const double T = 3;
    for (const Case& c : cases) {
        auto leg = Leg(scene, c.speed1, c.speed2, c.geometry, T);
        EXPECT_NEAR(leg.CurveTime(0), 0, 1e-12) << c.geometry;
        EXPECT_NEAR(leg.CurveTime(T), T, 1e-9) << c.geometry;
        double last = 0;
        for (double t = 0.01; t <= T; t += 0.01) {
            const double a = leg.CurveTime(t);
            EXPECT_TRUE(std::isfinite(a));
            EXPECT_GE(a, last - 1e-12) << c.geometry << " t " << t;
            last = a;
        }
        EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + T), Vector3D(-60, 2, 5)), 1e-9) << c.geometry;
    }
    // With C1 = C2 = 1 the curve runs at real time.
    EXPECT_NEAR(Leg(scene, 40, 40, 1).CurveTime(1.3), 1.3, 1e-12);
}

TEST(ApolloTwoPointBodyMathTest, CurveFactorsGivenDirectly) {
    LegScene scene(J);
    auto next = scene.Circle(60, 27.3, 0.1);
    ApolloTwoPointBodyMath leg(scene.planet, Vector3D(1.1, 0, 0), Vector3D(0, 0, 40), next, J, J + 3, 20.0, 0.5);
    EXPECT_DOUBLE_EQ(leg.C1, 2);
    EXPECT_NEAR(leg.C2, Testing::Velocity(*next, J + 3).magnitude() / 0.5, 2e-3);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(J + 3), next->GetPosition(J + 3)), 1e-9);
}

TEST(ApolloTwoPointBodyMathTest, AnInstantLegAnswersItsStart) {
    LegScene scene(J);
    auto leg = Leg(scene, 40, 40, 0.5, 0);
    EXPECT_EQ(leg.GetPosition(J), Vector3D(1.1, 0, 0));
    const Vector3D later = leg.GetPosition(J + 0.1);
    EXPECT_TRUE(std::isfinite(later.x) && std::isfinite(later.y) && std::isfinite(later.z));
}

}  // namespace
}  // namespace Tarq::Astronomy
