#include "satellites/track/Track.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <thread>

#include "engine/core/Log.h"
#include "satellites/track/Utility.h"

namespace Corvath::Trellow::Track {

namespace {

constexpr double HorizonBand = 0.08726646259971647;        // 5 degrees: slope probes
constexpr double EdgeFilter = 0.03490658503988659;         // 2 degrees
constexpr double CrossingTolerance = 0.0001454441043328608;  // half an arc-minute
constexpr double SlopeProbe = 0.0033333333333333335;       // 0.2 s in minutes
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double TileMinutes = 128.0;
constexpr double RootTolerance = 1e-7;   // radians (0.02"): crossings
constexpr double RootWidth = 1e-4;       // minutes (6 ms)
constexpr double BandStep = 1.0;         // minutes between samples within 5 degrees of the horizon
constexpr double CulminationTolerance = 0.0005;  // minutes (30 ms)
// Near the zenith the elevation peaks in a kink, which parabolas fit badly: above ZenithBand the
// extreme is narrowed on to ZenithTolerance.
constexpr double ZenithBand = 1.3962634015954636;  // 80 degrees
constexpr double ZenithTolerance = 0.00005;        // minutes (3 ms)

// The elevation function as a probe: azimuth 0.
struct FunctionProbe {
    const Track::VisualAltitudeDelegate& f;
    double El(double t) const { return f(t); }
    AzElTime At(double t) const { return AzElTime(t, 0.0, f(t)); }
    AzElTime WithElevation(double t, double el) const { return AzElTime(t, 0.0, el); }
};

// A site's look angle at the propagated position.
struct SiteProbe {
    const Sgp4::Site& site;
    const Sgp4::Orbit& orbit;
    double El(double t) const { return site.GetLookAngle(orbit.PositionEci(t)).elevation; }
    AzElTime At(double t) const {
        const Sgp4::LookAngle look = site.GetLookAngle(orbit.PositionEci(t));
        return AzElTime(t, look.azimuth, look.elevation);
    }
    AzElTime WithElevation(double t, double el) const {
        return AzElTime(t, site.GetLookAngle(orbit.PositionEci(t)).azimuth, el);
    }
};

// The time of the sample after one at t (elevation el) of a search from t1: the table's step,
// but within 5 degrees of the horizon, where the table steps a quarter of a minute, the next
// multiple of BandStep from t1: crossings are refined inside their bracket and extremes are found
// where the samples turn, neither of which needs the samples dense. The table's steps are whole
// quarters of a minute and tiles start at whole minutes, so the samples near the horizon are the
// same in a tile as in one piece, and so are the crossings.
double NextSample(double t1, double t, double el) {
    if (std::fabs(el) >= HorizonBand) return t + Track::DeltaTime(el);
    return t1 + (std::floor((t - t1) / BandStep + 1e-9) + 1) * BandStep;
}

// Whether the elevation stays below the horizon between two samples far below it. The table's
// step from an elevation is a time in which the satellite cannot reach the horizon from there;
// the motion bounds it backwards in time as well, so when the step from the earlier sample and
// the step back from the later one together span the gap, nothing crosses in between.
bool Clear(double ta, double ea, const TrackSample& b) {
    return ea <= -HorizonBand && b.second <= -HorizonBand &&
           Track::DeltaTime(ea) + Track::DeltaTime(b.second) >= b.first - ta;
}

bool Qualifies(const TrackEdge& e) {
    return e.IsZeroCrossing() && e.MaxElevation() >= -EdgeFilter && e.MinElevation() <= EdgeFilter;
}

template <class Probe>
class Search {
public:
    // leap: whether samples far below the horizon may be tried beyond the table's steps (only
    // where the satellite cannot decay in the span: a sample skipped could be the one that meets
    // the decay).
    Search(const Sgp4::Orbit& orbit, const Probe& probe, bool leap = false)
        : _orbit(orbit), _probe(probe), _leap(leap) {}

