/*
 * Checks the text and the degree split that the coordinate entry shows, with tables of chosen
 * values and a sweep over typed four-decimal numbers. Both functions are static and work on plain
 * numbers, so no fixture is needed.
 */
#include "ui/widgets/CoordinateFormat.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Tarq::Interface {
namespace {

TEST(CoordinateFormatTest, WritesTruncatedShortestText) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {-33.86785, "-33.8678"}, {55.0302, "55.0302"}, {-83, "-83"},     {0, "0"},
        {-0.00001, "0"},         {12.3456, "12.3456"}, {0.1309, "0.1309"}, {150 * 3.28084, "492.126"},
        {89.99999, "89.9999"},   {-179.99996, "-179.9999"},
    };
    for (const Case& c : cases) EXPECT_EQ(CoordinateFormat::Write(c.value), c.text) << c.value;
}

// Every four-decimal value typed in is shown as typed (a bare truncation loses about one in
// fifteen of them).
TEST(CoordinateFormatTest, FourDecimalInputIsShownAsTyped) {
    int wrong = 0;
    // i counts ten-thousandths, so the sweep runs from -180 to 180. The step of 7 shares no factor
    // with 10, so every last digit comes up.
    for (int i = -1800000; i <= 1800000; i += 7) {
        char typed[32];
        std::snprintf(typed, sizeof typed, "%.4f", i / 1e4);
        double value = std::strtod(typed, nullptr);
        std::string shown = CoordinateFormat::Write(value);
        // Compares the numbers and not the texts, since "12.5000" is typed but "12.5" is written.
        if (std::strtod(shown.c_str(), nullptr) != value) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CoordinateFormatTest, SplitsDegreesWithTheHemisphereApart) {
    // 0.86785 × 60 leaves 52.071 minutes, and 0.071 × 60 leaves 4.26 seconds.
    auto d = CoordinateFormat::Split(-33.86785);
    EXPECT_EQ(d.degrees, 33);
    EXPECT_EQ(d.minutes, 52);
    EXPECT_EQ(d.seconds, 4);
    EXPECT_TRUE(d.negative);
    auto e = CoordinateFormat::Split(151.20929);
    EXPECT_EQ(e.degrees, 151);
    EXPECT_EQ(e.minutes, 12);
    EXPECT_EQ(e.seconds, 33);
    EXPECT_FALSE(e.negative);
    auto z = CoordinateFormat::Split(0);
    EXPECT_EQ(z.degrees + z.minutes + z.seconds, 0);
    EXPECT_FALSE(z.negative);
}

}  // namespace
}  // namespace Tarq::Interface
