/*
 * Converts a local reading to its Julian date and back, and writes its fields as text. Both
 * directions pick their calendar by the local year, so a reading returns through the same branch
 * it went out by.
 */
#include "app_interface/pickers/TimeStruct.h"

#include <cmath>

#include "framework/Localization.h"
#include "math/AstroDate.h"
#include "math/TimeUtils.h"

namespace Tarq::Interface {

namespace {

constexpr int32_t FirstGregorianYear = 1583;

}  // namespace

TimeStruct::TimeStruct(const Engine::DateTime& dt)
    : Year(dt.Year()), Month(dt.Month()), Day(dt.Day()), Hour(dt.Hour()), Minute(dt.Minute()) {}

TimeStruct::TimeStruct(double JD) {
    const float z = TimeUtils::LocalZoneHour(JD);
    // The zone is in hours and a Julian date in days: zone +1 adds 1/24, and the UTC fields of the
    // shifted date then read as local time.
    const Engine::DateTime d = TimeUtils::JDToUTC(JD + z / 24.0);
    if (d.Year() >= FirstGregorianYear) {
        *this = TimeStruct(d);
        return;
    }
    const Astronomy::AstroDate local(JD, z);
    const Astronomy::AstroDate utc = Astronomy::AstroDate::TDBtoUTC(static_cast<double>(local));
    *this = TimeStruct(utc.year, utc.month, utc.day, utc.hour, utc.minute);
}

std::optional<double> TimeStruct::JD() const {
    // The constructors store fields unchecked, so they are checked here. The year has an upper
    // limit but no lower one.
    if (Month < 1 || Month > 12 || Day < 1 || !IsValidDate(Year, Month, Day) || Hour < 0 || Hour > 23 || Minute < 0 ||
        Minute > 59 || Year > 9999)
        return std::nullopt;
    if (Year >= FirstGregorianYear) {
        // The reading is first taken as UTC to find the zone, which is then subtracted: 19:07 at
        // +1 gives 18:07.
        const double J = TimeUtils::UTCtoJD(Engine::DateTime(Year, Month, Day, Hour, Minute, 0));
        return J - static_cast<double>(TimeUtils::LocalZoneHour(J) / 24.0f);
    }
    double J = static_cast<double>(Astronomy::AstroDate(Year, Month, Day, Hour, Minute, 1));
    J -= static_cast<double>(TimeUtils::LocalZoneHour(J) / 24.0f);
    const double U = static_cast<double>(Astronomy::AstroDate::TDBtoUTC(J));
    // Undoes the reduction made when reading a date: if U is 42 s before J, the result is 42 s
    // after J.
    return J - (U - J);
}

std::string TimeStruct::FormatYear(int32_t year) {
    if (year > 100) return std::to_string(year);
    if (year >= 1) return std::to_string(year) + Localization::Localize("COMMON_YEAR_AD", "common");
    // Widened to 64 bits because 1 minus the smallest 32-bit year would overflow.
    return std::to_string(1 - static_cast<int64_t>(year)) + Localization::Localize("COMMON_YEAR_BC", "common");
}

std::string TimeStruct::GetHourString(bool useAmPm) const {
    int32_t h = Hour;
    if (useAmPm) h = h > 12 ? h - 12 : h == 0 ? 12 : h;
    return TwoDigit(h);
}

std::string TimeStruct::GetAmPmSuffix(bool useAmPm) const {
    if (!useAmPm) return "";
    return Hour > 11 ? "PM" : "AM";
}

std::string TimeStruct::TwoDigit(int32_t value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string TimeStruct::Format(bool amPm) const {
    return FormatYear(Year) + "." + GetMonthString() + "." + GetDayString() + " " + GetHourString(amPm) + ":" +
           GetMinuteString() + GetAmPmSuffix(amPm);
}

std::string TimeStruct::ToString() const {
    return std::to_string(Day) + "/" + std::to_string(Month) + "/" + std::to_string(Year) + " " + std::to_string(Hour) +
           ":" + std::to_string(Minute);
}

int32_t TimeStruct::DaysInMonth(int32_t year, int32_t month) {
    static constexpr std::array<int32_t, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days make every day of such a month invalid in IsValidDate.
    if (month < 1 || month > 12) return 0;
    if (month != 2) return lengths[static_cast<size_t>(month - 1)];
    // The calendar in which the date converts: Julian before 1583 (every fourth year, year 0 and
    // the negative years of the same cycle too), Gregorian from then.
    const int64_t y = year;
    // The remainder of a negative year is negative or zero in C++; adding 4 brings it into range:
    // -1 gives 3, no leap year, and -400 gives 0, a leap year.
    const bool leap = year < FirstGregorianYear ? ((y % 4) + 4) % 4 == 0 : (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
    return leap ? 29 : 28;
}

bool TimeStruct::IsValidDate(int32_t year, int32_t month, int32_t day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

}  // namespace Tarq::Interface
