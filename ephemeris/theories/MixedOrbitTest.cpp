/*
 * Checks EllipticalOrbit on its own, then MixedOrbit's ellipse fitting and its switch between
 * series and ellipses. The fitting tests start from ellipses with known elements, so the expected
 * answers are exact apart from solver and differencing errors. Periods come from the same
 * gravitational constant and mass that the fit uses, without which the recovered elements would
 * not match.
 */
#include "ephemeris/theories/MixedOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery {
namespace {

using MathLib::Vector3D;

constexpr double kSolarMass = 1.989e30;
constexpr double kGM = kSolarMass * 6.672000000000001e-20;  // km^3/s^2

// Kepler's third law, a in km: 1.496e8 gives about 365 days.
double PeriodDays(double a) { return 2 * std::numbers::pi * std::sqrt(a * a * a / kGM) / 86400.0; }

// Wraps the difference into -180 to 180, so 350 against 10 gives -20 and angles a whole turn apart
// count as equal.
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

// With zero angles and zero mean anomaly the body is at periapsis at the epoch, so x is the
// pericenter distance itself.
TEST(EllipticalOrbitTest, IdentityElementsPutPeriapsisOnTheReferenceDirection) {
    EllipticalOrbit orbit(1e8, 0.3, 0, 0, 0, 0, 365, 2451545);
    Vector3D p = orbit.positionAtTime(2451545);
    EXPECT_NEAR(p.x, 1e8, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    EXPECT_NEAR(p.z, 0, 1e-6);
}

TEST(EllipticalOrbitTest, CircleKeepsItsRadiusAndAQuarterPeriodTurnsAQuarter) {
    EllipticalOrbit orbit(5000, 0, 30, 40, 50, 10, 2, 0);
    for (double t : {0.0, 0.3, 1.1, 7.9}) EXPECT_NEAR(orbit.positionAtTime(t).magnitude(), 5000, 1e-8);
    // The period is 2 days, so 0.5 days is a quarter turn and the two radii must be perpendicular.
    Vector3D a = orbit.positionAtTime(0), b = orbit.positionAtTime(0.5);
    EXPECT_NEAR(Vector3D::Dot(a, b), 0, 1e-6);
}

// An eccentricity of exactly 1 is a case of its own: position and velocity are zero vectors and
// the bounding radius is infinite.
TEST(EllipticalOrbitTest, ParabolicElementsGiveTheParentsCentre) {
    EllipticalOrbit orbit(1000, 1, 10, 20, 30, 40, 100, 0);
    EXPECT_EQ(orbit.positionAtTime(3).magnitude(), 0);
    EXPECT_EQ(orbit.velocityAtTime(3).magnitude(), 0);
    EXPECT_TRUE(std::isinf(orbit.getBoundingRadius()));
}

TEST(EllipticalOrbitTest, HyperbolaFarBeforePeriapsisStaysFinite) {
    EllipticalOrbit orbit(1e6, 1.5, 10, 20, 30, 0, 50, 0);
    // This is 2000 periods before periapsis, a mean anomaly of about -12566 radians, where a poor
    // first guess could overflow the hyperbolic functions.
    Vector3D p = orbit.positionAtTime(-1e5);
    EXPECT_TRUE(std::isfinite(p.magnitude()));
    EXPECT_GT(p.magnitude(), 1e6);
    EXPECT_NEAR(orbit.positionAtTime(0).magnitude(), 1e6, 1e-3);
}

TEST(EllipticalOrbitTest, KeplerSolversSatisfyKeplersEquationAcrossEccentricities) {
    // The fixed-point steps used below 0.2 leave an error of about e^6.
    struct Case {
        // At e = 0.05 the sixth power is about 1.6e-8, hence the looser 1e-7; the other cases must
        // reach 1e-9.
        double e, tolerance;
    } cases[] = {{0.05, 1e-7}, {0.2, 1e-9}, {0.5, 1e-9}, {0.85, 1e-9}, {0.9, 1e-9}, {0.97, 1e-9}};
    for (auto [e, tolerance] : cases) {
        double q = 1e7;
        EllipticalOrbit orbit(q, e, 0, 0, 0, 0, 360, 0);
        double a = q / (1 - e);
        for (double t : {10.0, 95.0, 200.0, 340.0}) {
            // With no rotation the in-plane x gives cos E; check M = E - e sin E.
            Vector3D p = orbit.positionAtTime(t);
            // Adding e moves the origin from the focus to the centre, and z is negated because the
            // third axis is -Y. atan2 gives a negative E in the second half of the orbit (t = 200
            // and 340), so M is wrapped before the comparison.
            double E = std::atan2(-p.z / (a * std::sqrt(1 - e * e)), p.x / a + e);
            double M = Orbit::Pfmod(E - e * std::sin(E), 2 * std::numbers::pi);
            EXPECT_NEAR(M, t * 2 * std::numbers::pi / 360, tolerance) << "e " << e << " t " << t;
        }
    }
}

TEST(MixedOrbitTest, StateVectorGivesBackTheEllipsesElements) {
    // Eccentricity and inclination are both non-zero so that the periapsis and the node are well
    // defined and can be recovered.
    double q = 1.2e8, e = 0.3;
    EllipticalOrbit source(q, e, 20, 40, 70, 30, PeriodDays(q / (1 - e)), 2451545);
    Vector3D r = source.positionAtTime(2451545);
    // Dividing by 86400 turns km per day into the km/s that StateVectorToOrbit takes.
    Vector3D v = source.velocityAtTime(2451545) / 86400.0;
    auto orbit = MixedOrbit::StateVectorToOrbit(r, v, kSolarMass, 2451545);
    EXPECT_NEAR(orbit->pericenterDistance / q, 1, 1e-9);
    EXPECT_NEAR(orbit->eccentricity, e, 1e-9);
    EXPECT_NEAR(orbit->inclination, 20, 1e-7);
    EXPECT_NEAR(AngleDiff(orbit->ascendingNode, 40), 0, 1e-7);
    EXPECT_NEAR(AngleDiff(orbit->argOfPeriapsis, 70), 0, 1e-7);
    EXPECT_NEAR(AngleDiff(orbit->meanAnomalyAtEpoch, 30), 0, 1e-7);
    EXPECT_NEAR(orbit->period / source.period, 1, 1e-9);
    EXPECT_EQ(orbit->epoch, 2451545);
    Vector3D later = orbit->positionAtTime(2451545 + 123.4) - source.positionAtTime(2451545 + 123.4);
    EXPECT_LT(later.magnitude(), 1.0);
}

// A series stand-in: an inclined ellipse of about 1 AU that tells whether it was asked.
class StandInOrbit : public Orbit {
public:
    int calls = 0;
    // The period follows from a = 1.3e8 / 0.9 and the solar mass, so ellipses fitted with that
    // mass should repeat this one. Its apoapsis, about 1.589e8 km, stays below the 1.6e8 reported
    // as bounding radius, which is why the mixed orbit should report 1.6e8 too.
    EllipticalOrbit circle{1.3e8, 0.1, 5, 30, 60, 0, PeriodDays(1.3e8 / 0.9), 2451545};
    Vector3D positionAtTime(double jd) override {
        ++calls;
        return circle.positionAtTime(jd);
    }
    Vector3D velocityAtTime(double jd) override { return circle.velocityAtTime(jd); }
    double getPeriod() override { return 42; }
    double getBoundingRadius() override { return 1.6e8; }
};

TEST(MixedOrbitTest, SeriesInsideTheRangeEllipsesOutside) {
    auto series = std::make_unique<StandInOrbit>();
    // The mixed orbit takes ownership, so this pointer is good only while mixed lives.
    StandInOrbit* raw = series.get();
    MixedOrbit mixed(std::move(series), 2000000, 3000000, kSolarMass);
    EXPECT_EQ(mixed.getPeriod(), 42);
    EXPECT_EQ(mixed.getBoundingRadius(), 1.6e8);

    // The constructor has already sampled the series, so calls are counted from here.
    int before = raw->calls;
    mixed.positionAtTime(2000000);  // the first date is the series'
    EXPECT_EQ(raw->calls, before + 1);
    mixed.positionAtTime(1999999.9);
    mixed.positionAtTime(3000000);  // the last date is not
    EXPECT_EQ(raw->calls, before + 1);

    // The osculating ellipses pass through the ends (within the five fixed-point steps of the
    // Kepler solver at e = 0.1) and continue the motion; the one-minute difference behind their
    // velocities lets them drift slowly.
    EXPECT_LT(Vector3D::Distance(mixed.positionAtTime(3000000), raw->circle.positionAtTime(3000000)), 100.0);
    // At its first date mixed would answer from the series, so the earlier ellipse is asked
    // directly.
    EXPECT_LT(Vector3D::Distance(mixed.beforeApprox->positionAtTime(2000000), raw->circle.positionAtTime(2000000)),
              100.0);
    // Each date lies 1000 days outside the range, several revolutions on, and the drift may reach
    // 15000 km.
    for (double jd : {1999000.0, 3001000.0}) {
        Vector3D d = mixed.positionAtTime(jd) - raw->circle.positionAtTime(jd);
        EXPECT_LT(d.magnitude(), 1e-4 * 1.5e8) << jd;
    }
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery
