/*
 * Checks both refraction directions at their formulas' landmarks, at the edges between branches,
 * and as a round trip. Values are compared in arcminutes at conditions where the scale factor is
 * exactly one arcminute, so the formulas' own numbers show up directly.
 */
#include "math/Refraction.h"

#include <gtest/gtest.h>

using Tarq::Astronomy::Refraction;

namespace {
constexpr double P = 1010;  // the conditions at which the factor is one arcminute per unit
constexpr double T = 10;
double Arcmin(double degrees) { return degrees * 60; }
}  // namespace

TEST(Refraction, ForwardFromZenithToBelowTheHorizon) {
    EXPECT_NEAR(Arcmin(Refraction::ForwardCorrection(90, P, T)), 0.0, 1e-4);
    // Saemundsson's formula: about 29' at the horizon, 1' at 45 degrees.
    EXPECT_NEAR(Arcmin(Refraction::ForwardCorrection(0, P, T)), 29.0, 0.1);
    EXPECT_NEAR(Arcmin(Refraction::ForwardCorrection(45, P, T)), 1.0, 0.03);
    // At -5 the fade's factor h + 5 is itself 0, so an exact comparison holds.
    EXPECT_EQ(Refraction::ForwardCorrection(-5, P, T), 0.0);
    EXPECT_EQ(Refraction::ForwardCorrection(-20, P, T), 0.0);
    // Either side of the switch angle the two branches meet.
    const double above = Refraction::ForwardCorrection(Refraction::MinGeoAltitude + 1e-9, P, T);
    const double at = Refraction::ForwardCorrection(Refraction::MinGeoAltitude, P, T);
    EXPECT_NEAR(Arcmin(above), Arcmin(at), 1e-6);
    EXPECT_NEAR(Arcmin(at), 19.332290613677277, 1e-9);
    // -4.27 is halfway down the fade: 0.73 / 1.46 = 0.5.
    EXPECT_NEAR(Arcmin(Refraction::ForwardCorrection(-4.27, P, T)), 19.332290613677277 / 2, 1e-9);
    // Denser air refracts more.
    EXPECT_DOUBLE_EQ(Refraction::ForwardCorrection(5, 2 * P, T), 2 * Refraction::ForwardCorrection(5, P, T));
    // Colder air raises the factor: 283 / 253 is about 1.12, against 1 at 10 degrees.
    EXPECT_GT(Refraction::ForwardCorrection(5, P, -20), Refraction::ForwardCorrection(5, P, T));
}

TEST(Refraction, BackwardEitherSideOfItsSwitchAngles) {
    EXPECT_NEAR(Arcmin(90 - Refraction::BackwardCorrection(90, P, T)), 0.0, 1e-4);
    // Bennett's formula above 0.22879 degrees, its polynomial stand-in below: 31.68' against 32.35'.
    const double above = 0.22879 + 1e-9;
    // The comparison is strict, so the switch angle itself takes the polynomial.
    const double below = 0.22879;
    EXPECT_NEAR(Arcmin(above - Refraction::BackwardCorrection(above, P, T)), 31.68, 0.01);
    EXPECT_NEAR(Arcmin(below - Refraction::BackwardCorrection(below, P, T)), 32.35, 0.01);
    EXPECT_NEAR(Arcmin(-Refraction::BackwardCorrection(0, P, T)), 34.341, 1e-5);
    // The polynomial meets the straight fade at MinAppAltitude.
    const double h = Refraction::MinAppAltitude;
    // Again strict: this altitude belongs to the fade, whose fraction is 1 here, and the next
    // check lands on the polynomial.
    EXPECT_NEAR(Arcmin(h - Refraction::BackwardCorrection(h, P, T)), 19.301136331861727, 1e-9);
    EXPECT_NEAR(Arcmin(h + 1e-9 - Refraction::BackwardCorrection(h + 1e-9, P, T)), 19.301136331861727, 1e-6);
    const double bottom = Refraction::MinAppAltitude - Refraction::TransitionWidthApp;
    EXPECT_NEAR(Arcmin(bottom + 1e-6 - Refraction::BackwardCorrection(bottom + 1e-6, P, T)), 0.0, 1e-4);
    // Below the fade R stays 0, so the input comes back bit for bit.
    EXPECT_EQ(Refraction::BackwardCorrection(-5.0000001, P, T), -5.0000001);
    EXPECT_EQ(Refraction::BackwardCorrection(-30, P, T), -30.0);
}

TEST(Refraction, BackwardUndoesForwardAboveTheHorizon) {
    // The two formulas are only approximate inverses, hence the tolerance of 0.1 arcminute.
    // Starting at 1 degree keeps each apparent altitude above the backward switch angle.
    for (double h = 1; h <= 89; h += 2) {
        const double apparent = h + Refraction::ForwardCorrection(h, 1013, 15);
        EXPECT_NEAR(Arcmin(Refraction::BackwardCorrection(apparent, 1013, 15) - h), 0.0, 0.1) << h;
    }
}
