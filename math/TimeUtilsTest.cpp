/*
 * Checks Julian date conversions, calendar steps and local civil time against known instants. Many
 * expected values are built from UTC fields through JDOf, so the later tests rest on the first
 * one, which compares UTCtoJD with literal day numbers. Local tests pin the device's zone through
 * PinnedZone, whose scope bounds the change to the engine zone and to the zone cached by
 * AstronomyTimeZoneInfo. The platform tests register a java.util.TimeZone class on the bridge and
 * check both what it is asked and what is made of its answers.
 */
#include "math/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"
#include "engine/text/JavaTimeZone.h"
#include "engine/core/Log.h"
#include "engine/text/TimeZone.h"
#include "math/AstroDate.h"
#include "math/AstronomyTimeZoneInfo.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Tarq::AstronomyTimeZoneInfo;
using Tarq::TimeUtils;
using Tarq::Astronomy::AstroDate;

namespace {
constexpr double Second = 1.0 / 86400;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Pins the device's zone for one test; the machine's zone never takes part.
class PinnedZone {
public:
    // The cache must be cleared after the change: Local() keeps the zone it first read, so an
    // earlier zone would otherwise remain in use.
    explicit PinnedZone(const std::string& id) {
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById(id));
        AstronomyTimeZoneInfo::ClearCachedData();
    }
    // Goes back to no pinned zone rather than to an earlier one, so two pins must not overlap.
    ~PinnedZone() {
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
    }
};

void ExpectUtc(const DateTime& t, const DateTime& expected) {
    EXPECT_EQ(t.Ticks(), expected.Ticks()) << t.Year() << "-" << t.Month() << "-" << t.Day() << " " << t.Hour() << ":"
                                           << t.Minute() << ":" << t.Second() << "." << t.Millisecond();
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
}

// Julian dates compared in seconds, at the resolution a double has near the present.
void ExpectJD(double jd, double expected, double seconds = 1e-4) {
    // Near 2451545 neighbouring doubles lie 2^-31 of a day apart, about 40 microseconds, so 1e-4 s
    // allows roughly two steps of rounding.
    EXPECT_NEAR((jd - expected) * 86400, 0.0, seconds);
}
// The start of a given local date subtracts the offset as a single-precision fraction of a day.
constexpr double FloatDay = 3e-3;

double JDOf(const DateTime& utc) { return TimeUtils::UTCtoJD(utc); }
}  // namespace

TEST(TimeUtils, JulianDatesOfDateTimes) {
    struct Case {
        DateTime utc;
        double jd;
    };
    // Noon on 2000-01-01 is computed as year 1999 and month 14: 730134 + 428 + 1 + 1720995 =
    // 2451558, then the Gregorian correction 2 - 19 + 4 gives 2451545. 1582-10-04 and 1582-10-15
    // are one day number apart, as the calendar skips and the count does not.
    const Case cases[] = {
        {Utc(2000, 1, 1, 12, 0, 0), 2451545.0},
        {Utc(1970, 1, 1), 2440587.5},
        {Utc(1582, 10, 15), 2299160.5},
        {Utc(1582, 10, 4), 2299159.5},
        {Utc(1582, 10, 4, 12), 2299160.0},
        {Utc(2000, 1, 1, 6, 0, 0, 500), 2451544.75 + 0.5 * Second},
        {Utc(2000, 1, 1, 23, 59, 59, 999), 2451545.5 - 0.001 * Second},
        // The fields of an early date are read in the Julian calendar.
        {Utc(1500, 3, 1, 12), 2268993.0},
        {Utc(1, 1, 1), 1721423.5},
    };
    for (const auto& c : cases) ExpectJD(JDOf(c.utc), c.jd);
    // At noon the day fraction is exactly 0, so the whole number must come back without the
    // tolerance used above.
    EXPECT_DOUBLE_EQ(JDOf(Utc(2000, 1, 1, 12, 0, 0)), 2451545.0);
}

