#pragma once
// Text forms of hours, degrees, distances, speeds, periods, longitudes and latitudes, days of the
// year and dates, with translated unit words (keys of the default table). Numbers follow the
// process culture, which is the invariant culture.
#include <string>

namespace Tarq::Sky {

class FormatUtils {
public:
    static constexpr double PC2LY = 3.26163344;  // light years per parsec

    // "5h 30m 00s" with the unit words "shour", "sminute", "ssecond".
    static std::string HourToString(double v);
    // Sign, degrees, minutes and seconds with two decimals: "-0° 30' 0.00\"".
    static std::string DegreeToString(double v, bool withPlus);
    static std::string FormatDistanceLY(double v);
    static std::string FormatDistancePC(double v);
    static std::string FormatDistanceAU(double v);
    static std::string FormatKM(double v);
    // km/s, the value unrounded.
    static std::string FormatSpeed(double v);
    static std::string FormatValue(double v);
    static std::string FormatYears(double v);
    // Days as years, hours or minutes.
    static std::string FormatPeriod(double v);
    // Folded to 0 ... 180 with the hemisphere word; sign 1 degrees, 2 with minutes, else with seconds.
    static std::string FormatLonLat(double v, const std::string& positive, const std::string& negative, int sign);
    // Day of the current year (1 January = 0) as "d MMMM".
    static std::string FormatDay(int day);
    // "-" for 0; else the local time as the culture's short time, or its long date.
    static std::string FormatTime(double JD, bool shortTime);
    // The local date-time as "yyyy-MMM-dd hh:mm:ss" with its AM/PM marker; "errorJD" when the date
    // cannot be converted.
    static std::string FormatDateAndTime(double JD);
};

}  // namespace Tarq::Sky
