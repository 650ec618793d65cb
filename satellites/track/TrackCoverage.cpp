// The contours of Track on the Earth's surface: beam footprints, iso-elevation circles and the
// solar terminator.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "satellites/track/GeoMarker.h"
#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace Corvath::Trellow::Track {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegPerRad = 57.29577951308232;

// Turns a required pointer into a reference, throwing std::invalid_argument on null, so the public
// methods can take pointers and still fail before any orbit is read. The reference only borrows
// the caller's object.
const Sgp4::Orbit& Sat(const Sgp4::Orbit* sat) {
    if (!sat) throw std::invalid_argument("sat");
    return *sat;
}

const Sgp4::Site& SiteOf(const Sgp4::Site* site) {
    if (!site) throw std::invalid_argument("site");
    return *site;
}

// Each point is converted with the date it carries, so the Eci forms need no time argument of
// their own. Order and count are kept, and an empty contour gives an empty result.
std::vector<Sgp4::Eci> ToEci(const std::vector<GeoTime>& points) {
    std::vector<Sgp4::Eci> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(p.ToEci());
    return out;
}

std::vector<EcfTime> ToEcf(const std::vector<GeoTime>& points) {
    std::vector<EcfTime> out;
    out.reserve(points.size());
    // An Earth-fixed vector holds no time, so the point's date is stored beside it.
    for (const auto& p : points) out.push_back({p.ToEcf(), p.julianDate});
    return out;
}

// The satellite's forms: the target is the satellite, the subpoint the point on the ellipsoid
// below it.
struct SatelliteView {
    Sgp4::Vector target;
    GeoTime subpoint;
};

SatelliteView ViewOf(const Sgp4::Orbit& sat, double mpe) {
    // The loft is fixed at 0.0 here, so the subpoint lies on the ellipsoid whatever kmLoft the
    // caller wants for the finished circle.
    return {sat.Position(mpe), Track::Subpoint(sat, mpe, 0.0)};
}

// The site's forms: the target is the point kmTargetAlt above the site, the subpoint the site.
SatelliteView ViewOf(const Sgp4::Site& site, double julianDate, double kmTargetAlt) {
    Sgp4::Geo raised = site.Position();
    // This replaces the site's own altitude instead of adding to it: a site at 2 km with
    // kmTargetAlt 500 gives a target at 500 km, not 502. The subpoint below keeps the site's
    // altitude.
    raised.altitude = kmTargetAlt;
    return {Sgp4::GeoToEci(raised, julianDate, site.Model()).position, GeoTime{site.Position(), site.Model(), julianDate}};
}

}  // namespace

// Finds where the Earth's limb, as seen from ptSat, cuts the segment from ptEnd to ptOrigin, by
// bisection. The line of sight through ptEnd must miss the Earth and the one through ptOrigin must
// meet it, since each halving keeps one end on either side of the limb. The result is empty if no
// midpoint tried meets the Earth.
std::optional<Sgp4::Vector> Track::CalcHorizonPoint(const Sgp4::EarthModel& model, const Sgp4::Vector& ptSat,
                                                    Sgp4::Vector ptEnd, Sgp4::Vector ptOrigin) {
    std::optional<Sgp4::Vector> best;
    double bestDistance = 0.0;
    // The cap ends the search even if the distances never settle; 30 halvings shrink the segment
    // about a billionfold.
    for (int i = 0; i < 30; ++i) {
        const Sgp4::Vector m = Utility::MidPoint(ptEnd, ptOrigin);
        if (auto h = Utility::Intersection(model, ptSat, m)) {
            const double d = h->Distance(ptSat);
            // The distance to the surface grows as the line of sight nears the limb, so a change
            // of at most 0.25 from the best distance counts as converged. With bestDistance
            // starting at 0, the first hit normally just sets the mark to compare with.
            if (std::fabs(d - bestDistance) <= 0.25) return h;
            ptOrigin = m;
            if (d > bestDistance) {
                bestDistance = d;
                best = h;
            }
        } else {
            ptEnd = m;
        }
    }
    return best;
}

