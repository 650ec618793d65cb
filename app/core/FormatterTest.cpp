/*
 * Checks the formatter's texts against fixed strings. The fixture pins the zone to Berlin and the
 * clock to 24 hours, so the results do not depend on the machine, and its helper turns Berlin wall
 * times into Julian dates. Most day-word checks pass in their own midnight; one reads the real
 * clock. The colour tests need no fixture.
 */
#include "app/core/Formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/DeviceInfo.h"
#include "engine/text/TimeZone.h"
#include "framework/TestSupport.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"

namespace Tarq::Zandrel {
namespace {

class FormatterTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin"));
        // Cleared after the zone is set, so that zone data cached earlier cannot answer for
        // Berlin; TearDown keeps the same order.
        AstronomyTimeZoneInfo::ClearCachedData();
        Engine::DeviceInfo::SetIs24HourFormat(true);
    }
    void TearDown() override {
        Engine::DeviceInfo::SetIs24HourFormat(std::nullopt);
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
        EngineTest::TearDown();
    }
    // The Julian date of a Berlin wall-clock time.
    static double Local(int y, int mo, int d, int h, int mi) {
        // Reads the wall time as if it were UTC, which puts it one or two hours late for Berlin.
        // The offset is therefore looked up two hours earlier: the exact instant in summer, an
        // hour before it in winter. Midnight of 5 January becomes 23:00 UTC on the 4th.
        const double guess = TimeUtils::UTCtoJD(Engine::DateTime(y, mo, d, h, mi, 0));
        return guess - TimeUtils::LocalZoneHour(guess - 1.0 / 12) / 24.0;
    }
};

TEST_F(FormatterTest, TheClockFollowsTheDeviceBetweenTwoCalls) {
    const Engine::DateTime evening(2024, 3, 5, 21, 5, 0);
    EXPECT_EQ(Formatter::TimePattern(), "%H:mm");
    EXPECT_EQ(Formatter::FormatTime(evening), "21:05");
    Engine::DeviceInfo::SetIs24HourFormat(false);
    EXPECT_EQ(Formatter::TimePattern(), "%h:mm tt");
    EXPECT_EQ(Formatter::FormatTime(evening), "9:05 PM");
    // The 12-hour pattern shows hour 0 as 12.
    EXPECT_EQ(Formatter::FormatTime(Engine::DateTime(2024, 3, 5, 0, 7, 0)), "12:07 AM");
}

TEST_F(FormatterTest, DayWordsBelongToLocalCalendarDays) {
    const double today = Local(2024, 1, 5, 0, 0);
    struct Case {
        double jd;
        const char* text;
    } cases[] = {
        {today, "Today 0:00"},                         // today's midnight is today
        {Local(2024, 1, 5, 23, 59), "Today 23:59"},
        {Local(2024, 1, 6, 0, 0), "Tomorrow 0:00"},    // tomorrow's midnight is tomorrow
        {Local(2024, 1, 6, 21, 5), "Tomorrow 21:05"},
        {Local(2024, 1, 7, 0, 0), "Jan 7, 0:00"},
        {Local(2024, 1, 4, 23, 59), "Jan 4, 23:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formatter::FormatTime(c.jd, true, true, today), c.text) << c.text;
    EXPECT_EQ(Formatter::FormatTime(Local(2024, 1, 5, 10, 0), true, false, today), "Jan 5, 10:00");
    // Without the date the relative flag has no effect, even for a time that falls today.
    EXPECT_EQ(Formatter::FormatTime(Local(2024, 1, 5, 10, 0), false, true, today), "10:00");
}

TEST_F(FormatterTest, DayWordsCountCalendarDaysAcrossADaylightSavingChange) {
    // 31 March 2024 has 23 hours in Berlin: 24 hours after its midnight is already 1 April 1:00.
    const double today = Local(2024, 3, 31, 0, 0);
    // The start of 1 April lies 23/24 of a day after today's midnight and rounds to 1.
    EXPECT_EQ(Formatter::FormatTime(today + 23.5 / 24, true, true, today), "Tomorrow 0:30");
    // This is 46.5 hours after today's midnight, yet still tomorrow, because the count runs from
    // the start of its day and not from the time itself.
    EXPECT_EQ(Formatter::FormatTime(Local(2024, 4, 1, 23, 30), true, true, today), "Tomorrow 23:30");
    EXPECT_EQ(Formatter::FormatTime(Local(2024, 4, 2, 0, 30), true, true, today), "Apr 2, 0:30");
    // 27 October has 25: its 24th hour is still today.
    const double autumn = Local(2024, 10, 27, 0, 0);
    // Both times share one midnight, so the difference is 0 although more than 24 hours have
    // passed.
    EXPECT_EQ(Formatter::FormatTime(autumn + 24.5 / 24, true, true, autumn), "Today 23:30");
}

TEST_F(FormatterTest, TodayIsReadAtTheCall) {
    const double now = TimeUtils::GetNowJD();
    const std::string today = Formatter::FormatTime(now, true, true);
    // Searching backwards from position 0 makes this a prefix test; the time after the word varies
    // with the run.
    EXPECT_EQ(today.rfind("Today ", 0), 0u) << today;
}

TEST(FormatterColorTest, ColoursAreEightLowerCaseDigits) {
    EXPECT_EQ(Formatter::ColorToHex({1, 1, 1, 1}), "ffffffff");
    EXPECT_EQ(Formatter::ColorToHex({0.5f, 0, 1, 1}), "8000ffff");
    // Half-way products go to the even neighbour.
    EXPECT_EQ(Formatter::FloatToHex(127.5f / 255), "80");
    // 128.5 goes down to 128 where 127.5 went up to it; rounding halves away from zero would give
    // "81" here.
    EXPECT_EQ(Formatter::FloatToHex(128.5f / 255), "80");
}

TEST(FormatterColorTest, ChannelsOutsideTheRangeAreClampedAndNaNIsZero) {
    EXPECT_EQ(Formatter::FloatToHex(1.5f), "ff");
    EXPECT_EQ(Formatter::FloatToHex(-0.2f), "00");
    EXPECT_EQ(Formatter::FloatToHex(std::numeric_limits<float>::infinity()), "ff");
    EXPECT_EQ(Formatter::FloatToHex(std::nanf("")), "00");
}

}  // namespace
}  // namespace Tarq::Zandrel
