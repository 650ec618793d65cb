/*
 * Cuts a pass into visible and hidden stretches by stepping through it second by second, and turns
 * its events into text. Event times are held in minutes past the element epoch, so both sampling
 * and the report lines need the orbit to turn them into clock times. CalcPassSegments fills
 * Segments, which Availability reads; until then Availability gives 0. The UTC and local report
 * lines both go through the ToString that takes a zone.
 */
#include "satellites/track/PassData.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "satellites/track/Utility.h"

namespace Corvath::Trellow::Track {

namespace {
constexpr double RadToDeg = 180.0 / std::numbers::pi;
// A sample is above the horizon from this elevation on.
constexpr double VisibleElevationRad = -0.05 * std::numbers::pi / 180.0;

// Event pieces of the short text each end in a space so that they join in any combination; this
// drops the last one.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

PassData::PassData(double decayMpe) : DecayMpe(decayMpe) {}

PassData::PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los) : Aos(aos), Los(los) {}

PassData::PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los, std::optional<AzElTime> max)
    : Aos(aos), Los(los), Max(max) {}

// Weighs segments by duration, not by number: 2 minutes hidden, 6 visible and 2 hidden give 100 *
// 6 / 10 = 60.
double PassData::Availability() const {
    if (!Segments || Segments->empty()) return 0;
    double visible = 0, total = 0;
    for (const auto& s : *Segments) {
        total += s.DurationMin();
        if (s.IsVisible) visible += s.DurationMin();
    }
    return total > 0 ? 100.0 * visible / total : 0;
}

// The pass's own events win over t1 and t2, which matter only where an event is absent. Segments
// is replaced at the very end, so when a check or the propagation throws, its earlier value stays.
void PassData::CalcPassSegments(const Station* station, const Sgp4::Orbit* sat, double t1, double t2) {
    if (!station) throw std::invalid_argument("station");
    if (!sat) throw std::invalid_argument("sat");
    double start = Aos ? Aos->TimeMpe : t1;
    if (!Aos && t1 == NoTime) throw std::invalid_argument("t1 must be specified when no valid AOS exists");
    double stop = Los ? Los->TimeMpe : t2;
    if (!Los && t2 == NoTime) throw std::invalid_argument("t2 must be specified when no valid LOS exists");

    // Rounding both ends first puts the samples on whole seconds. A start at 12:00:00.4 and a stop
    // at 12:05:00.6 become 12:00:00 and 12:05:01, so n is 301.
    const Sgp4::DateTime from = Utility::NearestSecond(Utility::MpeToTime(*sat, start));
    const Sgp4::DateTime to = Utility::NearestSecond(Utility::MpeToTime(*sat, stop));
    const double seconds = static_cast<double>(to.ticks - from.ticks) / Sgp4::DateTime::TicksPerSecond;
    const long n = static_cast<long>(seconds + 0.5);
    const double s = Utility::TimeToMpe(*sat, from);

    std::vector<PassSegment> segments;
    std::optional<AzElTime> open, previous;
    bool previousVisible = false;
    // The stop second itself is not sampled: n = 300 runs from 0 to 299. With n at 0 or below,
    // Segments becomes an empty list rather than staying unset.
    for (long i = 0; i < n; ++i) {
        const double t = s + static_cast<double>(i) / 60.0;
        const Sgp4::LookAngle look = station->Site().GetLookAngle(sat->PositionEci(t));
        const AzElTime sample(t, look.azimuth, look.elevation);
        const bool visible = look.elevation > VisibleElevationRad && !station->IsMasked(sample);
        if (!open) {
            open = sample;
        } else if (visible != previousVisible) {
            // The old stretch ends at the sample before the change and the new one begins at this
            // sample. The extra second in DurationMin closes the gap, so the durations add up to n
            // seconds.
            segments.emplace_back(*open, *previous, previousVisible);
            open = sample;
        }
        previous = sample;
        previousVisible = visible;
    }
    // No change follows the last stretch, so it is closed here; previous is set whenever open is.
    if (open) segments.emplace_back(*open, *previous, previousVisible);
    Segments = std::move(segments);
}

void PassData::CalcPassSegments(const Station* station, const Sgp4::Orbit* sat, const Sgp4::DateTime& t1,
                                const Sgp4::DateTime& t2) {
    if (!station) throw std::invalid_argument("station");
    if (!sat) throw std::invalid_argument("sat");
    CalcPassSegments(station, sat, Utility::TimeToMpe(*sat, t1), Utility::TimeToMpe(*sat, t2));
}

