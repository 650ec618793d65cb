/*
 * Checks the rotation models against quaternions worked out by hand from axis rotations. Two
 * helpers do the comparing: one is strict about the quaternion's sign, the other accepts either
 * sign where angles may differ by a whole turn. A small fixed-pole model isolates the conversions
 * in the IAU base class from any real body's series. Spins are asked for at Julian dates, whereas
 * the IAU pole and meridian take days from J2000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/theories/IAULunarRotationModel.h"
#include "ephemeris/theories/IAUPrecessingRotationModel.h"
#include "ephemeris/theories/PrecessingRotationModel.h"
#include "ephemeris/theories/SimpleRotationModel.h"
#include "ephemeris/theories/UniformRotationModel.h"

using namespace Tarq::Astronomy::Planets::Orrery;
using Tarq::Astronomy::Planets::Orrery::Rotation::IAULunarRotationModel;
using Tarq::Astronomy::Planets::Orrery::Rotation::PrecessingRotationModel;
using Tarq::Astronomy::Planets::Orrery::Rotation::UniformRotationModel;
using Tarq::MathLib::QuaternionD;

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180;

// The same rotation: q and -q both count.
void ExpectSameRotation(const QuaternionD& a, const QuaternionD& b, double tol = 1e-12) {
    // For unit quaternions the dot product is 1 or -1 exactly when both describe the same
    // rotation, so the absolute value removes the sign.
    double d = std::fabs(QuaternionD::Dot(a, b));
    EXPECT_NEAR(d, 1.0, tol) << a.ToString("G17") << " vs " << b.ToString("G17");
}

// Compares component by component, so q and -q fail here although they rotate alike; use it where
// the sign is settled.
void ExpectQuaternion(const QuaternionD& a, const QuaternionD& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

// A model with a fixed meridian and pole, to test the shared IAU conversions.
class FixedIau : public IAURotationModel {
public:
    FixedIau(double w, double ra, double dec) : IAURotationModel(1), _w(w), _ra(ra), _dec(dec) {}
    void Pole(double, double& ra, double& dec) const override {
        ra = _ra;
        dec = _dec;
    }
    double Meridian(double) const override { return _w; }

private:
    double _w, _ra, _dec;
};
}  // namespace

TEST(UniformRotationModel, SpinTurnsFromAHalfTurnAtItsEpoch) {
    UniformRotationModel m(1, 0, 2451545, 0, 0);
    ExpectQuaternion(m.ComputeSpin(2451545.0), QuaternionD::YRotation(-Pi));
    // A quarter of the one-day period adds -Pi / 2 to the -Pi found at the epoch.
    ExpectQuaternion(m.ComputeSpin(2451545.25), QuaternionD::YRotation(-1.5 * Pi), 1e-9);
}

TEST(UniformRotationModel, EquatorFromInclinationAndNodeInDegrees) {
    UniformRotationModel m(1, 0, 2451545, 30, 45);
    QuaternionD expected = QuaternionD::XRotation(-30 * Deg) * QuaternionD::YRotation(-45 * Deg);
    ExpectQuaternion(m.ComputeEquatorOrientation(2451545), expected);
    // A second, distant date shows that the uniform model's equator does not depend on time.
    ExpectQuaternion(m.ComputeEquatorOrientation(2500000), expected);
}

TEST(PrecessingRotationModel, NodeRegressesWithThePrecessionPeriod) {
    // A precession period of 0 must leave the node fixed.
    PrecessingRotationModel fixed(1, 0, 2451545, 10, 20, 0);
    ExpectQuaternion(fixed.ComputeEquatorOrientation(2451545), fixed.ComputeEquatorOrientation(2460000));

    PrecessingRotationModel turning(1, 0, 2451545, 10, 20, 360);
    // 90 days of a 360-day precession move the node back by a quarter turn.
    QuaternionD expected = QuaternionD::XRotation(-10 * Deg) * QuaternionD::YRotation(-(20 * Deg - Pi / 2));
    // The node goes from 20 to -70 degrees, so the expected Y rotation is +70 degrees.
    ExpectQuaternion(turning.ComputeEquatorOrientation(2451545 + 90), expected, 1e-12);
}

TEST(SimpleRotationModel, SpinIsIdentityAtJ2000AndNegativePeriodsTurnBack) {
    SimpleRotationModel m(0, 90, 2);
    ExpectQuaternion(m.ComputeSpin(2451545.0), QuaternionD::identity);
    // The two angles in the note below differ by a whole turn, which negates the quaternion, so
    // the check must ignore the sign.
    SimpleRotationModel back(0, 90, -10);
    // f = -0.1: angle -1.8 pi, the same rotation as +0.2 pi.
    ExpectSameRotation(back.ComputeSpin(2451545.0 + 1), QuaternionD::YRotation(0.2 * Pi), 1e-12);
}

TEST(SimpleRotationModel, PoleAtTheEclipticPoleIsIdentity) {
    // The fourth argument makes the model read the pole in ecliptic coordinates, where a
    // declination of 90 needs no tilt.
    SimpleRotationModel ecliptic(0, 90, 1, true);
    ExpectQuaternion(ecliptic.ComputeEquatorOrientation(2451545), QuaternionD::identity);
    // The same pole read as equatorial is tilted by the obliquity.
    SimpleRotationModel equatorial(0, 90, 1);
    ExpectQuaternion(equatorial.ComputeEquatorOrientation(0), SimpleRotationModel::equatorial2ecliptic());
}

// The expected values follow 180 - W unflipped and 180 + W flipped. At W = 0 both are 180, so the
// flip cannot show; at W = 90 they are 90 and 270.
TEST(IAURotationModel, FlipChangesTheSpinOnlyAwayFromZero) {
    FixedIau zero(0, 0, 90), zeroFlipped(0, 0, 90);
    zeroFlipped.SetFlipped(true);
    ExpectQuaternion(zero.ComputeSpin(2451545), QuaternionD::YRotation(Pi));
    ExpectQuaternion(zeroFlipped.ComputeSpin(2451545), QuaternionD::YRotation(Pi));

    FixedIau ninety(90, 0, 90), ninetyFlipped(90, 0, 90);
    ninetyFlipped.SetFlipped(true);
    ExpectQuaternion(ninety.ComputeSpin(0), QuaternionD::YRotation(90 * Deg), 1e-12);
    ExpectQuaternion(ninetyFlipped.ComputeSpin(0), QuaternionD::YRotation(270 * Deg), 1e-12);
}

TEST(IAURotationModel, PoleAtNinetyIsTheRightAscensionTurnAlone) {
    FixedIau m(0, 40, 90);
    // With the declination at 90 no tilt is left, and the right ascension of 40 gives a turn of
    // -130 degrees.
    ExpectQuaternion(m.ComputeEquatorOrientation(2451545), QuaternionD::YRotation(-(40 + 90) * Deg), 1e-12);
}

TEST(IAUPrecessingRotationModel, SecularPoleTermsStopAtFiftyCenturies) {
    IAUPrecessingRotationModel m(10, 1, 20, 2, 0, 360);
    double ra = 0, dec = 0;
    // 60 centuries are held at 50, so the pole is 10 + 1 * 50 = 60 and 20 + 2 * 50 = 120. The
    // declination above 90 shows that the linear terms are not folded back into range.
    m.Pole(60 * 36525.0, ra, dec);
    EXPECT_DOUBLE_EQ(ra, 60);
    EXPECT_DOUBLE_EQ(dec, 120);
    // The clamp works on the negative side too: -80 becomes -50, giving 10 - 50 = -40 and 20 - 100
    // = -80.
    m.Pole(-80 * 36525.0, ra, dec);
    EXPECT_DOUBLE_EQ(ra, -40);
    EXPECT_DOUBLE_EQ(dec, -80);
    EXPECT_DOUBLE_EQ(m.Period(), 1);
}

TEST(IAUPrecessingRotationModel, RetrogradeRateFlipsAndKeepsAPositivePeriod) {
    IAUPrecessingRotationModel m(0, 0, 90, 0, 100, -180);
    // The period is 360 / 180 = 2 days; the sign of the rate shows up in the flip instead.
    EXPECT_DOUBLE_EQ(m.Period(), 2);
    EXPECT_DOUBLE_EQ(m.Meridian(1), 280);  // 100 - 180, reduced to [0, 360)
    // Flipped: a = W + 180.
    ExpectSameRotation(m.ComputeSpin(2451545 + 1), QuaternionD::YRotation(100 * Deg), 1e-12);
}

TEST(IAULunarRotationModel, PeriodicTermsKeepMovingBeyondTheSecularClamp) {
    IAULunarRotationModel m;
    EXPECT_NEAR(m.Period(), 360 / 13.17635815, 1e-12);
    double ra = 0, dec = 0;
    // At t = 0 the rates drop out, so the phase constants alone determine the expected value.
    m.Pole(0, ra, dec);
    // E1 = 125.045 deg at J2000.
    double e1 = 125.045 * Deg, e2 = 250.089 * Deg, e3 = 260.008 * Deg, e4 = 176.625 * Deg, e6 = 311.589 * Deg,
           e10 = 15.134 * Deg, e13 = 25.053 * Deg;
    double expectedRa = 269.9949 - 3.8787 * std::sin(e1) - 0.1204 * std::sin(e2) + 0.07 * std::sin(e3) -
                        0.0172 * std::sin(e4) + 0.0072 * std::sin(e6) - 0.0052 * std::sin(e10) + 0.0043 * std::sin(e13);
    EXPECT_NEAR(ra, expectedRa, 1e-12);

    double ra60 = 0, dec60 = 0, ra70 = 0, dec70 = 0;
    // Both dates lie beyond the 50-century clamp, so their secular parts are equal. Each sine can
    // change by at most twice its amplitude, which gives the bound of about 8.2 degrees below.
    m.Pole(60 * 36525.0, ra60, dec60);
    m.Pole(70 * 36525.0, ra70, dec70);
    EXPECT_NE(ra60, ra70);  // the periodic terms still move
    // The secular part is frozen: the difference is periodic terms only, well under their amplitude.
    EXPECT_LT(std::fabs(ra60 - ra70), 2 * (3.8787 + 0.1204 + 0.07 + 0.0172 + 0.0072 + 0.0052 + 0.0043) + 1e-9);
}
