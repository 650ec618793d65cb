#pragma once

#include <cstdint>

namespace Sgp4 {

// Calendar fields of a DateTime (proleptic Gregorian, UTC).
struct CalendarDate {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    double second = 0.0;  // 0 <= second < 60, with the sub-second part
};

// A UTC instant as ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian), the count the
// engine layer's date-time uses too, so upper layers convert by copying `ticks`.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // Julian date of tick 0.
    static constexpr double JulianDateOfTickZero = 1721425.5;

    std::int64_t ticks = 0;

    // Rounds the seconds to the nearest tick. Fields are not range-checked beyond what the
    // arithmetic needs; month 1..12 is required.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0);
    // Rounds to the nearest tick (a Julian date near 2.46e6 holds about 40 microseconds).
    static DateTime FromJulian(double julianDate);
    // Days since 0001-01-01 of a calendar date (negative before it).
    static std::int64_t DaysFromCivil(int year, int month, int day);

    double ToJulian() const;
    CalendarDate ToCalendar() const;
    DateTime AddMinutes(double minutes) const;
    // (this - other) in minutes.
    double MinutesSince(const DateTime& other) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace Sgp4