// Casts lines from the satellite through points on the beam's edge and keeps where they meet the
// ellipsoid. Edge points that miss the Earth are moved to the limb if closedPath is set. Otherwise
// they are dropped, except for the two next to the places where the edge crosses the limb. The
// points follow the edge in order, the first is not repeated at the end, and a numPoints of zero
// or less gives an empty contour.
std::vector<GeoTime> Track::CoverageContour(const Sgp4::Orbit* sat, double mpe, const Sgp4::Site* beamTarget,
                                            const IBeamProfile& beamProfile, int numPoints, bool closedPath,
                                            double kmLoft) {
    const Sgp4::Orbit& orbit = Sat(sat);
    if (!beamTarget) throw std::invalid_argument("beamTarget");
    const double jd = orbit.JulianDate(mpe);
    const Sgp4::EarthModel& model = beamTarget->Model();
    const Sgp4::Vector P = orbit.Position(mpe);
    Sgp4::Geo ground = beamTarget->Position();
    // The beam is aimed at the ellipsoid's surface under the site, so the site's altitude has no
    // effect on the contour.
    ground.altitude = 0.0;
    const Sgp4::Vector T = Sgp4::GeoToEci(ground, jd, model).position;
    const double Re = model.EquatorialRadius();

    // The direction from the target to the satellite.
    const Sgp4::Vector v = P - T;
    const double dec = std::asin(v.z / v.Magnitude());
    // atan covers only half the circle, so a negative x needs half a turn more: v = (-1, 1, 0)
    // gives atan(-1) = -45 degrees, then 135. An x of zero is handled apart to avoid the division.
    double ra = v.x == 0 ? (v.y < 0 ? -Pi / 2 : Pi / 2) : std::atan(v.y / v.x);
    if (v.x < 0) ra += Pi;

    // The beam's edge in the plane perpendicular to the line from the satellite through the
    // target, at distance D from the satellite, well beyond the Earth.
    const double D = 2.0 * Re + P.Magnitude();
    // Index 0 holds the beam's centre and the edge points take 1 to numPoints, which is why the
    // loops that intersect and output points start at 1.
    std::vector<Sgp4::Vector> points{Sgp4::Vector{}};
    for (int i = 0; i < numPoints; ++i) {
        const Sgp4::Vector p = beamProfile.ProfilePoint(2.0 * Pi * i / numPoints, D);
        // The profile is laid in the y-z plane, with x as the beam axis, so that the two rotations
        // below can turn x onto the direction of the satellite.
        points.push_back({0.0, p.x, p.y});
    }
    const Sgp4::Vector TP = T - P;
    // k extends the line beyond T until it is D long. With a range of 1000 and D = 20000, k is 19,
    // and T + 19 * TP lies 20 * TP from P, which is 20000.
    const double k = (D - TP.Magnitude()) / TP.Magnitude();
    // The order matters: tilt by declination, then turn by right ascension, both about the origin,
    // and only then shift to the far end of the beam.
    for (auto& p : points) p = p.RotateY(-dec).RotateZ(ra) + T + TP * k;

    const std::size_t n = points.size();
    std::vector<std::optional<Sgp4::Vector>> entries(n);
    std::vector<bool> missed(n, false);
    int missCount = 0;
    for (std::size_t i = 1; i < n; ++i) {
        entries[i] = Utility::Intersection(model, P, points[i]);
        if (!entries[i]) {
            // The flag stays set even when the entry is filled in below, because the search for
            // the limb crossings needs to know which lines missed.
            missed[i] = true;
            ++missCount;
            // The search runs towards the Earth's centre, since a line of sight to the centre is
            // sure to meet the Earth, whereas the beam's own centre could miss it too.
            if (closedPath) entries[i] = CalcHorizonPoint(model, P, points[i], Sgp4::Vector{});
        }
    }
    // Where the beam is wider than the Earth, the two places where the edge leaves the disc.
    if (missCount >= 3 && n >= 5) {
        std::size_t pairs[2][2];
        int found = 0;
        for (std::size_t i = 1; i < n && found < 2; ++i) {
            // The edge is a ring, so the neighbour before point 1 is the last point, n - 1.
            const std::size_t before = i == 1 ? n - 1 : i - 1;
            // With 8 edge points of which 3, 4 and 5 miss, the changes are found at i = 3, giving
            // the pair (3, 2), and at i = 6, giving (5, 6).
            if (missed[i] != missed[before]) {
                pairs[found][0] = missed[i] ? i : before;  // the point that missed
                pairs[found][1] = missed[i] ? before : i;  // the point that met the Earth
                ++found;
            }
        }
        // Here the search runs along the beam's edge instead of towards the Earth's centre, so the
        // point found is where the edge itself crosses the limb. It takes the slot of the point
        // that missed, which keeps the contour in order. In the example above, an open path then
        // has 7 points, with only point 4 left out.
        if (found == 2)
            for (const auto& pair : pairs)
                if (auto h = CalcHorizonPoint(model, P, points[pair[0]], points[pair[1]])) entries[pair[0]] = h;
    }
    std::vector<GeoTime> contour;
    for (std::size_t i = 1; i < n; ++i) {
        if (!entries[i]) continue;
        Sgp4::Geo g = Sgp4::EciToGeo(*entries[i], jd, model);
        g.altitude = kmLoft;
        contour.push_back({g, model, jd});
    }
    return contour;
}

