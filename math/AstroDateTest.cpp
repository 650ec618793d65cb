/*
 * Tests the calendar arithmetic and the time scales in three ways: against tables of known dates,
 * by converting there and back over eight thousand years, and against ERFA. Tolerances follow from
 * the number format, because a double near 2.45 million days has steps of about 40 microseconds.
 * The tests that depend on the local zone set it first and reset it with a null zone at the end.
 */
#include "math/AstroDate.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/TimeZone.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Tarq::Astronomy::AstroDate;

namespace {
// One second as a fraction of a day, the unit in which Julian dates are added.
constexpr double Second = 1.0 / 86400;

double JD(const AstroDate& d) { return static_cast<double>(d); }

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// ERFA, the reference library, is called as an oracle by the tests only.
struct Erfa {
    decltype(&eraCal2jd) cal2jd = &eraCal2jd;
    decltype(&eraJd2cal) jd2cal = &eraJd2cal;
    decltype(&eraDat) dat = &eraDat;
    decltype(&eraUtctai) utctai = &eraUtctai;
    decltype(&eraTaitt) taitt = &eraTaitt;
    decltype(&eraTttdb) tttdb = &eraTttdb;
    decltype(&eraDtdb) dtdb = &eraDtdb;

    static const Erfa& Get() {
        static const Erfa erfa;
        return erfa;
    }
    // The tests that use ERFA assert this before they make a call through the pointers.
    bool Loaded() const { return cal2jd && jd2cal && dat && utctai && taitt && tttdb && dtdb; }
};

// Seconds from a to b, both read as calendar fields; the dates may differ by one day when one of
// them reads 23:59:59.99... for an instant at midnight.
double SecondsBetween(const AstroDate& a, const AstroDate& b) {
    // Whole days are subtracted apart from the time of day, so the large day numbers cancel
    // exactly. From 31 December 23:59:59.999 to 1 January 00:00 this gives 86400 - 86399.999 =
    // 0.001.
    const double dayA = JD(AstroDate(a.year, a.month, a.day));
    const double dayB = JD(AstroDate(b.year, b.month, b.day));
    const double todA = a.hour * 3600 + a.minute * 60 + a.seconds;
    const double todB = b.hour * 3600 + b.minute * 60 + b.seconds;
    return (dayB - dayA) * 86400 + (todB - todA);
}
}  // namespace

