#include "ephemeris/legs/DynamicEllipseBodyMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/BodyMath.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;
using Planets::Orrery::EllipticalOrbit;

// The world position of an ellipse in the J2000 ecliptic, in Earth radii.
Vector3D World(EllipticalOrbit e, double jd) {
    const Vector3D p = e.positionAtTime(jd) * BaseBodyMath::KilometersToEarthRadii;
    return {-p.x, p.y, p.z};
}

EllipticalOrbit Base() { return EllipticalOrbit(7000, 0.1, 30, 40, 50, 0, 1.0, 0); }

TEST(DynamicEllipseBodyMathTest, RevolutionsTakeTheirOwnEpochsAndPeriods) {
    DynamicEllipseBodyMath leg(Base(), BodyMath::EclipticFrame());
    leg.SetEpoches({10, 12, 15});
    struct Case {
        double jd, epoch, period;
    } cases[] = {{11, 10, 2}, {13, 12, 3}, {20, 15, 3}, {5, 10, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(leg.OrbitPeriod(c.jd), c.period) << c.jd;
        EllipticalOrbit expected = Base();
        expected.epoch = c.epoch;
        expected.period = c.period;
        EXPECT_LT(Vector3D::Distance(leg.GetPosition(c.jd), World(expected, c.jd)), 1e-12) << c.jd;
    }
    EXPECT_EQ(leg.EpochIndex(10), 0);
    EXPECT_EQ(leg.EpochIndex(12), 1);
    EXPECT_EQ(leg.EpochIndex(15), 2);
    // Without epochs: the ellipse's own period.
    DynamicEllipseBodyMath plain(Base(), BodyMath::EclipticFrame());
    EXPECT_EQ(plain.OrbitPeriod(3), 1.0);
    EXPECT_EQ(plain.EpochIndex(3), 0);
    EXPECT_TRUE(plain.HasFixedRotation());
}

TEST(DynamicEllipseBodyMathTest, HooksRewriteTheEllipseBeforeEachAnswer) {
    DynamicEllipseBodyMath leg(Base(), BodyMath::EclipticFrame());
    leg.GetPericenter = [](double jd) { return 7000 + 100 * jd; };
    leg.GetEccentricity = [](double) { return 0.2; };
    leg.GetInclination = [](double jd) { return 30 + jd; };
    EllipticalOrbit expected = Base();
    expected.pericenterDistance = 7500;
    expected.eccentricity = 0.2;
    expected.inclination = 35;
    expected.RefreshPlaneRotation();
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(5), World(expected, 5)), 1e-12);
    EXPECT_NEAR(leg.OrbitSize(5), 7500 * 1.2 / 0.8 * BaseBodyMath::KilometersToEarthRadii, 1e-12);
    // A plane rotation hook wins over the angles; a correction is added in world units.
    const QuaternionD plane = QuaternionD::AngleAxis(0.3, Vector3D(0, 1, 0));
    leg.GetPlaneRotation = [plane](double) { return plane; };
    leg.GetCorrection = [](double) { return Vector3D(1, 2, 3); };
    expected.orbitPlaneRotation = plane;
    EXPECT_LT(Vector3D::Distance(leg.GetPosition(5), World(expected, 5) + Vector3D(1, 2, 3)), 1e-12);
    // The answer depends on the date only, whichever dates were asked before.
    const Vector3D again = leg.GetPosition(5);
    leg.GetPosition(17);
    EXPECT_EQ(leg.GetPosition(5), again);
}

TEST(DynamicEllipseBodyMathTest, DynamicPeriodsFollowKeplersThirdLaw) {
    DynamicEllipseBodyMath leg(Base(), BodyMath::EclipticFrame());
    // The orbit is raised: the pericentre grows by 10 % a day.
    leg.GetPericenter = [](double jd) { return 7000 * (1 + 0.1 * jd); };
    const double last = leg.CalculateDynamicPeriods(0, 6);
    const auto& epochs = leg.Epoches();
    ASSERT_GE(epochs.size(), 3u);
    EXPECT_EQ(epochs.front(), 0);
    EXPECT_EQ(last, epochs.back());
    for (size_t i = 0; i + 1 < epochs.size(); ++i) {
        const double a = 1 + 0.1 * epochs[i];
        EXPECT_NEAR(epochs[i + 1] - epochs[i], std::pow(a, 1.5), 1e-12) << i;
    }
    // It stops within half a revolution of the end.
    EXPECT_LT(6 - last, std::pow(1 + 0.1 * last, 1.5) / 2 + 1e-12);
    // A pericentre of zero gives no revolutions instead of an endless loop.
    DynamicEllipseBodyMath stuck(Base(), BodyMath::EclipticFrame());
    stuck.GetPericenter = [](double) { return 0.0; };
    EXPECT_EQ(stuck.CalculateDynamicPeriods(0, 6), 0);
}

}  // namespace
}  // namespace Tarq::Astronomy