std::vector<GeoTime> Track::CoverageContour(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                            const Sgp4::Site* beamTarget, const IBeamProfile& beamProfile,
                                            int numPoints, bool closedPath, double kmLoft) {
    // Sat checks the pointer before the orbit is used to convert the time, so null throws the same
    // exception as in the overload called.
    return CoverageContour(sat, Utility::TimeToMpe(Sat(sat), utc), beamTarget, beamProfile, numPoints, closedPath,
                           kmLoft);
}

std::vector<Sgp4::Eci> Track::CoverageContourEci(const Sgp4::Orbit* sat, double mpe, const Sgp4::Site* beamTarget,
                                                 const IBeamProfile& beamProfile, int numPoints, bool closedPath,
                                                 double kmLoft) {
    return ToEci(CoverageContour(sat, mpe, beamTarget, beamProfile, numPoints, closedPath, kmLoft));
}

std::vector<Sgp4::Eci> Track::CoverageContourEci(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                 const Sgp4::Site* beamTarget, const IBeamProfile& beamProfile,
                                                 int numPoints, bool closedPath, double kmLoft) {
    return ToEci(CoverageContour(sat, utc, beamTarget, beamProfile, numPoints, closedPath, kmLoft));
}

// Bisects along the subpoint's meridian, north or south, for the place that sees the target at
// degAngle above the horizon. It relies on the elevation falling steadily with distance from the
// subpoint.
GeoTime Track::CoordOfLookAngle(const GeoTime& subpoint, double degAngle, const Sgp4::Vector& target,
                                bool searchNorth) {
    const Sgp4::Site site = Sgp4::Site::FromDegrees(subpoint.geo.LatitudeDeg(), subpoint.geo.LongitudeDeg(), 0.0,
                                                    subpoint.model);
    const Sgp4::Eci seen{target, {}, subpoint.julianDate};
    GeoMarker near(site);
    GeoMarker far = GeoMarker::From(near);
    // A very distant target, such as the Sun, sinks to the horizon about 90 degrees from its
    // subpoint; 95 keeps that place inside the bracket.
    far.MoveNorth(searchNorth ? 95.0 : -95.0);
    double step = 95.0;
    GeoMarker mid;
    for (;;) {
        mid = GeoMarker::MidLatitude(near, far);
        const double el = mid.ToSite(subpoint.model).GetLookAngle(seen).elevation * DegPerRad;
        step *= 0.5;
        // The search stops once the elevation is within 0.0167 degrees, about one arc minute, or
        // the latitude step is below 0.0625 degrees. The step goes 47.5, 23.75 and so on to about
        // 0.046 on the 11th pass, so the loop ends even if no elevation matches.
        if (step < 0.0625 || std::fabs(el - degAngle) < 0.0167) break;
        // Too high an elevation means mid is still too close to the subpoint, so the near end
        // moves out; too low a one pulls the far end in.
        if (el > degAngle) near = mid;
        else if (el < degAngle) far = mid;
    }
    return GeoTime{mid.ToGeo(), subpoint.model, subpoint.julianDate};
}

