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

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string Clock(const Sgp4::DateTime& t) {
    const Sgp4::CalendarDate c = Utility::NearestSecond(t).ToCalendar();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", c.hour, c.minute, static_cast<int>(c.second));
    return buffer;
}
}  // namespace

PassData::PassData(double decayMpe) : DecayMpe(decayMpe) {}

PassData::PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los) : Aos(aos), Los(los) {}

PassData::PassData(std::optional<AzElTime> aos, std::optional<AzElTime> los, std::optional<AzElTime> max)
    : Aos(aos), Los(los), Max(max) {}

double PassData::Availability() const {
    if (!Segments || Segments->empty()) return 0;
    double visible = 0, total = 0;
    for (const auto& s : *Segments) {
        total += s.DurationMin();
        if (s.IsVisible) visible += s.DurationMin();
    }
    return total > 0 ? 100.0 * visible / total : 0;
}

void PassData::CalcPassSegments(const Station* station, const Sgp4::Orbit* sat, double t1, double t2) {
    if (!station) throw std::invalid_argument("station");
    if (!sat) throw std::invalid_argument("sat");
    double start = Aos ? Aos->TimeMpe : t1;
    if (!Aos && t1 == NoTime) throw std::invalid_argument("t1 must be specified when no valid AOS exists");
    double stop = Los ? Los->TimeMpe : t2;
    if (!Los && t2 == NoTime) throw std::invalid_argument("t2 must be specified when no valid LOS exists");

    const Sgp4::DateTime from = Utility::NearestSecond(Utility::MpeToTime(*sat, start));
    const Sgp4::DateTime to = Utility::NearestSecond(Utility::MpeToTime(*sat, stop));
    const double seconds = static_cast<double>(to.ticks - from.ticks) / Sgp4::DateTime::TicksPerSecond;
    const long n = static_cast<long>(seconds + 0.5);
    const double s = Utility::TimeToMpe(*sat, from);

    std::vector<PassSegment> segments;
    std::optional<AzElTime> open, previous;
    bool previousVisible = false;
    for (long i = 0; i < n; ++i) {
        const double t = s + static_cast<double>(i) / 60.0;
        const Sgp4::LookAngle look = station->Site().GetLookAngle(sat->PositionEci(t));
        const AzElTime sample(t, look.azimuth, look.elevation);
        const bool visible = look.elevation > VisibleElevationRad && !station->IsMasked(sample);
        if (!open) {
            open = sample;
        } else if (visible != previousVisible) {
            segments.emplace_back(*open, *previous, previousVisible);
            open = sample;
        }
        previous = sample;
        previousVisible = visible;
    }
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
    if (item.Max && (!Max || item.Max->Elevation > Max->Elevation)) Max = item.Max;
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

std::string PassData::ToStringUtc(const Sgp4::Orbit& orbit) const {
    const std::string zone = "UTC";
    std::optional<double> reference;
    if (Aos) reference = Aos->TimeMpe;
    else if (Max) reference = Max->TimeMpe;
    else if (Los) reference = Los->TimeMpe;
    else if (DecayMpe) reference = DecayMpe;
    char buffer[64];
    std::string s;
    if (reference) {
        const Sgp4::CalendarDate c = Utility::NearestSecond(Utility::MpeToTime(orbit, *reference)).ToCalendar();
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d ", c.year, c.month, c.day);
        s += buffer;
    } else {
        s += "0001-01-01 ";
    }
    const std::string blank = "--:--:-- " + zone + " ";
    auto at = [&](double mpe) { return Clock(Utility::MpeToTime(orbit, mpe)) + " " + zone + " "; };
    auto deg = [](double rad) { return rad * RadToDeg; };
    const bool decayed = IsDecayed();
    if (Aos) {
        std::snprintf(buffer, sizeof buffer, "AOS [AZ %03.0f] ", deg(Aos->Azimuth));
        s += at(Aos->TimeMpe) + buffer;
    } else if (!decayed && (Max || Los)) {
        s += blank + "AOS [AZ ---] ";
    }
    if (Max) {
        std::snprintf(buffer, sizeof buffer, "MAX [AZ %03.0f EL %4.1f] ", deg(Max->Azimuth), deg(Max->Elevation));
        s += at(Max->TimeMpe) + buffer;
    } else if (!decayed && Los) {
        s += blank + "MAX [AZ --- EL --.-] ";
    }
    if (Los) {
        std::snprintf(buffer, sizeof buffer, "LOS [AZ %03.0f]", deg(Los->Azimuth));
        s += at(Los->TimeMpe) + buffer;
    } else if (!decayed) {
        s += blank + "LOS [AZ ---]";
    }
    if (decayed) s += at(*DecayMpe) + "DECAY";
    return Trimmed(s);
}

}  // namespace Corvath::Trellow::Track
