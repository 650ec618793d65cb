#include "engine/platform/GeomagneticField.h"

#include <gtest/gtest.h>

using Engine::GeomagneticField;

namespace {

struct FieldCase {
    double year, heightMetres, latitude, longitude;
    double x, y, z, declination;  // nT and degrees
};

}  // namespace

// The worked example of the WMM2025 report (its Table 3b): 2027.5, 100 km above the ellipsoid,
// 80 S 240 E; and the model's value at Novosibirsk at the end of 2026 (computed from the same
// coefficients by the report's equations, declination only).
TEST(GeomagneticFieldTest, GivesTheReportsWorkedExample) {
    const GeomagneticField field(-80, 240, 100000, 2027.5);
    EXPECT_NEAR(field.X(), 5983.9760, 0.001);
    EXPECT_NEAR(field.Y(), 14760.1360, 0.001);
    EXPECT_NEAR(field.Z(), -49317.6706, 0.001);
    EXPECT_NEAR(field.Declination(), 67.931643, 1e-6);
    EXPECT_NEAR(GeomagneticField(55, 83, 150, 2026.99).Declination(), 8.15, 0.005);
}

// Declination is east of true north: east along the coasts of Siberia's east, west over the
// eastern United States, and a field that points down in the north and up in the south.
TEST(GeomagneticFieldTest, PointsTheWayTheWorldsCompassesDo) {
    const GeomagneticField newYork(40.7, -74.0, 0, 2026);
    EXPECT_LT(newYork.Declination(), -10);
    EXPECT_GT(newYork.Declination(), -15);
    EXPECT_GT(newYork.Z(), 0);
    const GeomagneticField sydney(-33.9, 151.2, 0, 2026);
    EXPECT_GT(sydney.Declination(), 11);
    EXPECT_LT(sydney.Declination(), 14);
    EXPECT_LT(sydney.Z(), 0);
}

TEST(GeomagneticFieldTest, ReadsItsModelAndDatesInDecimalYears) {
    EXPECT_EQ(GeomagneticField::Epoch(), 2025.0);
    EXPECT_EQ(GeomagneticField::ModelName(), "WMM-2025");
    // 2027-07-02T12:00Z is the middle of 2027 (day 183 of 365, from its start).
    EXPECT_NEAR(GeomagneticField::DecimalYear(1814529600), 2027.5, 1e-9);
    EXPECT_DOUBLE_EQ(GeomagneticField::DecimalYear(1767225600), 2026.0);  // 2026-01-01
    // A leap year has 366 days: 2028-12-31T00:00Z is day 365 of them.
    EXPECT_NEAR(GeomagneticField::DecimalYear(1861833600), 2028 + 365.0 / 366, 1e-9);
}
