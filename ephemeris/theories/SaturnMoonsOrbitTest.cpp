// No independent ephemeris of Saturn's moons is at hand (ERFA and libnova carry none): the
// theory is checked on the Part's own fixed points and on the geometry of its results.
#include "ephemeris/theories/SaturnMoonsOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kDeg = std::numbers::pi / 180;

TEST(SaturnMoonsOrbitTest, TethysKeepsItsFixedRadius) {
    SaturnMoonsOrbit::TethysOrbit tethys;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 977.1)
        EXPECT_NEAR(tethys.positionAtTime(jd).magnitude(), 4.880998 * 60330, 1e-6);
}

TEST(SaturnMoonsOrbitTest, CircularOuterElementsHaveNoCentreEquation) {
    for (double M : {0.0, 40.0, 200.0, -75.0}) {
        double lambda, gamma, r, w;
        // An orbit in the ecliptic: its angle to Saturn's equator is the tilt itself, and the
        // longitude keeps its value (g and h both come out as 180 - Omega').
        SaturnMoonsOrbit::OuterSaturnMoonParams(8.7, 0, 0, 200, M, 123.0, lambda, gamma, r, w);
        EXPECT_DOUBLE_EQ(r, 8.7);
        EXPECT_NEAR(gamma, 28.0817, 1e-9);
        EXPECT_NEAR(std::remainder(lambda - 123.0, 360.0), 0, 1e-9);
    }
}

TEST(SaturnMoonsOrbitTest, PositionOnTheEquatorOfSaturn) {
    // gamma 0: the moon lies in the equator at its longitude from the equator's node.
    const Vector3D p = SaturnMoonsOrbit::SaturnMoonPosition(168.8112 + 30, 0, 168.8112, 2);
    EXPECT_NEAR(p.x, 2 * 60330 * std::cos(30 * kDeg), 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, -2 * 60330 * std::sin(30 * kDeg), 1e-6);
    EXPECT_DOUBLE_EQ(SaturnMoonsOrbit::sinD(30), std::sin(30.0 / 180 * std::numbers::pi));
    EXPECT_DOUBLE_EQ(SaturnMoonsOrbit::cube(-3), -27);
}

struct Moon {
    const char* name;
    std::unique_ptr<CachingOrbit> orbit;
    double maxLatitudeDeg;  // above Saturn's equator
    double maxTurnDeg;      // away from the starting place one period later
};

TEST(SaturnMoonsOrbitTest, MoonsOrbitInSaturnsEquatorAndKeepTheirPeriods) {
    Moon moons[] = {
        // The inner four: exactly their fixed inclinations.
        {"Mimas", std::make_unique<SaturnMoonsOrbit::MimasOrbit>(), 1.563, 0.1},
        {"Enceladus", std::make_unique<SaturnMoonsOrbit::EnceladusOrbit>(), 0.0262, 0.1},
        {"Tethys", std::make_unique<SaturnMoonsOrbit::TethysOrbit>(), 1.0976, 0.1},
        {"Dione", std::make_unique<SaturnMoonsOrbit::DioneOrbit>(), 0.0139, 0.1},
        // The outer ones through the ecliptic elements: their inclinations to Saturn's equator
        // (Rhea 0.35, Titan 0.3, Hyperion 0.6 degrees; Iapetus 15 to 17, Phoebe retrograde, 30
        // to 37 degrees) and Hyperion's and Phoebe's large perturbations.
        {"Rhea", std::make_unique<SaturnMoonsOrbit::RheaOrbit>(), 0.45, 0.1},
        {"Titan", std::make_unique<SaturnMoonsOrbit::TitanOrbit>(), 0.7, 0.1},
        {"Hyperion", std::make_unique<SaturnMoonsOrbit::HyperionOrbit>(), 1.5, 3},
        {"Iapetus", std::make_unique<SaturnMoonsOrbit::IapetusOrbit>(), 17.5, 0.1},
        {"Phoebe", std::make_unique<SaturnMoonsOrbit::PhoebeOrbit>(), 37.5, 4},
    };
    for (Moon& m : moons) {
        double worstLatitude = 0, worstTurn = 0;
        for (double jd = 2415020.5; jd < 2488070.5; jd += 3.31) {
            const Vector3D p = m.orbit->positionAtTime(jd);
            ASSERT_LT(p.magnitude(), m.orbit->getBoundingRadius()) << m.name;
            worstLatitude = std::max(worstLatitude, std::fabs(std::asin(p.y / p.magnitude())) / kDeg);
        }
        for (double jd = 2415020.5; jd < 2488070.5; jd += 1000)
            worstTurn = std::max(worstTurn, Vector3D::Angle(m.orbit->computePosition(jd),
                                                            m.orbit->computePosition(jd + m.orbit->getPeriod())) /
                                                kDeg);
        EXPECT_LE(worstLatitude, m.maxLatitudeDeg + 1e-9) << m.name;
        EXPECT_LT(worstTurn, m.maxTurnDeg) << m.name;
    }
}

TEST(SaturnMoonsOrbitTest, RheasRadiusSwingsByItsPublishedEccentricity) {
    // Rhea's orbit is nearly circular: its eccentricity is about 0.001 (Meeus, Astronomical
    // Algorithms, ch. 46: a forced 0.001 and a free 0.000265), so over one orbit its distance from
    // Saturn swings by a e either side of the mean, 0.0007 to 0.0013 of a = 8.725924 Saturn radii.
    // An eccentricity ten times too large swings it by 0.09 Saturn radii.
    SaturnMoonsOrbit::RheaOrbit rhea;
    const double a = 8.725924 * SaturnMoonsOrbit::SaturnRadius;
    for (double start : {2415020.5, 2433282.5, 2451545.0, 2466154.5, 2488069.5}) {
        double lo = 1e300, hi = 0;
        for (double jd = start; jd < start + rhea.getPeriod(); jd += 0.01) {
            const double r = rhea.positionAtTime(jd).magnitude();
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        const double swing = (hi - lo) / 2 / a;
        EXPECT_GT(swing, 0.0007) << "JD " << start;
        EXPECT_LT(swing, 0.0013) << "JD " << start;
        EXPECT_NEAR((hi + lo) / 2 / a, 1, 0.0003) << "JD " << start;
    }
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
