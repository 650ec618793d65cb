/*
 * Turns dates and times into text by asking the pattern source for a pattern and rendering the
 * fields with it in the region culture. Years, months and days on their own take another path:
 * their words and templates come from the "common" table, and a placeholder in the template is
 * replaced by the number or name.
 */
#include "framework/DateTimeFormatter.h"

#include <cstdio>

#include "framework/IDateTimeFormatterPattern.h"
#include "framework/Localization.h"

namespace Tarq {

using Style = DateTimeFormatterStyle;

namespace {

std::unique_ptr<IDateTimeFormatterPattern>& formatter() {
    static std::unique_ptr<IDateTimeFormatterPattern> f;
    return f;
}

std::string Common(const char* tag) { return Localization::Localize(tag, "common"); }

// The % operator keeps the sign of a: -1 % 12 is -1, and adding 12 gives 11. b must be positive.
int Remainder(int a, int b) {
    int r = a % b;
    return r < 0 ? r + b : r;
}

}  // namespace

// The reference holds until SetFormatter replaces the source, so callers should not keep it.
IDateTimeFormatterPattern& DateTimeFormatter::Formatter() {
    if (!formatter()) formatter() = std::make_unique<DefaultDateTimeFormatterPattern>();
    return *formatter();
}

void DateTimeFormatter::SetFormatter(std::unique_ptr<IDateTimeFormatterPattern> f) { formatter() = std::move(f); }

std::string DateTimeFormatter::Render(const Engine::DateTime& t, const std::string& pattern) {
    Engine::DateTimeFields fields{t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(),
                                  static_cast<int>(t.Ticks() % 10000000)};
    return Localization::RegionCultureInfo().Format(fields, pattern);
}

std::string DateTimeFormatter::FormatDate(const Engine::DateTime& t, Style s) { return Render(t, DatePattern(s)); }
std::string DateTimeFormatter::FormatTime(const Engine::DateTime& t, Style s) { return Render(t, TimePattern(s)); }
std::string DateTimeFormatter::Format(const Engine::DateTime& t, Style d, Style s) { return Render(t, Pattern(d, s)); }
std::string DateTimeFormatter::FormatMonthDay(const Engine::DateTime& t, Style s) {
    return Render(t, MonthDayPattern(s));
}
std::string DateTimeFormatter::FormatYearMonth(const Engine::DateTime& t, Style s) {
    return Render(t, YearMonthPattern(s));
}
std::string DateTimeFormatter::FormatHour(const Engine::DateTime& t) { return Render(t, HourPattern()); }

// Year 0 stands for 1 BC, so earlier years are shown as 1 - year: -43 gives 44 BC. Years 1 to 99
// carry the AD mark, and from 100 on the number stands alone.
std::string DateTimeFormatter::FormatYear(int year) {
    if (year >= 100) return std::to_string(year);
    if (year >= 1) return std::to_string(year) + Common("COMMON_YEAR_AD");
    return std::to_string(1 - year) + Common("COMMON_YEAR_BC");
}

// Uses the same three ranges as FormatYear, but with whole templates, so a language can put the
// mark before the number, as in "AD 50".
std::string DateTimeFormatter::FormatYearInDate(int year) {
    const char* tag = year >= 100 ? "COMMON_YEAR_IN_DATE" : year >= 1 ? "COMMON_YEAR_AD_IN_DATE" : "COMMON_YEAR_BC_IN_DATE";
    int shown = year >= 1 ? year : 1 - year;
    return Helper::ReplaceEvery(Common(tag), "%{RT_YEAR}", std::to_string(shown));
}

std::string DateTimeFormatter::FormatMonthName(int month, bool inDate) {
    // Here the number is returned as given, without the wrapping below.
    if (inDate && Localization::activeLanguage() == "ja") return std::to_string(month);
    // Months outside 1..12 wrap round: 0 gives index 11, "Dec", and 13 gives index 0, "Jan".
    std::string name = MonthNames[static_cast<size_t>(Remainder(month - 1, 12))];
    // Upper case for the table key, "Dec" to "DEC", by ASCII arithmetic that does not depend on
    // the C locale.
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return Localization::Localize("COMMON_CALENDAR_" + name, "common");
}

std::string DateTimeFormatter::FormatMonthInDate(int month) {
    // Passes false for inDate, so the template receives the month's name in Japanese too.
    return Helper::ReplaceEvery(Common("COMMON_MONTH_IN_DATE"), "%{RT_MONTH}", FormatMonthName(month, false));
}

std::string DateTimeFormatter::FormatDayInDate(int day) {
    char digits[16];
    // Pads to two digits, 7 to "07". Sixteen characters hold any 32-bit int with its sign and the
    // final zero.
    std::snprintf(digits, sizeof digits, "%02d", day);
    return Helper::ReplaceEvery(Common("COMMON_DAY_IN_DATE"), "%{RT_DAY}", digits);
}

}  // namespace Tarq
