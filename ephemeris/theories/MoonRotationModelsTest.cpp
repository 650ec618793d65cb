// The IAU rotation models of the moons of Mars, Jupiter, Saturn and Uranus.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ephemeris/theories/JupiterMoonsRotation.h"
#include "ephemeris/theories/MarsMoonsRotation.h"
#include "ephemeris/theories/SaturnMoonsRotation.h"
#include "ephemeris/theories/UranusMoonsRotation.h"

namespace Tarq::Astronomy::Planets::Orrery::Rotation {
namespace {

using MathLib::QuaternionD;
// Degrees to radians: the models' Pole and Meridian work in degrees, while the quaternion
// factories and std::sin take radians.
constexpr double kDeg = std::numbers::pi / 180;
// A Julian date. ComputeEquatorOrientation and ComputeSpin take one, whereas Pole and Meridian
// count days from this epoch, so Pole(0) and ComputeSpin(J2000) refer to the same instant.
constexpr double J2000 = 2451545.0;

// Unit quaternions q and -q describe one rotation, so the dot product may be 1 or -1 and its
// absolute value is compared. The dot is the cosine of half the angle between the rotations, so a
// tolerance of 1e-12 still admits a difference of about 2.8e-6 radians.
void ExpectSameRotation(const QuaternionD& a, const QuaternionD& b, double tolerance = 1e-12) {
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(a, b)), 1, tolerance);
}

TEST(MoonRotationModelsTest, PeriodsAreTheTurnsOfTheMeridian) {
    struct Case {
        std::unique_ptr<IAURotationModel> model;
        double period;  // as printed beside each model
    } cases[] = {
        {std::make_unique<MarsMoonsRotation::IAUPhobosRotationModel>(), 0.31891015360630887},
        {std::make_unique<MarsMoonsRotation::IAUDeimosRotationModel>(), 1.2624407530856059},
        {std::make_unique<JupiterMoonsRotation::IAUIoRotationModel>(), 1.769137799754121},
        {std::make_unique<JupiterMoonsRotation::IAUEuropaRotationModel>(), 3.551181079177},
        {std::make_unique<JupiterMoonsRotation::IAUGanymedeRotationModel>(), 7.154553119547032},
        {std::make_unique<JupiterMoonsRotation::IAUCallistoRotationModel>(), 16.689017974837274},
        {std::make_unique<JupiterMoonsRotation::IAUAmaltheaRotationModel>(), 0.4981792544607967},
        {std::make_unique<JupiterMoonsRotation::IAUThebeRotationModel>(), 0.6745357381306865},
        {std::make_unique<SaturnMoonsRotation::IAUMimasRotationModel>(), 0.942421810174755},
        {std::make_unique<SaturnMoonsRotation::IAUEnceladusRotationModel>(), 1.3702180837122833},
        {std::make_unique<SaturnMoonsRotation::IAUTethysRotationModel>(), 1.887802560771137},
        {std::make_unique<SaturnMoonsRotation::IAUTelestoRotationModel>(), 1.8878023182348809},
        {std::make_unique<SaturnMoonsRotation::IAUCalypsoRotationModel>(), 1.8880369214934314},
        {std::make_unique<SaturnMoonsRotation::IAUDioneRotationModel>(), 2.7369155525527336},
        {std::make_unique<SaturnMoonsRotation::IAUHeleneRotationModel>(), 2.7352005485815467},
        {std::make_unique<SaturnMoonsRotation::IAURheaRotationModel>(), 4.517502623458083},
        {std::make_unique<SaturnMoonsRotation::IAUTitanRotationModel>(), 15.945447576488629},
        {std::make_unique<SaturnMoonsRotation::IAUIapetusRotationModel>(), 79.3308495725786},
        {std::make_unique<SaturnMoonsRotation::IAUPhoebeRotationModel>(), 360 / 930.833872},
        {std::make_unique<UranusMoonsRotation::IAUMirandaRotationModel>(), 1.4134792329110395},
        {std::make_unique<UranusMoonsRotation::IAUArielRotationModel>(), 2.52037887166924},
        {std::make_unique<UranusMoonsRotation::IAUUmbrielRotationModel>(), 4.144176246161251},
        {std::make_unique<UranusMoonsRotation::IAUTitaniaRotationModel>(), 8.705865584192239},
        {std::make_unique<UranusMoonsRotation::IAUOberonRotationModel>(), 13.46323198077666},
    };
    for (const Case& c : cases) {
        // This comparison allows only 4 units in the last place, so the table must hold the
        // periods at full double precision.
        EXPECT_DOUBLE_EQ(c.model->Period(), c.period);
        // W advances by one turn per period (the periodic terms aside, which the secular part
        // outgrows; for Phobos the T^2 term too, a hair over one period).
        const double d = 1000.0;
        // Subtracting two meridians cancels the constant phase and leaves the angle turned in one
        // period. The absolute value lets a backward rotation, which gives about -1, pass too; the
        // margin of 0.02 turns is 7.2 degrees.
        const double turns = (c.model->Meridian(d + c.period) - c.model->Meridian(d)) / 360;
        EXPECT_NEAR(std::fabs(turns), 1, 0.02) << c.period;
    }
    // The table holds Phoebe's period as a quotient, 360 / 930.833872; this ties it to its rounded
    // decimal value.
    EXPECT_NEAR(SaturnMoonsRotation::IAUPhoebeRotationModel().Period(), 0.38675, 1e-8);
}

