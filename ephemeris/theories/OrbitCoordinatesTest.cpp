// The coordinate functions of the older lunar series against ERFA: the IAU 1976 precession
// (eraPrec76), the IAU 1980 nutation (eraNut80) and the 1980 mean obliquity (eraObl80).
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcsec = kPi / 180 / 3600;

double Centuries1900(double jd) { return (jd - 2415020) / 36525; }

TEST(OrbitCoordinatesTest, ObliquityAt1900AndAgainstErfa) {
    EXPECT_DOUBLE_EQ(Orbit::Obliquity(0), 23.45229444 * kPi / 180);
    // Newcomb's 1900 polynomial and the IAU 1980 one (J2000 based): measured worst 0.109" over
    // 1800-2200.
    double worst = 0;
    for (double jd = 2378496.5; jd < 2524593.5; jd += 365.25)
        worst = std::max(worst, std::fabs(Orbit::Obliquity(Centuries1900(jd)) - eraObl80(jd, 0)));
    EXPECT_LT(worst, 0.15 * kArcsec);
}

TEST(OrbitCoordinatesTest, NutationAgainstTheIau1980Series) {
    // The short series against the 106 terms of IAU 1980: measured worst 0.154" in longitude and
    // 0.050" in obliquity over 1800-2200.
    double worstPsi = 0, worstEps = 0;
    for (double jd = 2378496.5; jd < 2524593.5; jd += 17.3) {
        double deps, dpsi, refPsi, refEps;
        Orbit::Nutation(Centuries1900(jd), deps, dpsi);
        eraNut80(jd, 0, &refPsi, &refEps);
        worstPsi = std::max(worstPsi, std::fabs(dpsi - refPsi));
        worstEps = std::max(worstEps, std::fabs(deps - refEps));
    }
    EXPECT_LT(worstPsi, 0.25 * kArcsec);
    EXPECT_LT(worstEps, 0.1 * kArcsec);
}

TEST(OrbitCoordinatesTest, EclipticToEquatorialOfTheEquinoxAndOfAPole) {
    double ra, dec;
    Orbit::EclipticToEquatorial(0, 0, 0, ra, dec);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(dec, 0);
    // The ecliptic's north pole sits at RA 18 h, at 90 degrees less the true obliquity.
    const double t = 0.8;
    double deps, dpsi;
    Orbit::Nutation(t, deps, dpsi);
    Orbit::EclipticToEquatorial(t, kPi / 2 - 1e-9, 0, ra, dec);
    EXPECT_NEAR(ra, 1.5 * kPi, 1e-6);
    EXPECT_NEAR(dec, kPi / 2 - Orbit::Obliquity(t) - deps, 1e-8);
    // The summer solstice point: RA 6 h, declination the true obliquity; angles come back in [0, 2 pi).
    Orbit::EclipticToEquatorial(t, 0, kPi / 2, ra, dec);
    EXPECT_NEAR(ra, kPi / 2, 1e-12);
    EXPECT_NEAR(dec, Orbit::Obliquity(t) + deps, 1e-12);
    Orbit::EclipticToEquatorial(t, -0.1, 5.9, ra, dec);
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 2 * kPi);
}

TEST(OrbitCoordinatesTest, EpochConvertIsTheIau1976Precession) {
    for (double from : {2415020.5, 2433282.5, 2451545.0, 2460000.5}) {
        for (double to : {2451545.0, 2396758.5, 2488069.5}) {
            double zeta, z, theta;
            eraPrec76(from, 0, to, 0, &zeta, &z, &theta);
            for (double a0 : {0.3, 2.9, 5.1}) {
                for (double d0 : {-1.2, 0.1, 1.45}) {
                    double a, d;
                    Orbit::EpochConvert(from, to, a0, d0, a, d);
                    // ERFA's rotation Rz(-z) Ry(theta) Rz(-zeta) of the direction.
                    double r[3][3], p[3], q[3];
                    eraIr(r);
                    eraRz(-zeta, r);
                    eraRy(theta, r);
                    eraRz(-z, r);
                    eraS2c(a0, d0, p);
                    eraRxp(r, p, q);
                    double ra, dec;
                    eraC2s(q, &ra, &dec);
                    EXPECT_NEAR(std::remainder(a - ra, 2 * kPi), 0, 1e-10) << from << " " << to;
                    EXPECT_NEAR(d, dec, 1e-10);
                }
            }
        }
    }
}

TEST(OrbitCoordinatesTest, EpochConvertToTheSameDateChangesNothing) {
    double a, d;
    Orbit::EpochConvert(2440000.5, 2440000.5, 4.5, -0.3, a, d);
    EXPECT_NEAR(std::remainder(a - 4.5, 2 * kPi), 0, 1e-15);  // atan2 answers in (-pi, pi]
    EXPECT_DOUBLE_EQ(d, -0.3);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