TEST(TimeUtils, MissingDaysOf1582AreRefusedWithAnError) {
    Engine::Log::SetEcho(false);
    std::vector<std::string> errors;
    auto connection = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    // The time is not midnight, so a result of exactly 0 shows that no time fraction is added to
    // the refused day.
    for (int day = 5; day <= 14; ++day) EXPECT_EQ(JDOf(Utc(1582, 10, day, 13, 30, 0)), 0.0) << day;
    ASSERT_EQ(errors.size(), 10u);
    EXPECT_EQ(errors[0], "The dates 5 through 14 October, 1582, do not exist in the Gregorian system!");
    // The first Gregorian day sits exactly on the switch value: (1582 * 12 + 10) * 31 + 15 =
    // 588829.
    EXPECT_NE(JDOf(Utc(1582, 10, 15)), 0.0);
    Engine::Log::SetEcho(true);
}

TEST(TimeUtils, JDToUTCRoundsToTheNearestSecond) {
    struct Case {
        double jd;
        DateTime utc;
    };
    const double newYear2001 = 2451910.5;
    // 0.4 s before the new year reads 23:59:59.6; the excess over 59 is above 0.5, so a second is
    // added and carries through to the year. In the last row 1234567 s are 14 days and 24967 s,
    // which is 6:56:07.
    const Case cases[] = {
        {2451545.0, Utc(2000, 1, 1, 12, 0, 0)},
        {2299160.5, Utc(1582, 10, 15)},
        {2299160.0, Utc(1582, 10, 4, 12)},
        {2451545.0 + 0.4 * Second, Utc(2000, 1, 1, 12, 0, 0)},
        {2451545.0 + 0.6 * Second, Utc(2000, 1, 1, 12, 0, 1)},
        {newYear2001 - 0.6 * Second, Utc(2000, 12, 31, 23, 59, 59)},
        {newYear2001 - 0.4 * Second, Utc(2001, 1, 1)},
        // The Julian-calendar leap day of 1500 has no date-time: the next day stands for it.
        {2268992.0, Utc(1500, 3, 1, 12)},
        {2268993.0, Utc(1500, 3, 1, 12)},
        {2440587.5 + 1234567.0 * Second, Utc(1970, 1, 15, 6, 56, 7)},
    };
    for (const auto& c : cases) ExpectUtc(TimeUtils::JDToUTC(c.jd), c.utc);
}

TEST(TimeUtils, JDToUTCBeforeTheYear1MirrorsTheYear) {
    // Astronomical year -99 is 100 BC; year 0 becomes the year 4.
    const DateTime bc = TimeUtils::JDToUTC(static_cast<double>(AstroDate(-99, 6, 15, 12, 0, 0)));
    // Year -99 cannot be built as a date-time, so JDToUTC falls back to UtcTime. That reads the
    // date as TDB and shifts the time of day, so only date fields are compared.
    EXPECT_EQ(bc.Year(), 99);
    EXPECT_EQ(bc.Month(), 6);
    EXPECT_EQ(bc.Day(), 15);
    const DateTime zero = TimeUtils::JDToUTC(static_cast<double>(AstroDate(0, 3, 10, 12, 0, 0)));
    EXPECT_EQ(zero.Year(), 4);
    EXPECT_EQ(zero.Month(), 3);
    // UtcTime mirrors only years of 0 and below, so for 10000 the fallback fails as well and its
    // exception reaches the caller.
    EXPECT_THROW(TimeUtils::JDToUTC(static_cast<double>(AstroDate(10000, 1, 1, 12, 0, 0))), std::out_of_range);
}

