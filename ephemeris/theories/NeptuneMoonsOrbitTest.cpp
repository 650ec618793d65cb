/*
 * Checks Triton's radius and period, then the HTC20 series against sums written out by hand, and
 * the constructor's refusal of short arrays. Small coefficient sets stand for whole tables, chosen
 * so that flags, angle multiples and axis order each affect the result.
 */
#include "ephemeris/theories/NeptuneMoonsOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "math/AstroConstants.h"

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

TEST(NeptuneMoonsOrbitTest, TritonRunsOnItsCircleAtItsRate) {
    NeptuneMoonsOrbit::TritonOrbit triton;
    for (double jd = 2415020.5; jd < 2488070.5; jd += 811.3) {
        // Rotations preserve length, so the radius must equal the circle's at every date.
        EXPECT_NEAR(triton.positionAtTime(jd).magnitude(), 354800, 1e-6);
        // 2 pi / 1.0691686843358643 = 5.8767 days: one period later, back within the plane's slow
        // precession and the 0.0003-day difference from the stated period.
        const double turn =
            Vector3D::Angle(triton.computePosition(jd), triton.computePosition(jd + triton.getPeriod()));
        // The period difference of 0.0003 days at 61.26 degrees per day accounts for about 0.02
        // degrees; the rest of the margin is for precession.
        EXPECT_LT(turn * 180 / std::numbers::pi, 0.05);
    }
}

// The telling rows of the HTC20 sets: Helene's first two terms are the cosine and the sine of
// lambda t + theta, Telesto's first the sine of nu3 t + phi3.
TEST(NeptuneMoonsOrbitTest, HtcSeriesOverTheTellingRows) {
    const std::vector<double> heleneArgs = {0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    // The nines fill the three amplitudes per term that the series must skip; reading one would
    // shift a coordinate by astronomical units.
    const std::vector<double> heleneAmps = {-0.002396, -0.000399, 0.000442, 9, 9, 9,
                                            0.000557,  -0.002152, 0.001074, 9, 9, 9};
    NeptuneMoonsOrbit::HTC20Orbit helene(2, heleneArgs, heleneAmps, NeptuneMoonsOrbit::HeleneAngles, 2.736915, 1e9);
    const double au = AstroConstants::AUtoKilometers(1);
    // The epoch itself, a later date and an earlier one, so negative t is covered too.
    for (double jd : {2451545.0, 2455000.25, 2440000.5}) {
        const double t = jd - 2451545 - 0.048101851851851854;
        const double A = 2.29571726 * t + 3.07410251;
        const double X = -0.002396 * std::cos(A) + 0.000557 * std::sin(A);
        const double Y = -0.000399 * std::cos(A) - 0.002152 * std::sin(A);
        const double Z = 0.000442 * std::cos(A) + 0.001074 * std::sin(A);
        const Vector3D p = helene.positionAtTime(jd);
        EXPECT_NEAR(p.x, X * au, 1e-3);
        EXPECT_NEAR(p.y, Z * au, 1e-3);
        EXPECT_NEAR(p.z, -Y * au, 1e-3);
    }
    EXPECT_EQ(helene.getPeriod(), 2.736915);
    EXPECT_EQ(helene.getBoundingRadius(), 425760);  // the given radius is not kept

    // One sine term on the third angle alone, which exercises nu3 and phi3 and the nonzero flag by
    // themselves.
    NeptuneMoonsOrbit::HTC20Orbit telesto(1, {1, 0, 0, 1, 0}, {2e-06, 1e-05, 1.9e-05, 0, 0, 0},
                                          NeptuneMoonsOrbit::TelestoAngles, 1.887802, 0);
    const double t = 2452000.0 - 2451545 - 0.048101851851851854;
    const double s = std::sin(3.33170385 * t + 0.04769409);
    const Vector3D p = telesto.positionAtTime(2452000.0);
    EXPECT_NEAR(p.x, 2e-06 * s * au, 1e-6);
    EXPECT_NEAR(p.y, 1.9e-05 * s * au, 1e-6);
    EXPECT_NEAR(p.z, -1e-05 * s * au, 1e-6);
}

TEST(NeptuneMoonsOrbitTest, HtcSeriesRefusesArraysShorterThanItsTerms) {
    // The 12 amplitudes suffice for two terms, so only the arguments, 5 of the 10 needed, can
    // cause the refusal.
    EXPECT_THROW(NeptuneMoonsOrbit::HTC20Orbit(2, {1, 0, 0, 1, 0}, std::vector<double>(12),
                                               NeptuneMoonsOrbit::CalypsoAngles, 1.887803, 0),
                 std::invalid_argument);
    // The reverse case: the arguments suffice, but one amplitude of six is lacking.
    EXPECT_THROW(NeptuneMoonsOrbit::HTC20Orbit(1, {1, 0, 0, 1, 0}, std::vector<double>(5),
                                               NeptuneMoonsOrbit::CalypsoAngles, 1.887803, 0),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
