/*
 * Checks the date arithmetic against known tick counts, then walks the whole calendar to show that
 * fields and ticks agree in both directions. Further cases cover rejected input, rounding, month
 * clamping, zone conversion and the sign of TimeSpan parts. Most tests are tables of cases run
 * through one loop. The zone test changes the process-wide local zone and sets it back to null
 * when it ends.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/text/TimeZone.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {
// Filled by position in the tables, from year down to millisecond; mi is the minute and ms the
// millisecond.
struct Fields {
    int y, mo, d, h, mi, s, ms;
};

// Uses EXPECT rather than ASSERT so that one wrong field does not hide the others.
void ExpectFields(const DateTime& t, const Fields& f) {
    EXPECT_EQ(t.Year(), f.y);
    EXPECT_EQ(t.Month(), f.mo);
    EXPECT_EQ(t.Day(), f.d);
    EXPECT_EQ(t.Hour(), f.h);
    EXPECT_EQ(t.Minute(), f.mi);
    EXPECT_EQ(t.Second(), f.s);
    EXPECT_EQ(t.Millisecond(), f.ms);
}
}  // namespace

TEST(DateTime, FieldsAndTicksOfKnownDates) {
    struct Case {
        Fields f;
        int64_t ticks;
        int dayOfWeek;
        int dayOfYear;
    };
    // The dates sit on the edges of the leap rule. March 1, 1900 is day 60, which shows that 1900
    // has no February 29, while December 31, 2000 is day 366 and the last day of a 400-year cycle.
    // The final case stops at 999 ms, 9999 ticks short of the maximum.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0, 1, 1},
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000, 4, 1},
        {{2000, 1, 1, 12, 0, 0, 0}, 630823248000000000, 6, 1},
        {{2000, 12, 31, 23, 59, 59, 999}, 631139039999990000, 0, 366},
        {{1900, 3, 1, 0, 0, 0, 0}, 599317056000000000, 4, 60},
        {{9999, 12, 31, 23, 59, 59, 999}, DateTime::MaxTicks - 9999, 5, 365},
    };
    for (const auto& c : cases) {
        const DateTime t(c.f.y, c.f.mo, c.f.d, c.f.h, c.f.mi, c.f.s, c.f.ms, DateTimeKind::Utc);
        SCOPED_TRACE(c.f.y);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
        // Goes the other way, from the bare tick count back to the fields.
        ExpectFields(DateTime(c.ticks), c.f);
    }
}

// Starting one day below zero lets 0001-01-01, whose tick count is 0, pass the same spacing check
// as the days after it.
TEST(DateTime, EveryDayFollowsThePreviousOne) {
    // Fields -> ticks -> fields for every day of the range, with consecutive days one day apart.
    int64_t previous = -TimeSpan::TicksPerDay;
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                const DateTime t(y, m, d);
                // ASSERT ends the test at the first bad day; the loop visits about 3.65 million of
                // them.
                ASSERT_EQ(t.Ticks() - previous, TimeSpan::TicksPerDay) << y << "-" << m << "-" << d;
                ASSERT_TRUE(t.Year() == y && t.Month() == m && t.Day() == d) << y << "-" << m << "-" << d;
                previous = t.Ticks();
            }
    // The walk must end on midnight of the last representable day.
    EXPECT_EQ(previous, DateTime::MaxValue().Date().Ticks());
}

TEST(DateTime, InvalidFieldsAndTicksThrow) {
    // 1900 is divisible by 100 but not by 400, so it has no February 29; 2000 is divisible by 400
    // and has one.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2001, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 0), std::out_of_range);
    // Second 60 is refused even at the end of a day, where a leap second would fall.
    EXPECT_THROW(DateTime(2000, 1, 1, 23, 59, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2000, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, AddingSecondsRoundsToTheMillisecondAndKeepsTheKind) {
    const DateTime t(2020, 6, 1, 12, 0, 0, DateTimeKind::Local);
    struct Case {
        double seconds;
        int64_t ticks;
    };
    // Expected differences are in ticks, 10000 to the millisecond. 0.0004 s is 0.4 ms and
    // vanishes, while 0.0005 s is exactly half a millisecond and rounds away from zero to a whole
    // one.
    const Case cases[] = {
        {0.0004, 0}, {0.0006, 10000}, {-0.0006, -10000}, {0.0005, 10000}, {1.5, 15000000}, {-86400, -TimeSpan::TicksPerDay},
    };
    for (const auto& c : cases) {
        const DateTime r = t.AddSeconds(c.seconds);
        EXPECT_EQ(r.Ticks() - t.Ticks(), c.ticks) << c.seconds;
        EXPECT_EQ(r.Kind(), DateTimeKind::Local);
    }
    EXPECT_EQ(t.AddHours(-1.5).Hour(), 10);
    EXPECT_EQ(t.AddHours(-1.5).Minute(), 30);
    EXPECT_EQ(DateTime(1999, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2000, 1, 1));
    EXPECT_DOUBLE_EQ((DateTime(2000, 1, 2) - DateTime(2000, 1, 1, 12, 0, 0)).TotalSeconds(), 43200.0);
    EXPECT_THROW(DateTime::MaxValue().AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddMilliseconds(-1), std::out_of_range);
    // Far beyond int64, so it has to be refused before the conversion to an integer.
    EXPECT_THROW(t.AddSeconds(1e300), std::out_of_range);
}

TEST(DateTime, AddMonthsClampsTheDayToTheMonthLength) {
    struct Case {
        Fields from;
        int months;
        Fields to;
    };
    // January 31 plus one month shows the clamp in a leap and a common year. The case of -13
    // crosses two year boundaries and keeps day 31, because December is long enough.
    const Case cases[] = {
        {{2024, 1, 31, 12, 0, 0, 0}, 1, {2024, 2, 29, 12, 0, 0, 0}},
        {{2023, 1, 31, 0, 0, 0, 0}, 1, {2023, 2, 28, 0, 0, 0, 0}},
        {{2024, 1, 31, 0, 0, 0, 0}, -13, {2022, 12, 31, 0, 0, 0, 0}},
        {{2024, 12, 15, 0, 0, 0, 0}, 1, {2025, 1, 15, 0, 0, 0, 0}},
        {{2024, 1, 15, 0, 0, 0, 0}, -1, {2023, 12, 15, 0, 0, 0, 0}},
        {{2024, 3, 31, 0, 0, 0, 0}, -12, {2023, 3, 31, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DateTime from(c.from.y, c.from.mo, c.from.d, c.from.h, c.from.mi, c.from.s);
        SCOPED_TRACE(c.months);
        ExpectFields(from.AddMonths(c.months), c.to);
    }
    // A year counts as twelve months, so February 29 is clamped in the same way.
    ExpectFields(DateTime(2024, 2, 29).AddYears(1), {2025, 2, 28, 0, 0, 0, 0});
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateTime, LocalConversionsUseThePinnedZone) {
    // Pinning the zone makes the expected hours independent of the machine. Berlin is two hours
    // ahead of UTC in July and one hour ahead in January.
    Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin"));
    const DateTime summerUtc(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime local = summerUtc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 12);
    const DateTime back = local.ToUniversalTime();
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // Equality compares ticks alone, so the kind has its own check above.
    EXPECT_EQ(back, summerUtc);
    // An unspecified value is a local wall-clock time for ToUniversalTime, UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToUniversalTime().Hour(), 11);
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0).ToLocalTime().Hour(), 13);
    // A UTC value stays itself.
    EXPECT_EQ(summerUtc.ToUniversalTime().Ticks(), summerUtc.Ticks());
    // Subtraction ignores the kind, so local minus UTC yields the zone's offset. The clock is read
    // separately for each value, hence the tolerance of one second below.
    const TimeSpan shift = DateTime::Now() - DateTime::UtcNow();
    const TimeSpan expected = Engine::TimeZone::Local()->GetUtcOffset(DateTime::UtcNow());
    EXPECT_LT(std::abs((shift - expected).TotalSeconds()), 1.0);
    Engine::TimeZone::SetLocal(nullptr);
}

TEST(TimeSpan, PartsCarryTheSign) {
    // Three and a half hours backwards: each part is negative on its own instead of being -4 hours
    // and +30 minutes.
    const TimeSpan t(-3, -30, 0);
    EXPECT_EQ(t.Hours(), -3);
    EXPECT_EQ(t.Minutes(), -30);
    EXPECT_EQ(t.Seconds(), 0);
    EXPECT_DOUBLE_EQ(t.TotalHours(), -3.5);
    const TimeSpan u(1, 2, 3, 4, 5);
    EXPECT_EQ(u.Days(), 1);
    EXPECT_EQ(u.Hours(), 2);
    EXPECT_EQ(u.Minutes(), 3);
    EXPECT_EQ(u.Seconds(), 4);
    EXPECT_EQ(u.Milliseconds(), 5);
    // 1.0006 s rounds to 1001 ms, which is 10010000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0006).Ticks(), 10010000);
    EXPECT_EQ(TimeSpan::FromHours(-0.5), TimeSpan(0, -30, 0));
    // An overflowing TimeSpan throws overflow_error, whereas DateTime reports out_of_range.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
}