TEST(MoonRotationModelsTest, EnceladusAtJ2000) {
    SaturnMoonsRotation::IAUEnceladusRotationModel enceladus;
    double ra, dec;
    enceladus.Pole(0, ra, dec);
    EXPECT_EQ(ra, 40.66);
    EXPECT_EQ(dec, 83.52);
    // The tilt 90 - 83.52 = 6.48 degrees.
    ExpectSameRotation(enceladus.ComputeEquatorOrientation(J2000),
                       QuaternionD::XRotation(-6.48 * kDeg) * QuaternionD::YRotation(-130.66 * kDeg));
}

TEST(MoonRotationModelsTest, SecularPoleTermsStopAtFiftyCenturies) {
    // Iapetus has only secular pole terms: its pole is frozen beyond T = +-50.
    SaturnMoonsRotation::IAUIapetusRotationModel iapetus;
    double ra50, dec50, ra60, dec60, ra49, dec49;
    iapetus.Pole(50 * 36525.0, ra50, dec50);
    iapetus.Pole(60 * 36525.0, ra60, dec60);
    // One century inside the limit the pole must still move; without this a pole that never
    // changed would satisfy the two equalities.
    iapetus.Pole(49 * 36525.0, ra49, dec49);
    EXPECT_EQ(ra60, ra50);
    EXPECT_EQ(dec60, dec50);
    EXPECT_NE(ra49, ra50);
    // The rate is applied for 50 centuries at most: 318.16 - 197.45 = 120.71 degrees.
    EXPECT_DOUBLE_EQ(ra50, 318.16 - 3.949 * 50);
    // The limit holds on the negative side as well: T = -70 counts as -50, and the falling
    // declination becomes 75.03 + 57.1 = 132.13. The result exceeds 90 and is expected as it
    // stands, without folding. ra60 and dec60 are reused here as plain outputs.
    iapetus.Pole(-70 * 36525.0, ra60, dec60);
    EXPECT_DOUBLE_EQ(dec60, 75.03 + 1.142 * 50);
    // Mimas's periodic term keeps running past the clamp.
    SaturnMoonsRotation::IAUMimasRotationModel mimas;
    mimas.Pole(60 * 36525.0, ra60, dec60);
    // Two different times enter one expression: the linear term stops at T = 50, giving 40.66 -
    // 1.8 = 38.86, while the sine's argument uses the full T = 60.
    EXPECT_DOUBLE_EQ(ra60, 40.66 - 0.036 * 50 + 13.56 * std::sin((177.4 - 36505.5 * 60) * kDeg));
    // So does Phobos's T^2 term in its meridian.
    MarsMoonsRotation::IAUPhobosRotationModel phobos;
    const double d = 60 * 36525.0;
    // With T = 60 the quadratic term is 8.864 * 3600 = 31910.4 degrees; a clamped T would give
    // 8.864 * 2500 = 22160. The term enters M2 as well as the meridian itself, but not M1.
    const double M1 = 169.51 - 0.0435764 * d, M2 = 192.93 + 1128.40967 * d + 8.864 * 3600;
    EXPECT_DOUBLE_EQ(phobos.Meridian(d),
                     35.06 + 1128.844585 * d + 8.864 * 3600 - 1.42 * std::sin(M1 * kDeg) - 0.78 * std::sin(M2 * kDeg));
}

TEST(MoonRotationModelsTest, MirandaIsFlippedAndTurnsBackwards) {
    UranusMoonsRotation::IAUMirandaRotationModel miranda;
    double ra, dec;
    miranda.Pole(0, ra, dec);
    EXPECT_DOUBLE_EQ(ra, 257.43 + 4.41 * std::sin(102.23 * kDeg) - 0.04 * std::sin(204.46 * kDeg));
    // The second argument is twice the first, 204.46 = 2 * 102.23. The declination comes to about
    // -15.96 degrees, so the tilt 90 - dec is about 105.96, and the half-turn about x leaves a net
    // x rotation of about 180 - 105.96 = 74.04 degrees.
    EXPECT_DOUBLE_EQ(dec, -15.08 + 4.25 * std::cos(102.23 * kDeg) - 0.02 * std::cos(204.46 * kDeg));
    // Flipped: the spin angle is W + 180, not -(W + 180).
    const double W = miranda.Meridian(0);
    // The sign of the angle is really tested here: rotations about y by an angle and by its
    // negative have the dot product cos(angle), whose absolute value is 1 only at multiples of 180
    // degrees.
    ExpectSameRotation(miranda.ComputeSpin(J2000), QuaternionD::YRotation((W + 180) * kDeg));
    // Its W decreases with time.
    EXPECT_LT(miranda.Meridian(1), W);
    // The flipped equator has the half-turn about x before the tilt.
    ExpectSameRotation(miranda.ComputeEquatorOrientation(J2000), QuaternionD::XRotation(std::numbers::pi) *
                                                                     QuaternionD::XRotation(-(90 - dec) * kDeg) *
                                                                     QuaternionD::YRotation(-(ra + 90) * kDeg));
}

}  // namespace
}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
