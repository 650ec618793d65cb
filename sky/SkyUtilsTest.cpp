/*
 * Checks the sky helpers against worked values, round trips and limits. Most cases are pure calls
 * with a tolerance matched to float or double results. Two things reach beyond a single call: the
 * coordinate conversions leave scratch vectors that are read back, and the visibility test sets
 * the global screen size that IsVisible reads.
 */
#include "sky/SkyUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/platform/Screen.h"

using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;
using Tarq::Sky::SkyUtils;

TEST(SkyUtils, ColorIndexFromBV) {
    // Covers both ends, values clamped from outside the range, and truncation: B-V 0 gives 15.875
    // and 1.2 gives 53.975, which must become 15 and 53 without rounding up.
    const std::pair<float, int> cases[] = {{-0.5f, 0}, {3.5f, 127}, {-1, 0}, {10, 127}, {0.65f, 36}, {0, 15}, {1.2f, 53}};
    for (auto [bv, index] : cases) EXPECT_EQ(SkyUtils::ColorIndexFromBV(bv), index) << bv;
}

TEST(SkyUtils, ColorTableKnotsAndTellingRows) {
    const auto& table = SkyUtils::ColorTableBV();
    struct Row {
        int i;
        float r, g, b;
    };
    // Rows 0, 30, 87 and 127 are knots; 35, 55 and 100 fall between knots and so test the blend.
    // Row 55 is 14/27 of the way from knot 41 to knot 68, giving green 0.926942.
    const Row rows[] = {{0, 0.602745f, 0.713725f, 1},       {30, 1, 1, 1},
                        {35, 1, 0.998217f, 0.996435f},      {55, 1, 0.926942f, 0.843718f},
                        {87, 1, 0.784319f, 0.517647f},      {100, 1, 0.780494f, 0.559706f},
                        {127, 1, 0.772549f, 0.647059f}};
    for (const Row& row : rows) {
        EXPECT_NEAR(table[row.i].r, row.r, 2e-6) << row.i;
        EXPECT_NEAR(table[row.i].g, row.g, 2e-6) << row.i;
        EXPECT_NEAR(table[row.i].b, row.b, 2e-6) << row.i;
        EXPECT_EQ(table[row.i].a, 1);
    }
    EXPECT_EQ(SkyUtils::ColorFromBV(0.65f), table[36]);
}

TEST(SkyUtils, TemperatureAndSpectralTypeFromBV) {
    struct Case {
        float bv;
        float kelvin, tolerance;
        SkyUtils::SpectralType type;
    };
    // Each temperature lies further from its class bounds than its tolerance, so a value that
    // passes the first check cannot slip into a neighbouring class.
    const Case cases[] = {{0.65f, 5720, 30, SkyUtils::SpectralType::G},
                          {0, 9530, 30, SkyUtils::SpectralType::A},
                          {-0.3f, 33600, 300, SkyUtils::SpectralType::O},
                          {2.0f, 1200, 100, SkyUtils::SpectralType::M}};
    for (const Case& c : cases) {
        float t = SkyUtils::CalculateTemperatureByBV(c.bv);
        EXPECT_NEAR(t, c.kelvin, c.tolerance) << c.bv;
        // Holds the result to whole kelvins.
        EXPECT_EQ(t, std::round(t));
        EXPECT_EQ(SkyUtils::SpectralTypeByBV(c.bv), c.type) << c.bv;
    }
}

TEST(SkyUtils, RaDecRoundTrip) {
    Engine::Vector2 radec = SkyUtils::WorldToRaDec(SkyUtils::RaDecToWorld(6, 30));
    EXPECT_NEAR(radec.x, 6, 1e-5);
    EXPECT_NEAR(radec.y, 30, 1e-5);
    // Has to come before the next conversion, which overwrites the scratch value.
    EXPECT_EQ(SkyUtils::worldToRaDecVector, radec);
    // Right ascension 0 comes back as 24.
    radec = SkyUtils::WorldToRaDec(SkyUtils::RaDecToWorld(0, -20));
    EXPECT_NEAR(radec.x, 24, 1e-5);
    EXPECT_NEAR(radec.y, -20, 1e-5);
    // The declinations stop short of the poles, where x and z vanish and right ascension can no
    // longer be recovered.
    for (float ra : {1.5f, 13.25f, 23.9f})
        for (float dec : {-89.0f, -45.5f, 0.0f, 60.0f}) {
            Engine::Vector2 back = SkyUtils::WorldToRaDec(SkyUtils::RaDecToWorld(ra, dec));
            EXPECT_NEAR(back.x, ra, 2e-5);
            EXPECT_NEAR(back.y, dec, 2e-5);
        }
}

TEST(SkyUtils, EquatorialAxes) {
    // The celestial pole is the world's y turned by the obliquity; 0 h lies on world -x.
    Vector3D pole = SkyUtils::RaDecToWorld(0, 90);
    double eps = 0.4090928022894658;
    // The expected pole has length 1, split between y and z by the cosine and sine of the tilt,
    // with no x part because the turn is about x.
    EXPECT_NEAR(pole.x, 0, 1e-7);
    EXPECT_NEAR(pole.y, std::cos(eps), 1e-7);
    EXPECT_NEAR(pole.z, -std::sin(eps), 1e-7);
    // This direction lies on the axis of that turn, so its x is -1 both before the rotation, in
    // the scratch vector, and after it.
    Vector3D equinox = SkyUtils::RaDecToWorld(0, 0);
    EXPECT_NEAR(equinox.x, -1, 1e-7);
    EXPECT_NEAR(SkyUtils::raDecToWorldVector.x, -1, 1e-7);
}

