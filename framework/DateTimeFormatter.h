#pragma once
// Dates and times as text for the user, in the style of the user's region (the region culture
// of localisation) and with the phone's 12- or 24-hour clock; month, day and year texts from
// the "common" string table.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "framework/IDateTimeFormatterPattern.h"

namespace Tarq {

class DateTimeFormatter {
public:
    static inline const std::vector<std::string> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // The pattern source, made at first use.
    static IDateTimeFormatterPattern& Formatter();
    // Tests: another source (none: the default one again).
    static void SetFormatter(std::unique_ptr<IDateTimeFormatterPattern> formatter);

    static std::string FormatDate(const Engine::DateTime& time, DateTimeFormatterStyle style);
    static std::string FormatTime(const Engine::DateTime& time, DateTimeFormatterStyle style);
    static std::string Format(const Engine::DateTime& time, DateTimeFormatterStyle dateStyle,
                              DateTimeFormatterStyle timeStyle);
    static std::string FormatMonthDay(const Engine::DateTime& date, DateTimeFormatterStyle style);
    static std::string FormatYearMonth(const Engine::DateTime& time, DateTimeFormatterStyle style);
    static std::string FormatHour(const Engine::DateTime& time);

    static std::string DatePattern(DateTimeFormatterStyle style) { return Formatter().DatePattern(style); }
    static std::string TimePattern(DateTimeFormatterStyle style) { return Formatter().TimePattern(style); }
    static std::string Pattern(DateTimeFormatterStyle d, DateTimeFormatterStyle t) { return Formatter().Pattern(d, t); }
    static std::string MonthDayPattern(DateTimeFormatterStyle style) { return Formatter().MonthDayPattern(style); }
    static std::string YearMonthPattern(DateTimeFormatterStyle style) { return Formatter().YearMonthPattern(style); }
    static std::string HourPattern() { return Formatter().HourPattern(); }

    static std::string FormatYear(int year);
    static std::string FormatYearInDate(int year);
    static std::string FormatMonthName(int month, bool inDate);
    static std::string FormatMonthInDate(int month);
    static std::string FormatDayInDate(int day);

    // Renders the time with the pattern in the region culture.
    static std::string Render(const Engine::DateTime& time, const std::string& pattern);
};

}  // namespace Tarq