// Finds the northern and southern ends of the circle by search, then sweeps a radius blended from
// the two about the axis through target and subpoint. Only those two ends come from look angles;
// the points between are an approximation. The other overloads and the Eci and Ecf forms all lead
// here.
std::vector<GeoTime> Track::IsoElevationCircle(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                               const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                               double kmLoft) {
    if (!model) throw std::invalid_argument("ellipsoid");
    if (!subpoint) throw std::invalid_argument("subpoint");
    if (!target) throw std::invalid_argument("target");
    // The condition is written as a negated range so that NaN, which fails every comparison, is
    // rejected too; the spacing check below does the same.
    if (!(degAngle >= 0 && degAngle <= 90)) throw std::out_of_range("Value must be in range 0..90 (degElevation)");
    if (!(kmSpacing > 0)) throw std::out_of_range("Value must exceed zero (kmSpacing)");

    const double jd = subpoint->julianDate;
    Sgp4::Vector N = CoordOfLookAngle(*subpoint, degAngle, *target, true).ToEci().position;
    Sgp4::Vector S = CoordOfLookAngle(*subpoint, degAngle, *target, false).ToEci().position;
    Sgp4::Vector T = *target;
    Sgp4::Vector Q = subpoint->ToEci().position;

    // Turn the target's meridian plane onto x-z; then the circle's axis, the line through the
    // target and the subpoint, meets the equatorial plane at x0 and lies at angle beta.
    const double lambda = std::atan2(T.y, T.x);
    T = T.RotateZ(-lambda);
    Q = Q.RotateZ(-lambda);
    N = N.RotateZ(-lambda);
    S = S.RotateZ(-lambda);
    // The normal to an ellipsoid generally misses its centre, hence the offset. T = (7000, 0,
    // 7000) and Q = (4500, 0, 4480) give x0 = 7000 - 7000 * 2500 / 2520, about 56. When both
    // heights are almost equal the line runs parallel to the equatorial plane and the division is
    // avoided.
    const double x0 = std::fabs(T.z - Q.z) > 1e-5 ? T.x - T.z * (T.x - Q.x) / (T.z - Q.z) : 0.0;
    N.x -= x0;
    S.x -= x0;
    const double beta = std::atan2(T.z, T.x - x0);
    // After this turn the axis lies along x, so N.z and S.z are signed distances from the axis,
    // normally positive for N and negative for S.
    N = N.RotateY(beta);
    S = S.RotateY(beta);

    const double phi = subpoint->geo.latitude;
    const double F = model->Flattening();
    // The points at theta = k * step for every k with theta <= 2 pi. A circle with no width (at 90
    // degrees, the subpoint itself) or one turned inside out (N south of S: a target that is not
    // above the subpoint) has no step: it is one point, not an endless walk.
    const double step = 2.0 * Pi * kmSpacing / (Pi * (N.z - S.z));
    const long long count = step > 0 && std::isfinite(step) ? static_cast<long long>(2.0 * Pi / step) + 1 : 1;
    std::vector<GeoTime> circle;
    for (long long k = 0; k < count; ++k) {
        const double theta = static_cast<double>(k) * step;
        double wN, wS;
        // The weights always sum to 1 and shift linearly with theta: half each at 0 and pi, all N
        // at pi / 2 and all S at 3 pi / 2. At pi / 4, wN is 0.75 and wS 0.25.
        if (theta <= Pi / 2) {
            wN = theta / Pi + 0.5;
            wS = 1 - wN;
        } else if (theta <= Pi) {
            wN = 1 - (theta - Pi / 2) / Pi;
            wS = 1 - wN;
        } else if (theta <= 3 * Pi / 2) {
            wS = (theta - Pi) / Pi + 0.5;
            wN = 1 - wS;
        } else {
            wS = 1 - (theta - 3 * Pi / 2) / Pi;
            wN = 1 - wS;
        }
        // S.z is negative, so subtracting it adds the southern radius: at pi / 4, N.z = 1000 and
        // S.z = -1040 blend to 1010. The last factor widens the sides for the flattening, most at
        // theta 0 and pi for a subpoint on the equator, and not at all at the N and S ends.
        Sgp4::Vector p{wN * N.x + wS * S.x,
                       (wN * N.z - wS * S.z) * (1 + 0.8 * F * std::fabs(std::cos(phi) * std::cos(theta))), 0.0};
        // From here the earlier turns are undone in reverse order: beta, then the shift by x0,
        // then lambda. Changing the order would move the circle off the subpoint.
        p = p.RotateX(theta).RotateY(-beta);
        p.x += x0;
        p = p.RotateZ(lambda);
        Sgp4::Geo g = Sgp4::EciToGeo(p, jd, *model);
        // The blended point need not lie exactly on the ellipsoid, so its computed altitude is
        // discarded and only latitude and longitude are kept.
        g.altitude = kmLoft;
        circle.push_back({g, *model, jd});
    }
    return circle;
}