    double FindLocalMinMax(double t1, double t2, bool findMax) const {
        const double p = _orbit.PeriodMinutes() > 13500.0 ? 0.16666666666666666 : 0.008333333333333333;
        const double h = std::min((t2 - t1) / 10.0, p);
        try {
            double m = (t1 + t2) / 2;
            while (t2 - m >= 0.0020833333333333333) {
                const double d = _probe.El(m + h) - _probe.El(m - h);
                if (std::fabs(d) < 1e-6) break;
                if ((d < 0) == findMax)
                    t2 = m;
                else
                    t1 = m;
                m = (t1 + t2) / 2;
            }
            return m;
        } catch (const Sgp4::DecayError&) {
            return NaN;
        }
    }

    bool FindTransit(double minZero, double maxZero, double estZero, AzElTime& transit, int validSlope) const {
        try {
            double a = 0.1, t = estZero;
            for (int corrections = 0;; ++corrections) {
                const double v = _probe.El(t);
                if (std::fabs(v) < CrossingTolerance) {
                    transit = _probe.WithElevation(t, v);
                    return true;
                }
                const double probe = (t + a < minZero || t + a > maxZero) ? t - a : t + a;
                const double v2 = _probe.El(probe);
                if (std::fabs(v2) < CrossingTolerance) {
                    transit = _probe.WithElevation(probe, v2);
                    return true;
                }
                const double slope = probe > t ? (v2 - v) / std::fabs(a) : (v - v2) / std::fabs(a);
                if ((slope > 0 ? 1 : slope < 0 ? -1 : 0) != validSlope) return false;
                if (corrections >= 5) return false;
                const double step = -v / slope;
                t += step;
                if (std::fabs(t - estZero) > 30.0) return false;
                a = step;
            }
        } catch (const Sgp4::DecayError&) {
            return false;
        }
    }