TEST(TimeUtils, UtcTimeReadsTheJulianDateAsTdb) {
    // Leap seconds plus 32.184 s: the reading lies 69.184 s before the civil time today (37 s),
    // 65.184 s in 2007 (33 s), 42.184 s before 1972.
    ExpectUtc(TimeUtils::UtcTime(JDOf(Utc(2020, 6, 1, 12, 0, 0))), Utc(2020, 6, 1, 11, 58, 50));
    // Seconds are cut, not rounded: 12:00:00 less 65.184 s is 11:58:54.816 and gives 54.
    ExpectUtc(TimeUtils::UtcTime(JDOf(Utc(2007, 6, 1, 12, 0, 0))), Utc(2007, 6, 1, 11, 58, 54));
    ExpectUtc(TimeUtils::UtcTime(JDOf(Utc(1971, 6, 1, 12, 0, 0))), Utc(1971, 6, 1, 11, 59, 17));
    const DateTime y99 = TimeUtils::UtcTime(static_cast<double>(AstroDate(-99, 6, 15, 12, 0, 0)));
    EXPECT_EQ(y99.Year(), 99);
    EXPECT_EQ(TimeUtils::UtcTime(static_cast<double>(AstroDate(0, 6, 15, 12, 0, 0))).Year(), 4);
    const DateTime leapDay = TimeUtils::UtcTime(static_cast<double>(AstroDate(-100, 2, 29, 12, 0, 0)));
    EXPECT_EQ(leapDay.Year(), 100);
    EXPECT_EQ(leapDay.Month(), 3);
    EXPECT_EQ(leapDay.Day(), 1);
    // Inside the inserted second the reading 23:59:60.5 becomes the last second of the day.
    const double tdb = AstroDate::TTtoTDB(AstroDate::TAItoTT(2457754.5 + 36.5 * Second));
    // 36 leap seconds were in force, so 36.5 s past TAI midnight is half a second into the
    // inserted one; its seconds field of 60 is capped at 59.
    ExpectUtc(TimeUtils::UtcTime(tdb), Utc(2016, 12, 31, 23, 59, 59));
}

TEST(TimeUtils, UnixTimestamps) {
    PinnedZone zone("GMT+03:00");
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Utc(2000, 1, 1, 0, 0, 0, 900)), 946684800.0);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(DateTime(2000, 1, 1, 3, 0, 0, DateTimeKind::Local)), 946684800.0);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(DateTime(2000, 1, 1, 3, 0, 0)), 946684800.0);
    // Half a second before the epoch is -0.5, which is rounded down to -1; cutting toward zero
    // would give 0.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(Utc(1969, 12, 31, 23, 59, 59, 500)), -1.0);
    ExpectUtc(TimeUtils::ConvertFromUnixTimestamp(946684800.5), Utc(2000, 1, 1, 0, 0, 0, 500));
    ExpectUtc(TimeUtils::ReferenceTime1970, Utc(1970, 1, 1));
}

TEST(TimeUtils, AddRoundIntervalKeepsTheDayOfTheMonth) {
    struct Case {
        DateTime from;
        int years, months;
        DateTime to;
    };
    // For 31 January minus 13 months, the month index -13 splits into remainder 11 and -2 years,
    // hence December 2022. 31 January plus one month names 31 February, which runs two days past
    // the 29 of that leap year to 2 March.
    const Case cases[] = {
        {Utc(2024, 1, 31, 12), 0, 1, Utc(2024, 3, 2, 12)},
        {Utc(2024, 1, 31, 12), 0, -13, Utc(2022, 12, 31, 12)},
        {Utc(2024, 2, 29), 1, 0, Utc(2025, 3, 1)},
        {Utc(2024, 11, 15, 6, 30), 0, 2, Utc(2025, 1, 15, 6, 30)},
        {Utc(2024, 1, 15), -1, -1, Utc(2022, 12, 15)},
        {Utc(2023, 12, 31, 23, 59, 59), 0, 12, Utc(2024, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases)
        ExpectJD(TimeUtils::AddRoundInterval(JDOf(c.from), c.years, c.months), JDOf(c.to));
}

TEST(TimeUtils, LocalTimeInAFixedEasternZone) {
    PinnedZone zone("GMT+03:00");
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0), 3.0f);
    ExpectUtc(TimeUtils::LocalDate(2451545.0), Utc(2000, 1, 1, 15, 0, 0));
    ExpectJD(TimeUtils::StartOfDay(2451545.0), 2451544.375);
    ExpectJD(TimeUtils::StartOfDay(2451544.375 - Second), 2451543.375);
    ExpectJD(TimeUtils::StartOfHour(2451545.0 + 1234 * Second), 2451545.0);
    for (const double jd : {2451544.375, 2451545.0, 2451560.2, 2451574.874})
        ExpectJD(TimeUtils::StartOfYear(jd), 2451544.375, FloatDay);
    ExpectJD(TimeUtils::StartOfMonth(2451600.0), JDOf(Utc(2000, 1, 31, 21)), FloatDay);
    ExpectJD(TimeUtils::StartOfDay(2000, 1, 1), 2451544.375, FloatDay);
    // The first day of the date range begins before the range does.
    ExpectJD(TimeUtils::StartOfDay(1, 1, 1), 1721423.5 - 0.125, FloatDay);
    // 0.7 s after local 10:00:00 reads 10:00:01, one second too many to subtract.
    ExpectJD(TimeUtils::StartOfDay(JDOf(Utc(2000, 1, 1, 7)) + 0.7 * Second), 2451544.375 - 0.3 * Second);
    ExpectJD(TimeUtils::StartOfToday(), TimeUtils::StartOfDay(TimeUtils::GetNowJD()));
    ExpectUtc(TimeUtils::LocalDate_Old(JDOf(Utc(2020, 6, 1, 12))), Utc(2020, 6, 1, 14, 58, 50));
}

