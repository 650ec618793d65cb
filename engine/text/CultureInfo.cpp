/*
 * Builds a culture's date patterns, names and separators from ICU's locale data, and writes dates
 * with them. CreateSpecificCulture resolves a name to a language and region, has FromIcuPattern
 * translate ICU's patterns into the pattern syntax that Format reads, and returns a filled value;
 * InvariantCulture holds fixed English values instead. The separators are read out of the
 * translated patterns, so those have to be filled first. Format expands a one-letter pattern to a
 * stored one, scans it for a day number and then writes it field by field.
 */
#include "engine/text/CultureInfo.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uloc.h>

#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Engine {

namespace {

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Languages the platform has data for.
const std::set<std::string>& KnownLanguages() {
    // Filled once, on first use. Regional variants collapse to their language: en_US and en_GB
    // both insert "en".
    static const std::set<std::string> languages = [] {
        std::set<std::string> set;
        int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            icu::Locale l(uloc_getAvailable(i));
            set.insert(l.getLanguage());
        }
        return set;
    }();
    return languages;
}

std::string IcuPattern(const icu::DateFormat* format) {
    icu::UnicodeString pattern;
    // Only a SimpleDateFormat can give its pattern; for any other formatter the result is an empty
    // string.
    if (auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return ToUtf8(pattern);
}

std::string DatePattern(const icu::Locale& locale, icu::DateFormat::EStyle style) {
    std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createDateInstance(style, locale));
    return f ? CultureInfo::FromIcuPattern(IcuPattern(f.get())) : std::string();
}

std::string TimePattern(const icu::Locale& locale, icu::DateFormat::EStyle style) {
    std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createTimeInstance(style, locale));
    return f ? CultureInfo::FromIcuPattern(IcuPattern(f.get())) : std::string();
}

// Copies n names starting at index `first`, padding with empty strings when ICU has fewer, so the
// result has n entries and callers can index it by month or weekday.
std::vector<std::string> Names(const icu::UnicodeString* names, int32_t count, int32_t first, int32_t n) {
    std::vector<std::string> out;
    for (int32_t i = first; i < first + n && i < count; ++i) out.push_back(ToUtf8(names[i]));
    while (static_cast<int32_t>(out.size()) < n) out.emplace_back();
    return out;
}

// The first separator that follows one of the letters in `after` outside quotes.
std::string FindSeparator(const std::string& pattern, std::string_view after, const std::string& fallback) {
    // In "dd.MM.yyyy" the second d is followed by ".", and the run ends at M, giving ".". In "d.
    // M. yyyy" the run ends at the space, also giving ".". A field followed directly by a space,
    // as in "d MMMM", ends the search with the fallback.
    bool quoted = false;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\'') quoted = !quoted;
        if (quoted || after.find(c) == std::string_view::npos) continue;
        char next = pattern[i + 1];
        if (next == c || IsAsciiLetter(next) || next == '\'') continue;
        if (next == ' ') return fallback;
        // The separator is the run of punctuation up to the next letter or space.
        size_t end = i + 1;
        while (end < pattern.size() && !IsAsciiLetter(pattern[end]) && pattern[end] != ' ' && pattern[end] != '\'')
            ++end;
        return pattern.substr(i + 1, end - i - 1);
    }
    return fallback;
}

// Days from 1970-01-01 in the Gregorian calendar, negative before it. Years are counted from
// March, so the leap day comes last and the month lengths follow one formula. For 1970-01-01, y
// becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 to round down:
    // year -1 belongs to era -1, which keeps yoe within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The width counts digits without the sign, so -5 at two digits is "-05". A longer number is kept
// whole, never cut.
std::string Padded(long value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

}  // namespace

int DateTimeFields::DayOfWeek() const {
    int days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // Sunday is 0, so the Thursday of day 0 is 4. The remainder keeps the sign of the dividend:
    // 1969-12-27 is day -5, which gives -1 and is lifted to 6, Saturday.
    int w = (days + 4) % 7;
    return w < 0 ? w + 7 : w;
}

