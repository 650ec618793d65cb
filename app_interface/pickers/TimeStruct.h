#pragma once
// A local date and time to the minute (astronomical years: 0 is 1 BC), as the drum pickers and the
// clock label show it, with its Julian date. Dates before 1583 go through the astronomical
// calendar (Julian before 15 October 1582, the local reading taken as dynamical time and reduced
// to UTC, and back). Fields are stored as given; JD of a day the month lacks is none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/DateTime.h"

namespace Tarq::Interface {

struct TimeStruct {
    int32_t Year = 0, Month = 1, Day = 1, Hour = 0, Minute = 0;

    TimeStruct() = default;
    TimeStruct(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
        : Year(year), Month(month), Day(day), Hour(hour), Minute(minute) {}
    // The fields as they are (no zone conversion).
    explicit TimeStruct(const Engine::DateTime& dt);
    // The local reading of a Julian date in the device's zone.
    explicit TimeStruct(double JD);

    // The Julian date (UTC) of the local reading; none when the fields are no date (31 February).
    std::optional<double> JD() const;
    // "2024.03.05 07:07PM" with amPm, "2024.03.05 19:07" without.
    std::string Format(bool amPm) const;
    // "5/3/2024 19:7"
    std::string ToString() const;
    // Years above 100 plain; 1 ... 100 with the era word the dates use (the common table's
    // COMMON_YEAR_AD); 0 and below as 1 - year with COMMON_YEAR_BC.
    static std::string FormatYear(int32_t year);
    std::string GetYearString() const { return FormatYear(Year); }
    std::string GetMonthString() const { return TwoDigit(Month); }
    std::string GetDayString() const { return TwoDigit(Day); }
    std::string GetMinuteString() const { return TwoDigit(Minute); }
    // 12-hour clock with useAmPm: 0 reads 12, 13 reads 01.
    std::string GetHourString(bool useAmPm) const;
    std::string GetAmPmSuffix(bool useAmPm) const;
    // "07" for 0 ... 9; other values as the plain number.
    static std::string TwoDigit(int32_t value);
    // Whether the day exists in its month (Julian leap years before 1583).
    static bool IsValidDate(int32_t year, int32_t month, int32_t day);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    bool operator==(const TimeStruct&) const = default;
    auto operator<=>(const TimeStruct&) const = default;  // field by field: chronological for valid values
};

}  // namespace Tarq::Interface