TEST(TimeUtils, LocalTimeInAZoneWestOfGreenwichWithHalfHours) {
    PinnedZone zone("GMT-03:30");
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0), -3.5f);
    ExpectUtc(TimeUtils::LocalDate(2451545.0), Utc(2000, 1, 1, 8, 30, 0));
    ExpectJD(TimeUtils::StartOfDay(2451545.0), 2451544.5 + 3.5 / 24);
    // 01:00 UTC is 21:30 on 31 December local time, so the previous day's midnight is expected.
    ExpectJD(TimeUtils::StartOfDay(2451544.5 + 1.0 / 24), 2451543.5 + 3.5 / 24);
    // The single-precision 3.5 / 24 is off by less than a millisecond, but by more than the
    // default tolerance can be relied on to cover.
    ExpectJD(TimeUtils::StartOfMonth(2451545.0), 2451544.5 + 3.5 / 24, FloatDay);
}

TEST(TimeUtils, NowAndTheHourOfTheLocalDay) {
    PinnedZone zone("GMT+03:00");
    // The outer clock reads bracket the calls. When their hours differ, the expected hour is
    // unknown and the attempt is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DateTime before = DateTime::UtcNow();
        const double now = TimeUtils::GetNowJD();
        const int hour = TimeUtils::GetNowHour();
        const DateTime after = DateTime::UtcNow();
        if (before.Hour() != after.Hour()) continue;  // the hour turned while reading
        EXPECT_EQ(hour, (before.Hour() + 3) % 24);
        EXPECT_GE(now, JDOf(before) - 1e-3 * Second);
        EXPECT_LE(now, JDOf(after) + 1e-3 * Second);
        // 69.184 s is 37 leap seconds plus 32.184 s, valid for clock dates with 37 in force; 0.01
        // s also covers the time between the two clock reads.
        EXPECT_NEAR((TimeUtils::GetNowJD_Old() - now) * 86400, 69.184, 0.01);
        return;
    }
    FAIL() << "the clock kept turning the hour";
}

TEST(TimeUtils, StartOfDayForAFixedShiftInDays) {
    EXPECT_DOUBLE_EQ(TimeUtils::StartOfDay(2451545.2, 0.0), 2451544.5);
    // floor(2451545.2 + 0.5 + 0.25) is 2451545; taking 0.5 and 0.25 off again gives 2451544.25.
    // The second argument must be a double: a literal integer 0 would fit the zone pointer as well
    // and be ambiguous.
    EXPECT_DOUBLE_EQ(TimeUtils::StartOfDay(2451545.2, 0.25), 2451544.25);
    EXPECT_DOUBLE_EQ(TimeUtils::StartOfDay(2451545.0, -0.25), 2451544.75);
    EXPECT_DOUBLE_EQ(TimeUtils::StartOfDay(2451544.5, 0.0), 2451544.5);
}

TEST(TimeUtils, OffsetChangesAtTheDaylightSavingSwitch) {
    PinnedZone zone("Europe/Berlin");
    // Berlin switches at 01:00 UTC in both directions; each pair takes the last second before and
    // the switch itself, which JDToUTC keeps apart by rounding to whole seconds.
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JDOf(Utc(2024, 3, 31, 0, 59, 59))), 1.0f);
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JDOf(Utc(2024, 3, 31, 1, 0, 0))), 2.0f);
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JDOf(Utc(2024, 10, 27, 0, 59, 59))), 2.0f);
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JDOf(Utc(2024, 10, 27, 1, 0, 0))), 1.0f);
    ExpectUtc(TimeUtils::LocalDate(JDOf(Utc(2024, 3, 31, 8))), Utc(2024, 3, 31, 10));
}