    // The horizon crossing of an edge, inside the two samples that straddle it (those of its
    // linear estimate): regula falsi with the Illinois halving, to RootTolerance in elevation or
    // RootWidth in time. The bracket holds the crossing, so no step can leave it, and a slow
    // grazing crossing is found as exactly as a steep one. None after a decay, or when no two
    // samples straddle the horizon.
    std::optional<AzElTime> Crossing(const TrackEdge& edge) const {
        const auto& pts = edge.Points;
        if (edge.IsPoint()) {
            if (pts.front().second != 0.0) return std::nullopt;
            return _probe.WithElevation(pts.front().first, 0.0);
        }
        const bool rising = edge.IsRising();
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            double a = pts[i].first, fa = pts[i].second, b = pts[i + 1].first, fb = pts[i + 1].second;
            if (!(rising ? (fa <= 0 && fb > 0) : (fa >= 0 && fb < 0))) continue;
            try {
                if (fa == 0) return _probe.WithElevation(a, fa);
                int kept = 0;  // the end kept by the last step: -1 a, +1 b
                for (int k = 0; k < 100; ++k) {
                    double c = (a * fb - b * fa) / (fb - fa);
                    if (!(c > a && c < b)) c = (a + b) / 2;
                    const double fc = _probe.El(c);
                    if (std::fabs(fc) < RootTolerance || b - a < RootWidth) return _probe.WithElevation(c, fc);
                    if ((fc > 0) == (fb > 0)) {
                        b = c, fb = fc;
                        if (kept == -1) fa /= 2;
                        kept = -1;
                    } else {
                        a = c, fa = fc;
                        if (kept == 1) fb /= 2;
                        kept = 1;
                    }
                }
                const double c = (a + b) / 2;
                return _probe.WithElevation(c, _probe.El(c));
            } catch (const Sgp4::DecayError&) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<AzElTime> FindMax(double t1, double t2) const {
        try {
            const double m = (t1 + t2) / 2;
            return Culmination(t1, t2, {m, _probe.El(m)});
        } catch (const Sgp4::DecayError&) {
            return std::nullopt;
        }
    }

    // The highest point in [a, b] (the lowest with findMax false), one extreme inside, from the
    // sample x and up to two more known samples inside [a, b]: Brent's search (parabolas through
    // the best three points, golden sections where they do not fit) to CulminationTolerance (near
    // the zenith ZenithTolerance). Far
    // fewer elevations than halving the interval on the sign of a central difference, and as close
    // to the true extreme.
    TrackSample Extreme(double a, double b, TrackSample x0, bool findMax, std::optional<TrackSample> s1 = {},
                        std::optional<TrackSample> s2 = {}) const {
        constexpr double Golden = 0.3819660112501051;
        double tol = CulminationTolerance, tol2 = 2 * CulminationTolerance;
        const double sign = findMax ? -1.0 : 1.0;  // minimises g = sign * elevation
        double x = x0.first, fx = sign * x0.second, w = x, fw = fx, v = x, fv = fx, d = 0, e = 0;
        // Known samples stand in for the search's earlier points, so a parabola can be tried at once.
        auto known = [&](const std::optional<TrackSample>& p) {
            if (!p || p->first < a || p->first > b || p->first == x) return;
            const double fp = sign * p->second;
            if (fp < fx) {  // better than the start: it becomes the start
                v = w, fv = fw, w = x, fw = fx, x = p->first, fx = fp;
            } else if (w == x || fp <= fw) {
                v = w, fv = fw, w = p->first, fw = fp;
            } else if (v == x || v == w || fp <= fv) {
                v = p->first, fv = fp;
            }
            e = b - a;
        };
        known(s1);
        known(s2);
        for (int i = 0; i < 100; ++i) {
            const double xm = (a + b) / 2;
            if (std::fabs(x - xm) <= tol2 - (b - a) / 2) {
                if (tol == ZenithTolerance || !(sign * fx > ZenithBand)) break;
                tol = ZenithTolerance, tol2 = 2 * ZenithTolerance;
            }
            bool golden = true;
            if (std::fabs(e) > tol) {
                double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw), p = (x - v) * q - (x - w) * r;
                q = 2 * (q - r);
                if (q > 0) p = -p;
                q = std::fabs(q);
                const double last = e;
                e = d;
                if (!(std::fabs(p) >= std::fabs(q * last / 2) || p <= q * (a - x) || p >= q * (b - x))) {
                    d = p / q;
                    const double u = x + d;
                    if (u - a < tol2 || b - u < tol2) d = xm >= x ? tol : -tol;
                    golden = false;
                }
            }
            if (golden) {
                e = x >= xm ? a - x : b - x;
                d = Golden * e;
            }
            const double u = std::fabs(d) >= tol ? x + d : x + (d >= 0 ? tol : -tol);
            const double fu = sign * _probe.El(u);
            if (fu <= fx) {
                (u >= x ? a : b) = x;
                v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
            } else {
                (u < x ? a : b) = u;
                if (fu <= fw || w == x) {
                    v = w, fv = fw, w = u, fw = fu;
                } else if (fu <= fv || v == x || v == w) {
                    v = u, fv = fu;
                }
            }
        }
        return {x, sign * fx};
    }

    std::optional<AzElTime> Culmination(double a, double b, TrackSample x, std::optional<TrackSample> s1 = {},
                                        std::optional<TrackSample> s2 = {}) const {
        const TrackSample m = Extreme(a, b, x, true, s1, s2);
        return _probe.WithElevation(m.first, m.second);
    }

