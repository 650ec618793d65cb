/*
 * Converts between calendar fields, Julian dates and the tick count that a DateTime holds.
 * Calendar dates pass through a day count relative to 1970, which is then shifted to the day of
 * tick 0. The conversions from ticks first split off whole days with a floored division, so the
 * time of day is not negative even before year 1.
 */
#include "sgp4/DateTime.h"

#include <cmath>

namespace Sgp4 {

namespace {

// C++ division truncates toward zero; this rounds down. FloorDiv(-1, 400) gets q = 0 with
// remainder -1 and returns -1, which keeps negative years and days in the right cycle.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (the era-based method: 400-year cycles).
std::int64_t DaysFromEpoch1970(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    // With March as month 0, (153 * mp + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days; 719468 is the day number of 1970-01-01 counted from 1 March of
    // year 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays1970(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days, so that dividing by 365 does not run into the next
    // year on a cycle's last days.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr std::int64_t DaysFrom1970ToTickZero = -719162;  // 0001-01-01 relative to 1970-01-01

}  // namespace

std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    return DaysFromEpoch1970(year, month, day) - DaysFrom1970ToTickZero;
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, double second) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t whole = (days * 24 + hour) * 60 + minute;
    // A second of 60 or more, or a negative one, simply carries into the neighbouring minutes.
    return DateTime{whole * 60 * TicksPerSecond + std::llround(second * TicksPerSecond)};
}

DateTime DateTime::FromJulian(double julianDate) {
    // Split into whole days and fraction first so that the tick count keeps the date's precision.
    const double shifted = julianDate - JulianDateOfTickZero;
    const double days = std::floor(shifted);
    const double fraction = shifted - days;
    return DateTime{static_cast<std::int64_t>(days) * TicksPerDay + std::llround(fraction * TicksPerDay)};
}

double DateTime::ToJulian() const {
    const std::int64_t days = FloorDiv(ticks, TicksPerDay);
    // For ticks = -1, days is -1 and rest is TicksPerDay - 1, the last tick of the day before.
    const std::int64_t rest = ticks - days * TicksPerDay;
    return JulianDateOfTickZero + static_cast<double>(days) + static_cast<double>(rest) / TicksPerDay;
}

CalendarDate DateTime::ToCalendar() const {
    const std::int64_t days = FloorDiv(ticks, TicksPerDay);
    std::int64_t rest = ticks - days * TicksPerDay;
    CalendarDate c;
    CivilFromDays1970(days + DaysFrom1970ToTickZero, c.year, c.month, c.day);
    const std::int64_t ticksPerMinute = 60 * TicksPerSecond;
    c.hour = static_cast<int>(rest / (60 * ticksPerMinute));
    rest -= c.hour * 60 * ticksPerMinute;
    c.minute = static_cast<int>(rest / ticksPerMinute);
    rest -= c.minute * ticksPerMinute;
    c.second = static_cast<double>(rest) / TicksPerSecond;
    return c;
}

DateTime DateTime::AddMinutes(double minutes) const {
    return DateTime{ticks + std::llround(minutes * 60.0 * TicksPerSecond)};
}

double DateTime::MinutesSince(const DateTime& other) const {
    // The subtraction is done in integers, so close instants lose no precision to the size of the
    // tick counts.
    return static_cast<double>(ticks - other.ticks) / (60.0 * TicksPerSecond);
}

}  // namespace Sgp4
