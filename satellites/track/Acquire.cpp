/*
 * Computes when targets are in view of a primary object and selects periods by how many overlap.
 * The first query runs InitSchedule, which merges each target's periods into one schedule and
 * caches it in _schedule. Later queries read that cache, so changing the public fields afterwards
 * does not recompute it. Periods between a site and a satellite come from computed passes; those
 * between two satellites come from sampling along the interval. OriginPlaneCoord uses none of this
 * state.
 */
#include "satellites/track/Acquire.h"

#include <cmath>
#include <numbers>

#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace Corvath::Trellow::Track {

namespace {

constexpr double Pi = std::numbers::pi;

// Seconds to the next sample of the satellite-to-satellite scan: finer near the threshold.
double ScanStepSeconds(double kmToThreshold) {
    if (kmToThreshold < 25) return 1;
    if (kmToThreshold < 50) return 5;
    if (kmToThreshold < 100) return 10;
    if (kmToThreshold < 500) return 30;
    return 90;
}

Sgp4::DateTime PlusSeconds(Sgp4::DateTime t, double seconds) {
    t.ticks += static_cast<std::int64_t>(std::llround(seconds * Sgp4::DateTime::TicksPerSecond));
    return t;
}

}  // namespace

// AcquireType and the kind of pointer in m_primary must agree: InitSchedule chooses the std::get
// alternative by AcquireType, and a mismatch throws std::bad_variant_access.
Acquire::Acquire(const Sgp4::Site& site, const std::vector<const Sgp4::Orbit*>& satellites, Sgp4::DateTime t1,
                 Sgp4::DateTime t2)
    : m_timeStart(t1), m_timeStop(t2), AcquireType(eAcquireType::SiteToSat), m_primary(&site) {
    for (const auto* s : satellites) Targets.emplace_back(s);
}

Acquire::Acquire(const Sgp4::Orbit& satellite, const std::vector<const Sgp4::Orbit*>& satellites, Sgp4::DateTime t1,
                 Sgp4::DateTime t2, double kmAltitude)
    : m_timeStart(t1), m_timeStop(t2), AcquireType(eAcquireType::SatToSat), m_kmAltitude(kmAltitude),
      m_primary(&satellite) {
    for (const auto* s : satellites) Targets.emplace_back(s);
}

Acquire::Acquire(const Sgp4::Orbit& satellite, const std::vector<const Sgp4::Site*>& sites, Sgp4::DateTime t1,
                 Sgp4::DateTime t2)
    : m_timeStart(t1), m_timeStop(t2), AcquireType(eAcquireType::SatToSite), m_primary(&satellite) {
    for (const auto* s : sites) Targets.emplace_back(s);
}

void Acquire::InitSchedule() {
    if (_schedule) return;
    // Built locally and moved in only when complete, so if a calculation throws, _schedule stays
    // empty and the next query starts afresh.
    Schedule<Source> schedule;
    for (const auto& target : Targets) {
        switch (AcquireType) {
        case eAcquireType::SiteToSat:
            schedule.AddPeriod(CalcAcquireSiteToSat(*std::get<const Sgp4::Site*>(m_primary),
                                                    *std::get<const Sgp4::Orbit*>(target), target));
            break;
        case eAcquireType::SatToSite:
            schedule.AddPeriod(CalcAcquireSiteToSat(*std::get<const Sgp4::Site*>(target),
                                                    *std::get<const Sgp4::Orbit*>(m_primary), target));
            break;
        case eAcquireType::SatToSat:
            schedule.AddPeriod(CalcAcquireSatToSat(*std::get<const Sgp4::Orbit*>(target)));
            break;
        }
    }
    _schedule = std::move(schedule);
}

const Schedule<Acquire::Source>& Acquire::AcquireAny() {
    InitSchedule();
    return *_schedule;
}

Schedule<Acquire::Source> Acquire::AcquireAll() {
    InitSchedule();
    // Both bounds are the number of targets, so with three targets only an overlap of three
    // qualifies.
    const int n = static_cast<int>(Targets.size());
    return Schedule<Source>(_schedule->Periods(n, n));
}

Schedule<Acquire::Source> Acquire::AcquireMin() {
    InitSchedule();
    return Schedule<Source>(_schedule->OverlapMin());
}

Schedule<Acquire::Source> Acquire::AcquireMax() {
    InitSchedule();
    return Schedule<Source>(_schedule->OverlapMax());
}