// Reads a run of one letter as one field and picks its counterpart by letter and length: "EEEE, d
// MMMM y" becomes "dddd, d MMMM yyyy".
std::string CultureInfo::FromIcuPattern(std::string_view icu) {
    std::string out;
    size_t i = 0;
    while (i < icu.size()) {
        char c = icu[i];
        if (c == '\'') {
            if (i + 1 < icu.size() && icu[i + 1] == '\'') {
                // Two apostrophes outside a literal mean one apostrophe. It is escaped, since a
                // bare one would open a literal in Format.
                out += "\\'";
                i += 2;
                continue;
            }
            // A quoted literal; '' inside it is an apostrophe.
            std::string literal;
            ++i;
            while (i < icu.size()) {
                if (icu[i] == '\'') {
                    if (i + 1 < icu.size() && icu[i + 1] == '\'') {
                        // Closes the literal, adds an escaped apostrophe and opens the literal
                        // again: 'o''clock' becomes 'o'\''clock', which Format writes as o'clock.
                        literal += "'\\''";
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal.push_back(icu[i++]);
            }
            out += "'" + literal + "'";
            continue;
        }
        if (IsAsciiLetter(c)) {
            size_t run = i;
            while (run < icu.size() && icu[run] == c) ++run;
            int n = static_cast<int>(run - i);
            i = run;
            switch (c) {
                case 'G': out += "g"; break;
                case 'y':
                case 'u':
                case 'U':
                // Only a run of exactly two asks for a two-digit year; a single y in ICU is the
                // full year, so it becomes "yyyy".
                case 'r': out += n == 2 ? "yy" : "yyyy"; break;
                case 'M':
                // Five letters are ICU's narrow form, which has no counterpart here, so the run is
                // capped at the full name.
                case 'L': out += Repeat('M', n > 4 ? 4 : n); break;
                case 'd': out += Repeat('d', n > 2 ? 2 : n); break;
                case 'E':
                case 'e':
                case 'c': out += n <= 3 ? "ddd" : "dddd"; break;
                case 'a':
                case 'b':
                case 'B': out += "tt"; break;
                case 'h':
                case 'K': out += Repeat('h', n > 2 ? 2 : n); break;
                case 'H':
                case 'k': out += Repeat('H', n > 2 ? 2 : n); break;
                case 'm': out += Repeat('m', n > 2 ? 2 : n); break;
                case 's': out += Repeat('s', n > 2 ? 2 : n); break;
                // Capped at seven because Format throws on a longer run of f.
                case 'S': out += Repeat('f', n > 7 ? 7 : n); break;
                case 'z':
                case 'Z':
                case 'O':
                case 'v':
                case 'V':
                case 'X':
                case 'x': out += "zzz"; break;
                default: break;  // week, quarter and day-of-year fields have no counterpart
            }
            continue;
        }
        // Narrow and no-break spaces before the designator read as plain spaces.
        if (icu.substr(i, 3) == "\xE2\x80\xAF") {
            out.push_back(' ');
            i += 3;
            continue;
        }
        if (icu.substr(i, 2) == "\xC2\xA0") {
            out.push_back(' ');
            i += 2;
            continue;
        }
        // These three have a meaning of their own in Format, so they are escaped to come out as
        // text. Everything else, including the bytes of multi-byte characters, is copied
        // unchanged.
        if (c == '\\' || c == '%' || c == '"') out.push_back('\\');
        out.push_back(c);
        ++i;
    }
    // Drop the space left where a removed field stood at either end.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant = [] {
        CultureInfo c;
        c.ShortDatePattern = "MM/dd/yyyy";
        c.LongDatePattern = "dddd, dd MMMM yyyy";
        c.ShortTimePattern = "HH:mm";
        c.LongTimePattern = "HH:mm:ss";
        c.YearMonthPattern = "yyyy MMMM";
        c.MonthDayPattern = "MMMM dd";
        c.FullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
        c.MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
        c.AbbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // English months have no separate genitive, so a day number beside the month changes
        // nothing here.
        c.MonthGenitiveNames = c.MonthNames;
        c.AbbreviatedMonthGenitiveNames = c.AbbreviatedMonthNames;
        c.DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        c.AbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        c.Uses24HourClock = true;
        return c;
    }();
    return invariant;
}

// Gives nullopt when the name is malformed, its language is unknown or no region can be settled. A
// bare language gets its likely region: "ja" becomes "ja-JP".
std::optional<CultureInfo> CultureInfo::CreateSpecificCulture(std::string_view name) {
    std::string id(name);
    for (char& ch : id)
        if (ch == '-') ch = '_';
    if (id.empty() || !IsAsciiLetter(id[0])) return std::nullopt;
    icu::Locale requested(id.c_str());
    // ICU can build a locale from a made-up language code without calling it bogus, so the
    // language is also looked up among those it has data for.
    if (requested.isBogus() || KnownLanguages().count(requested.getLanguage()) == 0) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = requested;
    // Adds the likely script and region where the name leaves them out. What is still without a
    // region afterwards is turned away.
    locale.addLikelySubtags(status);
    if (U_FAILURE(status) || std::string(locale.getCountry()).empty()) return std::nullopt;
    // Keep a region that was asked for, with the script the platform infers for it.
    if (!std::string(requested.getCountry()).empty() && std::string(locale.getCountry()) != requested.getCountry())
        return std::nullopt;

    CultureInfo c;
    c._language = locale.getLanguage();
    c._country = locale.getCountry();
    // The script is left out of the name but stays in `locale`, so it still steers the patterns
    // and names read below.
    c._name = c._language + "-" + c._country;

    c.ShortDatePattern = DatePattern(locale, icu::DateFormat::kShort);
    // Short dates always show the full year.
    if (c.ShortDatePattern.find("yyyy") == std::string::npos) {
        // Widens the two-digit year in place: "dd.MM.yy" becomes "dd.MM.yyyy". The check for
        // "yyyy" comes first because "yy" would also be found inside it.
        size_t at = c.ShortDatePattern.find("yy");
        if (at != std::string::npos) c.ShortDatePattern.replace(at, 2, "yyyy");
    }
    c.LongDatePattern = DatePattern(locale, icu::DateFormat::kFull);
    c.ShortTimePattern = TimePattern(locale, icu::DateFormat::kShort);
    c.LongTimePattern = TimePattern(locale, icu::DateFormat::kMedium);
    // Joined by a plain space, not by the locale's own way of combining date and time.
    c.FullDateTimePattern = c.LongDatePattern + " " + c.LongTimePattern;

    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Without a generator, the two patterns and the clock flag below keep the values they were
    // constructed with.
    if (U_SUCCESS(status) && generator) {
        // The argument is a skeleton: it names the wanted fields, and ICU chooses their order and
        // punctuation for the locale.
        c.YearMonthPattern = FromIcuPattern(ToUtf8(generator->getBestPattern("yMMMM", status)));
        c.MonthDayPattern = FromIcuPattern(ToUtf8(generator->getBestPattern("MMMMd", status)));
        // The skeleton "j" stands for the hour in the locale's preferred cycle. Quoted text is
        // dropped before the search, since a letter in a literal could pass for an hour field.
        std::string hour = ToUtf8(generator->getBestPattern("j", status));
        std::string plain;
        bool quoted = false;
        for (char ch : hour) {
            if (ch == '\'') quoted = !quoted;
            else if (!quoted) plain.push_back(ch);
        }
        c.Uses24HourClock = plain.find_first_of("Hk") != std::string::npos;
    }
    // Has to follow the filling of both patterns. The fallbacks serve patterns whose fields are
    // parted by spaces or letters.
    c.DateSeparator = FindSeparator(c.ShortDatePattern, "dMy", "/");
    c.TimeSeparator = FindSeparator(c.LongTimePattern, "hH", ":");

    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        int32_t n = 0;
        using S = icu::DateFormatSymbols;
        // Standalone names are for a month by itself, format names for one beside a day. Polish
        // has "styczeń" for the first and "stycznia" for the second. The arrays belong to
        // `symbols`, so Names copies the strings out.
        const icu::UnicodeString* names = symbols.getMonths(n, S::STANDALONE, S::WIDE);
        c.MonthNames = Names(names, n, 0, 12);
        names = symbols.getMonths(n, S::STANDALONE, S::ABBREVIATED);
        c.AbbreviatedMonthNames = Names(names, n, 0, 12);
        names = symbols.getMonths(n, S::FORMAT, S::WIDE);
        c.MonthGenitiveNames = Names(names, n, 0, 12);
        names = symbols.getMonths(n, S::FORMAT, S::ABBREVIATED);
        c.AbbreviatedMonthGenitiveNames = Names(names, n, 0, 12);
        names = symbols.getWeekdays(n, S::FORMAT, S::WIDE);
        // ICU's weekday arrays leave index 0 unused and put Sunday at 1. Starting at 1 moves
        // Sunday to 0, matching DayOfWeek.
        c.DayNames = Names(names, n, 1, 7);
        names = symbols.getWeekdays(n, S::FORMAT, S::ABBREVIATED);
        c.AbbreviatedDayNames = Names(names, n, 1, 7);
        names = symbols.getAmPmStrings(n);
        if (n >= 2) {
            c.AMDesignator = ToUtf8(names[0]);
            c.PMDesignator = ToUtf8(names[1]);
        }
        names = symbols.getEras(n);
        // In the Gregorian calendar index 0 is the era before year 1 and index 1 the current one.
        if (n >= 2) c.EraName = ToUtf8(names[1]);
    }
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols numbers(locale, status);
    if (U_SUCCESS(status))
        c.NumberDecimalSeparator = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    return c;
}