TEST(TimeUtils, LocalDayStartsAtLocalMidnightOnSwitchDays) {
    struct Case {
        const char* zone;
        DateTime instant;
        DateTime dayStart;
    };
    const Case cases[] = {
        // Berlin, summer time begins (02:00 -> 03:00): before and after the switch.
        {"Europe/Berlin", Utc(2024, 3, 31, 0, 30), Utc(2024, 3, 30, 23)},
        {"Europe/Berlin", Utc(2024, 3, 31, 8), Utc(2024, 3, 30, 23)},
        {"Europe/Berlin", Utc(2024, 3, 31, 21, 59, 59), Utc(2024, 3, 30, 23)},
        {"Europe/Berlin", Utc(2024, 3, 31, 22), Utc(2024, 3, 31, 22)},
        // Berlin, summer time ends (03:00 -> 02:00).
        {"Europe/Berlin", Utc(2024, 10, 27, 0, 30), Utc(2024, 10, 26, 22)},
        {"Europe/Berlin", Utc(2024, 10, 27, 9), Utc(2024, 10, 26, 22)},
        {"Europe/Berlin", Utc(2024, 10, 27, 22, 59, 59), Utc(2024, 10, 26, 22)},
        // Sao Paulo 2018: local midnight was skipped, the day began at 01:00 (the switch).
        {"America/Sao_Paulo", Utc(2018, 11, 4, 12), Utc(2018, 11, 4, 3)},
    };
    // For 31 March 08:00 UTC the offset is 2 and local time 10:00. Midnight at offset 2 would be
    // 22:00 UTC, where 1 is in force, so the zone's rule gives 1: 08:00 - 10 h + 1 h is 23:00. In
    // Sao Paulo midnight does not exist, the offset before the switch, -3, applies, and 12:00 - 10
    // h + 1 h is 03:00.
    for (const auto& c : cases) {
        PinnedZone zone(c.zone);
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.instant.Month() << "-" << c.instant.Day() << " "
                                        << c.instant.Hour() << ":" << c.instant.Minute());
        ExpectJD(TimeUtils::StartOfDay(JDOf(c.instant)), JDOf(c.dayStart));
    }
}

TEST(TimeUtils, LocalHourStartsOnSwitchDays) {
    struct Case {
        const char* zone;
        DateTime instant;
        DateTime hourStart;
    };
    const Case cases[] = {
        // Both readings of Berlin's repeated hour 02:00-03:00.
        {"Europe/Berlin", Utc(2024, 10, 27, 0, 10), Utc(2024, 10, 27, 0, 0)},
        {"Europe/Berlin", Utc(2024, 10, 27, 1, 10), Utc(2024, 10, 27, 1, 0)},
        {"Europe/Berlin", Utc(2024, 3, 31, 1, 10), Utc(2024, 3, 31, 1, 0)},
        // Lord Howe moves from +10:30 to +11 at 02:00: the hour 02 begins at the switch.
        {"Australia/Lord_Howe", Utc(2024, 10, 5, 15, 40), Utc(2024, 10, 5, 15, 30)},
        {"Australia/Lord_Howe", Utc(2024, 10, 5, 16, 10), Utc(2024, 10, 5, 16, 0)},
    };
    // At 15:40 UTC Lord Howe reads 02:40 at +11. The hour's start, 02:00, was skipped, so +10:30
    // applies to it: 15:40 - 40 min + 30 min is 15:30. In Berlin's repeated hour the current
    // offset maps 02:00 to an instant with that same offset and is kept, which separates the two
    // readings.
    for (const auto& c : cases) {
        PinnedZone zone(c.zone);
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.instant.Hour() << ":" << c.instant.Minute());
        ExpectJD(TimeUtils::StartOfHour(JDOf(c.instant)), JDOf(c.hourStart));
    }
}