std::vector<PeriodInfo<Acquire::Source>> Acquire::CalcAcquireSiteToSat(const Sgp4::Site& site, const Sgp4::Orbit& sat,
                                                                       const Source& target) const {
    std::vector<PeriodInfo<Source>> periods;
    const auto passes = Track::CalcPassData(&site, &sat, m_timeStart, m_timeStop, false, true);
    for (const auto& pass : passes) {
        // The record of a decay is no pass.
        if (pass.IsDecayed()) continue;
        // A pass without a rise is taken as already under way at the start, one without a set as
        // lasting to the end.
        const Sgp4::DateTime start = pass.Aos ? Utility::MpeToTime(sat, pass.Aos->TimeMpe) : m_timeStart;
        const Sgp4::DateTime stop = pass.Los ? Utility::MpeToTime(sat, pass.Los->TimeMpe) : m_timeStop;
        periods.emplace_back(start, stop, target);
    }
    // A satellite that neither rises nor sets in the interval but stands above the horizon (a
    // geostationary one) is visible all the time.
    if (passes.empty()) {
        // A lone decay record leaves passes non-empty and so skips this check. One look at the
        // start stands for the whole interval; if the position there throws DecayError, no period
        // is added.
        try {
            const double mpe = Utility::TimeToMpe(sat, m_timeStart);
            if (site.GetLookAngle(sat.PositionEci(mpe)).elevation > 0) periods.emplace_back(m_timeStart, m_timeStop, target);
        } catch (const Sgp4::DecayError&) {
        }
    }
    return periods;
}

std::vector<PeriodInfo<Acquire::Source>> Acquire::CalcAcquireSatToSat(const Sgp4::Orbit& target) const {
    const Sgp4::Orbit& primary = *std::get<const Sgp4::Orbit*>(m_primary);
    const Sgp4::EarthModel& model = primary.Model();
    const Source content = &target;
    std::vector<PeriodInfo<Source>> periods;
    std::optional<Sgp4::DateTime> opened;
    Sgp4::DateTime t = m_timeStart;
    try {
        for (;;) {
            // Each orbit counts minutes from its own epoch, so the same instant is converted
            // separately for each.
            const Sgp4::Vector a = primary.Position(Utility::TimeToMpe(primary, t));
            const Sgp4::Vector b = target.Position(Utility::TimeToMpe(target, t));
            const double h = Utility::SurfaceDistance(model, a, b);
            if (h <= m_kmAltitude) {
                if (opened) {
                    periods.emplace_back(*opened, t, content);
                    opened.reset();
                }
            } else if (!opened) {
                opened = t;
            }
            // With a threshold of 100 km, a height of 130 km is 30 km off and the next sample
            // comes 5 seconds later. Period edges found here fall on sample times, so the step
            // limits their precision.
            const Sgp4::DateTime next = PlusSeconds(t, ScanStepSeconds(std::fabs(h - m_kmAltitude)));
            if (next > m_timeStop) {
                if (opened) periods.emplace_back(*opened, m_timeStop, content);
                break;
            }
            t = next;
        }
    } catch (const Sgp4::DecayError&) {
        // Periods already found are kept, and an open one ends at the sample time that failed.
        if (opened) periods.emplace_back(*opened, t, content);
    }
    return periods;
}

// Turns both vectors about z and then y until a lies on +x, then measures b from there.
AzEl Acquire::OriginPlaneCoord(Sgp4::Vector a, Sgp4::Vector b) {
    const double phi = std::atan2(a.y, a.x);
    auto turnZ = [&](Sgp4::Vector v) {
        return Sgp4::Vector{v.x * std::cos(phi) + v.y * std::sin(phi), -v.x * std::sin(phi) + v.y * std::cos(phi), v.z};
    };
    a = turnZ(a);
    b = turnZ(b);
    a.y = 0;
    const double theta = std::atan2(a.z, a.x);
    a = a.RotateY(theta);
    b = b.RotateY(theta);
    b = {b.x - a.x, b.y, b.z};
    // An offset of (0, 100, 0) gives atan2 = pi/2 and so azimuth pi/2. The result runs from 0 to 2
    // pi, and the full turn is then folded to 0.
    double azimuth = Pi - std::atan2(b.y, b.x);
    if (azimuth == 2 * Pi) azimuth = 0;
    double elevation = std::atan2(b.z, b.x);
    // atan2 goes beyond a quarter turn when b lies on the negative x side; folding brings 3 pi/4
    // back to pi/4.
    if (elevation > Pi / 2) elevation = Pi - elevation;
    else if (elevation < -Pi / 2) elevation = -Pi - elevation;
    return AzEl(azimuth, elevation);
}

// The time returned counts from satA's epoch, not satB's.
AzElTime Acquire::OriginPlaneCoord(const Sgp4::Orbit& satA, const Sgp4::Orbit& satB, const Sgp4::DateTime& utc) {
    const double mpeA = Utility::TimeToMpe(satA, utc);
    const Sgp4::Vector a = satA.PositionEci(mpeA).position;
    const Sgp4::Vector b = satB.PositionEci(Utility::TimeToMpe(satB, utc)).position;
    return AzElTime(OriginPlaneCoord(a, b), mpeA);
}

}  // namespace Corvath::Trellow::Track