    std::optional<AzElTime> FindMax(double t1, double t2, const std::vector<TrackEdge>& edges) const {
        const TrackEdge* best = nullptr;
        TrackSample peak{0, -std::numeric_limits<double>::infinity()};
        for (const auto& e : edges) {
            const TrackSample& p = e.IsRising() ? e.LastPoint() : e.FirstPoint();
            if (p.first < t1 || p.first > t2) continue;
            if (!best || p.second > peak.second) {
                best = &e;
                peak = p;
            }
        }
        if (!best || peak.second <= 0) return std::nullopt;
        double w = Track::ElevSearchMaxDeltaT;
        if (best->Count() > 1) {
            const auto& pts = best->Points;
            w = best->IsRising() ? pts[pts.size() - 1].first - pts[pts.size() - 2].first : pts[1].first - pts[0].first;
        }
        w = std::clamp(w, 0.5, Track::ElevSearchMaxDeltaT);
        // The samples on either side of the peak: in its own edge and in the edge it shares.
        std::optional<TrackSample> before, after;
        const size_t k = static_cast<size_t>(best - edges.data());
        if (best->IsRising()) {
            if (best->Count() > 1) before = best->Points[best->Points.size() - 2];
            if (k + 1 < edges.size() && edges[k + 1].Count() > 1 && edges[k + 1].FirstPoint() == peak)
                after = edges[k + 1].Points[1];
        } else {
            if (best->Count() > 1) after = best->Points[1];
            if (k > 0 && edges[k - 1].Count() > 1 && edges[k - 1].LastPoint() == peak)
                before = edges[k - 1].Points[edges[k - 1].Points.size() - 2];
        }
        try {
            return Culmination(std::max(t1, peak.first - w), std::min(t2, peak.first + w), peak, before, after);
        } catch (const Sgp4::DecayError&) {
            return std::nullopt;
        }
    }

    void FindTransitEvents(double start, double stop, const std::vector<TrackEdge>& edges,
                           std::vector<PassData>& passes) const {
        std::deque<AzElTime> aos, los;
        for (const auto& e : edges) {
            if (!Qualifies(e)) continue;
            const std::optional<AzElTime> transit = Crossing(e);
            if (!transit) throw TrackError("Internal error");
            (e.IsRising() ? aos : los).push_back(*transit);
        }
        auto inRange = [&](const AzElTime& p) { return Track::IsInRangeMpe(p, start, stop); };
        while (!aos.empty() || !los.empty()) {
            if (los.empty()) {
                if (inRange(aos.front())) passes.emplace_back(aos.front(), std::nullopt);
                aos.pop_front();
            } else if (aos.empty() || los.front().TimeMpe < aos.front().TimeMpe) {
                if (inRange(los.front())) passes.emplace_back(std::nullopt, los.front());
                los.pop_front();
            } else {
                if (inRange(aos.front()))
                    passes.emplace_back(aos.front(), inRange(los.front()) ? std::optional(los.front()) : std::nullopt);
                else if (inRange(los.front()))
                    passes.emplace_back(std::nullopt, los.front());
                aos.pop_front();
                los.pop_front();
            }
        }
    }

    void FindMaxEvents(double t1, double t2, const std::vector<TrackEdge>& edges, std::vector<PassData>& passes) const {
        if (edges.empty()) return;
        for (auto& pass : passes) {
            const double from = pass.Aos ? pass.Aos->TimeMpe : t1;
            const double to = pass.Los ? pass.Los->TimeMpe : t2;
            if (to - from <= 0.5) {
                const double mid = (from + to) / 2;
                try {
                    pass.Max = _probe.WithElevation(mid, std::max(_probe.El(mid), 0.0));
                } catch (const Sgp4::DecayError&) {
                }
            } else {
                pass.Max = FindMax(from, to, edges);
            }
        }
        if (passes.empty()) {
            if (auto max = FindMax(t1, t2, edges)) passes.emplace_back(std::nullopt, std::nullopt, max);
        }
    }

    std::vector<PassData> ProcessTrackEdges(double t1, double t2, bool includeMax,
                                            const std::vector<TrackEdge>& edges) const {
        std::vector<PassData> passes;
        if (edges.empty()) return passes;
        FindTransitEvents(t1, t2, edges, passes);
        if (includeMax) FindMaxEvents(t1, t2, edges, passes);
        return passes;
    }

