#pragma once
// Conversions between the platform's date-time values and Julian dates (UTC scale: 86 400 s in
// every day, no leap seconds), the current Julian date, Unix timestamps, calendar intervals, and
// local civil time: zone offsets, local dates and the Julian dates at which local days, hours,
// months and years begin.
//
// Every zone argument may be null, which means the device's zone (AstronomyTimeZoneInfo::Local).
// Date-time failures (a Julian date beyond the year 9999) throw std::out_of_range.
#include <cstdint>
#include <string>

#include "engine/text/DateTime.h"

namespace Tarq {

class AstronomyTimeZoneInfo;

class TimeUtils {
public:
    // 1970-01-01 00:00:00.000 UTC: the epoch of the Unix timestamps.
    static const Engine::DateTime ReferenceTime1970;

    // The Julian date of the device's current UTC time, milliseconds included.
    static double GetNowJD();
    // The Julian date of the value's fields (read as UTC; the kind is not looked at), in the
    // Julian calendar before 1582-10-15. 0, with an error logged, for 1582-10-05 to 1582-10-14.
    static double UTCtoJD(const Engine::DateTime& utc);
    // The UTC date-time of a Julian date, rounded to the nearest whole second (half rounds down).
    // Dates before the year 1 are handed to UtcTime.
    static Engine::DateTime JDToUTC(double jd);
    // Whole Unix seconds (rounded down) of the value converted to UTC by its kind.
    static double ConvertToUnixTimestamp(const Engine::DateTime& date);
    static Engine::DateTime ConvertFromUnixTimestamp(double timestamp);
    // jd moved by whole years and months on the UTC calendar; the day of the month is kept and
    // runs on into the next month when the new month is shorter.
    static double AddRoundInterval(double jd, int32_t years, int32_t months);

    // A Julian date read on the TDB scale as a UTC date-time (whole seconds). A year 0 becomes 4 and
    // a negative year its absolute value; inside an inserted leap second the result is 23:59:59.
    static Engine::DateTime UtcTime(double JD);
    // The TDB Julian date of now.
    static double GetNowJD_Old();

    // --- Local time.
    // The zone's offset at the instant in hours (seconds of the offset dropped).
    static float LocalZoneHour(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    // The local wall-clock fields of the instant, nearest whole second; the value's kind stays UTC.
    static Engine::DateTime LocalDate(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    // The Julian date of the local midnight that begins the local day containing JD, with the
    // offset in force at that midnight.
    static double StartOfDay(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    // The Julian date of the start of the local hour containing JD.
    static double StartOfHour(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    // The Julian date of local midnight that begins the given local date.
    static double StartOfDay(int32_t year, int32_t month, int32_t day, const AstronomyTimeZoneInfo* info = nullptr);
    static double StartOfMonth(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    static double StartOfYear(double JD, const AstronomyTimeZoneInfo* info = nullptr);
    static double StartOfToday();
    // The hour of the current local day.
    static int32_t GetNowHour();
    // The local midnight at or before JD for a fixed offset of timeShift days east of UTC.
    static double StartOfDay(double JD, double timeShift);
    // UtcTime(JD) moved by the device zone's offset.
    static Engine::DateTime LocalDate_Old(double JD);
    // The device zone's id from the platform (java.util.TimeZone.getDefault().getID()); "" when the
    // platform has no id. A failure of the bridge reaches the caller.
    static std::string CurrentTimeZoneName();
};

}  // namespace Tarq