TEST(TimeUtils, StartOfDateAndMonthUseTheOffsetAtLocalMidnight) {
    PinnedZone zone("Pacific/Auckland");
    // Summer time began at 02:00 on 2024-09-29; midnight was still standard time (+12).
    ExpectJD(TimeUtils::StartOfDay(2024, 9, 29), JDOf(Utc(2024, 9, 28, 12)), FloatDay);
    // By this midnight summer time (+13) is in force, so the day starts an hour earlier in UTC
    // than the day before it did.
    ExpectJD(TimeUtils::StartOfDay(2024, 9, 30), JDOf(Utc(2024, 9, 29, 11)), FloatDay);
    // Summer time ended at 03:00 on 2012-04-01; the month began in summer time (+13).
    ExpectJD(TimeUtils::StartOfMonth(JDOf(Utc(2012, 4, 10))), JDOf(Utc(2012, 3, 31, 11)), FloatDay);
    // 10 April has +12 but 1 January had +13: the offset comes from the start of the year, not
    // from the date passed in.
    ExpectJD(TimeUtils::StartOfYear(JDOf(Utc(2012, 4, 10))), JDOf(Utc(2011, 12, 31, 11)), FloatDay);
}

namespace {
// A stand-in for the platform's java.util.TimeZone with a fixed offset, recording what it is asked.
class PlatformTimeZone {
public:
    // The lambdas capture this, so the object must stay in place while its class is registered.
    // The type held by defaultId selects the getID result: a string is the id, std::monostate
    // means no id, and an int32_t makes the call throw.
    PlatformTimeZone(int32_t offsetMs, Engine::Android::Value defaultId) {
        using namespace Engine::Android;
        auto cls = std::make_shared<ObjectImpl>("java.util.TimeZone");
        cls->Define("getTimeZone", [this, offsetMs](const Args& a) -> Value {
            ids.push_back(As<std::string>(a.at(0), "getTimeZone"));
            auto zone = std::make_shared<ObjectImpl>("java.util.TimeZone");
            zone->Define("getOffset", [this, offsetMs](const Args& b) -> Value {
                times.push_back(As<int64_t>(b.at(0), "getOffset"));
                return offsetMs;
            });
            zone->Define("getRawOffset", [offsetMs](const Args&) -> Value { return offsetMs; });
            return zone;
        });
        cls->Define("getDefault", [defaultId](const Args&) -> Value {
            auto zone = std::make_shared<ObjectImpl>("java.util.TimeZone");
            zone->Define("getID", [defaultId](const Args&) -> Value {
                if (std::holds_alternative<int32_t>(defaultId)) throw JavaException("getID failed");
                return defaultId;
            });
            return zone;
        });
        // Keeps a class already registered under this name, so that the destructor can put it back
        // after removing this one.
        if (Bridge::HasClass("java.util.TimeZone")) _previous = Bridge::FindClass("java.util.TimeZone");
        Bridge::RegisterClass(cls);
    }
    ~PlatformTimeZone() {
        Engine::Android::Bridge::UnregisterClass("java.util.TimeZone");
        if (_previous) Engine::Android::Bridge::RegisterClass(_previous);
    }

    std::vector<std::string> ids;
    std::vector<int64_t> times;

private:
    std::shared_ptr<Engine::Android::ObjectImpl> _previous;
};
}  // namespace

TEST(AstronomyTimeZoneInfo, PlatformZoneGivesOffsetsInWholeSeconds) {
    PinnedZone device("GMT+03:00");
    // The extra -999 ms must be cut toward zero: -12600.999 s becomes -12600 s, which is -3:30.
    PlatformTimeZone platform(-12600000 - 999, std::monostate{});
    const auto info = AstronomyTimeZoneInfo::FindSystemTimeZoneById("America/St_Johns");
    EXPECT_EQ(info->Id(), "America/St_Johns");
    ASSERT_EQ(platform.ids, std::vector<std::string>{"America/St_Johns"});
    const TimeSpan offset = info->GetUtcOffset(Utc(2000, 1, 1, 0, 0, 0, 700));
    EXPECT_EQ(offset, TimeSpan(-3, -30, 0));
    // Hours and minutes both carry the sign, so Hours() + Minutes() / 60 makes -3.5 and not -2.5.
    EXPECT_EQ(offset.Hours(), -3);
    EXPECT_EQ(offset.Minutes(), -30);
    EXPECT_EQ(info->BaseUtcOffset(), TimeSpan(-3, -30, 0));
    // The platform is asked with whole Unix seconds in milliseconds; a local value is converted
    // with the device's zone first.
    info->GetUtcOffset(DateTime(2000, 1, 1, 3, 0, 0, DateTimeKind::Local));
    // Compared before the calls below, which ask the platform again and would lengthen the list.
    EXPECT_EQ(platform.times, (std::vector<int64_t>{946684800000, 946684800000}));
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0, info.get()), -3.5f);
    ExpectJD(TimeUtils::StartOfDay(2451545.0, info.get()), 2451544.5 + 3.5 / 24);
}

