#pragma once
// The platform's culture data (ICU/CLDR): date and time patterns in the custom-pattern
// conventions the system writes ("d", "MMM", "yyyy", "h", "H", "mm", "tt", quoted literals),
// month and day names, AM/PM designators and separators, and a renderer of those patterns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A calendar date and time of day, proleptic Gregorian.
struct DateTimeFields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fractionTicks = 0;  // 100 ns units within the second, 0 .. 9999999
    int offsetMinutes = 0;  // UTC offset shown by "z" specifiers

    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
};

class CultureInfo {
public:
    // The invariant culture: fixed English data, no region.
    static const CultureInfo& InvariantCulture();
    // A specific culture ("de-DE", "zh_TW"; a bare language gets its likely region, "pt" -> "pt-BR").
    // Empty when the platform has no data for the language.
    static std::optional<CultureInfo> CreateSpecificCulture(std::string_view name);

    // "de-DE", "zh-TW"; empty for the invariant culture.
    const std::string& Name() const { return _name; }
    const std::string& Language() const { return _language; }
    const std::string& Country() const { return _country; }

    std::string ShortDatePattern;
    std::string LongDatePattern;
    std::string ShortTimePattern;
    std::string LongTimePattern;
    std::string YearMonthPattern;
    std::string MonthDayPattern;
    std::string FullDateTimePattern;  // long date and long time
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string AMDesignator = "AM";
    std::string PMDesignator = "PM";
    std::string NumberDecimalSeparator = ".";
    std::vector<std::string> MonthNames;                     // 12, stand-alone
    std::vector<std::string> AbbreviatedMonthNames;          // 12, stand-alone
    std::vector<std::string> MonthGenitiveNames;             // 12, as used beside a day
    std::vector<std::string> AbbreviatedMonthGenitiveNames;  // 12
    std::vector<std::string> DayNames;                       // 7, from Sunday
    std::vector<std::string> AbbreviatedDayNames;            // 7
    std::string EraName = "A.D.";
    // The locale's clock: true when its preferred hour format is 0-23.
    bool Uses24HourClock = true;

    // Renders the time with a custom pattern (a single-letter standard pattern such as "d", "t",
    // "g" is expanded first). Throws std::invalid_argument for a pattern that cannot be rendered.
    std::string Format(const DateTimeFields& time, std::string_view pattern) const;

    // Converts an ICU/CLDR pattern to the system's custom-pattern conventions.
    static std::string FromIcuPattern(std::string_view icuPattern);

private:
    std::string _name;
    std::string _language;
    std::string _country;
};

}  // namespace Engine
