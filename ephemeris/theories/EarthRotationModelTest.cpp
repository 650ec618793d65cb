/*
 * Compares the Earth's orientation with ERFA and with fixed properties of the precession and spin
 * formulas. WorldDirection and ErfaDirection carry the same ground point into the same left-handed
 * ecliptic frame by separate routes, so the angle between their results shows spin and equator
 * errors together. The other tests take the parts singly: sidereal time, the equator, the
 * precession sums, the clamp and the daily turn.
 */
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/theories/EarthRotationModel.h"
#include "math/Vector3D.h"

using Tarq::Astronomy::Planets::Orrery::EarthRotationModel;
using Tarq::Astronomy::Planets::Orrery::EclipticPole;
using Tarq::Astronomy::Planets::Orrery::PrecessionAngles;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double RadToArcSec = 180.0 / Pi * 3600.0;

// Where a ground point (east longitude, latitude in degrees) points in the world frame: the body's
// local rotation, mirrored into the left-handed world, applied to its body-fixed direction.
Vector3D WorldDirection(const EarthRotationModel& earth, double t, double lon, double lat) {
    QuaternionD local = QuaternionD::Rh2Lh2(QuaternionD::Conjugate(earth.ComputeSpin(t) * earth.ComputeEquatorOrientation(t)));
    double l = lon * Pi / 180, b = lat * Pi / 180;
    return local * Vector3D(std::cos(b) * std::cos(l), std::sin(b), std::cos(b) * std::sin(l));
}

// The same point by ERFA: mean orientation of IAU 2006 precession (frame bias included, no
// nutation) and Greenwich mean sidereal time (IAU 1982) with t read as UT1, then from the GCRS to
// the J2000 ecliptic written left-handed with y up.
Vector3D ErfaDirection(double t, double lon, double lat) {
    double rbp[3][3];
    eraPmat06(t, 0, rbp);
    double gmst = eraGmst82(t, 0);
    double l = lon * Pi / 180, b = lat * Pi / 180;
    double fixed[3] = {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
    double ofDate[3] = {std::cos(gmst) * fixed[0] - std::sin(gmst) * fixed[1],
                        std::sin(gmst) * fixed[0] + std::cos(gmst) * fixed[1], fixed[2]};
    double gcrs[3];
    // rbp takes GCRS vectors to the mean equator of date, so its transpose, summed over the rows
    // here, takes ofDate back.
    for (int i = 0; i < 3; ++i) gcrs[i] = rbp[0][i] * ofDate[0] + rbp[1][i] * ofDate[1] + rbp[2][i] * ofDate[2];
    double eps = 0.4090928022894658;
    double X = gcrs[0];
    double Y = std::cos(eps) * gcrs[1] + std::sin(eps) * gcrs[2];
    double Z = -std::sin(eps) * gcrs[1] + std::cos(eps) * gcrs[2];
    // One axis swap and two sign changes have determinant -1, which is the mirror into the
    // left-handed frame.
    return {-X, Z, -Y};
}
}  // namespace

TEST(EarthRotationModel, GroundPointsAgreeWithErfaWithinAnArcsecondFrom1900To2100) {
    EarthRotationModel earth;
    // The point at latitude 89.5 hardly feels the spin, so it mostly tests the direction of the
    // pole.
    const double points[][2] = {{0, 0}, {90, 0}, {-120, 45}, {37.6, 55.75}, {151.2, -33.9}, {0, 89.5}};
    double worst = 0;
    // 1900-01-01 to 2100-12-31 in uneven steps, so that every time of day is met.
    for (double t = 2415020.5; t <= 2488434.5; t += 366.123456) {
        for (const auto& p : points) {
            double angle = Vector3D::Angle(WorldDirection(earth, t, p[0], p[1]), ErfaDirection(t, p[0], p[1]));
            worst = std::max(worst, angle * RadToArcSec);
        }
    }
    EXPECT_LT(worst, 1.0);
}