    // The edges built so far while sampling.
    struct Sampling {
        std::vector<TrackEdge> edges;
        std::optional<TrackEdge> open;
        size_t checked = 0;
    };

    // Takes one sample into the open edge. With probe, the slope at t (a backward difference)
    // tells whether an extreme lies between the edge's last sample and t, and adds it. Returns
    // true when single mode has its answer in passes. A decay thrown here leaves s as it was.
    bool Take(double t1, double t2, bool includeMax, bool single, double t, double el, bool probe, Sampling& s,
              std::vector<PassData>& passes) const {
        auto& open = s.open;
        if (probe && open && std::fabs(el) < HorizonBand) {
            const double slope = (el - _probe.El(t - SlopeProbe)) / SlopeProbe;
            const bool rising = open->IsRising(), falling = open->IsFalling();
            if ((rising && slope < 0) || (falling && slope > 0)) {
                // The extreme between the edge's last sample and this one, from their midpoint.
                const TrackSample last = open->LastPoint();
                std::optional<TrackSample> extreme;
                try {
                    const double mid = (last.first + t) / 2;
                    extreme = Extreme(last.first, t, {mid, _probe.El(mid)}, rising, last, TrackSample{t, el});
                } catch (const Sgp4::DecayError&) {
                }
                if (extreme) open->Add(*extreme);
            }
        }
        if (!open) {
            open.emplace(TrackSample{t, el});
        } else if (open->IsSameSlope(el)) {
            open->Add({t, el});
        } else {
            const TrackSample last = open->LastPoint();
            s.edges.push_back(std::move(*open));
            open.emplace(last, TrackSample{t, el});
        }
        if (single && s.edges.size() > s.checked) {
            s.checked = s.edges.size();
            if (Track::HasGoodEdges(s.edges)) {
                passes = ProcessTrackEdges(t1, t2, includeMax, s.edges);
                for (const auto& p : passes)
                    if (p.Aos && p.Los && !p.IsDecayed()) return true;
            }
        }
        return false;
    }

