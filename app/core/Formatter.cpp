/*
 * Turns local date-times, Julian dates and colour channels into short texts for the interface. A
 * Julian date is first converted to local time, then gets a day word or a short date if asked, and
 * ends in the same time-of-day formatting as a plain date-time. Nothing is kept between calls.
 */
#include "app/core/Formatter.h"

#include <cmath>

#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/StringExtensions.h"
#include "math/TimeUtils.h"

namespace Tarq::Zandrel {

namespace {

Engine::DateTimeFields FieldsOf(const Engine::DateTime& time) {
    return {time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()};
}

}  // namespace

std::string Formatter::TimePattern() { return Device::Is12HourFormat() ? "%h:mm tt" : "%H:mm"; }

std::string Formatter::FormatTime(const Engine::DateTime& time) {
    return Localization::RegionCultureInfo().Format(FieldsOf(time), TimePattern());
}

std::string Formatter::FormatDate(const Engine::DateTime& time) {
    std::string text = Localization::RegionCultureInfo().Format(FieldsOf(time), "MMM d");
    // Capitalises the month in cultures that write it in lower case.
    return text.empty() ? text : StringExtensions::FirstLetterToUpper(text);
}

std::string Formatter::FormatTime(double JD, bool withDate, bool useRelativeDate) {
    // Midnight is looked up only when a day word is possible; otherwise the 0 passed on is never
    // read.
    return FormatTime(JD, withDate, useRelativeDate, withDate && useRelativeDate ? TimeUtils::StartOfToday() : 0);
}

std::string Formatter::FormatTime(double JD, bool withDate, bool useRelativeDate, double startOfToday) {
    const Engine::DateTime dt = TimeUtils::LocalDate(JD);
    if (!withDate) return FormatTime(dt);
    std::string text;
    if (useRelativeDate) {
        // Local calendar days, not 24-hour spans: whole days between the two midnights, so that
        // days of 23 and 25 hours both count as one.
        const long days = std::lround(TimeUtils::StartOfDay(JD) - startOfToday);
        // A 23-hour day gives 0.958, which rounds to 1. Yesterday (-1) and days from 2 on leave
        // the text empty and so fall through to the date.
        if (days == 0)
            text = Localization::Localize("Today");
        else if (days == 1)
            text = Localization::Localize("Tomorrow");
    }
    if (text.empty()) text = FormatDate(dt) + ",";
    return text + " " + FormatTime(dt);
}

std::string Formatter::FloatToHex(float value) {
    if (std::isnan(value)) return "00";
    // The clamp keeps n within 0 to 255 and both digit indices within 0 to 15. For 0.5 the product
    // is 127.5, n is 128 and the digits are 8 and 0.
    const float scaled = std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f;
    const int n = static_cast<int>(std::nearbyint(static_cast<double>(scaled)));  // half to even
    return {SYMBOLS[n / 16], SYMBOLS[n % 16]};
}

std::string Formatter::ColorToHex(const Engine::Color& color) {
    return FloatToHex(color.r) + FloatToHex(color.g) + FloatToHex(color.b) + FloatToHex(color.a);
}

}  // namespace Tarq::Zandrel
