#pragma once
// Sources of date and time patterns for a requested length, and the pattern clean-up rules.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/text/CultureInfo.h"

namespace Tarq {

enum class DateTimeFormatterStyle : int32_t { None = 0, Short = 1, Medium = 2, Long = 3 };

class IDateTimeFormatterPattern {
public:
    virtual ~IDateTimeFormatterPattern() = default;
    virtual std::string YearMonthPattern(DateTimeFormatterStyle style) = 0;
    virtual std::string MonthDayPattern(DateTimeFormatterStyle style) = 0;
    virtual std::string Pattern(DateTimeFormatterStyle dateStyle, DateTimeFormatterStyle timeStyle) = 0;
    virtual std::string DatePattern(DateTimeFormatterStyle style) = 0;
    virtual std::string TimePattern(DateTimeFormatterStyle style) = 0;
    virtual std::string HourPattern() = 0;
};

// Patterns from a culture's date and time format data: the day of the week removed from long
// dates, shortened year-month and month-day patterns derived from the short date, and the clock
// forced to the phone's 12- or 24-hour setting (asked on every call).
class DefaultDateTimeFormatterPattern : public IDateTimeFormatterPattern {
public:
    static constexpr const char* Hour12 = "%h tt";
    static constexpr const char* Hour24 = "%H";

    // The culture is asked for on every call (the region culture of localisation by default).
    explicit DefaultDateTimeFormatterPattern(std::function<const Engine::CultureInfo&()> culture = {});

    std::string YearMonthPattern(DateTimeFormatterStyle style) override;
    std::string MonthDayPattern(DateTimeFormatterStyle style) override;
    std::string Pattern(DateTimeFormatterStyle dateStyle, DateTimeFormatterStyle timeStyle) override;
    std::string DatePattern(DateTimeFormatterStyle style) override;
    std::string TimePattern(DateTimeFormatterStyle style) override;
    std::string HourPattern() override;

private:
    const Engine::CultureInfo& Culture() const;
    std::function<const Engine::CultureInfo&()> _culture;
};

// Pattern clean-up: letters of other pattern dialects converted, doubled and dangling
// delimiters removed.
class Helper {
public:
    // The rule of SafeReplace as a regular expression (the letter followed by it); kept as the
    // reference, SafeReplace reads it by hand.
    static constexpr const char* SafeReplacePattern = "(?=(?:(?:[^']*'){2})*[^']*$)";
    // Replaces the letter wherever it stands outside quoted literal text.
    static std::string SafeReplace(const std::string& pattern, char letter, const std::string& replacement);
    static std::string ReplaceAll(std::string pattern);
    static std::string ClearPattern(std::string pattern);
    static std::string RemoveDayOfWeek(std::string pattern);
    static std::string ReplaceEvery(std::string text, const std::string& what, const std::string& with);
};

}  // namespace Tarq