std::vector<GeoTime> Track::IsoElevationCircle(const Sgp4::Orbit* sat, double mpe, double degAngle, double kmSpacing,
                                               double kmLoft) {
    const Sgp4::Orbit& orbit = Sat(sat);
    const SatelliteView view = ViewOf(orbit, mpe);
    return IsoElevationCircle(&orbit.Model(), &view.subpoint, &view.target, degAngle, kmSpacing, kmLoft);
}

std::vector<GeoTime> Track::IsoElevationCircle(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc, double degAngle,
                                               double kmSpacing, double kmLoft) {
    return IsoElevationCircle(sat, Utility::TimeToMpe(Sat(sat), utc), degAngle, kmSpacing, kmLoft);
}

// The circle around a site is the ground area from which a target at kmTargetAlt over it stands at
// degAngle or higher; no orbit is involved, only a date for the inertial frame.
std::vector<GeoTime> Track::IsoElevationCircle(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                               double degAngle, double kmSpacing, double kmLoft) {
    const Sgp4::Site& s = SiteOf(site);
    const SatelliteView view = ViewOf(s, julianDate, kmTargetAlt);
    return IsoElevationCircle(&s.Model(), &view.subpoint, &view.target, degAngle, kmSpacing, kmLoft);
}

std::vector<GeoTime> Track::IsoElevationCircle(const Sgp4::Site* site, const Sgp4::DateTime& utc, double kmTargetAlt,
                                               double degAngle, double kmSpacing, double kmLoft) {
    return IsoElevationCircle(site, utc.ToJulian(), kmTargetAlt, degAngle, kmSpacing, kmLoft);
}

