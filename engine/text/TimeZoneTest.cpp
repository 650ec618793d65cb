/*
 * Checks zone offsets and conversions against fixed-offset zones and against Berlin's two switches
 * in 2024. One-second steps around each switch pin the instant at which the offset changes, and
 * wall-clock cases pin how skipped and repeated hours are resolved. The Local test changes
 * process-wide state and resets it at its end.
 */
#include "engine/text/TimeZone.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Engine::TimeZone;

namespace {
DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc); }
// No kind is passed, and the tests rely on such a value being read as a wall-clock time of the
// zone asked.
DateTime Wall(int y, int mo, int d, int h, int mi, int s) { return DateTime(y, mo, d, h, mi, s); }
}  // namespace

TEST(TimeZone, FixedZonesHaveOneOffset) {
    const auto plus3 = TimeZone::FindSystemTimeZoneById("GMT+03:00");
    // The parts are added up, so both must be negative: TimeSpan(-3, 30, 0) would be -2:30.
    const auto minus330 = TimeZone::CreateCustomTimeZone("Test/Minus0330", TimeSpan(-3, -30, 0));
    // Instants decades apart and in both halves of the year show that neither history nor season
    // moves a fixed offset.
    for (const DateTime& t : {Utc(1970, 1, 1, 0, 0, 0), Utc(2000, 1, 1, 12, 0, 0), Utc(2024, 7, 1, 0, 0, 0)}) {
        EXPECT_EQ(plus3->GetUtcOffset(t), TimeSpan(3, 0, 0));
        EXPECT_EQ(minus330->GetUtcOffset(t), TimeSpan(-3, -30, 0));
    }
    EXPECT_EQ(plus3->BaseUtcOffset(), TimeSpan(3, 0, 0));
    EXPECT_FALSE(plus3->SupportsDaylightSavingTime());
    EXPECT_EQ(minus330->Id(), "Test/Minus0330");
    // 02:00 less three and a half hours crosses midnight into the previous year; the next check
    // goes the same way back.
    EXPECT_EQ(minus330->ConvertTimeFromUtc(Utc(2000, 1, 1, 2, 0, 0)), Wall(1999, 12, 31, 22, 30, 0));
    EXPECT_EQ(minus330->ConvertTimeToUtc(Wall(1999, 12, 31, 22, 30, 0)), Utc(2000, 1, 1, 2, 0, 0));
    EXPECT_EQ(TimeZone::Utc()->GetUtcOffset(Utc(2024, 7, 1, 0, 0, 0)), TimeSpan());
}