TEST(EarthRotationModel, SiderealTimeIsErfasIau1982Angle) {
    for (double t : {2415020.5, 2440000.3, 2451545.0, 2460676.75, 2488069.1}) {
        // remainder folds the difference into [-pi, pi], so 0.001 against 2 pi - 0.001 counts as
        // 0.002 and not as nearly a full turn.
        double diff = std::remainder(EarthRotationModel::GreenwichMeanSiderealTime(t) - eraGmst82(t, 0), 2 * Pi);
        EXPECT_LT(std::fabs(diff) * RadToArcSec, 0.01) << t;
    }
}

TEST(EarthRotationModel, EquatorAtJ2000IsTheObliquityAboutX) {
    EarthRotationModel earth;
    // At J2000 the ecliptic pole terms and the precession in longitude vanish, so the model's
    // outer quarter turns about x cancel and the obliquity alone is left: x is sin(11.72 degrees)
    // and w is cos(11.72 degrees).
    QuaternionD q = earth.ComputeEquatorOrientation(2451545.0);
    EXPECT_NEAR(q.x, 0.2031229, 1e-7);
    EXPECT_NEAR(q.y, 0, 1e-11);
    EXPECT_NEAR(q.z, 0, 1e-11);
    EXPECT_NEAR(q.w, 0.9791532, 1e-7);
    QuaternionD expected = QuaternionD::XRotation(23.43927944 * Pi / 180);
    EXPECT_NEAR(q.x, expected.x, 1e-9);
    EXPECT_NEAR(q.w, expected.w, 1e-9);
}

TEST(EarthRotationModel, PrecessionSumsAtJ2000) {
    // At T = 0 the sines vanish and the cosines are 1, so the constant 7907.29595 must cancel the
    // sum of the pc column. A wrong cosine coefficient shows here; a wrong sine coefficient or
    // period does not.
    PrecessionAngles angles = PrecessionAngles::PrecObliquity_P03LP(0);
    EXPECT_NEAR(angles.pA, 0, 1e-9);
    EXPECT_NEAR(angles.epsA / 3600, 23.43927944, 1e-8);
    EclipticPole pole = EclipticPole::EclipticPrecession_P03LP(0);
    EXPECT_NEAR(pole.PA, 0, 1e-5);
    EXPECT_NEAR(pole.QA, 0, 1e-5);
}

TEST(EarthRotationModel, EquatorStopsAtFiveThousandCenturies) {
    EarthRotationModel earth;
    double limit = 5000 * 36525.0;
    QuaternionD atLimit = earth.ComputeEquatorOrientation(2451545.0 + limit);
    // T would be 7500 centuries but is clamped to 5000, so both quaternions come from the same T.
    QuaternionD beyond = earth.ComputeEquatorOrientation(2451545.0 + 1.5 * limit);
    EXPECT_DOUBLE_EQ(atLimit.x, beyond.x);
    EXPECT_DOUBLE_EQ(atLimit.y, beyond.y);
    EXPECT_DOUBLE_EQ(atLimit.z, beyond.z);
    EXPECT_DOUBLE_EQ(atLimit.w, beyond.w);
    QuaternionD before = earth.ComputeEquatorOrientation(2451545.0 - 2 * limit);
    QuaternionD atStart = earth.ComputeEquatorOrientation(2451545.0 - limit);
    EXPECT_DOUBLE_EQ(before.x, atStart.x);
    EXPECT_DOUBLE_EQ(before.w, atStart.w);
}

TEST(EarthRotationModel, SpinTurnsOnceASiderealDayAboutThePole) {
    EarthRotationModel earth;
    QuaternionD a = earth.ComputeSpin(2451545.0);
    EXPECT_DOUBLE_EQ(a.x, 0);
    EXPECT_DOUBLE_EQ(a.z, 0);
    double sidereal = 0.99726956633;  // days
    QuaternionD b = earth.ComputeSpin(2451545.0 + sidereal);
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so 1e-12 allows about 2.8e-6 radians.
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(a, b)), 1, 1e-12);
}
