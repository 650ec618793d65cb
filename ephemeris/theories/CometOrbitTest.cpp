#include "ephemeris/theories/CometOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/theories/EllipticalOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kKmPerAu = 149597870.7;
constexpr double kDeg = std::numbers::pi / 180;

// Two independent constructions of the same ellipse: the comet's Gaussian vectors and the
// ellipse's quaternion of node, inclination and argument of periapsis.
TEST(CometOrbitTest, EllipticCometMatchesTheEllipseOfTheSameElements) {
    struct Case {
        double q, e, i, node, w;
    };
    const Case cases[] = {{0.586, 0.967, 162.26, 58.42, 111.33},  // Halley-like, retrograde
                          {2.5, 0.1, 10, 80, 70},
                          {1.2, 0.5, 45, 300, 190}};
    for (const Case& c : cases) {
        double a = c.q / (1 - c.e);
        double n = 0.9856076686 / std::pow(a, 1.5);  // deg/day
        const double T = 2446470.5;
        CometOrbit comet(c.q, c.e, c.i, c.node, c.w, T, n);
        EllipticalOrbit ellipse(c.q * kKmPerAu, c.e, c.i, c.node, c.w, 0, 360 / n, T);
        for (double dt : {-3000.0, -40.0, 0.0, 17.0, 250.0}) {
            Vector3D p = comet.positionAtTime(T + dt), r = ellipse.positionAtTime(T + dt);
            // The ellipse's fixed iteration counts leave up to about 1e-6 of the radius.
            EXPECT_LT((p - r).magnitude(), 1e-6 * r.magnitude()) << c.e << " " << dt;
        }
    }
}

TEST(CometOrbitTest, ParabolaFollowsBarkersEquation) {
    const double q = 0.8, n = 1.3;  // n in deg/day
    CometOrbit comet(q, 1, 0, 0, 0, 0, n);
    EXPECT_TRUE(std::isinf(comet.getPeriod()));
    EXPECT_TRUE(std::isinf(comet.getBoundingRadius()));
    EXPECT_FALSE(comet.isPeriodic());
    Vector3D peri = comet.positionAtTime(0);
    EXPECT_NEAR(peri.x, q * kKmPerAu, 1e-3);
    EXPECT_NEAR(peri.z, 0, 1e-3);
    for (double t : {-200.0, -5.0, 3.0, 90.0}) {
        Vector3D p = comet.positionAtTime(t);
        // In the plane (x, -z) = r (cos v, sin v); tan(v/2) = D with D + D^3/3 = 2W/3.
        double v = std::atan2(-p.z, p.x);
        double D = std::tan(v / 2);
        EXPECT_NEAR(D + D * D * D / 3, 2 * n * kDeg * t / 3, 1e-9);
        EXPECT_NEAR(p.magnitude(), q * (1 + D * D) * kKmPerAu, 1e-3);
        EXPECT_NEAR(p.y, 0, 1e-6);
    }
}

TEST(CometOrbitTest, HyperbolaFollowsKeplersHyperbolicEquation) {
    const double q = 1.1, e = 1.7, n = 0.4;
    CometOrbit comet(q, e, 30, 10, 20, 2450000, n);
    EXPECT_FALSE(comet.isPeriodic());
    const double a = q / (e - 1);
    for (double t : {-4000.0, -30.0, 12.0, 900.0}) {
        double r = comet.positionAtTime(2450000 + t).magnitude() / kKmPerAu;
        double H = std::acosh((r / a + 1) / e);
        double W = std::fabs(n * kDeg * t);
        EXPECT_NEAR(e * std::sinh(H) - H, W, 1e-8 * std::max(1.0, W)) << t;
    }
}

TEST(CometOrbitTest, EllipticPeriodRadiusAndNoVelocity) {
    CometOrbit comet(1, 0.5, 0, 0, 0, 0, 0.5);
    EXPECT_TRUE(comet.isPeriodic());
    EXPECT_DOUBLE_EQ(comet.getPeriod(), 720);
    EXPECT_DOUBLE_EQ(comet.getBoundingRadius(), 3 * kKmPerAu);
    EXPECT_EQ(comet.velocityAtTime(12), Vector3D::zero);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