TEST(TimeZone, DaylightSavingSwitchesAtTheInstant) {
    const auto berlin = TimeZone::FindSystemTimeZoneById("Europe/Berlin");
    EXPECT_EQ(berlin->Id(), "Europe/Berlin");
    EXPECT_TRUE(berlin->SupportsDaylightSavingTime());
    // Holds in whichever season the test runs, since the base offset leaves daylight saving time
    // out.
    EXPECT_EQ(berlin->BaseUtcOffset(), TimeSpan(1, 0, 0));
    struct Case {
        DateTime utc;
        int hours;
    };
    // Both switches happen at 01:00 UTC: the second before still has the old offset, and the full
    // hour has the new one.
    const Case cases[] = {
        {Utc(2024, 3, 31, 0, 59, 59), 1}, {Utc(2024, 3, 31, 1, 0, 0), 2},
        {Utc(2024, 10, 27, 0, 59, 59), 2}, {Utc(2024, 10, 27, 1, 0, 0), 1},
        {Utc(2024, 1, 15, 12, 0, 0), 1},   {Utc(2024, 7, 15, 12, 0, 0), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(berlin->GetUtcOffset(c.utc), TimeSpan(c.hours, 0, 0)) << c.utc.Month() << " " << c.utc.Hour();
        // Berlin's standard offset is one hour, so two hours means daylight saving time.
        EXPECT_EQ(berlin->IsDaylightSavingTime(c.utc), c.hours == 2);
    }
    EXPECT_EQ(berlin->GetUtcOffsetAtUnixMilliseconds(1711846800000.0), TimeSpan(2, 0, 0));  // 2024-03-31 01:00 UTC
    // One second before the switch, hence still standard time.
    EXPECT_EQ(berlin->GetUtcOffsetAtUnixMilliseconds(1711846799000.0), TimeSpan(1, 0, 0));
}

TEST(TimeZone, WallClockTimesAroundTheSwitches) {
    const auto berlin = TimeZone::FindSystemTimeZoneById("Europe/Berlin");
    struct Case {
        DateTime wall;
        DateTime utc;
    };
    // In March the clock jumps from 02:00 to 03:00, so 01:59 is the last minute at +1 and 03:00
    // the first at +2. In October 01:59 comes before the repeated hour and is still at +2, which
    // puts its UTC time on the previous day.
    const Case cases[] = {
        {Wall(2024, 7, 1, 12, 0, 0), Utc(2024, 7, 1, 10, 0, 0)},
        {Wall(2024, 3, 31, 1, 59, 0), Utc(2024, 3, 31, 0, 59, 0)},
        // The skipped hour takes the offset before the switch: 02:30 is read as 03:30 summer time.
        {Wall(2024, 3, 31, 2, 30, 0), Utc(2024, 3, 31, 1, 30, 0)},
        {Wall(2024, 3, 31, 3, 0, 0), Utc(2024, 3, 31, 1, 0, 0)},
        // The repeated hour takes standard time.
        {Wall(2024, 10, 27, 2, 30, 0), Utc(2024, 10, 27, 1, 30, 0)},
        {Wall(2024, 10, 27, 1, 59, 0), Utc(2024, 10, 26, 23, 59, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(berlin->ConvertTimeToUtc(c.wall), c.utc) << c.wall.Month() << " " << c.wall.Hour() << ":" << c.wall.Minute();
        // Ties the two methods together: the offset found for a wall-clock value must be the one
        // ConvertTimeToUtc subtracted.
        EXPECT_EQ(berlin->GetUtcOffset(c.wall), c.wall - c.utc);
    }
    // Two instants an hour apart give the same reading, 00:30 + 2 h and 01:30 + 1 h. The way back
    // can return only one of them, so a round trip through wall-clock time may lose an hour.
    EXPECT_EQ(berlin->ConvertTimeFromUtc(Utc(2024, 10, 27, 0, 30, 0)), Wall(2024, 10, 27, 2, 30, 0));
    EXPECT_EQ(berlin->ConvertTimeFromUtc(Utc(2024, 10, 27, 1, 30, 0)), Wall(2024, 10, 27, 2, 30, 0));
}

TEST(TimeZone, LocalIsThePinnedZoneAndLocalValuesConvertThroughIt) {
    TimeZone::SetLocal(TimeZone::FindSystemTimeZoneById("GMT+03:00"));
    EXPECT_EQ(TimeZone::Local()->Id(), "GMT+03:00");
    const auto berlin = TimeZone::FindSystemTimeZoneById("Europe/Berlin");
    // A local value is the device's wall clock (+3), i.e. 09:00 UTC, which is 11:00 in Berlin's summer.
    EXPECT_EQ(berlin->GetUtcOffset(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local)), TimeSpan(2, 0, 0));
    // Removes the pin, which would otherwise stay in force for later tests in the same process.
    TimeZone::SetLocal(nullptr);
    EXPECT_NE(TimeZone::Local(), nullptr);
}

TEST(TimeZone, UnknownIdsAreRefused) {
    // The throw comes from comparing the id ICU reports, as ICU itself returns a zone even for
    // unknown names.
    EXPECT_THROW(TimeZone::FindSystemTimeZoneById("Mars/Olympus_Mons"), std::invalid_argument);
    EXPECT_THROW(TimeZone::FindSystemTimeZoneById(""), std::invalid_argument);
}
