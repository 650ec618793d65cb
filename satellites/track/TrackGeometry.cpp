// The orbit geometry of Track: subpoints, nodes, apsides, lighting, the solar subpoint, and the
// ground and orbit tracks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace Corvath::Trellow::Track {

namespace {

// As a latitude this is about 1.1 m on the ground, where the transit search stops; CalcNodes also
// uses it as the inclination below which no nodes are sought.
constexpr double EquatorTolerance = 1.7453292519943297e-7;  // 0.00001 degree in radians
constexpr double OneSecond = 1.0 / 60.0;                      // in minutes
constexpr double DegPerRad = 57.29577951308232;
constexpr double SunRadiusKm = 6.96e5;

double Latitude(const Sgp4::Orbit& orbit, double mpe) { return Track::Subpoint(orbit, mpe, 0.0).geo.latitude; }

// The sign of a latitude; 0 is a sign of its own.
int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

Node MakeNode(const Sgp4::Orbit& orbit, double mpe, bool ascending) {
    const Sgp4::Eci eci = orbit.PositionEci(mpe);
    const Sgp4::Geo geo = Sgp4::EciToGeo(eci, orbit.Model());
    return Node(geo.latitude, geo.longitude, mpe, ascending, eci.position.Magnitude());
}

double Radius(const Sgp4::Orbit& orbit, double mpe) { return orbit.Position(mpe).Magnitude(); }

// Every revolution crosses the equator twice: a search that has gone this far without its
// crossings is on an orbit that never leaves the equatorial plane, and would go on for ever.
bool TooFar(const Sgp4::Orbit& orbit, double from, double t) {
    // With a period of 92 minutes the search gives up 204 minutes from its start. The absolute
    // value lets the same test serve searches in both directions.
    return std::fabs(t - from) > 2.0 * orbit.PeriodMinutes() + 20.0;
}

// Equal times pass: the track functions then return a single point.
void CheckSpan(double t1, double t2) {
    if (t1 > t2) throw std::invalid_argument("Start time must be prior to Stop time");
}

void CheckStep(Track::TimeStep step) {
    // The tracks advance by multiples of the step, so a step of zero would never reach the stop
    // time.
    if (step.count() <= 0) throw std::invalid_argument("Invalid time span");
}

void CheckSpacing(double kmSpacing) {
    if (kmSpacing <= 0) throw std::invalid_argument("Distance value must be greater than zero");
}

// Each point is rotated with its own Julian date, because the Earth turns between one point and
// the next.
std::vector<EcfTime> ToEcf(const std::vector<GeoTime>& points) {
    std::vector<EcfTime> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back({Sgp4::TemeToEcef(p.ToEci().position, p.julianDate), p.julianDate});
    return out;
}

const Sgp4::EarthModel& Model(const Sgp4::EarthModel* model) {
    if (!model) throw std::invalid_argument("ellipsoid");
    return *model;
}

}  // namespace

GeoTime Track::Subpoint(const Sgp4::Orbit& sat, double mpe, double kmLoft) {
    const Sgp4::Eci eci = sat.PositionEci(mpe);
    GeoTime g{Sgp4::EciToGeo(eci, sat.Model()), sat.Model(), eci.julianDate};
    // The height of the satellite is replaced, not added to: the result lies kmLoft above the
    // ellipsoid at the satellite's latitude and longitude.
    g.geo.altitude = kmLoft;
    return g;
}

GeoTime Track::Subpoint(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc, double kmLoft) {
    return Subpoint(sat, Utility::TimeToMpe(sat, utc), kmLoft);
}

EcfTime Track::SubpointEcf(const Sgp4::Orbit& sat, double mpe, double kmLoft) {
    const GeoTime g = Subpoint(sat, mpe, kmLoft);
    return {Sgp4::TemeToEcef(g.ToEci().position, g.julianDate), g.julianDate};
}

EcfTime Track::SubpointEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc, double kmLoft) {
    return SubpointEcf(sat, Utility::TimeToMpe(sat, utc), kmLoft);
}

