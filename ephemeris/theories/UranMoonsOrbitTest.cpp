// GUST86 has no independent implementation at hand (ERFA and libnova carry no moons): the series
// is checked on its printed tables, at its epoch and on the orbits' geometry.
#include "ephemeris/theories/UranMoonsOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;
constexpr double kDeg = std::numbers::pi / 180;

TEST(UranMoonsOrbitTest, FactoryTakesTheRowsOfTheTables) {
    for (int n = 0; n < 5; ++n) {
        auto moon = UranMoonsOrbit::CreateUranianSatelliteOrbit(n);
        EXPECT_EQ(moon->a, UranMoonsOrbit::uran_a[n]);
        EXPECT_EQ(moon->L_k, UranMoonsOrbit::uran_L_k[n].data());  // shared, not copied
        EXPECT_EQ(moon->LTerms, 3);
        EXPECT_EQ(moon->zTerms, 5);
        EXPECT_EQ(moon->zetaTerms, 2);
        EXPECT_DOUBLE_EQ(moon->getPeriod(), 2 * std::numbers::pi / UranMoonsOrbit::uran_n[n]);
        EXPECT_DOUBLE_EQ(moon->getBoundingRadius(), 1.2 * UranMoonsOrbit::uran_a[n]);
    }
    EXPECT_THROW(UranMoonsOrbit::CreateUranianSatelliteOrbit(5), std::out_of_range);
    EXPECT_THROW(UranMoonsOrbit::CreateUranianSatelliteOrbit(-1), std::out_of_range);
}

TEST(UranMoonsOrbitTest, AtTheEpochTheLongitudeIsL0PlusTheTermsAtTheirPhases) {
    // A moon with every series but the longitude's emptied moves on a circle in the reference
    // plane: its position angle is lambda + 3.0541516580648773 (the frame's offset).
    const auto miranda = UranMoonsOrbit::CreateUranianSatelliteOrbit(0);
    const double zero[5] = {0, 0, 0, 0, 0};
    UranMoonsOrbit::UranianSatelliteOrbit circle(miranda->a, miranda->n, miranda->L0, miranda->L1, 3, 5, 2,
                                                 miranda->L_k, miranda->L_theta, miranda->L_phi, zero, zero, zero, zero,
                                                 zero, zero);
    const Vector3D p = circle.positionAtTime(2444239.5);
    const double lambda =
        -0.23805158 + 0.02547217 * std::sin(1.32) - 0.00308831 * std::sin(2.64) - 0.0003181 * std::sin(3.97);
    EXPECT_NEAR(std::remainder(std::atan2(-p.z, p.x) - (lambda + 3.0541516580648773), 2 * std::numbers::pi), 0, 1e-12);
    EXPECT_NEAR(p.magnitude(), 129800, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(UranMoonsOrbitTest, OrbitsHaveTheirInclinationsDistancesAndPeriods) {
    for (int n = 0; n < 5; ++n) {
        auto moon = UranMoonsOrbit::CreateUranianSatelliteOrbit(n);
        // The inclination 2 asin |zeta| is at most 2 asin of the sum of the zeta amplitudes:
        // Miranda 4.34 degrees, Umbriel 0.17, the others 0.07 to 0.12.
        const double maxInclinationDeg =
            2 * std::asin(std::fabs(moon->zeta_k[0]) + std::fabs(moon->zeta_k[1])) / kDeg + 1e-3;
        for (double jd = 2415020.5; jd < 2488070.5; jd += 1201.1) {
            const Vector3D p = moon->positionAtTime(jd);
            const double r = p.magnitude();
            EXPECT_NEAR(r / moon->a, 1, 0.005) << n;  // eccentricities up to 0.004
            const Vector3D q = moon->computePosition(jd + moon->getPeriod() / 8);
            const double tilt = Vector3D::Angle(Vector3D::Cross(p, q), Vector3D::up) / kDeg;
            EXPECT_LT(tilt, maxInclinationDeg) << n;
            // One mean period later: back within the apsides' and the longitude terms' motion.
            EXPECT_LT(Vector3D::Angle(p, moon->computePosition(jd + moon->getPeriod())) / kDeg, 0.5) << n;
        }
    }
    auto miranda = UranMoonsOrbit::CreateUranianSatelliteOrbit(0);
    const Vector3D p = miranda->positionAtTime(2451545), q = miranda->computePosition(2451545.1);
    EXPECT_GT(Vector3D::Angle(Vector3D::Cross(p, q), Vector3D::up) / kDeg, 4.3);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
