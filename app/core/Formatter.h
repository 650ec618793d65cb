#pragma once
// The interface's texts of times, dates and colours: times of day on the device's clock (asked at
// every call, so a switch between the 12- and 24-hour clock shows at once), short dates and the
// day words "Today" and "Tomorrow" of local calendar days, in the region's culture; and colours as
// the eight lower-case hexadecimal digits that colour tags expect. Main thread.
#include <string>

#include "engine/math/Color.h"
#include "engine/text/DateTime.h"

namespace Tarq::Zandrel {

class Formatter {
public:
    static constexpr const char* SYMBOLS = "0123456789abcdef";

    // "%h:mm tt" on a 12-hour clock, else "%H:mm".
    static std::string TimePattern();
    // The local date-time's time of day in the region's culture (9:05 PM or 21:05).
    static std::string FormatTime(const Engine::DateTime& time);
    // "MMM d" in the region's culture, its first letter upper-cased.
    static std::string FormatDate(const Engine::DateTime& time);
    // The local time of a Julian date; withDate puts the date and a comma in front, or with
    // useRelativeDate the word "Today" or "Tomorrow" when the date falls on the local calendar day
    // of today or tomorrow (midnight belongs to the day it begins, across daylight-saving changes).
    static std::string FormatTime(double JD, bool withDate, bool useRelativeDate);
    // The same with today's local midnight given (TimeUtils::StartOfToday).
    static std::string FormatTime(double JD, bool withDate, bool useRelativeDate, double startOfToday);
    // Red, green, blue and alpha, two digits each ("8000ffff").
    static std::string ColorToHex(const Engine::Color& color);
    // Two digits of one channel: value x 255 rounded half to even, clamped to [0, 1] first; NaN 00.
    static std::string FloatToHex(float value);
};

}  // namespace Tarq::Zandrel