    std::vector<PassData> Worker(double t1, double t2, bool includeMax, bool single) const {
        Sampling s;
        std::vector<PassData> answer;
        // The sample times follow from the elevations alone, so each sample is taken once the next
        // one is known. The slope at a sample only matters when the samples turn there (an edge
        // still rising, the next sample no higher; or falling, the next higher): only then is it
        // probed. Elsewhere the function runs on in the edge's direction past the sample, and the
        // probe could not have found an extreme (two extremes closer than a step apart aside).
        std::optional<TrackSample> pending;
        // Far below the horizon a later sample may be tried beyond the table's step (ahead) and
        // then serves as the next sample (known) when nothing can cross between.
        std::optional<TrackSample> ahead;
        bool known = false;
        double knownEl = 0;
        double t = t1;
        try {
            for (;;) {
                const double el = known ? knownEl : _probe.El(t);
                known = false;
                const std::optional<TrackSample> previous = pending;
                if (pending) {
                    bool probe = false;
                    if (s.open && s.open->IsRising())
                        probe = el <= pending->second;
                    else if (s.open && s.open->IsFalling())
                        probe = el > pending->second;
                    if (Take(t1, t2, includeMax, single, pending->first, pending->second, probe, s, answer))
                        return answer;
                }
                pending = TrackSample{t, el};
                if (t >= t2) break;
                double next = std::min(NextSample(t1, t, el), t2);
                if (el <= -HorizonBand && _leap) {
                    if (!ahead && previous && next < t2) {
                        // As far again as the table's step at the elevation the last two samples
                        // point to there.
                        const double rate = (el - previous->second) / (t - previous->first);
                        double tb = next + Track::DeltaTime(el + rate * (next - t));
                        for (int k = 0; k < 3; ++k) {
                            const double farther = next + Track::DeltaTime(el + rate * (tb - t));
                            if (farther <= tb) break;
                            tb = farther;
                        }
                        tb = std::min(tb, t2);
                        try {
                            ahead = TrackSample{tb, _probe.El(tb)};
                        } catch (const Sgp4::DecayError&) {
                        }
                    }
                    if (ahead && (ahead->first <= next || Clear(t, el, *ahead))) {
                        next = ahead->first;
                        known = true;
                        knownEl = ahead->second;
                        ahead.reset();
                    }
                } else {
                    ahead.reset();
                }
                t = next;
            }
            // The last sample has no successor: probed as the slope says.
            t = pending->first;
            if (Take(t1, t2, includeMax, single, pending->first, pending->second, true, s, answer)) return answer;
        } catch (const Sgp4::DecayError&) {
            // A sample not yet taken is taken as before the failure was seen (a failure inside its
            // own probe fails it again, and it stays out).
            if (pending) {
                const TrackSample taken = *pending;
                try {
                    if (Take(t1, t2, includeMax, single, taken.first, taken.second, true, s, answer)) return answer;
                } catch (const Sgp4::DecayError&) {
                    t = taken.first;
                }
            }
            auto& open = s.open;
            if (open) s.edges.push_back(std::move(*open));
            // The failure lies at or before t. Past a decay the model can propagate again for a
            // while, so bisecting up to t2 could land on a later decay than the one met here.
            const std::optional<double> decay = Utility::CalcDecayTime(_orbit, t1, t);
            std::vector<PassData> passes;
            if (decay) passes = ProcessTrackEdges(t1, *decay, includeMax, s.edges);
            passes.emplace_back(decay.value_or(t1));
            return passes;
        }
        if (s.open) s.edges.push_back(std::move(*s.open));
        if (t1 == t2) return {};
        return ProcessTrackEdges(t1, t2, includeMax, s.edges);
    }

private:
    const Sgp4::Orbit& _orbit;
    const Probe& _probe;
    const bool _leap;
};

// Whether a near-Earth, nearly circular orbit (period under 225 minutes, eccentricity under
// 0.1) stays clear of the Earth over [t1, t2]: at 16 points over the first and the last
// revolution of the span its radius exceeds 1.02 Earth radii, no propagation failing. The drag
// lowers such an orbit steadily, so its lowest points lie at one end of the span, and 16 points a
// revolution come within a thousandth of an Earth radius of its perigee.
bool ClearOfDecay(const Sgp4::Orbit& orbit, double t1, double t2) {
    const double period = orbit.PeriodMinutes();
    if (!(period > 0 && period < 225.0) || !(orbit.Eccentricity() < 0.1) || !std::isfinite(t1) || !std::isfinite(t2))
        return false;
    const double limit = 1.02 * orbit.Model().equatorialRadiusKm;
    for (const double start : {t1, std::max(t1, t2 - period)}) {
        for (int i = 0; i <= 16; ++i) {
            const Sgp4::PropagationResult r = orbit.Propagate(start + period * i / 16);
            if (!r.ok() || r.position.Magnitude() < limit) return false;
        }
    }
    return true;
}

void CheckSpan(double t1, double t2) {
    if (!(t1 < t2)) throw std::invalid_argument("Start time must be prior to Stop time");
}

// Joins the tiles' pass lists, in order of their start times, into one list.
std::vector<PassData> MergeTiles(const std::map<double, std::vector<PassData>>& tiles) {
    std::vector<PassData> result;
    for (const auto& [start, list] : tiles) {
        for (const auto& pass : list) {
            if (result.empty()) {
                result.push_back(pass);
            } else if (result.back().IsDecayed()) {
                continue;
            } else if (!result.back().Merge(pass)) {
                result.push_back(pass);
            }
        }
    }
    return result;
}

}  // namespace

double Track::DeltaTime(double radEl) {
    const double el = radEl * 57.29577951308232;
    if (el > 0) {
        if (el > 75) return 3.5;
        if (el > 60) return 3;
        if (el > 45) return 2.5;
        if (el > 30) return 2;
        if (el > 15) return 1.5;
        if (el > 10) return 1;
        if (el > 5) return 0.5;
        return 0.25;
    }
    if (el == 0) return 0.25;
    if (el > -5) return 0.25;
    if (el > -10) return 1;
    if (el > -20) return 2.5;
    if (el > -30) return 5;
    if (el > -45) return 10;
    if (el > -60) return 15;
    if (el > -75) return 20;
    return 30;
}

bool Track::HasGoodEdges(const std::vector<TrackEdge>& edges) {
    bool rising = false;
    for (const auto& e : edges) {
        if (!Qualifies(e)) continue;
        if (e.IsRising())
            rising = true;
        else if (rising && e.IsFalling())
            return true;
    }
    return false;
}

std::vector<PassData> Track::PassDataWorker(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude,
                                            double t1, double t2, bool includeMax, bool single) {
    FunctionProbe probe{altitude};
    return Search<FunctionProbe>(orbit, probe, ClearOfDecay(orbit, t1, t2)).Worker(t1, t2, includeMax, single);
}

double Track::FindLocalMinMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double t1,
                              double t2, bool findMax) {
    FunctionProbe probe{altitude};
    return Search<FunctionProbe>(orbit, probe).FindLocalMinMax(t1, t2, findMax);
}

