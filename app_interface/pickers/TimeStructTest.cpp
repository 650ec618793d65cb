/*
 * Checks the texts, era words, Julian date round trips and leap years of a local reading. The zone
 * is fixed to Berlin, an hour or more from UTC, so a missing or reversed zone shift shows up as a
 * wrong hour.
 */
#include "app_interface/pickers/TimeStruct.h"

#include <gtest/gtest.h>

#include "engine/text/TimeZone.h"
#include "framework/Localization.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"

namespace Tarq::Interface {
namespace {

class TimeStructTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin"));
        // Cleared after the zone is set, so that lookups start afresh from Berlin; TearDown
        // repeats the pair for the tests that follow.
        AstronomyTimeZoneInfo::ClearCachedData();
    }
    void TearDown() override {
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
    }
};

TEST_F(TimeStructTest, FormatsWithAndWithoutTheTwelveHourClock) {
    const TimeStruct t(2024, 3, 5, 19, 7);
    EXPECT_EQ(t.Format(true), "2024.03.05 07:07PM");
    EXPECT_EQ(t.Format(false), "2024.03.05 19:07");
    EXPECT_EQ(t.ToString(), "5/3/2024 19:7");
    // Both sides of each change: midnight and noon both read 12 and differ only in the suffix, and
    // 13 is the first hour reduced by 12.
    struct Case {
        int hour;
        const char* text;
        const char* suffix;
    } cases[] = {{0, "12", "AM"}, {11, "11", "AM"}, {12, "12", "PM"}, {13, "01", "PM"}, {23, "11", "PM"}};
    for (const auto& c : cases) {
        const TimeStruct h(2024, 1, 1, c.hour, 0);
        EXPECT_EQ(h.GetHourString(true), c.text) << c.hour;
        EXPECT_EQ(h.GetAmPmSuffix(true), c.suffix) << c.hour;
        EXPECT_EQ(h.GetAmPmSuffix(false), "") << c.hour;
    }
    EXPECT_EQ(TimeStruct(2024, 1, 1, 13, 0).GetHourString(false), "13");
}

TEST_F(TimeStructTest, YearsOfTheFirstCenturiesCarryTheirEra) {
    // The era words come from the same table the code uses, so the test holds whatever their
    // wording.
    const std::string ad = Localization::Localize("COMMON_YEAR_AD", "common"),
                      bc = Localization::Localize("COMMON_YEAR_BC", "common");
    EXPECT_EQ(TimeStruct::FormatYear(2024), "2024");
    // 101 is the first year without an era word, 100 the last with one.
    EXPECT_EQ(TimeStruct::FormatYear(101), "101");
    EXPECT_EQ(TimeStruct::FormatYear(100), "100" + ad);
    EXPECT_EQ(TimeStruct::FormatYear(0), "1" + bc);
    EXPECT_EQ(TimeStruct::FormatYear(-43), "44" + bc);
}

TEST_F(TimeStructTest, TwoDigitsBelowTenAndPlainNumbersOtherwise) {
    EXPECT_EQ(TimeStruct::TwoDigit(7), "07");
    EXPECT_EQ(TimeStruct::TwoDigit(7), "07");
    EXPECT_EQ(TimeStruct::TwoDigit(59), "59");
    EXPECT_EQ(TimeStruct::TwoDigit(60), "60");
    EXPECT_EQ(TimeStruct::TwoDigit(-1), "-1");
    EXPECT_EQ(TimeStruct(2024, 1, 1, 0, 75).GetMinuteString(), "75");
}

TEST_F(TimeStructTest, TheJulianDateOfALocalReadingAndBack) {
    // 5 March 2024 19:07 in Berlin is 18:07 UTC.
    const TimeStruct t(2024, 3, 5, 19, 7);
    const auto jd = t.JD();
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(jd);
    EXPECT_NEAR(*jd, TimeUtils::UTCtoJD(Engine::DateTime(2024, 3, 5, 18, 7, 0)), 1e-6);
    EXPECT_EQ(TimeStruct(*jd), t);
    // Before 1583 through the astronomical calendar, both ways.
    for (const TimeStruct& old : {TimeStruct(1000, 7, 14, 12, 30), TimeStruct(1500, 2, 29, 6, 0), TimeStruct(-43, 3, 15, 11, 0)}) {
        const auto j = old.JD();
        ASSERT_TRUE(j) << old.ToString();
        // The constructor drops seconds, so a result a hair below 12:30 would read 12:29; one
        // second is 1/86400 of a day.
        EXPECT_EQ(TimeStruct(*j + 1.0 / 86400), old) << old.ToString();  // a second in, to stay in its minute
    }
}

TEST_F(TimeStructTest, ADayTheMonthLacksIsKeptButHasNoJulianDate) {
    // The constructor neither clamps the day nor carries it into March.
    const TimeStruct bad(2023, 2, 31, 12, 0);
    EXPECT_EQ(bad.Day, 31);
    EXPECT_FALSE(bad.JD());
    // Month 13 has zero days, so its day 1 fails as well.
    EXPECT_FALSE(TimeStruct(2023, 13, 1, 0, 0).JD());
    // Leap years: Gregorian from 1583, Julian before (1500 had a 29 February, 1700 did not).
    EXPECT_TRUE(TimeStruct::IsValidDate(1500, 2, 29));
    // Divisible by 100 but not by 400, unlike 2000.
    EXPECT_FALSE(TimeStruct::IsValidDate(1700, 2, 29));
    EXPECT_TRUE(TimeStruct::IsValidDate(2000, 2, 29));
    EXPECT_TRUE(TimeStruct::IsValidDate(0, 2, 29));
    EXPECT_TRUE(TimeStruct::IsValidDate(-400, 2, 29));
    // Year -1 leaves 3 in the four-year cycle, while 0 and -400 leave 0.
    EXPECT_FALSE(TimeStruct::IsValidDate(-1, 2, 29));
}

}  // namespace
}  // namespace Tarq::Interface
