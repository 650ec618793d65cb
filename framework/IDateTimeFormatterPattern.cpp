/*
 * Builds date and time patterns from a culture's format data and rewrites them for the requested
 * length. DefaultDateTimeFormatterPattern picks a culture pattern by style and, where it needs
 * changing, passes it through Helper's text replacements; nothing here formats a date. Style None
 * gives an empty string. Time patterns are also adjusted to the device's 12- or 24-hour setting.
 */
#include "framework/IDateTimeFormatterPattern.h"

#include <algorithm>

#include "framework/Device.h"
#include "framework/StringExtensions.h"
#include "framework/Localization.h"

namespace Tarq {

using Style = DateTimeFormatterStyle;

std::string Helper::ReplaceEvery(std::string text, const std::string& what, const std::string& with) {
    return StringExtensions::ReplaceAll(std::move(text), what, with);
}

std::string Helper::SafeReplace(const std::string& pattern, char letter, const std::string& replacement) {
    // SafeReplacePattern's rule, read in one pass: the letter is replaced where an even number of
    // quotes follows it (outside quoted literal text).
    size_t quotesAfter = static_cast<size_t>(std::count(pattern.begin(), pattern.end(), '\''));
    std::string out;
    for (char c : pattern) {
        // Counted down before the test, so it holds the quotes still ahead: in "d 'd'" the first d
        // has two after it and is replaced, the second has one and stays.
        if (c == '\'') --quotesAfter;
        if (c == letter && quotesAfter % 2 == 0)
            out += replacement;
        else
            out += c;
    }
    return out;
}

std::string Helper::ReplaceAll(std::string p) {
    p = SafeReplace(p, 'L', "M");
    p = SafeReplace(p, 'K', "h");
    p = SafeReplace(p, 'k', "H");
    p = SafeReplace(p, 'a', "tt");
    // Longest runs go first, so "yyyy" becomes one p and not two. The p holds the place until the
    // last step, so "yy" and "yyyy" both end as "yyyy".
    for (const char* year : {"yyyy", "YYYY", "yyy", "YYY", "yy", "YY"}) p = ReplaceEvery(p, year, "p");
    p = SafeReplace(p, 'y', "p");
    p = SafeReplace(p, 'Y', "p");
    p = SafeReplace(p, 'p', "yyyy");
    return p;
}

std::string Helper::ClearPattern(std::string p) {
    p = ReplaceAll(p);
    // A removed field leaves two delimiters together: "M//yyyy" becomes "M/yyyy".
    for (const char* d : {".", "-", "/", " "}) p = ReplaceEvery(p, std::string(2, d[0]), d);
    // One dangling delimiter of each kind at the end, then at the start.
    for (char d : {'.', '-', '/', ' '})
        if (!p.empty() && p.back() == d) p.pop_back();
    for (char d : {'.', '-', '/', ' '})
        if (!p.empty() && p.front() == d) p.erase(0, 1);
    return p;
}

std::string Helper::RemoveDayOfWeek(std::string p) {
    // Forms with a comma or space come before the bare ones, and four letters before three, so
    // "dddd, d MMMM" becomes "d MMMM" with nothing left over.
    for (const char* part : {"dddd, ", ", dddd", " dddd", "dddd ", "dddd", "ddd, ", ", ddd", " ddd", "ddd ", "ddd"})
        p = ReplaceEvery(p, part, "");
    return p;
}

DefaultDateTimeFormatterPattern::DefaultDateTimeFormatterPattern(std::function<const Engine::CultureInfo&()> culture)
    : _culture(std::move(culture)) {}

const Engine::CultureInfo& DefaultDateTimeFormatterPattern::Culture() const {
    return _culture ? _culture() : Localization::RegionCultureInfo();
}

std::string DefaultDateTimeFormatterPattern::DatePattern(Style style) {
    switch (style) {
        case Style::Short: return Culture().ShortDatePattern;
        case Style::Medium: return Helper::RemoveDayOfWeek(Helper::ReplaceEvery(Culture().LongDatePattern, "MMMM", "MMM"));
        case Style::Long: return Helper::RemoveDayOfWeek(Culture().LongDatePattern);
        case Style::None: break;
    }
    return {};
}

std::string DefaultDateTimeFormatterPattern::TimePattern(Style style) {
    std::string p;
    switch (style) {
        case Style::Short: p = Culture().ShortTimePattern; break;
        case Style::Medium:
        case Style::Long: p = Culture().LongTimePattern; break;
        // Returns before the clock step, which on a 12-hour device would turn an empty pattern
        // into " tt".
        case Style::None: return {};
    }
    bool designator = p.find("tt") != std::string::npos;
    // On a 12-hour device "HH:mm" becomes "hh:mm tt"; on a 24-hour one "h:mm tt" becomes "H:mm".
    if (Device::Is12HourFormat()) {
        if (!designator) p = Helper::ReplaceEvery(p, "H", "h") + " tt";
    } else if (designator) {
        p = Helper::ReplaceEvery(Helper::ReplaceEvery(p, "h", "H"), " tt", "");
    }
    return p;
}

std::string DefaultDateTimeFormatterPattern::Pattern(Style dateStyle, Style timeStyle) {
    // Without a date there is no joining space; None for both gives an empty string.
    if (dateStyle == Style::None) return TimePattern(timeStyle);
    std::string p = DatePattern(dateStyle);
    if (timeStyle != Style::None) p += " " + TimePattern(timeStyle);
    return p;
}

std::string DefaultDateTimeFormatterPattern::HourPattern() { return Device::Is12HourFormat() ? Hour12 : Hour24; }

std::string DefaultDateTimeFormatterPattern::YearMonthPattern(Style style) {
    switch (style) {
        // For example "dd.MM.yyyy" loses both d's, and ClearPattern drops the leading dot, leaving
        // "MM.yyyy".
        case Style::Short: return Helper::ClearPattern(Helper::ReplaceEvery(Culture().ShortDatePattern, "d", ""));
        case Style::Medium: return Helper::ReplaceEvery(Culture().YearMonthPattern, "MMMM", "MMM");
        case Style::Long: return Culture().YearMonthPattern;
        case Style::None: break;
    }
    return {};
}

std::string DefaultDateTimeFormatterPattern::MonthDayPattern(Style style) {
    switch (style) {
        // For example "M/d/yyyy" becomes "M/d/", and ClearPattern takes off the last slash.
        case Style::Short: return Helper::ClearPattern(Helper::ReplaceEvery(Culture().ShortDatePattern, "yyyy", ""));
        case Style::Medium: return Helper::ReplaceEvery(Culture().MonthDayPattern, "MMMM", "MMM");
        case Style::Long: return Culture().MonthDayPattern;
        case Style::None: break;
    }
    return {};
}

}  // namespace Tarq