// Gives the step in minutes for the node searches, longer for larger radii: about 16 minutes at
// 6,778 km and about 99 at 42,164 km. It has to stay shorter than the time between two equator
// crossings, or both could fall inside one step and leave the sign of the latitude unchanged.
double Track::NodeDeltaT(const Sgp4::Eci& position) {
    if (std::fabs(position.position.z) < 25.0) return 10.0;
    const double r = position.position.Magnitude();
    return 0.8 * (r * (r * 2.4464e-8 + 0.0017284) + 7.1153);
}

// Newton's method on the latitude, with the slope taken over one second. The two times only supply
// the midpoint to start from, so callers pass neighbouring samples on opposite sides of the
// equator. It stops within the tolerance or after eight rounds, and returns the last estimate
// either way.
double Track::FindEquatorTransit(const Sgp4::Orbit& orbit, double t1, double t2) {
    double t = (t1 + t2) / 2.0;
    for (int i = 0; i < 8; ++i) {
        const double phi = Latitude(orbit, t);
        if (std::fabs(phi) < EquatorTolerance) break;
        const double phi2 = Latitude(orbit, t + OneSecond);
        t -= phi * OneSecond / (phi2 - phi);
    }
    return t;
}

std::optional<Node> Track::CalcAscendingNode(const Sgp4::Orbit* orbit, double mpe) {
    if (!orbit) throw std::invalid_argument("orbit");
    try {
        // Going back in time from the south, the descending node comes first, then the ascending.
        double refT = mpe, refPhi = Latitude(*orbit, mpe);
        // From the north, the first sign change going back is already the ascending node; from the
        // south it is the second.
        int crossings = refPhi < 0 ? 2 : 1;
        for (;;) {
            const double t = refT - NodeDeltaT(orbit->PositionEci(refT));
            if (TooFar(*orbit, mpe, t)) return std::nullopt;
            const double phi = Latitude(*orbit, t);
            if (Sign(phi) != Sign(refPhi) && --crossings == 0)
                return MakeNode(*orbit, FindEquatorTransit(*orbit, t, refT), true);
            // The older sample becomes the reference, so t and refT stay neighbours and enclose
            // the crossing when the sign changes.
            refT = t;
            refPhi = phi;
        }
    } catch (const Sgp4::DecayError&) {
        // An orbit that cannot be propagated to a sampled time counts as having no node; CalcNodes
        // leaves that node out and CalcApsides returns an empty list.
        return std::nullopt;
    }
}

// Looks forward from the northern half of the orbit and back from the southern half.
// CalcAscendingNode always looks back, so the two nodes belong to the same revolution, the one
// that contains mpe.
std::optional<Node> Track::CalcDescendingNode(const Sgp4::Orbit* orbit, double mpe) {
    if (!orbit) throw std::invalid_argument("orbit");
    try {
        double t = mpe;
        // Latitude zero counts as north here and in the backward search, so a sample exactly on
        // the equator falls on one definite side.
        if (Latitude(*orbit, t) >= 0) {
            // Forward to the first southern sample.
            for (;;) {
                const double next = t + NodeDeltaT(orbit->PositionEci(t));
                if (TooFar(*orbit, mpe, next)) return std::nullopt;
                if (Latitude(*orbit, next) < 0) return MakeNode(*orbit, FindEquatorTransit(*orbit, t, next), false);
                t = next;
            }
        }
        // Back to the first northern sample.
        for (;;) {
            const double previous = t - NodeDeltaT(orbit->PositionEci(t));
            if (TooFar(*orbit, mpe, previous)) return std::nullopt;
            if (Latitude(*orbit, previous) >= 0)
                return MakeNode(*orbit, FindEquatorTransit(*orbit, previous, t), false);
            // t is always a southern sample in this loop, so the first northern one before it
            // closes the bracket around the node.
            t = previous;
        }
    } catch (const Sgp4::DecayError&) {
        return std::nullopt;
    }
}