TEST(SkyUtils, AzimuthAltitudeLongitudeLatitude) {
    QuaternionD identity = QuaternionD::identity;
    EXPECT_NEAR(SkyUtils::Azimuth(Vector3D(0, 0, 1), identity), 0, 1e-12);
    EXPECT_NEAR(SkyUtils::Azimuth(Vector3D(1, 0, 0), identity), 90, 1e-12);
    EXPECT_NEAR(SkyUtils::Azimuth(Vector3D(0, 0, -1), identity), 180, 1e-12);
    // The observer is turned a quarter turn about y, which puts local north on world +x. The
    // height of 5 has no influence, as azimuth uses x and z alone.
    EXPECT_NEAR(SkyUtils::Azimuth(Vector3D(1, 5, 0), QuaternionD::YRotation(std::numbers::pi / 2)), 0, 1e-12);
    EXPECT_NEAR(SkyUtils::Altitude(Vector3D(1, 1, 0), Vector3D(0, 1, 0)), 45, 1e-12);
    // A vector of length 2 shows that altitude depends on direction and not on distance.
    EXPECT_NEAR(SkyUtils::Altitude(Vector3D(0, -2, 0), Vector3D(0, 1, 0)), -90, 1e-12);
    EXPECT_NEAR(SkyUtils::Longitude(Vector3D(0, 0, 1), identity), 90, 1e-12);
    EXPECT_NEAR(SkyUtils::Latitude(Vector3D(1, 1, 0), identity), 45, 1e-12);
    Vector3D p = SkyUtils::Polar(std::numbers::pi / 2, 0);
    EXPECT_NEAR(p.x, -1, 1e-15);
    EXPECT_NEAR(p.z, 0, 1e-15);
}

TEST(SkyUtils, ScreenSizesAndScales) {
    // The two size functions are inverses: 1 / 100 * 1000 / 0.5 = 20 pixels, and 20 pixels at the
    // same distance lead back to radius 1.
    EXPECT_FLOAT_EQ(SkyUtils::PixelSizeByRadius(1000, 0.5, 1, 100), 20);
    EXPECT_FLOAT_EQ(SkyUtils::RadiusByPixelSize(1000, 0.5, 100, 20), 1);
    EXPECT_EQ(SkyUtils::GetBigScaleKoef(3), 0);
    EXPECT_EQ(SkyUtils::GetBigScaleKoef(5), 0.5f);
    EXPECT_EQ(SkyUtils::GetBigScaleKoef(7), 1);
    EXPECT_EQ(SkyUtils::GetSmallScaleKoef(2), 0.5f);
    EXPECT_EQ(SkyUtils::GetSmallScaleKoef(-1), 0);
    EXPECT_EQ(SkyUtils::Star3DDistance(0), 1e12);
    EXPECT_EQ(SkyUtils::Star3DDistance(10), 5e8);
    // Uncapped this would be 5e13, so the far limit applies.
    EXPECT_EQ(SkyUtils::Star3DDistance(1e6), 1e12);
}

TEST(SkyUtils, VisibilityCountsTheDiscTouchingTheScreen) {
    // IsVisible takes its half extents, here 500 by 500, from this global size, so it must be set
    // first.
    Engine::Screen::SetSize(1000, 1000);
    QuaternionD look = QuaternionD::identity;  // along +z
    EXPECT_TRUE(SkyUtils::IsVisible(Vector3D(0, 0, 1), look, 1, 1));
    // The disc is large enough to cover the centre, so the rejection can come only from the
    // direction lying behind the camera.
    EXPECT_FALSE(SkyUtils::IsVisible(Vector3D(0, 0, -1), look, 1, 1000));
    // Well outside the field, a small disc is not seen; a huge one still reaches the screen.
    Vector3D aside = Vector3D(3, 0, 1).normalized();
    EXPECT_FALSE(SkyUtils::IsVisible(aside, look, 1, 10));
    EXPECT_TRUE(SkyUtils::IsVisible(aside, look, 1, 5000));
}

TEST(SkyUtils, HsvToColour) {
    Engine::Color red = SkyUtils::HSV2Color(0, 1, 1);
    EXPECT_EQ(red, Engine::Color(1, 0, 0, 1));
    // Hue 120 starts sextant 2 with f = 0, so p and t are both 0 and green alone remains.
    Engine::Color green = SkyUtils::HSV2Color(120, 1, 1);
    EXPECT_EQ(green, Engine::Color(0, 1, 0, 1));
    Engine::Color c = SkyUtils::HSV2Color(330, 0.5f, 0.8f);  // sextant 5: (v, p, q)
    EXPECT_FLOAT_EQ(c.r, 0.8f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_EQ(SkyUtils::HSV2Color(200, 0, 0.3f), Engine::Color(0.3f, 0.3f, 0.3f, 0.3f));
}
