/*
 * Exercises the spiral leg on a quarter turn that must reproduce its end states, on a leg whose
 * radius and height are then replaced by hooks, and on degenerate states that must still give
 * finite positions.
 */
#include "ephemeris/legs/TwoPointCircleBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/testdata/TestBodies.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

TEST(TwoPointCircleBodyMathTest, SpiralsBetweenTheTwoStates) {
    // From (2, 0.5, 0) moving toward -z to (0, 0.8, 3), a quarter turn about -y.
    const Vector3D X1(2, 0.5, 0), X2(0, 0.8, 3), S1(0, 0.1, 3), S2(-4, 0.2, 0);
    TwoPointCircleBodyMath leg(X1, X2, S1, S2, 10, 11);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(10), X1), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(11), X2), 1e-9);
    EXPECT_NEAR(leg.fi, std::numbers::pi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(leg.OrbitSize(10), 3);
    // A forward difference carries an error proportional to its step, so the velocity tolerance is
    // much looser than the position ones.
    const Vector3D v = (leg.GetPosition(10 + 1e-6) - leg.GetPosition(10)) / 1e-6;
    EXPECT_LT(Vector3D::Distance(v, S1), 1e-4);
}

TEST(TwoPointCircleBodyMathTest, EqualHeightsAndNoVerticalSpeedKeepTheHeight) {
    TwoPointCircleBodyMath leg(Vector3D(2, 0.7, 0), Vector3D(-1, 0.7, 1), Vector3D(0, 0, 3), Vector3D(-1, 0, -2), 10,
                               12);
    // With equal end heights and zero vertical slopes the height cubic is constant, so it must
    // hold at every sample and not just at the ends.
    for (double jd = 10; jd <= 12; jd += 0.1) EXPECT_NEAR(leg.GetPosition(jd).y, 0.7, 1e-12);
    // The hooks replace the radius and the height.
    leg.GetRadius = [](double) { return 5.0; };
    leg.GetY = [](double jd) { return jd - 10; };
    const Vector3D p = leg.GetPosition(11);
    EXPECT_NEAR(std::hypot(p.x, p.z), 5, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
}

TEST(TwoPointCircleBodyMathTest, DegenerateStatesAnswerFinitely) {
    // Both ends lie on the axis, so their horizontal directions are zero vectors. Only the height
    // moves, and with zero end slopes it is halfway, at 1.5, at half time.
    TwoPointCircleBodyMath onAxis(Vector3D(0, 1, 0), Vector3D(0, 2, 0), Vector3D::zero, Vector3D::zero, 10, 11);
    const Vector3D p = onAxis.GetPosition(10.5);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 1.5, 1e-12);
    TwoPointCircleBodyMath instant(Vector3D(2, 0.5, 0), Vector3D(0, 0.8, 3), Vector3D::zero, Vector3D::zero, 10, 10);
    EXPECT_EQ(instant.GetPosition(10.5), Vector3D(2, 0.5, 0));
    // An infinite period is acceptable here, NaN is not.
    EXPECT_FALSE(std::isnan(instant.OrbitPeriod(10)));
}

}  // namespace
}  // namespace Tarq::Astronomy