std::vector<Node> Track::CalcNodes(const Sgp4::Orbit* orbit, double mpe) {
    if (!orbit) throw std::invalid_argument("orbit");
    std::vector<Node> nodes;
    // An orbit this flat has no usable crossings, so it is turned away before any search. One that
    // passes this test but still never crosses is ended by TooFar.
    if (orbit->Inclination() < EquatorTolerance) return nodes;
    if (auto a = CalcAscendingNode(orbit, mpe)) nodes.push_back(*a);
    if (auto d = CalcDescendingNode(orbit, mpe)) nodes.push_back(*d);
    return nodes;
}

// Searches the revolution that contains mpe, from one ascending node to just before the next. The
// result is empty when either node cannot be found.
std::vector<Apsis> Track::CalcApsides(const Sgp4::Orbit* orbit, double mpe) {
    if (!orbit) throw std::invalid_argument("sat");
    const std::optional<Node> first = CalcAscendingNode(orbit, mpe);
    if (!first) return {};
    // Starting one and a half periods after the first node and searching back finds the node that
    // follows it, with half a period of margin on either side.
    const std::optional<Node> next = CalcAscendingNode(orbit, first->TimeMpe + 1.5 * orbit->PeriodMinutes());
    if (!next) return {};
    // Stopping 0.01 second short of the next node keeps the interval to a single revolution.
    return CalcApsides(orbit, first->TimeMpe, next->TimeMpe - 0.00016666666666666666);
}

// Scans the interval coarsely for the largest and smallest radius, then has FindApsis refine each.
// The result holds the farthest point first and the nearest second. A Sgp4::DecayError is not
// caught here, unlike in the node searches.
std::vector<Apsis> Track::CalcApsides(const Sgp4::Orbit* orbit, double mpeStart, double mpeStop) {
    if (!orbit) throw std::invalid_argument("sat");
    if (mpeStart >= mpeStop) throw std::invalid_argument("t1 must precede t2");
    const double e = orbit->Eccentricity();
    // The rounder the orbit, the less the radius differs between samples, so the scan gets denser:
    // eccentricity 0.0005 takes 40 steps, 0.005 takes 25 and 0.05 takes 12.
    const int n = e < 0.001 ? 40 : (e < 0.01 ? 25 : 12);
    const double span = mpeStop - mpeStart;
    const double s = span / n;
    double tMax = mpeStart, tMin = mpeStart;
    double rMax = Radius(*orbit, mpeStart), rMin = rMax;
    for (int k = 1; mpeStart + k * s <= mpeStop; ++k) {
        const double t = mpeStart + k * s;
        const double r = Radius(*orbit, t);
        if (r > rMax) {
            rMax = r;
            tMax = t;
        } else if (r < rMin) {
            rMin = r;
            tMin = t;
        }
    }
    // The true extreme lies within one coarse step of the best sample, so that much is searched on
    // both sides, cut off at the ends of the interval.
    auto window = [&](double t, bool findMax) {
        return FindApsis(*orbit, std::max(mpeStart, t - s), std::min(mpeStop, t + s), findMax);
    };
    auto nearEnd = [&](double t) {
        const double f = (t - mpeStart) / span;
        return f <= 0.26 || f >= 0.74;
    };
    // An extreme near either end may lie across the interval's ends: both end windows are
    // searched and the more extreme answer is kept.
    auto ends = [&](bool findMax) {
        // The extra step s makes each end window wider than the 0.26 that nearEnd accepts: with 40
        // steps it covers 0.25 + 0.025 = 0.275 of the span, with 12 steps about 0.333.
        const Apsis a = FindApsis(*orbit, mpeStart, mpeStart + 0.25 * span + s, findMax);
        const Apsis b = FindApsis(*orbit, mpeStop - 0.25 * span - s, mpeStop, findMax);
        return (findMax ? a.RadiusKm >= b.RadiusKm : a.RadiusKm <= b.RadiusKm) ? a : b;
    };
    // The farthest and nearest points are about half a revolution apart, so when one is near an
    // end the other normally is not, and the narrow window is enough for it.
    if (nearEnd(tMax)) return {ends(true), window(tMin, false)};
    if (nearEnd(tMin)) return {window(tMax, true), ends(false)};
    return {window(tMax, true), window(tMin, false)};
}