std::vector<Sgp4::Eci> Track::IsoElevationCircleEci(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                                    const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                                    double kmLoft) {
    return ToEci(IsoElevationCircle(model, subpoint, target, degAngle, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::IsoElevationCircleEci(const Sgp4::Orbit* sat, double mpe, double degAngle,
                                                    double kmSpacing, double kmLoft) {
    return ToEci(IsoElevationCircle(sat, mpe, degAngle, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::IsoElevationCircleEci(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                    double degAngle, double kmSpacing, double kmLoft) {
    return ToEci(IsoElevationCircle(sat, utc, degAngle, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::IsoElevationCircleEci(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                                    double degAngle, double kmSpacing, double kmLoft) {
    return ToEci(IsoElevationCircle(site, julianDate, kmTargetAlt, degAngle, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::IsoElevationCircleEci(const Sgp4::Site* site, const Sgp4::DateTime& utc,
                                                    double kmTargetAlt, double degAngle, double kmSpacing,
                                                    double kmLoft) {
    return ToEci(IsoElevationCircle(site, utc, kmTargetAlt, degAngle, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::IsoElevationCircleEcf(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                                  const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                                  double kmLoft) {
    return ToEcf(IsoElevationCircle(model, subpoint, target, degAngle, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::IsoElevationCircleEcf(const Sgp4::Orbit* sat, double mpe, double degAngle,
                                                  double kmSpacing, double kmLoft) {
    return ToEcf(IsoElevationCircle(sat, mpe, degAngle, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::IsoElevationCircleEcf(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                  double degAngle, double kmSpacing, double kmLoft) {
    return ToEcf(IsoElevationCircle(sat, utc, degAngle, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::IsoElevationCircleEcf(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                                  double degAngle, double kmSpacing, double kmLoft) {
    return ToEcf(IsoElevationCircle(site, julianDate, kmTargetAlt, degAngle, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::IsoElevationCircleEcf(const Sgp4::Site* site, const Sgp4::DateTime& utc,
                                                  double kmTargetAlt, double degAngle, double kmSpacing,
                                                  double kmLoft) {
    return ToEcf(IsoElevationCircle(site, utc, kmTargetAlt, degAngle, kmSpacing, kmLoft));
}

// Treats the terminator as the iso-elevation circle of the Sun at 0 degrees, the places where it
// stands on the horizon. The circle spans nearly the whole Earth, so a spacing of 100 km gives
// about 400 points.
std::vector<GeoTime> Track::SolarTerminator(const Sgp4::EarthModel* model, double julianDate, double kmSpacing,
                                            double kmLoft) {
    // The check comes first because the model is handed to SolarSubpoint before IsoElevationCircle
    // makes its own check.
    if (!model) throw std::invalid_argument("ellipsoid");
    const GeoTime subpoint = SolarSubpoint(model, julianDate, kmLoft);
    const Sgp4::Vector sun = Solar::PositionEci(julianDate).position;
    return IsoElevationCircle(model, &subpoint, &sun, 0.0, kmSpacing, kmLoft);
}

std::vector<GeoTime> Track::SolarTerminator(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                            double kmSpacing, double kmLoft) {
    return SolarTerminator(model, utc.ToJulian(), kmSpacing, kmLoft);
}

std::vector<Sgp4::Eci> Track::SolarTerminatorEci(const Sgp4::EarthModel* model, double julianDate, double kmSpacing,
                                                 double kmLoft) {
    return ToEci(SolarTerminator(model, julianDate, kmSpacing, kmLoft));
}

std::vector<Sgp4::Eci> Track::SolarTerminatorEci(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                                 double kmSpacing, double kmLoft) {
    return ToEci(SolarTerminator(model, utc, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::SolarTerminatorEcf(const Sgp4::EarthModel* model, double julianDate, double kmSpacing,
                                               double kmLoft) {
    return ToEcf(SolarTerminator(model, julianDate, kmSpacing, kmLoft));
}

std::vector<EcfTime> Track::SolarTerminatorEcf(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                               double kmSpacing, double kmLoft) {
    return ToEcf(SolarTerminator(model, utc, kmSpacing, kmLoft));
}

}  // namespace Corvath::Trellow::Track
