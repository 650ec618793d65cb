/*
 * Turns the passes found by the track search into Appearance values holding rise, set and
 * culmination as Julian dates. The two public searches take the orbit in force at the start date,
 * build a station at the observer's place and hand both to the pass search as an elevation
 * function. The passes are then filtered by culmination and, when a minimum altitude is given, cut
 * into visible segments. Times inside the search are minutes past the orbit's epoch and become
 * Julian dates only on the way out, so epoch and orbit must belong together. Install hooks both
 * searches into SkyObjectCalculator.
 */
#include "satellites/SatelliteAppearance.h"

#include <algorithm>
#include <numbers>

#include "satellites/track/SiteExtension.h"
#include "satellites/track/Track.h"
#include "sgp4/DateTime.h"
#include "sky/SkyObjectCalculator.h"

namespace Tarq::Sky {

using Corvath::Trellow::SiteExtension;
using Corvath::Trellow::Track::HorizonMask;
using Corvath::Trellow::Track::Track;

namespace {
constexpr double RadToDeg = 180.0 / std::numbers::pi;

double ToJD(double epoch, double mpe) { return epoch + mpe / 24 / 60; }
double ToMpe(const Sgp4::Orbit& orbit, double jd) {
    return Sgp4::DateTime::FromJulian(jd).MinutesSince(orbit.EpochDateTime());
}

// The culmination is held in radians and filter in degrees: 0.70 rad is 40.1 degrees and passes a
// filter of 40, 0.69 rad is 39.5 and does not. A decayed pass or one without a culmination fails
// even with filter 0, so a true result also means p.Max may be dereferenced.
bool Qualifies(const Satellite_Appearance::PassData& p, double filter) {
    return !p.IsDecayed() && p.Max && p.Max->Elevation * RadToDeg >= filter;
}

// The returned function holds references to the orbit and the site, so both must outlive it. The
// two searches keep them in locals until the pass search is over.
Track::VisualAltitudeDelegate ElevationFunction(const Sgp4::Orbit& sat, const Sgp4::Site& site) {
    return [&sat, &site](double mpe) { return Satellite_Appearance::Altitude(mpe, sat, site); };
}
}  // namespace

// The element set is chosen once, for jd. A search passes its start date and keeps that orbit up
// to its end, even when it restarts later.
Satellite_Appearance::OrbitPtr Satellite_Appearance::CreateSatellite(Satellite& sat, double jd) {
    auto* body = sat.BodyMathAt(jd);
    return body ? body->OrbitPointer(jd) : nullptr;
}

Satellite_Appearance::Station Satellite_Appearance::CreateStation(const PlanetNavigator& navigator,
                                                                  double minAltitude) {
    const auto& location = navigator.Observer().CurrentLocation();
    // The observer's altitude is in metres and the station wants kilometres: 1500 becomes 1.5.
    // Latitude and longitude go in as degrees.
    Station station(location.Latitude(), location.Longitude(), location.Altitude() / 1000, Sgp4::EarthModel::Wgs84(),
                    {}, "");
    // One mask around the whole horizon, in degrees. It is added only for a positive altitude, the
    // same condition under which the searches ask for segments.
    if (minAltitude > 0) station.AddMask(std::make_shared<HorizonMask>(0, 360, minAltitude));
    return station;
}

// Elevation in radians, mpe being minutes past the orbit's epoch.
double Satellite_Appearance::Altitude(double mpe, const Sgp4::Orbit& sat, const Sgp4::Site& site) {
    return SiteExtension::GetElevationRad(site, sat, mpe);
}

// An event the pass lacks becomes 0. A pass already running when the search starts therefore has
// rise 0, and one that neither rises nor sets keeps only its culmination.
Appearance Satellite_Appearance::Convert(const PassData& pass, double epoch) {
    return Appearance(pass.Aos ? ToJD(epoch, pass.Aos->TimeMpe) : 0, pass.Los ? ToJD(epoch, pass.Los->TimeMpe) : 0,
                      pass.Max ? ToJD(epoch, pass.Max->TimeMpe) : 0);
}

// maxJD is the culmination of the whole pass, so it can lie outside the segment when a pass has
// several.
Appearance Satellite_Appearance::Convert(const PassSegment& segment, double epoch, double maxJD) {
    return Appearance(ToJD(epoch, segment.Start.TimeMpe), ToJD(epoch, segment.Stop.TimeMpe), maxJD);
}

std::optional<Appearance> Satellite_Appearance::FindAppearance(PassData& pass, const Station& station,
                                                               const Sgp4::Orbit& satellite, double t1, double t2) {
    // Fills pass.Segments in place, which is why the passes are taken by non-const reference and
    // why Segments may be dereferenced below.
    pass.CalcPassSegments(&station, &satellite, t1, t2);
    const double maxJD = pass.Max ? ToJD(satellite.Epoch(), pass.Max->TimeMpe) : 0;
    for (const auto& s : *pass.Segments)
        if (s.IsVisible) return Convert(s, satellite.Epoch(), maxJD);
    return std::nullopt;
}

// The first pass that gives a result wins. Without a minimum altitude that is the first pass not
// decayed, taken whole; with one, passes that never show a visible segment are skipped. The
// culmination filter is not applied here, so the caller must have done it.
Appearance Satellite_Appearance::FindAppearance(std::vector<PassData>& passes, const Station& station,
                                                const Sgp4::Orbit& satellite, double minAltitude, double t1, double t2) {
    for (auto& p : passes) {
        if (p.IsDecayed()) continue;
        if (minAltitude <= 0) return Convert(p, satellite.Epoch());
        if (auto a = FindAppearance(p, station, satellite, t1, t2)) return *a;
    }
    return {};
}

std::vector<Appearance> Satellite_Appearance::FindAppearances(std::vector<PassData>& passes, const Station& station,
                                                              const Sgp4::Orbit& satellite, double filter,
                                                              double minAltitude, double t1, double t2) {
    std::vector<Appearance> result;
    const double epoch = satellite.Epoch();
    for (auto& p : passes) {
        if (minAltitude > 0) {
            // Needed even with filter 0, because the culmination is dereferenced below. It also
            // drops decayed passes in this branch.
            if (!Qualifies(p, filter)) continue;
            p.CalcPassSegments(&station, &satellite, t1, t2);
            const double maxJD = ToJD(epoch, p.Max->TimeMpe);
            for (const auto& s : *p.Segments)
                if (s.IsVisible) result.push_back(Convert(s, epoch, maxJD));
        } else {
            // With filter 0 nothing is dropped, so a decayed pass stays in the list as an all-zero
            // Appearance. Any positive filter removes it.
            if (filter > 0 && !Qualifies(p, filter)) continue;
            result.push_back(p.IsDecayed() ? Appearance() : Convert(p, epoch));
        }
    }
    return result;
}

// Searches from fromJD to toJD and, while a positive filter rejects every pass found, again from
// just after the last one. Each restart moves fromJD past a set, and the loop ends once it reaches
// toJD.
Appearance Satellite_Appearance::GetNextAppearance(Satellite& obj, const PlanetNavigator& navigator, double fromJD,
                                                   double toJD, double filter, double minAltitude) {
    if (fromJD >= toJD) return {};
    const OrbitPtr satellite = CreateSatellite(obj, fromJD);
    if (!satellite) return {};
    const Station station = CreateStation(navigator, minAltitude);
    const auto f = ElevationFunction(*satellite, station.Site());
    const double t2 = ToMpe(*satellite, toJD);
    while (fromJD < toJD) {
        auto passes = Track::CalcPassData(f, satellite.get(), Sgp4::DateTime::FromJulian(fromJD),
                                          Sgp4::DateTime::FromJulian(toJD), true, true);
        if (filter > 0 && !passes.empty()) {
            std::vector<PassData> qualified;
            for (const auto& p : passes)
                if (Qualifies(p, filter)) qualified.push_back(p);
            // Restarting needs the set of the last pass. If that is 300 minutes past the epoch,
            // the next search begins at minute 310. When the last pass has no set, the empty list
            // goes on to FindAppearance and the result is (0, 0, 0).
            if (qualified.empty() && passes.back().Los) {
                fromJD = ToJD(satellite->Epoch(), passes.back().Los->TimeMpe + NextAppearanceFilterShift);
                continue;
            }
            passes = std::move(qualified);
        }
        // The start is converted again here because a restart may have moved fromJD, while t2
        // stays the same for the whole call.
        return FindAppearance(passes, station, *satellite, minAltitude, ToMpe(*satellite, fromJD), t2);
    }
    return {};
}

// One search over the whole interval, with no check of the dates here, unlike GetNextAppearance.
// With a minimum altitude a pass with two visible segments gives two entries, and count applies to
// entries.
std::vector<Appearance> Satellite_Appearance::GetAppearances(Satellite& obj, const PlanetNavigator& navigator,
                                                             int count, double fromJD, double toJD, double filter,
                                                             double minAltitude) {
    const OrbitPtr satellite = CreateSatellite(obj, fromJD);
    if (!satellite) return {};
    const Station station = CreateStation(navigator, minAltitude);
    const auto f = ElevationFunction(*satellite, station.Site());
    auto passes = Track::CalcPassData(f, satellite.get(), Sgp4::DateTime::FromJulian(fromJD),
                                      Sgp4::DateTime::FromJulian(toJD), true, false);
    auto appearances = FindAppearances(passes, station, *satellite, filter, minAltitude, ToMpe(*satellite, fromJD),
                                       ToMpe(*satellite, toJD));
    // A negative count means no limit and 0 gives an empty list. The sign is tested first because
    // the cast would turn -1 into a huge size. The cut comes after the search, so a small count
    // does not make it shorter.
    if (count >= 0 && appearances.size() > static_cast<size_t>(count)) appearances.resize(count);
    return appearances;
}

// Replaces the three functions of the shared SatellitePasses hook. The two searches cast to
// references, which throws std::bad_cast for other types, so they suit only the pairs that Handles
// accepts.
void Satellite_Appearance::Install() {
    SkyObjectCalculator::SatellitePasses.Handles = [](const SkyObject& obj, const INavigator& navigator) {
        return dynamic_cast<const Satellite*>(&obj) && dynamic_cast<const PlanetNavigator*>(&navigator);
    };
    SkyObjectCalculator::SatellitePasses.GetNextAppearance = [](SkyObject& obj, const INavigator& navigator,
                                                                double fromJD, double toJD, double filter,
                                                                double minAltitude) {
        return GetNextAppearance(dynamic_cast<Satellite&>(obj), dynamic_cast<const PlanetNavigator&>(navigator),
                                 fromJD, toJD, filter, minAltitude);
    };
    SkyObjectCalculator::SatellitePasses.GetAppearances = [](SkyObject& obj, const INavigator& navigator, int count,
                                                             double fromJD, double toJD, double filter,
                                                             double minAltitude) {
        return GetAppearances(dynamic_cast<Satellite&>(obj), dynamic_cast<const PlanetNavigator&>(navigator), count,
                              fromJD, toJD, filter, minAltitude);
    };
}

}  // namespace Tarq::Sky
