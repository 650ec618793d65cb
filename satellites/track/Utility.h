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

    // The revolution number at a time: the epoch's number plus the whole periods since the
    // ascending node that begins the epoch's revolution. Throws std::invalid_argument "orbit"
    // for a missing orbit.
    static long RevAtTime(const Sgp4::Orbit* orbit, double mpe);
    static long RevAtTime(const Sgp4::Orbit* orbit, const Sgp4::DateTime& time);

    // The component-wise mean of two points.
    static Sgp4::Vector MidPoint(const Sgp4::Vector& pt1, const Sgp4::Vector& pt2) { return (pt1 + pt2) / 2.0; }
    // The first point where the segment from p1 towards p2 meets the model's ellipsoid, or none.
    // Throws std::invalid_argument "Point p1 must have positive altitude".
    static std::optional<Sgp4::Vector> Intersection(const Sgp4::EarthModel& model, const Sgp4::Vector& p1,
                                                    Sgp4::Vector p2);
};

}  // namespace Corvath::Trellow::Track
