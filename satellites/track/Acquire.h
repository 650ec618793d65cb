#pragma once
// When a primary object sees its targets: a ground site seeing satellites, a satellite seeing
// other satellites over the Earth's limb, or a satellite seeing ground sites. Each target's
// visibility periods are merged into one schedule, from which the periods in which any, all, the
// fewest or the most targets are visible are taken. The orbits and sites are the caller's and
// must outlive the Acquire.
#include <variant>
#include <vector>

#include "satellites/track/AzElTime.h"
#include "satellites/track/Schedule.h"
#include "sgp4/DateTime.h"
#include "sgp4/Orbit.h"
#include "sgp4/Site.h"

namespace Corvath::Trellow::Track {

enum class eAcquireType { SiteToSat = 0, SatToSat = 1, SatToSite = 2 };

class Acquire {
public:
    // A source of positions in space: a satellite or a ground site.
    using Source = std::variant<const Sgp4::Orbit*, const Sgp4::Site*>;

    Acquire(const Sgp4::Site& site, const std::vector<const Sgp4::Orbit*>& satellites, Sgp4::DateTime t1,
            Sgp4::DateTime t2);
    // kmAltitude: the lowest height above the ellipsoid at which the line of sight is clear.
    Acquire(const Sgp4::Orbit& satellite, const std::vector<const Sgp4::Orbit*>& satellites, Sgp4::DateTime t1,
            Sgp4::DateTime t2, double kmAltitude);
    Acquire(const Sgp4::Orbit& satellite, const std::vector<const Sgp4::Site*>& sites, Sgp4::DateTime t1,
            Sgp4::DateTime t2);

    Sgp4::DateTime m_timeStart;
    Sgp4::DateTime m_timeStop;
    eAcquireType AcquireType;
    double m_kmAltitude = 0.0;
    Source m_primary;
    std::vector<Source> Targets;

    // Periods in which at least one target is visible.
    const Schedule<Source>& AcquireAny();
    // Periods in which every target is visible.
    Schedule<Source> AcquireAll();
    // Periods in which the fewest (the most) targets are visible.
    Schedule<Source> AcquireMin();
    Schedule<Source> AcquireMax();

    // The direction of b seen from a in a's own frame (a on +x): azimuth and elevation, radians.
    static AzEl OriginPlaneCoord(Sgp4::Vector a, Sgp4::Vector b);
    static AzElTime OriginPlaneCoord(const Sgp4::Orbit& satA, const Sgp4::Orbit& satB, const Sgp4::DateTime& utc);

private:
    void InitSchedule();
    std::vector<PeriodInfo<Source>> CalcAcquireSiteToSat(const Sgp4::Site& site, const Sgp4::Orbit& sat,
                                                          const Source& target) const;
    std::vector<PeriodInfo<Source>> CalcAcquireSatToSat(const Sgp4::Orbit& target) const;

    std::optional<Schedule<Source>> _schedule;
};

}  // namespace Corvath::Trellow::Track