TEST(AstronomyTimeZoneInfo, DatabaseZonesAndTheCachedDeviceZone) {
    PinnedZone device("Europe/Berlin");
    const auto local = AstronomyTimeZoneInfo::Local();
    EXPECT_EQ(local->Id(), "Europe/Berlin");
    EXPECT_EQ(local->BaseUtcOffset(), TimeSpan(1, 0, 0));
    EXPECT_EQ(local->GetUtcOffset(Utc(2024, 7, 1)), TimeSpan(2, 0, 0));
    EXPECT_EQ(AstronomyTimeZoneInfo::Utc()->GetUtcOffset(Utc(2024, 7, 1)), TimeSpan());
    // A later change of the device's zone is not seen until the cache is cleared.
    Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("GMT+03:00"));
    EXPECT_EQ(AstronomyTimeZoneInfo::Local()->Id(), "Europe/Berlin");
    AstronomyTimeZoneInfo::ClearCachedData();
    EXPECT_EQ(AstronomyTimeZoneInfo::Local()->Id(), "GMT+03:00");
    const AstronomyTimeZoneInfo tokyo(Engine::TimeZone::FindSystemTimeZoneById("Asia/Tokyo"));
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2451545.0, &tokyo), 9.0f);
}

TEST(TimeUtils, CurrentTimeZoneNameFromThePlatform) {
    // The live count must return to this value after the three cases, including the one that
    // throws, or a Java proxy was left behind.
    const int proxies = Engine::Android::Bridge::LiveProxies();
    {
        PlatformTimeZone platform(0, std::string("Europe/Berlin"));
        EXPECT_EQ(TimeUtils::CurrentTimeZoneName(), "Europe/Berlin");
    }
    {
        PlatformTimeZone platform(0, std::monostate{});
        EXPECT_EQ(TimeUtils::CurrentTimeZoneName(), "");
    }
    {
        PlatformTimeZone platform(0, int32_t{0});  // getID fails
        EXPECT_THROW(TimeUtils::CurrentTimeZoneName(), Engine::Android::JavaException);
    }
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), proxies);
}

TEST(AstronomyTimeZoneInfo, PlatformPathOverTheEngineStandIn) {
    PinnedZone device("Europe/Berlin");
    Engine::Android::RegisterTimeZoneClass();
    const auto tokyo = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    EXPECT_EQ(tokyo->GetUtcOffset(Utc(2024, 7, 1)), TimeSpan(9, 0, 0));
    EXPECT_EQ(tokyo->BaseUtcOffset(), TimeSpan(9, 0, 0));
    const auto berlin = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(JDOf(Utc(2024, 7, 1)), berlin.get()), 2.0f);
    ExpectJD(TimeUtils::StartOfDay(JDOf(Utc(2024, 3, 31, 8)), berlin.get()), JDOf(Utc(2024, 3, 30, 23)));
    EXPECT_EQ(TimeUtils::CurrentTimeZoneName(), "Europe/Berlin");
    // Without the class the bridge has nothing to call, and both functions pass its exception on
    // to the caller.
    Engine::Android::Bridge::UnregisterClass(Engine::Android::TimeZoneClassName);
    EXPECT_THROW(AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo"), Engine::Android::JavaException);
    EXPECT_THROW(TimeUtils::CurrentTimeZoneName(), Engine::Android::JavaException);
}
