#pragma once
// Time and geometry helpers of the orbit-tracking namespace: minutes past the element epoch and
// date-times, the decay time of an orbit, and heights above the ellipsoid.
#include <optional>

#include "sgp4/DateTime.h"
#include "sgp4/EarthModel.h"
#include "sgp4/Orbit.h"
#include "sgp4/Vector.h"

namespace Corvath::Trellow::Track {

class Utility {
public:
    static Sgp4::DateTime MpeToTime(const Sgp4::Orbit& orbit, double mpe);
    static double TimeToMpe(const Sgp4::Orbit& orbit, const Sgp4::DateTime& time);

    // The earliest time in [t1, t2] (to half a second) at which propagation fails; t1 when it
    // fails there already; none when no failure was met.
    static std::optional<double> CalcDecayTime(const Sgp4::Orbit& orbit, double t1, double t2);
    static std::optional<Sgp4::DateTime> CalcDecayTime(const Sgp4::Orbit& orbit, const Sgp4::DateTime& t1,
                                                       const Sgp4::DateTime& t2);

    // Rounded to the nearest whole second (half a second rounds up).
    static Sgp4::DateTime NearestSecond(const Sgp4::DateTime& t);

    // The segment p1-p2 comes within km of the surface.
    static bool LineIntersects(const Sgp4::EarthModel& model, const Sgp4::Vector& p1, const Sgp4::Vector& p2,
                               double kmAltitude);
    // Height above the ellipsoid of a point taken as Earth-fixed, km.
    static double EciAltitude(const Sgp4::EarthModel& model, const Sgp4::Vector& point);
    // The lowest height above the ellipsoid along the straight segment p1-p2, km (negative when it
    // passes through the Earth).
    static double SurfaceDistance(const Sgp4::EarthModel& model, Sgp4::Vector p1, Sgp4::Vector p2);
};

}  // namespace Corvath::Trellow::Track