std::string CultureInfo::Format(const DateTimeFields& t, std::string_view pattern) const {
    // A pattern of one character is a standard pattern, so "d" is the whole short date; "%d" gives
    // the day number alone. An empty pattern acts as "G".
    if (pattern.empty()) pattern = "G";
    // Declared out here because `pattern` becomes a view into it and is read until the end of the
    // method.
    std::string expanded;
    if (pattern.size() == 1) {
        switch (pattern[0]) {
            case 'd': expanded = ShortDatePattern; break;
            case 'D': expanded = LongDatePattern; break;
            case 't': expanded = ShortTimePattern; break;
            case 'T': expanded = LongTimePattern; break;
            case 'f': expanded = LongDatePattern + " " + ShortTimePattern; break;
            case 'F': expanded = FullDateTimePattern; break;
            case 'g': expanded = ShortDatePattern + " " + ShortTimePattern; break;
            case 'G': expanded = ShortDatePattern + " " + LongTimePattern; break;
            case 'M':
            case 'm': expanded = MonthDayPattern; break;
            case 'Y':
            case 'y': expanded = YearMonthPattern; break;
            case 's': expanded = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            case 'u': expanded = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
            default: throw std::invalid_argument("Input string was not in a correct format.");
        }
        pattern = expanded;
    }
    // A day number beside the month selects the month's genitive form.
    bool withDay = false;
    {
        // Quoted and escaped characters are skipped, so a d in literal text does not count as a
        // day.
        bool quoted = false;
        for (size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '"') quoted = !quoted;
            if (quoted || c != 'd') continue;
            size_t run = i;
            while (run < pattern.size() && pattern[run] == 'd') ++run;
            // One or two d are a day number, three or more a weekday name: "d MMMM" selects the
            // genitive, "dddd, MMMM" does not.
            if (run - i <= 2) withDay = true;
            i = run - 1;
        }
    }
    // An index outside the list gives empty text, so a month of 0 or a list that was never filled
    // writes nothing.
    const auto name = [](const std::vector<std::string>& names, int index) -> std::string {
        return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : "";
    };
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'' || c == '"') {
            // A literal ends at the kind of quote that opened it, so an apostrophe can stand
            // between double quotes. A backslash inside takes the next character as it is.
            size_t close = i + 1;
            std::string literal;
            while (close < pattern.size() && pattern[close] != c) {
                if (pattern[close] == '\\' && close + 1 < pattern.size()) ++close;
                literal.push_back(pattern[close++]);
            }
            if (close >= pattern.size()) throw std::invalid_argument("Cannot find a matching quote character");
            out += literal;
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= pattern.size()) throw std::invalid_argument("Input string was not in a correct format.");
            out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        if (c == '%') {
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
                throw std::invalid_argument("Input string was not in a correct format.");
            // Only the sign itself is dropped; the next round reads what follows as an ordinary
            // field.
            ++i;
            continue;
        }
        size_t run = i;
        while (run < pattern.size() && pattern[run] == c) ++run;
        int n = static_cast<int>(run - i);
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        switch (c) {
            case 'd':
                if (n <= 2) out += Padded(t.day, n);
                else out += name(n == 3 ? AbbreviatedDayNames : DayNames, t.DayOfWeek());
                break;
            case 'M':
                if (n <= 2) out += Padded(t.month, n);
                else if (n == 3) out += name(withDay ? AbbreviatedMonthGenitiveNames : AbbreviatedMonthNames, t.month - 1);
                else out += name(withDay ? MonthGenitiveNames : MonthNames, t.month - 1);
                break;
            case 'y':
                // The year 2005 gives "5" for y, "05" for yy and "2005" for yyyy.
                if (n <= 2) out += Padded(t.year % 100, n);
                else out += Padded(t.year, n);
                break;
            case 'h': out += Padded(hour12, n > 2 ? 2 : n); break;
            case 'H': out += Padded(t.hour, n > 2 ? 2 : n); break;
            case 'm': out += Padded(t.minute, n > 2 ? 2 : n); break;
            case 's': out += Padded(t.second, n > 2 ? 2 : n); break;
            case 'f':
            case 'F': {
                if (n > 7) throw std::invalid_argument("Input string was not in a correct format.");
                // The ticks are padded to seven digits before the cut, so leading zeros keep their
                // place: 50000 with "fff" is "0050000" cut to "005". Digits beyond the run are cut
                // off, not rounded.
                std::string digits = Padded(t.fractionTicks, 7).substr(0, static_cast<size_t>(n));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With F a fraction of zero vanishes together with the point before it:
                    // "ss.FFF" at 7 seconds sharp is "07".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = t.hour < 12 ? AMDesignator : PMDesignator;
                out += n == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case 'g': out += EraName; break;
            case 'z': {
                // The sign is taken off first, since -30 / 60 is 0 and would lose it. An offset of
                // -330 gives "-5", "-05" or "-05:30" for one, two or three z.
                int m = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
                std::string sign = t.offsetMinutes < 0 ? "-" : "+";
                if (n == 1) out += sign + std::to_string(m / 60);
                else if (n == 2) out += sign + Padded(m / 60, 2);
                else out += sign + Padded(m / 60, 2) + ":" + Padded(m % 60, 2);
                break;
            }
            case 'K': break;
            case ':': for (int k = 0; k < n; ++k) out += TimeSeparator; break;
            // Only a slash in the pattern turns into the culture's separator; a point in
            // "dd.MM.yyyy" is copied by the default case.
            case '/': for (int k = 0; k < n; ++k) out += DateSeparator; break;
            default: out.append(static_cast<size_t>(n), c); break;
        }
        i = run;
    }
    return out;
}

}  // namespace Engine
