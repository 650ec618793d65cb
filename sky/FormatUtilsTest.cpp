/*
 * Checks the exact text of the formatters, including rounding, folding and unit limits. Most cases
 * run without a translation table, so the expected strings contain the unit keys themselves. The
 * cases that convert Julian dates to local time use a fixture that pins the zone, which keeps
 * their results independent of the machine.
 */
#include "sky/FormatUtils.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/text/TimeZone.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "sky/testdata/TestText.h"

using Tarq::Sky::FormatUtils;

namespace {
// Pins the device's zone to a fixed +3 h for the dates below.
class FormatUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("GMT+03:00"));
        // The cached zone data is cleared after the switch, so that the conversions in the test do
        // not work from data of the earlier zone.
        Tarq::AstronomyTimeZoneInfo::ClearCachedData();
    }
    void TearDown() override {
        // The pinned zone is process-wide, so it is removed again along with the cache, or it
        // would leak into later tests.
        Engine::TimeZone::SetLocal(nullptr);
        Tarq::AstronomyTimeZoneInfo::ClearCachedData();
    }
};
}  // namespace

TEST(FormatUtils, HoursAndDegrees) {
    EXPECT_EQ(FormatUtils::HourToString(5.5), "5shour 30sminute 00ssecond");
    // Truncation is expected: the seconds come to 59.64 and must not round up to 60.
    EXPECT_EQ(FormatUtils::HourToString(23.9999), "23shour 59sminute 59ssecond");
    EXPECT_EQ(FormatUtils::DegreeToString(0, true), "+0° 00' 0.00\"");
    // The degrees are 0, so this catches a sign taken from the whole degrees.
    EXPECT_EQ(FormatUtils::DegreeToString(-0.5, false), "-0° 30' 0.00\"");
    // Traced: 0.3456 of a degree is 20.736 minutes, and 0.736 of a minute is 44.16 seconds.
    EXPECT_EQ(FormatUtils::DegreeToString(12.3456, false), "12° 20' 44.16\"");
}

TEST(FormatUtils, UnitWordsComeFromTheMainTable) {
    // The other tests expect bare keys, so these words must apply to this test alone.
    Tarq::Sky::Testing::TestTables tables(std::vector<std::pair<std::string, std::string>>{
        {"Localization/en_main", "\"shour\" = \"h\";\n\"sminute\" = \"m\";\n\"ssecond\" = \"s\";\n\"kmeter\" = \"km\";\n"}});
    EXPECT_EQ(FormatUtils::HourToString(5.5), "5h 30m 00s");
    EXPECT_EQ(FormatUtils::FormatSpeed(7.5), "7.5 km/s");
    EXPECT_EQ(FormatUtils::FormatPeriod(0.0625), "1.5 h");
}

TEST(FormatUtils, DistancesSpeedsAndValues) {
    EXPECT_EQ(FormatUtils::FormatDistancePC(999), "999 sparsec");
    // The limit itself already belongs to the larger unit.
    EXPECT_EQ(FormatUtils::FormatDistancePC(1000), "1 skparsec");
    EXPECT_EQ(FormatUtils::FormatDistancePC(2.5e6), "2.5 smparsec");
    EXPECT_EQ(FormatUtils::FormatDistanceLY(8.6), "8.6 lightyear");
    EXPECT_EQ(FormatUtils::FormatDistanceLY(4.24651), "4.247 lightyear");
    EXPECT_EQ(FormatUtils::FormatDistanceLY(std::numeric_limits<double>::infinity()), "-");
    EXPECT_EQ(FormatUtils::FormatDistanceLY(std::numeric_limits<double>::quiet_NaN()), "-");
    EXPECT_EQ(FormatUtils::FormatDistanceAU(1.524), "1.52 AstronomicalUnitShort");
    EXPECT_EQ(FormatUtils::FormatKM(6371), "6371 kmeter");
    EXPECT_EQ(FormatUtils::FormatSpeed(7.66), "7.66 kmeter/ssecond");
    // All eight decimals must survive, unlike the two that the other units allow.
    EXPECT_EQ(FormatUtils::FormatSpeed(29.78512345), "29.78512345 kmeter/ssecond");
    EXPECT_EQ(FormatUtils::FormatValue(3.14159), "3.14");
    EXPECT_EQ(FormatUtils::FormatValue(2), "2");
    EXPECT_EQ(FormatUtils::FormatYears(11.862), "11.86 julianyears");
    EXPECT_DOUBLE_EQ(FormatUtils::PC2LY, 3.26163344);
}