bool Track::FindTransit(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double minZero,
                        double maxZero, double estZero, AzElTime& transit, int validSlope) {
    FunctionProbe probe{altitude};
    return Search<FunctionProbe>(orbit, probe).FindTransit(minZero, maxZero, estZero, transit, validSlope);
}

std::optional<AzElTime> Track::FindMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double t1,
                                       double t2, const std::vector<TrackEdge>& edges) {
    FunctionProbe probe{altitude};
    return Search<FunctionProbe>(orbit, probe).FindMax(t1, t2, edges);
}

std::optional<AzElTime> Track::FindMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double t1,
                                       double t2) {
    FunctionProbe probe{altitude};
    return Search<FunctionProbe>(orbit, probe).FindMax(t1, t2);
}

std::vector<PassData> Track::CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4::Orbit* sat,
                                          const Sgp4::DateTime& t1, const Sgp4::DateTime& t2, bool includeMax,
                                          bool single) {
    if (!sat) throw std::invalid_argument("sat");
    return CalcPassData(altitude, sat, Utility::TimeToMpe(*sat, t1), Utility::TimeToMpe(*sat, t2), includeMax,
                        single);
}

std::vector<PassData> Track::CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4::Orbit* sat, double t1,
                                          double t2, bool includeMax, bool single) {
    if (!sat) throw std::invalid_argument("sat");
    CheckSpan(t1, t2);
    try {
        std::map<double, std::vector<PassData>> tiles;
        auto list = PassDataWorker(*sat, altitude, t1, t2, includeMax, single);
        if (!list.empty()) tiles.emplace(t1, std::move(list));
        return MergeTiles(tiles);
    } catch (const Sgp4::DecayError&) {
        return {};
    } catch (const std::runtime_error& e) {
        // A broken element set or an unrefined crossing is a fault worth seeing, not "no passes".
        Engine::Log::Error("Track.CalcPassData: NORAD " + std::to_string(sat->NoradNumber()) + ": " + e.what());
        return {};
    }
}

