/*
 * Checks DateTime against known tick counts, ERFA's calendar routine and its own inverse
 * conversions. The cases sit at leap days, century years and the end of a day, where calendar
 * arithmetic is most easily wrong.
 */
#include "sgp4/DateTime.h"

#include <gtest/gtest.h>

#include <erfa.h>

namespace Sgp4 {
namespace {

TEST(DateTime, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime::FromCalendar(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::FromCalendar(2000, 1, 1).ticks, 630822816000000000LL);
    EXPECT_EQ(DateTime::FromCalendar(1970, 1, 1).ticks, 621355968000000000LL);
    EXPECT_EQ(DateTime::FromCalendar(2000, 1, 1, 12, 0, 0.0).ToJulian(), 2451545.0);
}

TEST(DateTime, JulianDatesAgreeWithErfa) {
    struct Case {
        int y, m, d;
    };
    // 1900 is divisible by 100 but not by 400, so 28 February is followed directly by 1 March;
    // 1600 is a leap year.
    for (const Case& c : {Case{1600, 3, 1}, Case{1900, 2, 28}, Case{1900, 3, 1}, Case{1957, 10, 4},
                          Case{2024, 2, 29}, Case{2056, 12, 31}}) {
        double djm0 = 0, djm = 0;
        ASSERT_EQ(eraCal2jd(c.y, c.m, c.d, &djm0, &djm), 0);
        const DateTime t = DateTime::FromCalendar(c.y, c.m, c.d, 6, 0, 0.0);
        // 06:00 is a quarter of a day, which a double holds exactly, so the way back can be
        // compared for equality.
        EXPECT_DOUBLE_EQ(t.ToJulian(), djm0 + djm + 0.25);
        EXPECT_EQ(DateTime::FromJulian(djm0 + djm + 0.25), t);
    }
}

TEST(DateTime, CalendarFieldsRoundTrip) {
    // This is the last tick of a leap day; one more second must carry through minute, hour, day
    // and month.
    const DateTime t = DateTime::FromCalendar(2024, 2, 29, 23, 59, 59.9999999);
    const CalendarDate c = t.ToCalendar();
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.minute, 59);
    EXPECT_NEAR(c.second, 59.9999999, 1e-9);
    const CalendarDate next = t.AddMinutes(1.0 / 60.0).ToCalendar();
    EXPECT_EQ(next.month, 3);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.hour, 0);
    EXPECT_NEAR(t.AddMinutes(90.5).MinutesSince(t), 90.5, 1e-12);
    // A Julian date near the present holds about 40 microseconds.
    const DateTime now = DateTime::FromCalendar(2026, 12, 27, 13, 30, 15.123456);
    // 500 ticks are 50 microseconds, just over the spacing of doubles at this Julian date.
    EXPECT_NEAR(static_cast<double>(DateTime::FromJulian(now.ToJulian()).ticks - now.ticks), 0.0, 500.0);
}

}  // namespace
}  // namespace Sgp4