TEST(FormatUtils, PeriodsInYearsHoursOrMinutes) {
    EXPECT_EQ(FormatUtils::FormatPeriod(0.0625), "1.5 shour");
    // 0.03 days is 0.72 hours, not above one, so minutes are used.
    EXPECT_EQ(FormatUtils::FormatPeriod(0.03), "43.2 sminute");
    EXPECT_EQ(FormatUtils::FormatPeriod(687), "1.88 julianyears");
    // The switch to years needs more than 365 days, so the limit itself stays in hours.
    EXPECT_EQ(FormatUtils::FormatPeriod(365), "8760 shour");
}

TEST(FormatUtils, LongitudesAndLatitudes) {
    EXPECT_EQ(FormatUtils::FormatLonLat(270, "E", "W", 1), "90°W");
    EXPECT_EQ(FormatUtils::FormatLonLat(-45.5, "N", "S", 2), "45° 30'S");
    // The value is 37856.25 seconds, which rounds down to 56 in the last place.
    EXPECT_EQ(FormatUtils::FormatLonLat(10.515625, "N", "S", 3), "10° 30' 56\"N");
    // Only values beyond 180 are folded, so 180 itself keeps the first word.
    EXPECT_EQ(FormatUtils::FormatLonLat(180, "E", "W", 1), "180°E");
}

// Rounded to the last unit shown, carrying into minutes and degrees.
TEST(FormatUtils, LongitudesAndLatitudesAreRoundedToTheUnitShown) {
    // The rows pair values just below a carry with others that must not carry: 59.6 seconds turns
    // into the next minute, while 29.4 stays at 29.
    const struct {
        double v;
        int sign;
        const char* text;
    } cases[] = {
        {45.9, 3, "45° 54' 00\"N"},          // 45.9 is 45.89999...: not 45° 53' 59"
        {-12.5, 3, "12° 30' 00\"S"},
        {10.999999, 3, "11° 00' 00\"N"},     // seconds carry into minutes and degrees
        {10.5 + 59.6 / 3600, 3, "10° 31' 00\"N"},
        {10.5 + 29.4 / 3600, 3, "10° 30' 29\"N"},
        {-33.99, 2, "33° 59'S"},
        {59.9999, 2, "60° 00'N"},
        {179.99999, 3, "180° 00' 00\"N"},
        {45.6, 1, "46°N"},
        {200.25, 2, "159° 45'S"},           // beyond 180 folds to the other side
    };
    // The input is streamed into the failure message, since all rows share this one line.
    for (const auto& c : cases) EXPECT_EQ(FormatUtils::FormatLonLat(c.v, "N", "S", c.sign), c.text) << c.v;
}

TEST_F(FormatUtilsTest, TimesAndDatesInTheDevicesZone) {
    EXPECT_EQ(FormatUtils::FormatTime(0, true), "-");
    EXPECT_EQ(FormatUtils::FormatTime(0, false), "-");
    // 2000-01-01 18:00 UTC is 21:00 at +3 h.
    EXPECT_EQ(FormatUtils::FormatTime(2451545.25, true), "21:00");
    // The same instant as above, now through the long date pattern, which shows no time.
    EXPECT_EQ(FormatUtils::FormatTime(2451545.25, false), "Saturday, 01 January 2000");
}

TEST_F(FormatUtilsTest, DateAndTimeShowsTheTwelveHourClockWithItsMarker) {
    // 21:00 local must read 09 with PM, which covers the hour and its marker together.
    EXPECT_EQ(FormatUtils::FormatDateAndTime(2451545.25), "2000-Jan-01 09:00:00 PM");
    // 2000-01-01 06:30:15 UTC: 09:30:15 in the morning.
    EXPECT_EQ(FormatUtils::FormatDateAndTime(2451544.5 + (6.5 * 3600 + 15) / 86400), "2000-Jan-01 09:30:15 AM");
    // A date this far out cannot be converted, so the catch branch supplies the text.
    EXPECT_EQ(FormatUtils::FormatDateAndTime(1e9), "errorJD");
}

// FormatDay counts from 1 January of the current year. Both inputs fall before the end of
// February, so the expected text holds in leap years and common years alike.
TEST(FormatUtils, DayOfTheYear) {
    EXPECT_EQ(FormatUtils::FormatDay(0), "1 January");
    EXPECT_EQ(FormatUtils::FormatDay(31), "1 February");
}