Apsis Track::FindApsis(const Sgp4::Orbit& orbit, double t1, double t2, bool findMax) {
    const bool stopEarly = orbit.Eccentricity() > 0.02;
    double best = t1, bestR = findMax ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    double stoppedAt = 0.0, d = 0.0;
    bool stopped = false;
    for (;;) {
        d = (t2 - t1) / 10.0;
        stopped = false;
        // Cleared on each pass so that the first sample replaces the best of the previous pass;
        // best and bestR then always come from the current grid.
        bool any = false;
        for (int k = 0; t1 + k * d <= t2; ++k) {
            const double t = t1 + k * d;
            const double r = Radius(orbit, t);
            if (!any || (findMax ? r > bestR : r < bestR)) {
                best = t;
                bestR = r;
                any = true;
            } else if (stopEarly) {
                // Past the extreme: the distance only moves away from it from here on.
                stopped = true;
                stoppedAt = t;
                break;
            }
            // A window of no width has one sample; without this the time would never advance and
            // the loop would not end.
            if (d <= 0) break;
        }
        if (d < 0.0016666666666666666) break;
        // Both limits are computed from the old t1 and t2 before either is changed, so the new
        // window never reaches outside the old one.
        const double lo = std::max(t1, best - d), hi = std::min(t2, best + d);
        t1 = lo;
        t2 = hi;
    }
    const double time = stopped ? (best + stoppedAt + d) / 2.0 : best;
    const Sgp4::Geo geo = Sgp4::EciToGeo(orbit.PositionEci(time), orbit.Model());
    return Apsis(geo.latitude, geo.longitude, time, findMax, bestR);
}

// Compares the discs of the Earth and the Sun as seen from the position. It is dark only when the
// Earth covers the whole Sun, so partial shadow counts as sunlight. At a radius of 6,778 km the
// Earth's disc has a radius of about 70.2 degrees and the Sun's about 0.27, so darkness begins
// when their centres are within about 69.9 degrees.
bool Track::InSunlight(const Sgp4::Eci& position, const Sgp4::EarthModel& model) {
    const Sgp4::Vector sun = Solar::PositionEci(position.julianDate).position;
    const Sgp4::Vector& p = position.position;
    const double r = p.Magnitude();
    const double earthRadius = std::asin(model.EquatorialRadius() / r);
    const double sunRadius = std::asin(SunRadiusKm / (sun - p).Magnitude());
    // An Earth that looks smaller than the Sun cannot cover it, even when the two are in line.
    if (earthRadius < sunRadius) return true;
    const Sgp4::Vector toEarth = -p;
    const double cosAngle = toEarth.Dot(sun) / (toEarth.Magnitude() * sun.Magnitude());
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN; the comparison would
    // then be false and a point facing the Sun would be reported dark.
    return std::acos(std::clamp(cosAngle, -1.0, 1.0)) > earthRadius - sunRadius;
}

bool Track::InSunlight(const Sgp4::Orbit& sat, double julianDate) {
    return InSunlight(sat, Sgp4::DateTime::FromJulian(julianDate));
}

bool Track::InSunlight(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc) {
    return InSunlight(sat.PositionEci(Utility::TimeToMpe(sat, utc)), sat.Model());
}

bool Track::InSunlight(const Sgp4::Site& site, const Sgp4::DateTime& utc, double degTwilight) {
    return InSunlight(site, utc.ToJulian(), degTwilight);
}

bool Track::InSunlight(const Sgp4::Site& site, double julianDate, double degTwilight) {
    // The threshold is an elevation in degrees, so twilight takes a negative value: with -6, a Sun
    // 5 degrees below the horizon still counts as light and one exactly 6 below does not.
    return site.GetLookAngle(Solar::PositionEci(julianDate)).elevation * DegPerRad > degTwilight;
}

GeoTime Track::SolarSubpoint(const Sgp4::EarthModel* model, double julianDate, double kmLoft) {
    const Sgp4::EarthModel& m = Model(model);
    GeoTime g{Sgp4::EciToGeo(Solar::PositionEci(julianDate), m), m, julianDate};
    // As with a satellite's subpoint, the distance to the Sun is dropped and kmLoft takes its
    // place.
    g.geo.altitude = kmLoft;
    return g;
}