TEST(AstroDate, JulianDatesOfCalendarDates) {
    struct Case {
        AstroDate date;
        double jd;
    };
    // Covers both sides of the calendar change, where 4 and 15 October 1582 are consecutive days,
    // the Julian leap day of 1500, years at and below zero, and the zero point of the Julian date
    // at noon.
    const Case cases[] = {
        {AstroDate(2000, 1, 1, 12, 0, 0), 2451545.0},
        {AstroDate(1970, 1, 1), 2440587.5},
        {AstroDate(1582, 10, 15), 2299160.5},
        {AstroDate(1582, 10, 4), 2299159.5},
        // The missing days are read in the Julian calendar: the 10th is the same day as the 20th.
        {AstroDate(1582, 10, 10), 2299165.5},
        {AstroDate(1582, 10, 20), 2299165.5},
        {AstroDate(1500, 2, 29, 12, 0, 0), 2268992.0},
        {AstroDate(1500, 3, 1, 12, 0, 0), 2268993.0},
        {AstroDate(0, 1, 1), 1721057.5},
        {AstroDate(-1, 1, 1), 1720692.5},
        {AstroDate(-4712, 1, 1, 12, 0, 0), 0.0},
        {AstroDate(-4000, 1, 1), 260057.5},
        // A day beyond the month runs on.
        {AstroDate(2024, 1, 32), 2460341.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(JD(c.date), c.jd) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(AstroDate, CalendarFieldsOfJulianDates) {
    struct Case {
        double jd;
        float zone;
        int y, mo, d, h, mi, wday;
    };
    // The zone moves the date as well as the hour: noon on Saturday reads as Sunday 01:00 at +13
    // and as Friday 23:00 at -13. The last row is 00:30 UTC at -3.5 hours, so 21:00 on the day
    // before.
    const Case cases[] = {
        {2451545.0, 0, 2000, 1, 1, 12, 0, 6},
        {2451545.0, 3, 2000, 1, 1, 15, 0, 6},
        {2451545.0, 13, 2000, 1, 2, 1, 0, 0},
        {2451545.0, -13, 1999, 12, 31, 23, 0, 5},
        {0.0, 0, -4712, 1, 1, 12, 0, 1},
        {1721057.5, 0, 0, 1, 1, 0, 0, 4},
        {2268992.0, 0, 1500, 2, 29, 12, 0, 6},
        {2299160.5, 0, 1582, 10, 15, 0, 0, 5},
        {2299159.5, 0, 1582, 10, 4, 0, 0, 4},
        {2440587.5 + 0.5 / 24, -3.5f, 1969, 12, 31, 21, 0, 3},
    };
    for (const auto& c : cases) {
        const AstroDate d(c.jd, c.zone);
        SCOPED_TRACE(testing::Message() << c.jd << " zone " << c.zone);
        EXPECT_EQ(d.year, c.y);
        EXPECT_EQ(d.month, c.mo);
        EXPECT_EQ(d.day, c.d);
        EXPECT_EQ(d.hour, c.h);
        EXPECT_EQ(d.minute, c.mi);
        // An instant that is not exact in binary can come out tens of microseconds off, hence a
        // tolerance here but not on the whole fields.
        EXPECT_NEAR(d.seconds, 0.0, 1e-4);
        EXPECT_EQ(d.wday, c.wday);
        EXPECT_EQ(d.utc_offset, 0);
        EXPECT_EQ(d.tzname, "UTC");
    }
}

TEST(AstroDate, RoundTripKeepsTheMillisecondFromYearMinus4000To4000) {
    // Every year, with dates and times that walk through all months, days 1 to 31 and the whole
    // range of the clock, plus the turns of each year.
    unsigned n = 0;
    for (int year = -4000; year <= 4000; ++year) {
        for (int k = 0; k < 3; ++k, ++n) {
            const int month = 1 + n % 12;
            // Stays at 28 or below, so the day exists in every month, February included.
            const int day = 1 + (n * 7) % 28;
            // Each sample moves the clock on by 7.919 s, and the remainder wraps it at the end of
            // the day.
            const double seconds = ((n * 7919u) % 86400000u) / 1000.0;  // of the day
            const int hour = static_cast<int>(seconds / 3600);
            const int minute = static_cast<int>(seconds / 60) % 60;
            const AstroDate in(year, month, day, hour, minute, seconds - hour * 3600 - minute * 60);
            const AstroDate out(JD(in), 0.0f);
            // The fields are compared as instants, not one by one, since midnight may read back as
            // 23:59:59.99... of the day before.
            ASSERT_LT(std::abs(SecondsBetween(in, out)), 1e-3)
                << year << "-" << month << "-" << day << " " << hour << ":" << minute << ":" << in.seconds
                << " read " << out.year << "-" << out.month << "-" << out.day << " " << out.hour << ":"
                << out.minute << ":" << out.seconds;
        }
        // The last millisecond of a year and of 28 February are where a rounding error would
        // change the day, and the day after the latter depends on the leap year rule.
        for (const AstroDate& in : {AstroDate(year, 1, 1), AstroDate(year, 12, 31, 23, 59, 59.999),
                                    AstroDate(year, 2, 28, 23, 59, 59.999)}) {
            const AstroDate out(JD(in), 0.0f);
            ASSERT_LT(std::abs(SecondsBetween(in, out)), 1e-3) << year << "-" << in.month;
        }
    }
}

TEST(AstroDate, GregorianDatesAgreeWithErfa) {
    const Erfa& erfa = Erfa::Get();
    ASSERT_TRUE(erfa.Loaded());
    // Starts at 1583 because ERFA uses the Gregorian calendar for all dates, while this code
    // changes to the Julian one before 15 October 1582.
    for (int year = 1583; year <= 4000; year += 3)
        for (int month = 1; month <= 12; ++month) {
            const int day = 1 + (year * month) % 28;
            double djm0, djm;
            ASSERT_EQ(erfa.cal2jd(year, month, day, &djm0, &djm), 0);
            ASSERT_DOUBLE_EQ(JD(AstroDate(year, month, day)), djm0 + djm) << year << "-" << month << "-" << day;
            int y, m, d;
            double fd;
            ASSERT_EQ(erfa.jd2cal(djm0 + djm, 0.25, &y, &m, &d, &fd), 0);
            // A quarter of a day after midnight is 06:00, which checks the hour and keeps the
            // instant far from a change of date.
            const AstroDate back(djm0 + djm + 0.25, 0.0f);
            ASSERT_TRUE(back.year == y && back.month == m && back.day == d && back.hour == 6) << year << "-" << month;
        }
}

TEST(TimeScales, LeapSecondTableHoldsEveryLeapSecondToDate) {
    const Erfa& erfa = Erfa::Get();
    ASSERT_TRUE(erfa.Loaded());
    const auto& table = AstroDate::LeapSeconds;
    EXPECT_EQ(table.back().seconds, 37);
    for (size_t i = 0; i < table.size(); ++i) {
        // The table stores only Julian dates, so the calendar constructor supplies the date that
        // ERFA is asked about.
        const AstroDate day(table[i].t, 0.0f);
        double dat;
        ASSERT_EQ(erfa.dat(day.year, day.month, day.day, 0.0, &dat), 0);
        EXPECT_EQ(table[i].seconds, dat) << day.year << "-" << day.month;
        if (i > 0) {
            EXPECT_EQ(table[i].seconds, table[i - 1].seconds + 1);
            // The day before a record must still have the previous count, which proves that the
            // step falls on the right day and not just somewhere before it.
            const AstroDate before(table[i].t - 1, 0.0f);
            ASSERT_EQ(erfa.dat(before.year, before.month, before.day, 0.0, &dat), 0);
            EXPECT_EQ(table[i - 1].seconds, dat) << before.year << "-" << before.month;
        }
    }
}

TEST(TimeScales, UtcToTaiAddsTheLeapSecondsInForce) {
    struct Case {
        DateTime utc;
        double dayJD;
        double secondOfDay;
        int dAT;
    };
    // Pairs the last second before a leap second with the first midnight after it, so a record
    // applied a day early or late fails. The row for 1960 lies before the table and takes the 10
    // seconds of its first record.
    const Case cases[] = {
        {Utc(2009, 1, 1), 2454832.5, 0, 34},
        {Utc(2008, 12, 31, 23, 59, 59), 2454831.5, 86399, 33},
        {Utc(1960, 6, 15, 6, 0, 0), 2437100.5, 21600, 10},
        {Utc(2012, 7, 1), 2456109.5, 0, 35},
        {Utc(2012, 6, 30, 23, 59, 59), 2456108.5, 86399, 34},
        {Utc(2015, 7, 1), 2457204.5, 0, 36},
        {Utc(2016, 12, 31, 23, 59, 59, 500), 2457753.5, 86399.5, 36},
        {Utc(2017, 1, 1), 2457754.5, 0, 37},
        {Utc(2026, 12, 27, 12, 0, 0), 2461401.5, 43200, 37},
    };
    for (const auto& c : cases) {
        const double expected = c.dayJD + (c.secondOfDay + c.dAT) * Second;
        // The limit of 1e-9 days is about 86 microseconds, roughly two steps of a double of this
        // size.
        EXPECT_NEAR(AstroDate::UTCtoTAI(c.utc), expected, 1e-9) << c.utc.Year() << "-" << c.utc.Month();
        EXPECT_NEAR(AstroDate::JDtoTAI(c.dayJD + c.secondOfDay * Second), expected, 1e-9);
    }
}

TEST(TimeScales, TaiToUtcReadsTheInsertedSecondAsSecond60) {
    struct Case {
        double tai;
        int y, mo, d, h, mi;
        double s;
    };
    // Around 2009 the count goes from 33 to 34, so TAI offsets from 33 to 34 s after the new date
    // are second 60, and 34.5 s is already 00:00:00.5. The last row lies before the second record
    // and uses 10 s: 5 - 10 gives 23:59:55 on the day before.
    const Case cases[] = {
        {2454832.5 + 33.5 * Second, 2008, 12, 31, 23, 59, 60.5},
        {2454832.5 + 34.5 * Second, 2009, 1, 1, 0, 0, 0.5},
        {2454832.5 + 32.5 * Second, 2008, 12, 31, 23, 59, 59.5},
        {2457754.5 + 36.5 * Second, 2016, 12, 31, 23, 59, 60.5},
        {2457754.5 + 37.5 * Second, 2017, 1, 1, 0, 0, 0.5},
        {2456109.5 + 34.25 * Second, 2012, 6, 30, 23, 59, 60.25},
        {2441317.5 + 5 * Second, 1971, 12, 31, 23, 59, 55},
    };
    for (const auto& c : cases) {
        const AstroDate u = AstroDate::TAItoUTC(c.tai);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.s);
        EXPECT_EQ(u.year, c.y);
        EXPECT_EQ(u.month, c.mo);
        EXPECT_EQ(u.day, c.d);
        EXPECT_EQ(u.hour, c.h);
        EXPECT_EQ(u.minute, c.mi);
        EXPECT_NEAR(u.seconds, c.s, 1e-4);
    }
}

TEST(TimeScales, TdbCorrectionAndItsInverse) {
    EXPECT_NEAR(AstroDate::TDBcorrection(2451545.0), -7.27e-5, 0.01e-5);
    double largest = 0;
    // The correction repeats about once a year, so 800 days in half-day steps pass its peaks more
    // than once.
    for (double jd = 2451545.0; jd < 2451545.0 + 800; jd += 0.5) {
        largest = std::max(largest, std::abs(AstroDate::TDBcorrection(jd)));
        const double tdb = AstroDate::TTtoTDB(jd);
        // The inverse evaluates the correction at the TDB date instead of the TT date; they are
        // less than 2 ms apart, over which the term hardly changes.
        EXPECT_NEAR((AstroDate::TDBtoTT(tdb) - jd) * 86400, 0.0, 1e-5);
    }
    // The sine is at most 1, so the factor K bounds the correction; the next check shows that the
    // peak is in fact reached.
    EXPECT_LE(largest, 0.001657);
    EXPECT_GT(largest, 0.00165);
    EXPECT_NEAR((AstroDate::TAItoTT(2451545.0) - 2451545.0) * 86400, 32.184, 1e-4);
    EXPECT_DOUBLE_EQ(AstroDate::TTtoTAI(AstroDate::TAItoTT(2451545.0)), 2451545.0);
}

TEST(TimeScales, UtcToTdbAgreesWithErfa) {
    const Erfa& erfa = Erfa::Get();
    ASSERT_TRUE(erfa.Loaded());
    // Starts in 1972, when UTC began to differ from TAI by whole seconds; for the years before,
    // ERFA applies a drifting offset that the table does not hold.
    for (int year = 1972; year <= 2026; year += 2)
        for (int month = 1; month <= 12; month += 5) {
            const DateTime utc = Utc(year, month, 1 + year % 27, 17, 23, 41, 250);
            const double jd = JD(AstroDate(utc));
            // ERFA keeps the day and the fraction apart.
            double u1, u2, a1, a2, t1, t2, b1, b2;
            ASSERT_EQ(erfa.cal2jd(year, month, 1 + year % 27, &u1, &u2), 0);
            u2 += (17 * 3600 + 23 * 60 + 41.25) / 86400.0;
            ASSERT_EQ(erfa.utctai(u1, u2, &a1, &a2), 0);
            ASSERT_EQ(erfa.taitt(a1, a2, &t1, &t2), 0);
            // With zeros for the time of day and the observer's position, ERFA leaves out the
            // terms that depend on a place on Earth, as the series tested here does.
            const double dtr = erfa.dtdb(t1, t2, 0.0, 0.0, 0.0, 0.0);
            ASSERT_EQ(erfa.tttdb(t1, t2, dtr, &b1, &b2), 0);
            // Each part is subtracted from its own counterpart, so the large day number cancels
            // before the scaling to seconds and little precision is lost.
            const double erfaSeconds = ((b1 - u1) + (b2 - u2)) * 86400;
            const double ours = (AstroDate::UTCtoTDB(utc) - jd) * 86400;
            // The one-term TDB series leaves out terms of tens of microseconds.
            EXPECT_NEAR(ours, erfaSeconds, 1.5e-4) << year << "-" << month;
            // The same instant as a plain Julian date must give the same result, though its
            // leap-second lookup uses the full date and not the midnight before it.
            EXPECT_NEAR((AstroDate::JDtoTBD(jd) - jd) * 86400, erfaSeconds, 1.5e-4) << year << "-" << month;
        }
}

TEST(AstroDate, DateTimeFieldsInAndOut) {
    const AstroDate d(Utc(2024, 2, 29, 13, 14, 15, 678));
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.hour, 13);
    EXPECT_EQ(d.minute, 14);
    EXPECT_DOUBLE_EQ(d.seconds, 15.678);
    // That day was a Thursday, yet the field keeps its default of 0, because this constructor does
    // not work out the weekday.
    EXPECT_EQ(d.wday, 0);

    // The conversion asks for the local zone, so the test fixes one with summer time: noon is
    // 10:00 UTC in July and 11:00 UTC in January.
    Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin"));
    // Read as Berlin wall-clock time, whole seconds, converted with that date's offset.
    const DateTime summer = static_cast<DateTime>(AstroDate(2024, 7, 1, 12, 0, 5.9));
    EXPECT_EQ(summer, Utc(2024, 7, 1, 10, 0, 5));
    EXPECT_EQ(summer.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(static_cast<DateTime>(AstroDate(2024, 1, 1, 12, 0, 0)), Utc(2024, 1, 1, 11, 0, 0));
    EXPECT_THROW((void)static_cast<DateTime>(AstroDate(0, 1, 1)), std::out_of_range);
    // The fields can hold second 60 but a DateTime cannot, so an instant inside a leap second
    // throws here.
    EXPECT_THROW((void)static_cast<DateTime>(AstroDate(2016, 12, 31, 23, 59, 60.5)), std::out_of_range);
    Engine::TimeZone::SetLocal(nullptr);
}

TEST(AstroDate, Jd2TimestampReadsTheTdbDateInTheZone) {
    // A zone with a fixed offset makes the result independent of the day the test runs, since the
    // present offset and that of the date are both 3 hours: 12:00 is shifted to 15:00 and
    // converted back to 12:00.
    Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("GMT+03:00"));
    EXPECT_NEAR(AstroDate::JDShiftFromUTCToLocal(), 3.0 / 24, 1e-6);
    const double tdb = AstroDate::UTCtoTDB(Utc(2020, 6, 1, 12, 0, 0));
    // The TDB reading may land a hair before the whole second, which truncation drops.
    EXPECT_NEAR(static_cast<double>(AstroDate::JD2Timestamp(tdb)), 1591012800.0, 1.0);
    Engine::TimeZone::SetLocal(nullptr);
}
