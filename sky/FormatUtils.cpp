/*
 * Turns plain numbers and Julian dates into display text, with the unit words looked up through
 * SkyText. The number formatters share a few file-local helpers that print with snprintf and then
 * put in the culture's decimal separator, while dates are broken into fields and handed to a
 * culture pattern. No state is kept here, but the date functions depend on the clock or the local
 * zone behind TimeUtils.
 */
#include "sky/FormatUtils.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/text/CultureInfo.h"
#include "math/AstroDate.h"
#include "math/NumberFormat.h"
#include "math/TimeUtils.h"
#include "sky/SkyText.h"

namespace Tarq::Sky {

namespace {
std::string Word(const char* key) { return SkyText::Localize(key); }

const Engine::CultureInfo& Culture() { return Engine::CultureInfo::InvariantCulture(); }

// The custom number formats "0.##" and "0.###": at most that many decimals, trailing zeros dropped.
std::string Trimmed(double v, int decimals) {
    char buffer[64];
    // Rounding happens here, before the zeros are cut, so 4.24651 with three decimals becomes
    // 4.247.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string text = buffer;
    // Zeros are cut only behind a decimal point. Without this check, 1000 printed with no decimals
    // would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.001 prints as -0.00 and is trimmed to -0, so the sign is dropped.
    if (text == "-0") text = "0";
    // The separator is swapped last because the trimming above looks for a plain point.
    std::string::size_type point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, Culture().NumberDecimalSeparator);
    return text;
}

// "0.00": exactly that many decimals.
std::string Fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string text = buffer;
    std::string::size_type point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, Culture().NumberDecimalSeparator);
    return text;
}

// "00": at least two digits.
std::string TwoDigits(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

Engine::DateTimeFields Fields(const Engine::DateTime& t) {
    Engine::DateTimeFields f;
    f.year = t.Year();
    f.month = t.Month();
    f.day = t.Day();
    f.hour = t.Hour();
    f.minute = t.Minute();
    f.second = t.Second();
    // The remainder is below ten million, so the cast to int cannot overflow.
    f.fractionTicks = static_cast<int>(t.Ticks() % 10000000);
    return f;
}
}  // namespace

std::string FormatUtils::HourToString(double v) {
    int h = static_cast<int>(v);
    double rest = std::fabs(v - h) * 60;
    int m = static_cast<int>(rest);
    // Minutes and seconds are truncated, not rounded, so neither can reach 60: 23.9999 gives 23,
    // 59.994 and then 59.
    int s = static_cast<int>((rest - m) * 60);
    return std::to_string(h) + Word("shour") + " " + TwoDigits(m) + Word("sminute") + " " + TwoDigits(s) + Word("ssecond");
}

std::string FormatUtils::DegreeToString(double v, bool withPlus) {
    // The sign is kept apart from the digits because the whole degrees of -0.5 are 0, which cannot
    // carry a minus.
    std::string sign = v < 0 ? "-" : (withPlus ? "+" : "");
    double a = std::fabs(v);
    int d = static_cast<int>(a);
    int m = static_cast<int>((a - d) * 60);
    double s = ((a - d) * 60 - m) * 60;
    return sign + std::to_string(d) + "° " + TwoDigits(m) + "' " + Fixed(s, 2) + "\"";
}

std::string FormatUtils::FormatDistanceLY(double v) {
    // Infinity and NaN have no sensible number text, so both become a dash.
    if (!std::isfinite(v)) return "-";
    return Trimmed(v, 3) + " " + Word("lightyear");
}

std::string FormatUtils::FormatDistancePC(double v) {
    if (v < 1000) return Trimmed(v, 2) + " " + Word("sparsec");
    if (v < 1000000) return Trimmed(v / 1000, 2) + " " + Word("skparsec");
    return Trimmed(v / 1000000, 2) + " " + Word("smparsec");
}