std::vector<PassData> Track::CalcPassData(const Sgp4::Site* site, const Sgp4::Orbit* sat, double t1, double t2,
                                          bool includeMax, bool useParallel) {
    if (!site) throw std::invalid_argument("site");
    if (!sat) throw std::invalid_argument("sat");
    CheckSpan(t1, t2);
    const double span = t2 - t1;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const int count = (span < TileMinutes || !useParallel || processors == 1)
                          ? 1
                          : static_cast<int>(std::ceil(span / TileMinutes));
    SiteProbe probe{*site, *sat};
    const Search<SiteProbe> search(*sat, probe, ClearOfDecay(*sat, t1, t2));

    std::map<double, std::vector<PassData>> tiles;
    std::mutex tilesMutex;
    std::atomic<int> next{0};
    // Tiles from breakAt on lie after a decay and are not wanted. Tiles from stopAt on do not
    // start: after a decay, or after a tile that failed (tiles before it still run, since a decay
    // in one of them makes the failure moot, as it does when the span is searched in one piece).
    std::atomic<int> breakAt{count};
    std::atomic<int> stopAt{count};
    int errorTile = count;
    std::exception_ptr error;
    auto lower = [](std::atomic<int>& limit, int value) {
        int current = limit.load();
        while (value < current && !limit.compare_exchange_weak(current, value)) {
        }
    };
    auto work = [&] {
        for (;;) {
            const int i = next.fetch_add(1);
            if (i >= count || i >= stopAt.load()) return;
            const double from = t1 + i * TileMinutes;
            const double to = i == count - 1 ? t2 : std::min(t2, from + TileMinutes);
            try {
                auto list = search.Worker(from, to, includeMax, false);
                if (!list.empty() && list.back().IsDecayed()) {
                    lower(breakAt, i + 1);
                    lower(stopAt, i + 1);
                }
                if (!list.empty()) {
                    std::lock_guard lock(tilesMutex);
                    tiles.emplace(from, std::move(list));
                }
            } catch (...) {
                {
                    std::lock_guard lock(tilesMutex);
                    if (i < errorTile) {
                        errorTile = i;
                        error = std::current_exception();
                    }
                }
                lower(stopAt, i);
            }
        }
    };
    if (count == 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        const unsigned n = std::min<unsigned>(processors, static_cast<unsigned>(count));
        for (unsigned k = 0; k < n; ++k) threads.emplace_back(work);
        for (auto& th : threads) th.join();
    }
    // A failure after the satellite decayed (propagation past a decay can fail in other ways)
    // does not count: those tiles are not part of the answer.
    if (error && errorTile < breakAt.load()) std::rethrow_exception(error);
    // Tiles after a decayed one may have run already on another thread; drop them.
    const double limit = t1 + breakAt.load() * TileMinutes;
    for (auto it = tiles.begin(); it != tiles.end();) it = it->first >= limit ? tiles.erase(it) : std::next(it);
    return MergeTiles(tiles);
}

std::vector<PassData> Track::CalcPassData(const Sgp4::Site* site, const Sgp4::Orbit* sat, const Sgp4::DateTime& t1,
                                          const Sgp4::DateTime& t2, bool includeMax, bool useParallel) {
    if (!site) throw std::invalid_argument("site");
    if (!sat) throw std::invalid_argument("sat");
    return CalcPassData(site, sat, Utility::TimeToMpe(*sat, t1), Utility::TimeToMpe(*sat, t2), includeMax,
                        useParallel);
}

std::vector<PassData> Track::CalcPassData(const Station* station, const Sgp4::Orbit* sat, double t1, double t2,
                                          bool includeMax, bool includeSegments, bool useParallel) {
    if (!station) throw std::invalid_argument("site");
    auto passes = CalcPassData(&station->Site(), sat, t1, t2, includeMax, useParallel);
    if (includeSegments)
        for (auto& p : passes)
            if (!p.IsDecayed()) p.CalcPassSegments(station, sat, t1, t2);
    return passes;
}

std::vector<PassData> Track::CalcPassData(const Station* station, const Sgp4::Orbit* sat, const Sgp4::DateTime& t1,
                                          const Sgp4::DateTime& t2, bool includeMax, bool includeSegments,
                                          bool useParallel) {
    if (!station) throw std::invalid_argument("site");
    if (!sat) throw std::invalid_argument("sat");
    return CalcPassData(station, sat, Utility::TimeToMpe(*sat, t1), Utility::TimeToMpe(*sat, t2), includeMax,
                        includeSegments, useParallel);
}

}  // namespace Corvath::Trellow::Track
