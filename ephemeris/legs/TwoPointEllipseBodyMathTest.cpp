#include "ephemeris/legs/TwoPointEllipseBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;

TEST(TwoPointEllipseBodyMathTest, EqualDistancesGiveACircleAboutTheFocus) {
    TwoPointEllipseBodyMath leg(Vector3D(3, 1, 0), Vector3D(0, 3, 3), 10, 12);
    EXPECT_EQ(leg.C, Vector3D(0, 2, 0));
    EXPECT_NEAR(leg.E, 0, 1e-12);
    for (double jd = 10; jd <= 12; jd += 0.25) EXPECT_NEAR((leg.GetPosition(jd) - leg.C).magnitude(), leg.d1, 1e-9);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(10), Vector3D(3, 1, 0)), 1e-12);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(12), Vector3D(0, 3, 3)), 1e-9);
    EXPECT_EQ(leg.Curvature(), 10000);
}

TEST(TwoPointEllipseBodyMathTest, FromThePeriapsisToAFartherPoint) {
    // Periapsis at distance 1 from the focus, a point at distance 3 a half turn later: a conic of
    // eccentricity 0.5 (r = a (1 - e^2) / (1 + e cos theta): 1 at 0, 3 at pi).
    TwoPointEllipseBodyMath leg(Vector3D(1, 0, 0), Vector3D(-3, 0, 1e-9), 0, 4);
    EXPECT_NEAR(leg.E, 0.5, 1e-9);
    EXPECT_NEAR(leg.A, 2, 1e-9);
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(4), Vector3D(-3, 0, 1e-9)), 1e-6);
    EXPECT_NEAR(leg.GetPosition(2).magnitude(), 1.5, 1e-6);  // a quarter turn: a (1 - e^2)
    // The orbit frame turns every answer.
    leg.orbitFrame = QuaternionD::AngleAxis(std::numbers::pi / 2, Vector3D(0, 1, 0));
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(0),
                                 QuaternionD::AngleAxis(std::numbers::pi / 2, Vector3D(0, 1, 0)) * Vector3D(1, 0, 0)),
              1e-12);
}

TEST(TwoPointEllipseBodyMathTest, NoConicThroughCoincidentPointsOrDates) {
    TwoPointEllipseBodyMath same(Vector3D(2, 0, 0), Vector3D(4, 0, 0), 10, 12);
    TwoPointEllipseBodyMath instant(Vector3D(2, 0, 0), Vector3D(0, 0, 2), 10, 10);
    for (auto* leg : {&same, &instant}) {
        const Vector3D p = leg->GetPosition(11);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_EQ(p, Vector3D(2, 0, 0));
    }
}

}  // namespace
}  // namespace Tarq::Astronomy