std::string FormatUtils::FormatDistanceAU(double v) { return Trimmed(v, 2) + " " + Word("AstronomicalUnitShort"); }

std::string FormatUtils::FormatKM(double v) { return Trimmed(v, 2) + " " + Word("kmeter"); }

std::string FormatUtils::FormatSpeed(double v) {
    // Format R keeps the digits that Trimmed would round away.
    return MathLib::FormatNumber(v, "R") + " " + Word("kmeter") + "/" + Word("ssecond");
}

std::string FormatUtils::FormatValue(double v) { return Trimmed(v, 2); }

std::string FormatUtils::FormatYears(double v) { return Trimmed(v, 2) + " " + Word("julianyears"); }

std::string FormatUtils::FormatPeriod(double v) {
    // The limit is 365 but the divisor is 365.25, so exactly 365 days still reads 8760 hours.
    if (v > 365) return Trimmed(v / 365.25, 2) + " " + Word("julianyears");
    // Exactly one hour fails this test and reads as 60 minutes.
    if (v * 24 > 1) return Trimmed(v * 24, 2) + " " + Word("shour");
    return Trimmed(v * 1440, 3) + " " + Word("sminute");
}

std::string FormatUtils::FormatLonLat(double v, const std::string& positive, const std::string& negative, int sign) {
    double m = std::fabs(v);
    double a = m > 180 ? 360 - m : m;
    // The word is chosen from the unfolded value: 270 folds to 90 and takes the negative word,
    // while exactly 180 keeps the positive one.
    const std::string& word = (v < 0 || m > 180) ? negative : positive;
    // Rounded to the last unit shown, so that 45.9 degrees reads 45° 54' 00", not 45° 53' 59":
    // a carry goes on into the minutes and the degrees.
    const long long unitsPerDegree = sign == 1 ? 1 : sign == 2 ? 60 : 3600;
    // Working in whole units makes the carry automatic: 45.9 gives 165240 seconds, which divides
    // into 45, 54 and 0.
    const long long units = std::llround(a * static_cast<double>(unitsPerDegree));
    const std::string d = std::to_string(units / unitsPerDegree);
    if (sign == 1) return d + "°" + word;
    if (sign == 2) return d + "° " + TwoDigits(static_cast<int>(units % 60)) + "'" + word;
    const int minutes = static_cast<int>(units / 60 % 60), seconds = static_cast<int>(units % 60);
    return d + "° " + TwoDigits(minutes) + "' " + TwoDigits(seconds) + "\"" + word;
}

std::string FormatUtils::FormatDay(int day) {
    Astronomy::AstroDate now(TimeUtils::GetNowJD(), 0.0f);
    // Adding days to the Julian date of 1 January leaves month lengths and leap years to
    // AstroDate, so from day 59 on the result depends on the current year.
    double jd = static_cast<double>(Astronomy::AstroDate(now.year, 1, 1)) + day;
    Astronomy::AstroDate date(jd, 0.0f);
    Engine::DateTimeFields f;
    f.year = date.year;
    f.month = date.month;
    f.day = date.day;
    return Culture().Format(f, "d MMMM");
}

std::string FormatUtils::FormatTime(double JD, bool shortTime) {
    // Zero stands for no time and is caught before any conversion.
    if (JD == 0) return "-";
    Engine::DateTimeFields f = Fields(TimeUtils::LocalDate(JD));
    return Culture().Format(f, shortTime ? Culture().ShortTimePattern : Culture().LongDatePattern);
}

std::string FormatUtils::FormatDateAndTime(double JD) {
    // A failed conversion ends here as a marker text, so the caller gets a string and no
    // exception.
    try {
        Engine::DateTimeFields f = Fields(TimeUtils::LocalDate(JD));
        // A 12-hour hour is never shown without its marker.
        return Culture().Format(f, "yyyy-MMM-dd hh:mm:ss tt");
    } catch (const std::exception&) {
        return "errorJD";
    }
}

}  // namespace Tarq::Sky
