#include "ephemeris/legs/LagrangeBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/testdata/LegScene.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

TEST(LagrangeBodyMathTest, PositionCoefficients) {
    const double m = LagrangeBodyMath::EarthToSunMassRatio;
    EXPECT_EQ(m, 3.0032888285434113e-6);
    EXPECT_NEAR(LagrangeBodyMath::PosCoef(m, 1), 0.98999636, 5e-9);
    EXPECT_NEAR(LagrangeBodyMath::PosCoef(m, 2), 1.01000364, 5e-9);
    EXPECT_NEAR(LagrangeBodyMath::PosCoef(m, 3), -1.00000125, 5e-9);
    EXPECT_EQ(LagrangeBodyMath::PosCoef(m, 7), 1);
    EXPECT_EQ(LagrangeBodyMath::PosCoef(m, 0), 1);
}

TEST(LagrangeBodyMathTest, PointOnTheLineFromTheBigBodyToTheSmall) {
    Testing::LegScene scene(100);
    auto earth = scene.Circle(23481, 365.25, 0);
    LagrangeBodyMath l2(scene.planet, earth, LagrangeBodyMath::EarthToSunMassRatio, 1, 2);
    LagrangeBodyMath l3(scene.planet, earth, LagrangeBodyMath::EarthToSunMassRatio, 1.0, 3);
    for (double jd : {100.0, 200.0, 300.0}) {
        const Vector3D e = earth->GetPosition(jd);
        EXPECT_LT(Vector3D::Distance(l2.GetPosition(jd), e * l2.posCoef), 1e-9);
        EXPECT_LT(Vector3D::Distance(l3.GetPosition(jd), e * l3.posCoef), 1e-9);
    }
    EXPECT_EQ(l2.OrbitPeriod(100), 365.25);
    EXPECT_DOUBLE_EQ(l2.OrbitSize(100), earth->OrbitSize(100) * l2.posCoef);
    // L3 lies opposite; its orbit is as large as the small body's, not negative.
    EXPECT_GT(l3.OrbitSize(100), 0);
    // A deviation hook is added; the Lissajous figure stays within its amplitude of the point
    // and starts a quarter turn round.
    l2.GetDeviation = [&](double jd) { return l2.LissajoisDeviation(jd, 100, 180, 50, 0, 1, 1, 0.5); };
    const Vector3D start = l2.GetPosition(100) - earth->GetPosition(100) * l2.posCoef;
    EXPECT_NEAR(start.magnitude(), 50 * std::sqrt(1 + 0.25), 1e-9);
    for (double jd = 100; jd < 300; jd += 7)
        EXPECT_LE((l2.GetPosition(jd) - earth->GetPosition(jd) * l2.posCoef).magnitude(), 50 * std::sqrt(2.25) + 1e-9);
    // At the small body itself (coefficient 1) the figure keeps the world axes.
    LagrangeBodyMath at(scene.planet, earth, 0, 1, 9);
    EXPECT_LT(Vector3D::Distance(at.LissajoisDeviation(100, 100, 180, 2, 0, 1, 1, 1), Vector3D(0, 2, 2)), 1e-12);
}

}  // namespace
}  // namespace Tarq::Astronomy