GeoTime Track::SolarSubpoint(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft) {
    return SolarSubpoint(model, utc.ToJulian(), kmLoft);
}

Sgp4::Eci Track::SolarSubpointEci(const Sgp4::EarthModel* model, double julianDate, double kmLoft) {
    return SolarSubpoint(model, julianDate, kmLoft).ToEci();
}

Sgp4::Eci Track::SolarSubpointEci(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft) {
    return SolarSubpointEci(model, utc.ToJulian(), kmLoft);
}

EcfTime Track::SolarSubpointEcf(const Sgp4::EarthModel* model, double julianDate, double kmLoft) {
    const Sgp4::Eci eci = SolarSubpointEci(model, julianDate, kmLoft);
    // Must use the same date as the step to inertial coordinates, or the Earth's rotation would
    // not cancel and the longitude would shift.
    return {Sgp4::TemeToEcef(eci.position, julianDate), julianDate};
}

EcfTime Track::SolarSubpointEcf(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft) {
    return SolarSubpointEcf(model, utc.ToJulian(), kmLoft);
}

// The step is added to minutes past the epoch, so its count is in minutes. The loop tests the
// previous point, which lets one last step be cut to t2: from 0 to 2.5 in steps of 1 gives 0, 1, 2
// and 2.5, while from 0 to 2 gives no repeated end.
std::vector<GeoTime> Track::GroundTrack(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step, double kmLoft) {
    CheckSpan(t1, t2);
    CheckStep(step);
    std::vector<GeoTime> points{Subpoint(sat, t1, kmLoft)};
    // Counted from t1, so that the steps do not drift; the last step lands on t2.
    for (long k = 1; t1 + (k - 1) * step.count() < t2; ++k)
        points.push_back(Subpoint(sat, std::min(t1 + k * step.count(), t2), kmLoft));
    return points;
}

std::vector<GeoTime> Track::GroundTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                        TimeStep step, double kmLoft) {
    return GroundTrack(sat, Utility::TimeToMpe(sat, t1), Utility::TimeToMpe(sat, t2), step, kmLoft);
}

// Places points by ground distance rather than time. Each step is guessed from the speed of the
// one before and corrected by bisection when it misses the spacing by more than 5 percent; 100 km
// accepts 95 to 105. The last point is at t2 whatever its distance, so the final gap may be
// outside that band.
std::vector<GeoTime> Track::GroundTrack(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing,
                                        double kmLoft) {
    CheckSpan(t1, t2);
    CheckSpacing(kmSpacing);
    const Sgp4::EarthModel& model = sat.Model();
    auto distance = [&](const GeoTime& a, const GeoTime& b) { return Sgp4::GroundDistance(a.geo, b.geo, model); };
    const double low = 0.95 * kmSpacing, high = 1.05 * kmSpacing;

    std::vector<GeoTime> points{Subpoint(sat, t1, kmLoft)};
    if (t1 == t2) return points;
    // Minutes per kmSpacing, from the ground speed over the first ten minutes.
    double estimate = kmSpacing / (distance(points.front(), Subpoint(sat, t1 + 10.0, kmLoft)) / 10.0);
    double t = t1;
    for (;;) {
        const GeoTime last = points.back();
        double trial = std::min(t + estimate, t2);
        if (trial == t2) {
            points.push_back(Subpoint(sat, t2, kmLoft));
            return points;
        }
        GeoTime p = Subpoint(sat, trial, kmLoft);
        double d = distance(last, p);
        if (d < low || d > high) {
            // The bracket for a step that went too far: the last point is too near and the trial
            // too distant.
            double lower = t, upper = trial;
            if (d < low) {
                // Short of the band: move on, doubling the step, until far enough or at t2.
                lower = trial;
                double moved = trial;
                for (int i = 0; i < 4; ++i) {
                    // The moves are 1, 2, 4 and 8 times the estimate, so the search reaches at
                    // most 15 estimates past the first trial.
                    moved = std::min(moved + estimate * std::pow(2.0, i), t2);
                    p = Subpoint(sat, moved, kmLoft);
                    d = distance(last, p);
                    if (d >= kmSpacing || moved == t2) break;
                }
                upper = moved;
            }
            if (upper == t2) {
                points.push_back(Subpoint(sat, t2, kmLoft));
                return points;
            }
            // Six halvings cut the bracket to 1/64 of its width. If none lands in the band, the
            // last trial is accepted, so the loop always ends. p, d and trial are set together
            // here because the new estimate needs all three to describe the same point.
            for (int i = 0; i < 6; ++i) {
                trial = (lower + upper) / 2.0;
                p = Subpoint(sat, trial, kmLoft);
                d = distance(last, p);
                if (d >= low && d <= high) break;
                if (d > high) upper = trial;
                else lower = trial;
            }
        }
        points.push_back(p);
        // The time just used is scaled by wanted over actual distance, so the estimate follows the
        // changing ground speed. The floor of 0.0001 minute keeps the divisor from being zero.
        estimate = kmSpacing / (d / std::max(trial - t, 0.0001));
        t = trial;
    }
}