bool PassData::Merge(const PassData& item) {
    if (Los || DecayMpe) return false;
    // The higher culmination wins; on equal elevations this pass keeps its own.
    if (item.Max && (!Max || item.Max->Elevation > Max->Elevation)) Max = item.Max;
    // An item with a LOS or a decay time closes this pass to further merging; one with neither
    // leaves it open for the next.
    DecayMpe = item.DecayMpe;
    Los = item.Los;
    return true;
}

std::string PassData::ToString() const {
    std::string s;
    if (Aos) s += "AOS: " + Aos->ToString(false, true) + " ";
    if (Max) s += "MAX: " + Max->ToString(true, true) + " ";
    if (Los) s += "LOS: " + Los->ToString(false, true) + " ";
    if (DecayMpe) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "Decay: %7.2f", *DecayMpe);
        s += buffer;
    }
    return Trimmed(s);
}

std::string PassData::ToString(const Sgp4::Orbit& orbit, const Engine::TimeZone& zone, const std::string& zoneName,
                               const std::string& zoneNameDst) const {
    // An event time in the zone, rounded to the nearest second, with the zone's name at that time.
    struct Local {
        Sgp4::CalendarDate date;
        std::string name;
    };
    auto local = [&](double mpe) {
        const Sgp4::DateTime utc = Utility::NearestSecond(Utility::MpeToTime(orbit, mpe));
        // The offset is looked up at each event's own time, so a pass across a clock change can
        // show both names.
        const Engine::TimeSpan offset = zone.GetUtcOffset(Engine::DateTime(utc.ticks, Engine::DateTimeKind::Utc));
        const bool dst = offset.Ticks() != zone.BaseUtcOffset().Ticks();
        return Local{Sgp4::DateTime{utc.ticks + offset.Ticks()}.ToCalendar(), dst ? zoneNameDst : zoneName};
    };
    // The line carries one date, that of the first event present in this order. Later events show
    // only a clock time, even past midnight.
    std::optional<double> reference;
    if (Aos) reference = Aos->TimeMpe;
    else if (Max) reference = Max->TimeMpe;
    else if (Los) reference = Los->TimeMpe;
    else if (DecayMpe) reference = DecayMpe;
    char buffer[64];
    std::string s;
    std::string referenceName = zoneName;
    if (reference) {
        const Local r = local(*reference);
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d ", r.date.year, r.date.month, r.date.day);
        s += buffer;
        referenceName = r.name;
    } else {
        s += "0001-01-01 ";
    }
    const std::string blank = "--:--:-- " + referenceName + " ";
    auto at = [&](double mpe) {
        const Local t = local(mpe);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d ", t.date.hour, t.date.minute,
                      static_cast<int>(t.date.second));
        return buffer + t.name + " ";
    };
    auto deg = [](double rad) { return rad * RadToDeg; };
    const bool decayed = IsDecayed();
    if (Aos) {
        s += at(Aos->TimeMpe);
        std::snprintf(buffer, sizeof buffer, "AOS [AZ %03.0f] ", deg(Aos->Azimuth));
        s += buffer;
    } else if (!decayed && (Max || Los)) {
        // AOS and MAX are blanked only when a later event is known, but LOS whenever there is no
        // decay. A record without events thus reads "0001-01-01 --:--:-- UTC LOS [AZ ---]" in UTC.
        s += blank + "AOS [AZ ---] ";
    }
    if (Max) {
        s += at(Max->TimeMpe);
        std::snprintf(buffer, sizeof buffer, "MAX [AZ %03.0f EL %4.1f] ", deg(Max->Azimuth), deg(Max->Elevation));
        s += buffer;
    } else if (!decayed && Los) {
        s += blank + "MAX [AZ --- EL --.-] ";
    }
    if (Los) {
        s += at(Los->TimeMpe);
        std::snprintf(buffer, sizeof buffer, "LOS [AZ %03.0f]", deg(Los->Azimuth));
        s += buffer;
    } else if (!decayed) {
        s += blank + "LOS [AZ ---]";
    }
    if (decayed) s += at(*DecayMpe) + "DECAY";
    return Trimmed(s);
}

std::string PassData::ToStringUtc(const Sgp4::Orbit& orbit) const {
    return ToString(orbit, *Engine::TimeZone::Utc(), "UTC", "UTC");
}

std::string PassData::ToStringLocal(const Sgp4::Orbit& orbit, const std::string& zoneName,
                                    const std::string& zoneNameDst) const {
    return ToString(orbit, *Engine::TimeZone::Local(), zoneName, zoneNameDst);
}

}  // namespace Corvath::Trellow::Track
