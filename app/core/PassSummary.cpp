/*
 * Turns the selected satellite and its precomputed passes into printable text, and converts
 * between Julian dates and UTC text in both directions. The report starts from the controller's
 * selected object and the navigator's observer, then reads the shared pass list and its current
 * index, so it computes no passes itself. Outcomes are tested in order: elements that no longer
 * propagate end the report early, old elements add a warning, and an empty pass list ends it with
 * a reason.
 */
#include "app/core/PassSummary.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/core/SkyCore.h"
#include "satellites/Satellite.h"
#include "sgp4/Tle.h"
#include "sky/PlanetNavigator.h"
#include "sky/TimeManager.h"

namespace Tarq::Zandrel {

namespace {
// The Julian date of 1970-01-01 00:00 UTC. Julian days begin at noon, hence the half.
constexpr double UnixEpochJD = 2440587.5;

std::tm Utc(double JD) {
    // Rounded to the nearest second, because a date held as a double can fall just below a whole
    // minute and the text, which drops seconds, would then show the minute before. JD 2440588.0
    // gives 0.5 × 86400 = 43200, that is 12:00 on 1 January 1970.
    const auto seconds = static_cast<std::time_t>(std::llround((JD - UnixEpochJD) * 86400));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return tm;
}
}  // namespace

std::string PassSummary::UtcText(double JD) {
    const std::tm tm = Utc(JD);
    char b[40];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d UTC", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min);
    return b;
}

std::string PassSummary::PlaceText(double latitude, double longitude, double altitude) {
    char b[96];
    // The sign becomes the letter, so -33.5 reads "33.50° S"; zero counts as north and east.
    std::snprintf(b, sizeof b, "%.2f° %c, %.2f° %c, %.0f m", std::abs(latitude), latitude < 0 ? 'S' : 'N',
                  std::abs(longitude), longitude < 0 ? 'W' : 'E', altitude);
    return b;
}

std::optional<double> PassSummary::ParseUtc(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    std::string rest;
    // The count from %n forces full field widths: "2024-1-5" also yields three numbers but ends at
    // 8, not 10, and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return std::nullopt;
    rest = text.substr(used);
    if (rest == "Z") rest.clear();  // a date alone, midnight UTC
    if (!rest.empty()) {
        if (rest[0] != 'T' && rest[0] != ' ') return std::nullopt;
        int n = 0;
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &h, &mi, &n) != 2 || n != 5) return std::nullopt;
        // The count n starts after the separator, so 1 + n is where the minutes end. For
        // "T12:30:15Z" the tail is ":15Z", and "Z" once the seconds are taken.
        std::string tail = rest.substr(1 + n);
        if (tail.size() >= 3 && tail[0] == ':') {
            int m = 0;
            if (std::sscanf(tail.c_str() + 1, "%2d%n", &s, &m) != 1 || m != 2) return std::nullopt;
            tail = tail.substr(3);
        }
        if (!(tail.empty() || tail == "Z")) return std::nullopt;
    }
    // Negative values need their own check, since %2d reads "-5" as a two-character number and
    // "12:-5" passes the width test. Second 60 is refused too.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    const std::time_t t = timegm(&tm);
    // A day past the month's end (31 April) comes back normalised: refuse it.
    std::tm back{};
    gmtime_r(&t, &back);
    if (back.tm_mday != d || back.tm_mon != mo - 1) return std::nullopt;
    const double JD = static_cast<double>(t) / 86400 + UnixEpochJD;
    if (JD < Sky::TimeManager::FromJD || JD > Sky::TimeManager::ToJD) return std::nullopt;
    return JD;
}

std::vector<std::string> PassSummary::Lines(SkyCore& core, int count) {
    std::vector<std::string> lines;
    Sky::Satellite* sat = core.Object();
    if (sat == nullptr || !SkyCore::navigator) return lines;
    const auto& place = SkyCore::navigator->Observer().CurrentLocation();
    // The propagator's own reader of the element set (the satellite was made from what it accepts).
    const auto tle = Sgp4::Tle::TryParse("", sat->Tle1, sat->Tle2);
    // The 0 is only a filler: the epoch is used further down only where tle holds a value.
    const double epoch = tle ? tle.value().EpochJulian() : 0;
    lines.push_back("zandrel: tracking " + sat->Title() + " (" + std::to_string(sat->id()) + "), elements of " +
                    (tle ? UtcText(epoch) : std::string("an unknown date")) + "; next passes from " +
                    PlaceText(place.Latitude(), place.Longitude(), place.Altitude()) + ":");
    if (core.FailedSatellites().count(sat->id())) {
        lines.push_back("zandrel: warning: the elements of " + (tle ? UtcText(epoch) : std::string("this satellite")) +
                        " no longer propagate to " + UtcText(Sky::TimeManager::Instance().JD()) +
                        "; new elements come with the next catalogue download");
        return lines;
    }
    const double now = Sky::TimeManager::Instance().JD();
    // The difference is absolute, so a clock set well before the epoch warns as well. 20.4 days
    // prints as 20, and exactly 14 gives no warning.
    if (tle && std::abs(now - epoch) > MaxElementsAge)
        lines.push_back("zandrel: warning: the elements are " + std::to_string(std::lround(std::abs(now - epoch))) +
                        " days from now; the passes may be minutes off");
    if (!SkyCore::appearances || SkyCore::appearanceIndex < 0) {
        lines.push_back("  none rises 10° or higher in the next 7 days");
        return lines;
    }
    const auto& list = *SkyCore::appearances;
    int shown = 0;
    // Starts at the current pass and stops at count or at the end of the list, whichever comes
    // first.
    for (size_t i = static_cast<size_t>(SkyCore::appearanceIndex); i < list.size() && shown < count; ++i, ++shown) {
        const auto& a = list[i];
        // A time of 0 in a pass means that the event is not known: no rise reads "up now", no set
        // "not found", and no maximum prints 0°.
        const double highest = a.max != 0 ? SkyCore::ElevationDegrees(*sat, a.max) : 0;
        char b[64];
        std::snprintf(b, sizeof b, ", highest %.0f°, ", highest);
        lines.push_back("  " + (a.rise != 0 ? "rise " + UtcText(a.rise) : std::string("up now")) + ", set " +
                        (a.set != 0 ? UtcText(a.set) : std::string("not found")) + b +
                        (core.IsAppearanceVisible(*sat, a) ? "visible" : "not visible"));
    }
    return lines;
}

}  // namespace Tarq::Zandrel