std::vector<GeoTime> Track::GroundTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                        double kmSpacing, double kmLoft) {
    return GroundTrack(sat, Utility::TimeToMpe(sat, t1), Utility::TimeToMpe(sat, t2), kmSpacing, kmLoft);
}

std::vector<EcfTime> Track::GroundTrackEcf(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step, double kmLoft) {
    return ToEcf(GroundTrack(sat, t1, t2, step, kmLoft));
}

std::vector<EcfTime> Track::GroundTrackEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1,
                                           const Sgp4::DateTime& t2, TimeStep step, double kmLoft) {
    // The dates are converted in GroundTrack, and each point brings its own Julian date to ToEcf.
    return ToEcf(GroundTrack(sat, t1, t2, step, kmLoft));
}

std::vector<EcfTime> Track::GroundTrackEcf(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing,
                                           double kmLoft) {
    return ToEcf(GroundTrack(sat, t1, t2, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::GroundTrackEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1,
                                           const Sgp4::DateTime& t2, double kmSpacing, double kmLoft) {
    return ToEcf(GroundTrack(sat, t1, t2, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::OrbitTrack(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step) {
    CheckSpan(t1, t2);
    CheckStep(step);
    std::vector<Sgp4::Eci> points;
    double last = t1;
    // Multiples of the step are counted from t1, so rounding does not build up; when they miss t2,
    // it is added after the loop.
    for (long k = 0; t1 + k * step.count() <= t2; ++k) {
        last = t1 + k * step.count();
        points.push_back(sat.PositionEci(last));
    }
    if (last != t2) points.push_back(sat.PositionEci(t2));
    return points;
}

std::vector<Sgp4::Eci> Track::OrbitTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                         TimeStep step) {
    return OrbitTrack(sat, Utility::TimeToMpe(sat, t1), Utility::TimeToMpe(sat, t2), step);
}

// Spaces points along the orbit itself, not along the ground, and without the correction that
// GroundTrack makes.
std::vector<Sgp4::Eci> Track::OrbitTrack(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing) {
    CheckSpan(t1, t2);
    CheckSpacing(kmSpacing);
    std::vector<Sgp4::Eci> points;
    double t = t1, last = t1;
    while (t <= t2) {
        points.push_back(sat.PositionEci(t));
        last = t;
        // The speed is in km per second and t in minutes: 100 km at 7.66 km/s is 13.05 seconds, or
        // about 0.218 minute. It is read again at each point, so steps lengthen where the
        // satellite is slower.
        t += kmSpacing / points.back().velocity.Magnitude() / 60.0;
    }
    if (last != t2) points.push_back(sat.PositionEci(t2));
    return points;
}

std::vector<Sgp4::Eci> Track::OrbitTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                         double kmSpacing) {
    return OrbitTrack(sat, Utility::TimeToMpe(sat, t1), Utility::TimeToMpe(sat, t2), kmSpacing);
}

}  // namespace Corvath::Trellow::Track
