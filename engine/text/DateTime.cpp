/*
 * Converts between calendar fields and a single count of 100 ns ticks, and does its arithmetic on
 * that count. Constructors turn fields into ticks through DateToTicks and TimeToTicks, and
 * DateParts runs the other way for the field accessors and AddMonths. The fractional Add methods
 * funnel through AddMilliseconds into AddTicks, which guards the range. Conversions between UTC
 * and local time are left to the zone returned by TimeZone::Local.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/text/TimeZone.h"

namespace Engine {

namespace {
// Entry m - 1 holds the days before month m and entry m the days up to its end, so a month's
// length is the difference of two neighbours. The thirteenth entry makes that work for December.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Ticks from 0001-01-01 to 1970-01-01: 719162 days of 864000000000 ticks.
constexpr int64_t UnixEpochTicks = 621355968000000000;

bool Leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range("DateTime: year " + std::to_string(year) + " month " + std::to_string(month) +
                                " is not a valid date");
    // The month has been checked by now, so the table lookups stay in bounds.
    const int* days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        throw std::out_of_range("DateTime: day " + std::to_string(day) + " does not exist in " +
                                std::to_string(year) + "-" + std::to_string(month));
    // Counts the whole years before this one, with a leap day for each 4th year except centuries
    // not divisible by 400. For 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days.
    const int64_t y = year - 1;
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    // Second 60 is refused, so leap seconds cannot be represented. The result stays below one day,
    // which is why the field constructors can add it to a valid date without calling CheckTicks.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second) + "." + std::to_string(millisecond) +
                                " is not a valid time of day");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("DateTime: ticks " + std::to_string(ticks) + " lie outside the years 1 to 9999");
}
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) { CheckTicks(ticks); }

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), _kind(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year " + std::to_string(year) + " out of range");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month " + std::to_string(month) + " out of range");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from the Unix epoch; dividing nanoseconds by 100 gives ticks, which
    // are then shifted to year 1.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::DateParts(int& year, int& month, int& day) const {
    // Whole 400-, 100-, 4- and 1-year cycles since 0001-01-01.
    int64_t n = _ticks / TimeSpan::TicksPerDay;
    const int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4, one century too
    // many. Clamping to 3 keeps that day in year 400. The clamp on y1 does the same for December
    // 31 of a leap year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    // The fourth year of a group is leap unless it ends a century (y4 is 24), and then only the
    // fourth century of the cycle qualifies.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month exceeds 31 days, so n / 32 never guesses too late a month and the loop only has to
    // step forward. In a leap year n = 60 starts at month 2, moves on to 3 and gives March 1.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y, m, d;
    DateParts(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    DateParts(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    DateParts(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    DateParts(y, m, d);
    return (Leap(y) ? DaysToMonth366 : DaysToMonth365)[m - 1] + d;
}

// Compares against the room left on each side instead of adding first, so a huge value cannot
// overflow the sum.
DateTime DateTime::AddTicks(int64_t value) const {
    if (value > MaxTicks - _ticks || value < MinTicks - _ticks)
        throw std::out_of_range("DateTime: the result lies outside the years 1 to 9999");
    return DateTime(_ticks + value, _kind);
}

DateTime DateTime::AddMilliseconds(double value) const {
    // Limits first, so that the conversion to int64 below cannot overflow.
    constexpr double maxMs = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond) + 1;
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(value) <= maxMs)) throw std::out_of_range("DateTime: the added time is out of range");
    // The cast truncates, so half a unit is added away from zero first: 0.6 becomes 1 and -0.6
    // becomes -1.
    const auto ms = static_cast<int64_t>(value + (value >= 0 ? 0.5 : -0.5));
    return AddTicks(ms * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value * 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value * 60000); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value * 3600000); }
DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value * 86400000); }

DateTime DateTime::AddMonths(int months) const {
    // Ten thousand years either way covers any reachable result and keeps the int sums below
    // small.
    if (months < -120000 || months > 120000) throw std::out_of_range("DateTime: months out of range");
    int y, m, d;
    DateParts(y, m, d);
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Integer division truncates toward zero, so negative indexes need their own formula.
        // January 2024 minus 13 months gives i = -13, hence month 12 and year 2024 - 2 = 2022.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) throw std::out_of_range("DateTime: the result lies outside the years 1 to 9999");
    const int dim = DaysInMonth(y, m);
    if (d > dim) d = dim;
    // The date is rebuilt from its fields, so the time of day is added back from the old ticks.
    return DateTime(DateToTicks(y, m, d) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return TimeZone::Local()->ConvertTimeToUtc(*this);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // The value is marked as UTC before the zone sees it, which is how an unspecified value comes
    // to be read as UTC. The result is then marked as local.
    return SpecifyKind(TimeZone::Local()->ConvertTimeFromUtc(SpecifyKind(*this, DateTimeKind::Utc)),
                       DateTimeKind::Local);
}

}  // namespace Engine
