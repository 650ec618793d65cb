#include "math/TimeUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/AndroidBridge.h"
#include "engine/core/Log.h"
#include "math/AstroDate.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/MathEx.h"

namespace Tarq {

using Astronomy::AstroDate;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

const DateTime TimeUtils::ReferenceTime1970(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

namespace {
bool CenturyLeapDay(int year, int month, int day) {
    return month == 2 && day == 29 && year % 100 == 0 && year % 400 != 0;
}

float Hours(TimeSpan offset) { return static_cast<float>(offset.Hours() + offset.Minutes() / 60.0); }

const AstronomyTimeZoneInfo& ZoneOrLocal(const AstronomyTimeZoneInfo* info,
                                         std::shared_ptr<const AstronomyTimeZoneInfo>& keep) {
    if (info) return *info;
    keep = AstronomyTimeZoneInfo::Local();
    return *keep;
}

// The offset in hours in force at a local wall-clock time of the zone. The reading `guess` (an
// offset in force near that time) is kept when it maps the wall-clock time onto an instant with
// that same offset, which also picks the right one of the two readings of a repeated hour;
// otherwise the zone's rule for the wall-clock time decides (in a skipped hour, the offset before
// the switch, which lands on the switch instant).
float OffsetHoursAtLocalTime(const DateTime& wall, float guess, const AstronomyTimeZoneInfo& zone) {
    DateTime instant;
    try {
        instant = DateTime::SpecifyKind(wall.AddHours(-guess), DateTimeKind::Utc);
    } catch (const std::out_of_range&) {
        return guess;  // the first or last hours of the date range: no rule to look up
    }
    if (Hours(zone.GetUtcOffset(instant)) == guess) return guess;
    return Hours(zone.GetUtcOffset(DateTime::SpecifyKind(wall, DateTimeKind::Unspecified)));
}
}  // namespace

double TimeUtils::GetNowJD() { return UTCtoJD(DateTime::UtcNow()); }

double TimeUtils::UTCtoJD(const DateTime& utc) {
    const int Y = utc.Year();
    const int M = utc.Month();
    const int D = utc.Day();
    if (Y == 1582 && M == 10 && D >= 5 && D <= 14) {
        Engine::Log::Error("The dates 5 through 14 October, 1582, do not exist in the Gregorian system!");
        return 0;
    }
    if (Y == 0) {
        Engine::Log::Error("There is no year 0 in the Julian system!");
        return 0;
    }
    int y = Y;
    int m = M + 1;
    if (M <= 2) {
        y = Y - 1;
        m = M + 13;
    }
    double N = std::floor(365.25 * y) + std::floor(30.6001 * m) + D + 1720995;
    if ((Y * 12 + M) * 31 + D >= 588829) {
        const double a = std::floor(0.01 * y);
        N += 2 - a + std::floor(0.25 * a);
    }
    // The fraction of the day since noon first, so that the large day number is added once.
    const double f = utc.Hour() / 24.0 - 0.5 +
                     (utc.Minute() + utc.Second() / 60.0 + utc.Millisecond() / 60000.0) / 1440.0;
    return f < 0 ? (N - 1) + (f + 1) : N + f;
}

DateTime TimeUtils::JDToUTC(double jd) {
    const double Zd = std::floor(jd + 0.5);
    const double F = jd + 0.5 - Zd;
    int32_t year, month, day;
    AstroDate::CalendarOfDay(static_cast<int64_t>(Zd), year, month, day);
    if (CenturyLeapDay(year, month, day)) {
        month = 3;
        day = 1;
    }
    const double h24 = 24 * F;
    const int hour = static_cast<int>(std::floor(h24));
    const double r = (h24 - hour) * 60;
    const int minute = static_cast<int>(std::floor(r));
    const double t = (r - minute) * 60;
    const int second = static_cast<int>(std::floor(t));
    try {
        DateTime result(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
        if (t - second > 0.5) result = result.AddSeconds(1);
        return result;
    } catch (const std::out_of_range&) {
        return UtcTime(jd);
    }
}

double TimeUtils::ConvertToUnixTimestamp(const DateTime& date) {
    return std::floor((date.ToUniversalTime() - ReferenceTime1970).TotalSeconds());
}

DateTime TimeUtils::ConvertFromUnixTimestamp(double timestamp) { return ReferenceTime1970.AddSeconds(timestamp); }

double TimeUtils::AddRoundInterval(double jd, int32_t years, int32_t months) {
    AstroDate date(jd, 0.0f);
    const int n = date.month + months;
    const int r = MathLib::MathEx::Remainder(n - 1, 12);
    date.year += years + (n - 1 - r) / 12;
    date.month = r + 1;
    return static_cast<double>(date);
}

DateTime TimeUtils::UtcTime(double JD) {
    const AstroDate u = AstroDate::TDBtoUTC(JD);
    int year = u.year;
    if (year <= 0) year = year == 0 ? 4 : -year;
    int month = u.month;
    int day = u.day;
    if (CenturyLeapDay(year, month, day)) {
        month = 3;
        day = 1;
    }
    // Inside an inserted leap second the reading is 23:59:60.x, which a date-time cannot hold:
    // the last second of the day stands for it.
    const int second = std::min(static_cast<int>(std::trunc(u.seconds)), 59);
    return DateTime(year, month, day, u.hour, u.minute, second, 0, DateTimeKind::Utc);
}

double TimeUtils::GetNowJD_Old() { return AstroDate::UTCtoTDB(DateTime::UtcNow()); }

float TimeUtils::LocalZoneHour(double JD, const AstronomyTimeZoneInfo* info) {
    std::shared_ptr<const AstronomyTimeZoneInfo> keep;
    return Hours(ZoneOrLocal(info, keep).GetUtcOffset(JDToUTC(JD)));
}

DateTime TimeUtils::LocalDate(double JD, const AstronomyTimeZoneInfo* info) {
    return JDToUTC(JD).AddHours(LocalZoneHour(JD, info));
}

double TimeUtils::StartOfDay(double JD, const AstronomyTimeZoneInfo* info) {
    std::shared_ptr<const AstronomyTimeZoneInfo> keep;
    const AstronomyTimeZoneInfo& zone = ZoneOrLocal(info, keep);
    const float now = LocalZoneHour(JD, &zone);
    const DateTime local = JDToUTC(JD).AddHours(now);
    // Subtracting the wall-clock time of day alone would land an hour off local midnight after a
    // daylight-saving switch that day: correct by the offset in force at midnight.
    const float atMidnight = OffsetHoursAtLocalTime(local.Date(), now, zone);
    return JD - (local.Hour() / 24.0 + local.Minute() / 1440.0 + local.Second() / 86400.0) +
           (now - atMidnight) / 24.0;
}

double TimeUtils::StartOfHour(double JD, const AstronomyTimeZoneInfo* info) {
    std::shared_ptr<const AstronomyTimeZoneInfo> keep;
    const AstronomyTimeZoneInfo& zone = ZoneOrLocal(info, keep);
    const float now = LocalZoneHour(JD, &zone);
    const DateTime local = JDToUTC(JD).AddHours(now);
    const DateTime hourStart = local.Date().AddHours(local.Hour());
    const float atStart = OffsetHoursAtLocalTime(hourStart, now, zone);
    return JD - (local.Minute() / 1440.0 + local.Second() / 86400.0) + (now - atStart) / 24.0;
}

double TimeUtils::StartOfDay(int32_t year, int32_t month, int32_t day, const AstronomyTimeZoneInfo* info) {
    std::shared_ptr<const AstronomyTimeZoneInfo> keep;
    const AstronomyTimeZoneInfo& zone = ZoneOrLocal(info, keep);
    const DateTime midnight(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc);
    const double J = UTCtoJD(midnight);
    // The offset at UTC midnight may be the other side of a switch from local midnight.
    const float offset = OffsetHoursAtLocalTime(midnight, LocalZoneHour(J, &zone), zone);
    return J - offset / 24.0f;
}

double TimeUtils::StartOfMonth(double JD, const AstronomyTimeZoneInfo* info) {
    const DateTime local = LocalDate(JD, info);
    return StartOfDay(local.Year(), local.Month(), 1, info);
}

double TimeUtils::StartOfYear(double JD, const AstronomyTimeZoneInfo* info) {
    return StartOfDay(LocalDate(JD, info).Year(), 1, 1, info);
}

double TimeUtils::StartOfToday() { return StartOfDay(GetNowJD(), nullptr); }

int32_t TimeUtils::GetNowHour() {
    // The wall-clock hour: the time elapsed since midnight would be an hour off after a
    // daylight-saving switch that day.
    return LocalDate(GetNowJD(), nullptr).Hour();
}

double TimeUtils::StartOfDay(double JD, double timeShift) {
    return std::floor(JD + 0.5 + timeShift) - 0.5 - timeShift;
}

DateTime TimeUtils::LocalDate_Old(double JD) { return UtcTime(JD).AddHours(LocalZoneHour(JD, nullptr)); }

std::string TimeUtils::CurrentTimeZoneName() {
    // The proxies release themselves when they leave the scope, also when a call throws.
    Engine::Android::JavaClass timeZoneClass("java.util.TimeZone");
    Engine::Android::JavaObject zone = timeZoneClass.CallStatic<Engine::Android::JavaObject>("getDefault");
    const Engine::Android::Value id = zone.Call<Engine::Android::Value>("getID");
    if (const auto* text = std::get_if<std::string>(&id)) return *text;
    return "";
}

}  // namespace Tarq
