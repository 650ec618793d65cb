/*
 * Converts between calendar time and minutes past an orbit's epoch, looks for decay, numbers
 * revolutions and tests straight lines against the Earth's ellipsoid. The versions that take a
 * DateTime convert to minutes and hand over to the versions that take a double. The line tests
 * rest on one altitude function and narrow the segment by halving it, with distances in
 * kilometres. Nothing here keeps state between calls.
 */
#include "satellites/track/Utility.h"

#include <cmath>
#include <stdexcept>

#include "satellites/track/Track.h"
#include "sgp4/Coordinates.h"

namespace Corvath::Trellow::Track {

Sgp4::DateTime Utility::MpeToTime(const Sgp4::Orbit& orbit, double mpe) {
    return orbit.EpochDateTime().AddMinutes(mpe);
}

double Utility::TimeToMpe(const Sgp4::Orbit& orbit, const Sgp4::DateTime& time) {
    return time.MinutesSince(orbit.EpochDateTime());
}

// Bisects between a time that propagates and one that fails. If t1 has already decayed, t1 itself
// is the answer; if no probe fails, the result is empty.
std::optional<double> Utility::CalcDecayTime(const Sgp4::Orbit& orbit, double t1, double t2) {
    if (orbit.Propagate(t1).error == Sgp4::Error::Decayed) return t1;
    std::optional<double> failing;
    if (!orbit.Propagate(t2).ok()) failing = t2;
    // Stops once the interval is under 1/120 minute, half a second; a span of 200 minutes takes 15
    // halvings. It runs even when t2 propagates, because an orbit can fail for a stretch and then
    // work again.
    while (t2 - t1 >= 0.008333333333333333) {
        const double mid = (t1 + t2) / 2;
        if (orbit.Propagate(mid).ok()) {
            t1 = mid;
        } else {
            t2 = mid;
            // Once set, failing equals t2, so the result is a time that was actually tried and
            // failed.
            failing = mid;
        }
    }
    return failing;
}

std::optional<Sgp4::DateTime> Utility::CalcDecayTime(const Sgp4::Orbit& orbit, const Sgp4::DateTime& t1,
                                                     const Sgp4::DateTime& t2) {
    auto mpe = CalcDecayTime(orbit, TimeToMpe(orbit, t1), TimeToMpe(orbit, t2));
    if (!mpe) return std::nullopt;
    return MpeToTime(orbit, *mpe);
}

Sgp4::DateTime Utility::NearestSecond(const Sgp4::DateTime& t) {
    // Adding half a second before cutting off the remainder rounds to the nearest second, with
    // halves going up: 10.4 becomes 10.9 and then 10, while 10.5 becomes 11.
    const std::int64_t shifted = t.ticks + Sgp4::DateTime::TicksPerSecond / 2;
    return Sgp4::DateTime{shifted - shifted % Sgp4::DateTime::TicksPerSecond};
}

bool Utility::LineIntersects(const Sgp4::EarthModel& model, const Sgp4::Vector& p1, const Sgp4::Vector& p2,
                             double kmAltitude) {
    // Equality counts as a hit. An altitude of 100 treats a line that dips to 100 km or lower as
    // blocked.
    return kmAltitude >= SurfaceDistance(model, p1, p2);
}

double Utility::EciAltitude(const Sgp4::EarthModel& model, const Sgp4::Vector& point) {
    // An inertial vector can stand in for an Earth-fixed one here: the two frames differ by a turn
    // about the polar axis, and height above an ellipsoid of revolution does not depend on
    // longitude.
    return Sgp4::EcefToGeo(point, model).altitude;
}

// Approximates the lowest altitude along the segment. The points are taken by value because the
// search moves them; ends less than 1 km apart return the lower of the two altitudes.
double Utility::SurfaceDistance(const Sgp4::EarthModel& model, Sgp4::Vector p1, Sgp4::Vector p2) {
    double a = EciAltitude(model, p1);
    double b = EciAltitude(model, p2);
    double h = a <= b ? a : b;
    if (p1.Distance(p2) < 1.0) return h;
    do {
        const Sgp4::Vector m = (p1 + p2) / 2.0;
        h = EciAltitude(model, m);
        // Keeps the lower end and pulls in the higher one. On a sphere, altitude along a line is
        // symmetric about its closest point, so the minimum lies in the half next to the lower
        // end. A 1000 km segment needs ten halvings.
        if (a <= b) {
            p2 = m;
            b = h;
        } else {
            p1 = m;
            a = h;
        }
    } while (p1.Distance(p2) >= 1.0);
    return h;
}

long Utility::RevAtTime(const Sgp4::Orbit* orbit, double mpe) {
    if (!orbit) throw std::invalid_argument("orbit");
    const std::optional<Node> node = Track::CalcAscendingNode(orbit, 0.0);
    // An orbit without an ascending node, such as an equatorial one, counts from the epoch
    // instead.
    const double t0 = node ? node->TimeMpe : 0.0;
    long rev = orbit->RevolutionNumber() + static_cast<long>(std::trunc((mpe - t0) / orbit->PeriodMinutes()));
    // Truncation rounds towards zero, so half a revolution before the node gives 0 and needs this
    // extra step down; 1.5 revolutions after it gives 1 and needs none.
    if (mpe < t0) --rev;
    return rev;
}

long Utility::RevAtTime(const Sgp4::Orbit* orbit, const Sgp4::DateTime& time) {
    // Checked here as well, because the orbit is dereferenced before the other overload can test
    // it.
    if (!orbit) throw std::invalid_argument("orbit");
    return RevAtTime(orbit, TimeToMpe(*orbit, time));
}

// Returns the point where the line from p1 towards p2 first enters the ellipsoid. p1 must lie
// outside; an outside p2 is first replaced by a point within the ellipsoid, or the result is
// empty.
std::optional<Sgp4::Vector> Utility::Intersection(const Sgp4::EarthModel& model, const Sgp4::Vector& p1,
                                                  Sgp4::Vector p2) {
    if (EciAltitude(model, p1) <= 0) throw std::invalid_argument("Point p1 must have positive altitude");
    if (EciAltitude(model, p2) > 0) {
        // Find a point of the segment inside the ellipsoid, if there is one.
        Sgp4::Vector a = p1, b = p2, m;
        double altA = EciAltitude(model, a), altB = EciAltitude(model, b), altM = 0;
        // Halves towards the lower end and stops at the first midpoint below the surface. Twelve
        // rounds narrow the segment to 1/4096 of its length; if the last midpoint is still above
        // the surface, the line counts as a miss.
        for (int i = 0; i < 12; ++i) {
            m = MidPoint(a, b);
            altM = EciAltitude(model, m);
            if (altM < 0) break;
            if (altA > altB) {
                a = m;
                altA = altM;
            } else {
                b = m;
                altB = altM;
            }
        }
        if (altM > 0) return std::nullopt;
        p2 = m;
    }
    // The nearer root of |p1 + s u| on the ellipsoid x^2/a^2 + y^2/a^2 + z^2/b^2 = 1, each term
    // multiplied by a^2 b^2.
    const Sgp4::Vector d = p2 - p1;
    // With a unit direction, the root s is directly the distance from p1 in kilometres.
    const Sgp4::Vector u = d / d.Magnitude();
    const double a = model.EquatorialRadius(), b = a * (1.0 - model.Flattening());
    const double A = b * b * (u.x * u.x + u.y * u.y) + a * a * u.z * u.z;
    // B is half the linear coefficient of A s^2 + 2 B s + C = 0, which is why the root below
    // divides the square root by 2 and the whole by A alone.
    const double B = b * b * (p1.x * u.x + p1.y * u.y) + a * a * p1.z * u.z;
    const double C = b * b * (p1.x * p1.x + p1.y * p1.y - a * a) + a * a * p1.z * p1.z;
    // Subtracting the square root selects the nearer crossing. On a sphere of radius R, seen from
    // 2R and looking at the centre, A = R^2, B = -2R^3 and C = 3R^4, so s = R, which is the near
    // surface.
    const double s = -(B + std::sqrt(4 * B * B - 4 * A * C) / 2) / A;
    return p1 + u * s;
}

}  // namespace Corvath::Trellow::Track
