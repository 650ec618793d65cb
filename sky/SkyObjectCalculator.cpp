#include "sky/SkyObjectCalculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "ephemeris/theories/PrecisionScope.h"
#include "math/QuaternionD.h"
#include "math/TimeUtils.h"
#include "sky/INavigator.h"
#include "sky/SkyObject.h"

namespace Tarq::Sky {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double DT = SkyObjectCalculator::DT;
constexpr double kStep = 0.02;
constexpr std::array<double, 4> kCulminationSteps = {0.02, 0.0016666666666666668, 0.0001388888888888889,
                                                     1.1574074074074073e-05};

// -1, 0 or 1; a NaN value cannot be placed on either side of the horizon.
int Sign(double v) {
    if (std::isnan(v)) throw std::domain_error("Function does not accept floating point Not-a-Number values.");
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The root of F in [a, b], whose ends have opposite signs (or one is 0), to a hundredth of a
// second (Brent's method: inverse quadratic and secant steps kept inside the bracket, bisection
// when they stall). On a smooth altitude it takes four or five values where halving the bracket
// to a second takes eleven or more.
template <typename Fn>
double Root(const Fn& F, double a, double fa, double b, double fb) {
    constexpr double kTolerance = DT / 100;
    if (fa == 0) return a;
    if (fb == 0) return b;
    double c = a, fc = fa, d = b - a, e = d;
    for (int i = 0; i < 100; ++i) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + kTolerance / 2;
        const double m = (c - b) / 2;
        if (std::fabs(m) <= tol || fb == 0) return b;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double r = fb / fc, t = fa / fc;
                p = s * (2 * m * t * (t - r) - (b - a) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = e = m;
            }
        } else {
            d = e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = F(b);
    }
    return b;
}

// The extremum (sign 1: maximum) of F in [a, b] to a second by golden sections; x and its value.
template <typename Fn>
std::pair<double, double> Extremum(const Fn& F, double a, double b, int sign) {
    constexpr double kG = 0.6180339887498949;
    double x1 = b - kG * (b - a), x2 = a + kG * (b - a);
    double f1 = sign * F(x1), f2 = sign * F(x2);
    while (b - a > DT) {
        if (f1 >= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - kG * (b - a);
            f1 = sign * F(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + kG * (b - a);
            f2 = sign * F(x2);
        }
    }
    return f1 >= f2 ? std::pair{x1, sign * f1} : std::pair{x2, sign * f2};
}

// Beyond the samples next to it, an altitude (degrees, a period of about a day) cannot reach
// further than this within one scan step: 90 degrees times 1 - cos(2 pi 0.02) is 0.71 degree.
constexpr double kReachBeyondSamples = 2;

// The first sign change of a body's altitude after fromJD toward toJD, the scan's answer
// within its 1-second resolution, for a function as smooth as an altitude (extrema hours apart).
// The scan's grid, range and first probe are the general search's; each step evaluates once (no
// slope probe: the turn shows in the differences of successive samples), a crossing between two
// samples is solved for directly, and an extremum is only located when the samples around it lie
// near enough the horizon that it could reach across (a grazing pass).
double SmoothCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& f, double fromJD,
                           double toJD) {
    const double s = Sign(toJD - fromJD);
    const double L = std::fabs(toJD - fromJD);
    auto t = [&](double x) { return fromJD + s * x; };
    auto F = [&](double x) {
        const double v = f(t(x), navigator);
        Sign(v);  // a NaN is an error here too
        return v;
    };

    const double v0 = F(0), v0p = F(DT);
    if (Sign(v0) != Sign(v0p)) return t(DT / 2);
    if (L + kStep <= kStep || toJD == fromJD) return 0;

    // The samples before the last (xa) and the last (xb), and the slope between them (at the
    // start: the probe's).
    double xa = 0, fa = v0, xb = 0, fb = v0;
    int slope = Sign(v0p - v0);
    for (double x = kStep; x < L + kStep; x += kStep) {
        const double fx = F(x);
        const int d = Sign(fx - fb);
        // Toward the horizon: a maximum below it (up, then down) or a minimum above it.
        const int toward = Sign(fb) == 1 ? -1 : 1;
        if ((d != slope || d == 0) && slope != -toward && d != toward && Sign(fx) == Sign(fb) &&
            std::min({std::fabs(fa), std::fabs(fb), std::fabs(fx)}) < kReachBeyondSamples) {
            // An extremum in [xa, x] (only up to the end of the range, as the general scan
            // looks): does it reach across the horizon?
            auto [g, vg] = Extremum(F, xa, x, toward);
            if (g > L) {
                g = L;
                vg = F(g);
            }
            if (Sign(vg) != Sign(fb)) {
                if (g > xb) return t(Root(F, xb, fb, g, vg));
                return t(Root(F, xa, fa, g, vg));
            }
        }
        if (Sign(fx) != Sign(fb)) return t(Root(F, xb, fb, x, fx));
        if (x >= L) return 0;
        xa = xb;
        fa = fb;
        xb = x;
        fb = fx;
        slope = d;
    }
    return 0;
}

}  // namespace

VisualAltitudeDelegate SkyObjectCalculator::CorrectedAltitude(SkyObject& obj) {
    return [&obj](double JD, const INavigator& navigator) {
        Astronomy::Planets::Orrery::PrecisionScope scope(SearchPrecision);
        return obj.GetCorrectedAltitude(JD, navigator);
    };
}

bool SkyObjectCalculator::IsSatellitePass(const SkyObject& obj, const INavigator& navigator) {
    return SatellitePasses.Handles && SatellitePasses.Handles(obj, navigator);
}

double SkyObjectCalculator::NextCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& f,
                                              double fromJD, double toJD) {
    const double s = Sign(toJD - fromJD);
    const double L = std::fabs(toJD - fromJD);
    auto t = [&](double x) { return fromJD + s * x; };
    auto F = [&](double x) { return f(t(x), navigator); };

    const double v0 = F(0), v0p = F(DT);
    if (Sign(v0) != Sign(v0p)) return t(DT / 2);
    int slope0 = Sign(v0p - v0);
    if (L + kStep <= kStep || toJD == fromJD) return 0;

    // prev (the value at the start, or at the sample after the last turn, xPrev) gives the side
    // the search is on. A probe pair straddling a crossing is the first crossing only if its
    // earlier value is still on that side; otherwise the function went across between xPrev and
    // the probe (a short pass that rose before the turn and sets under the probe), and that
    // earlier crossing is bisected instead.
    double prev = v0, xPrev = 0, x = kStep;
    double lower = 0, upper = 0;
    bool bracketed = false;
    for (;;) {
        const double vx = F(x), vxp = F(x + DT);
        if (Sign(vx) != Sign(vxp)) {
            if (Sign(vx) == Sign(prev)) return t(x + DT / 2);
            lower = xPrev + DT;
            upper = x;
            bracketed = true;
            break;
        }
        const int slope = Sign(vxp - vx);
        if (!(x < L && slope == slope0)) {
            // The slope turned (or the end is reached): find the extremum in the last step.
            double lo = x - kStep, hi = x;
            while (hi - lo > DT) {
                const double m = (lo + hi) / 2;
                const double a = F(m), b = F(m + DT);
                if (Sign(a) != Sign(b)) {
                    if (Sign(a) == Sign(prev)) return t(m + DT / 2);
                    lower = xPrev + DT;
                    upper = m;
                    bracketed = true;
                    break;
                }
                if (Sign(b - a) == slope)
                    hi = m;
                else
                    lo = m;
            }
            if (bracketed) break;
            const double g = std::min((lo + hi) / 2, L);
            const double vg = F(g);
            if (Sign(vg) != Sign(prev)) {
                lower = xPrev + DT;
                upper = g;
                bracketed = true;
                break;
            }
            if (Sign(vg) != Sign(vx)) {
                lower = g;
                upper = x;
                bracketed = true;
                break;
            }
            slope0 = slope;
            prev = vx;
            xPrev = x;
        }
        x += kStep;
        if (x >= L + kStep || xPrev >= L) return 0;
    }
    if (!bracketed) return 0;
    const int u = Sign(F(upper));
    while (upper - lower > DT) {
        const double m = (lower + upper) / 2;
        if (Sign(F(m)) == u)
            upper = m;
        else
            lower = m;
    }
    return t((lower + upper) / 2);
}

double SkyObjectCalculator::NextCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& f,
                                              double fromJD, double toJD, bool allowOutOfRange) {
    const double r = NextCrossZeroTime(navigator, f, fromJD, toJD);
    if (!allowOutOfRange && (r < std::min(fromJD, toJD) || r > std::max(fromJD, toJD))) return 0;
    return r;
}

double SkyObjectCalculator::NextCrossZeroTime(SkyObject& obj, const INavigator& navigator, double fromJD,
                                              double toJD, bool allowOutOfRange) {
    const double r = SmoothCrossZeroTime(navigator, CorrectedAltitude(obj), fromJD, toJD);
    if (!allowOutOfRange && (r < std::min(fromJD, toJD) || r > std::max(fromJD, toJD))) return 0;
    return r;
}

namespace {

// The crossing search a pass search runs on: the general scan (function forms) or the smooth one
// (object forms, which search a body's altitude).
using CrossFinder = double (*)(const INavigator&, const VisualAltitudeDelegate&, double, double);

double ScanCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& f, double fromJD, double toJD) {
    return SkyObjectCalculator::NextCrossZeroTime(navigator, f, fromJD, toJD);
}

// The next pass; without culminate its max stays 0 (for callers that read only its ends).
Appearance NextAppearance(CrossFinder cross, const INavigator& navigator, const VisualAltitudeDelegate& f,
                          double fromJD, double toJD, bool culminate) {
    double rise = 0, set = 0;
    try {
        const double a = cross(navigator, f, fromJD, toJD);
        if (a == 0) return {};
        const int b = Sign(toJD - fromJD), c = Sign(f(fromJD, navigator));
        const double L = std::fabs(toJD - fromJD);
        if (b == 1 && c == 1) {
            set = a;
            rise = cross(navigator, f, fromJD, fromJD - L);
        } else if (b == -1 && c == 1) {
            rise = a;
            set = cross(navigator, f, fromJD, fromJD + L);
        } else if (b == 1 && c == -1) {
            rise = a;
            set = cross(navigator, f, a + DT, a + L);
        } else if (b == -1 && c == -1) {
            set = a;
            rise = cross(navigator, f, a - DT, a - L);
        } else {
            // Exactly on the horizon at fromJD: no pass to describe, and no interval to search
            // a culmination in.
            return {};
        }
        if (!culminate) return {rise, set, 0};
        const double max = SkyObjectCalculator::GetCulminationTime(navigator, f, rise != 0 ? rise : set - L,
                                                                   set != 0 ? set : rise + L, 1);
        return {rise, set, max};
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GetNextAppearance.Exception: ") + e.what());
        return {rise, set, 0};
    }
}

Appearance NextAppearance(CrossFinder cross, const INavigator& navigator, const VisualAltitudeDelegate& f,
                          double fromJD, double toJD, double filter, double minAltitude) {
    VisualAltitudeDelegate g = [&f, minAltitude](double JD, const INavigator& nav) { return f(JD, nav) - minAltitude; };
    const int s = Sign(toJD - fromJD);
    double t = fromJD;
    while (std::fabs(toJD - fromJD) > std::fabs(t - fromJD)) {
        const Appearance p = NextAppearance(cross, navigator, g, t, toJD, true);
        if (p.max != 0 && f(p.max, navigator) >= filter) return p;
        const double next = s == 1 ? p.set : p.rise;
        if (next == 0) break;
        t = next + s * DT;
    }
    return {};
}

std::vector<Appearance> Appearances(CrossFinder cross, const INavigator& navigator, const VisualAltitudeDelegate& f,
                                    int count, double fromJD, double toJD, double filter, double minAltitude) {
    std::vector<Appearance> list;
    if (count < 1) return list;
    int counter = 0;
    Appearance p = NextAppearance(cross, navigator, f, fromJD, fromJD - (toJD - fromJD), filter, minAltitude);
    if (p.set != 0) {
        list.push_back(p);
        fromJD = std::max(fromJD, p.set + DT);
        counter = p.rise != 0 ? 1 : 0;
    }
    while (counter <= count && fromJD < toJD) {
        p = NextAppearance(cross, navigator, f, fromJD, toJD, filter, minAltitude);
        if (p.rise != 0) {
            list.push_back(p);
            if (p.set != 0) ++counter;
        } else if (p.set == 0) {
            break;
        } else {
            list.push_back(p);
        }
        if (p.set == 0) break;
        fromJD = p.set + DT;
    }
    return list;
}

double TodayRiseTime(CrossFinder cross, double JD, const INavigator& navigator, const VisualAltitudeDelegate& f) {
    const double s0 = TimeUtils::StartOfDay(JD);
    const double z = cross(navigator, f, s0, s0 + 1);
    const double v = f(s0, navigator);
    if (v < 0) return z;
    if (v == 0 || z == 0) return 0;
    return cross(navigator, f, z + DT, s0 + 1);
}

double TodaySetTime(CrossFinder cross, double JD, const INavigator& navigator, const VisualAltitudeDelegate& f,
                    double riseTime) {
    const double s0 = TimeUtils::StartOfDay(JD);
    // Only the pass's ends are read: its culmination (most of a pass search's values) is not sought.
    const Appearance p = NextAppearance(cross, navigator, f, s0, s0 + 1, false);
    if (s0 <= p.set && p.set <= s0 + 1 && riseTime <= p.rise) return p.set;
    return 0;
}

}  // namespace

Appearance SkyObjectCalculator::GetNextAppearance(const INavigator& navigator, const VisualAltitudeDelegate& f,
                                                  double fromJD, double toJD) {
    return NextAppearance(ScanCrossZeroTime, navigator, f, fromJD, toJD, true);
}

Appearance SkyObjectCalculator::GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD,
                                                  double toJD) {
    if (IsSatellitePass(obj, navigator)) return SatellitePasses.GetNextAppearance(obj, navigator, fromJD, toJD, 0, 0);
    return NextAppearance(SmoothCrossZeroTime, navigator, CorrectedAltitude(obj), fromJD, toJD, true);
}

Appearance SkyObjectCalculator::GetNextAppearance(const INavigator& navigator, const VisualAltitudeDelegate& f,
                                                  double fromJD, double toJD, double filter, double minAltitude) {
    return NextAppearance(ScanCrossZeroTime, navigator, f, fromJD, toJD, filter, minAltitude);
}

Appearance SkyObjectCalculator::GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD,
                                                  double toJD, double filter) {
    return GetNextAppearance(obj, navigator, fromJD, toJD, filter, 0);
}

Appearance SkyObjectCalculator::GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD,
                                                  double toJD, double filter, double minAltitude) {
    if (IsSatellitePass(obj, navigator))
        return SatellitePasses.GetNextAppearance(obj, navigator, fromJD, toJD, filter, minAltitude);
    return NextAppearance(SmoothCrossZeroTime, navigator, CorrectedAltitude(obj), fromJD, toJD, filter, minAltitude);
}

std::vector<Appearance> SkyObjectCalculator::GetAppearances(const INavigator& navigator,
                                                            const VisualAltitudeDelegate& f, int count, double fromJD,
                                                            double toJD, double filter, double minAltitude) {
    return Appearances(ScanCrossZeroTime, navigator, f, count, fromJD, toJD, filter, minAltitude);
}

std::vector<Appearance> SkyObjectCalculator::GetAppearances(const INavigator& navigator,
                                                            const VisualAltitudeDelegate& f, int count, double fromJD,
                                                            double toJD, double filter) {
    return GetAppearances(navigator, f, count, fromJD, toJD, filter, 0);
}

std::vector<Appearance> SkyObjectCalculator::GetAppearances(SkyObject& obj, const INavigator& navigator, int count,
                                                            double fromJD, double toJD, double filter) {
    return GetAppearances(obj, navigator, count, fromJD, toJD, filter, 0);
}

std::vector<Appearance> SkyObjectCalculator::GetAppearances(SkyObject& obj, const INavigator& navigator, int count,
                                                            double fromJD, double toJD, double filter,
                                                            double minAltitude) {
    if (IsSatellitePass(obj, navigator))
        return SatellitePasses.GetAppearances(obj, navigator, count, fromJD, toJD, filter, minAltitude);
    return Appearances(SmoothCrossZeroTime, navigator, CorrectedAltitude(obj), count, fromJD, toJD, filter,
                       minAltitude);
}

double SkyObjectCalculator::GetCulminationTime(const INavigator& navigator, const VisualAltitudeDelegate& f,
                                               double fromJD, double toJD, int sign) {
    const double L = std::fabs(toJD - fromJD);
    size_t k = 0;
    while (k < kCulminationSteps.size() && !(kCulminationSteps[k] < L)) ++k;
    if (k == kCulminationSteps.size())
        return ((f(fromJD, navigator) > f(toJD, navigator)) != (sign == 1)) ? toJD : fromJD;
    const double t0 = std::min(fromJD, toJD);
    double lo = 0, hi = L, c = L / 2, best = -std::numeric_limits<double>::max();
    for (size_t i = k; i < kCulminationSteps.size(); ++i) {
        const double h = kCulminationSteps[i];
        for (int n = 0;; ++n) {
            const double x = lo + n * h;
            if (!(x < hi + h)) break;
            const double xc = std::min(x, hi);
            const double v = sign * f(t0 + xc, navigator);
            if (v > best) {
                best = v;
                c = xc;
            }
        }
        if (i + 1 < kCulminationSteps.size()) {
            const double h2 = kCulminationSteps[i + 1];
            lo = std::max(lo, c - (h - h2));
            hi = std::min(hi, c + (h - h2));
        }
    }
    return t0 + c;
}

double SkyObjectCalculator::GetCulminationTime(SkyObject& obj, const INavigator& navigator, double fromJD,
                                               double toJD, int sign) {
    return GetCulminationTime(navigator, CorrectedAltitude(obj), fromJD, toJD, sign);
}

double SkyObjectCalculator::GetTransitTime(SkyObject& obj, const INavigator& navigator, double observerLongitude,
                                           double fromJD, double toJD) {
    VisualAltitudeDelegate distance = [&obj, observerLongitude](double JD, const INavigator& nav) {
        // Folded into [-180, 180): 179 and -179 are 2 degrees apart, not 358.
        const double d = obj.GetLongitude(JD, nav) - observerLongitude;
        return std::fabs(d - 360 * std::floor((d + 180) / 360));
    };
    return GetCulminationTime(navigator, distance, fromJD, toJD, -1);
}

Appearance SkyObjectCalculator::GetTodayAppearance(SkyObject& obj, double JD, const INavigator& navigator) {
    const double s0 = TimeUtils::StartOfDay(JD);
    const Appearance p = GetNextAppearance(obj, navigator, s0, s0 + 1);
    if (p.rise >= s0 || std::fabs(p.rise) < 1e-5) return p;
    return GetNextAppearance(obj, navigator, p.set + DT, p.set + 1);
}

double SkyObjectCalculator::GetTodayRiseTime(SkyObject& obj, double JD, const INavigator& navigator) {
    return TodayRiseTime(SmoothCrossZeroTime, JD, navigator, CorrectedAltitude(obj));
}

double SkyObjectCalculator::GetTodayRiseTime(double JD, const INavigator& navigator, const VisualAltitudeDelegate& f) {
    return TodayRiseTime(ScanCrossZeroTime, JD, navigator, f);
}

double SkyObjectCalculator::GetTodaySetTime(SkyObject& obj, double JD, const INavigator& navigator,
                                            double riseTime) {
    return TodaySetTime(SmoothCrossZeroTime, JD, navigator, CorrectedAltitude(obj), riseTime);
}

double SkyObjectCalculator::GetTodaySetTime(double JD, const INavigator& navigator, const VisualAltitudeDelegate& f,
                                            double riseTime) {
    return TodaySetTime(ScanCrossZeroTime, JD, navigator, f, riseTime);
}

double SkyObjectCalculator::GetMaximalRise(SkyObject& obj, double JD, const INavigator& navigator) {
    const double s0 = TimeUtils::StartOfDay(JD);
    return obj.GetAltitude(GetCulminationTime(obj, navigator, s0, s0 + 1, 1), navigator);
}

double SkyObjectCalculator::MeridianTime(SkyObject& obj, double jd, const INavigator& navigator) {
    const Vector3D v = QuaternionD::Inverse(navigator.PlanetLocalRotation(jd)) * navigator.Up(jd);
    const double longitude = std::atan2(v.z, v.x) * 57.29577951308232;
    const double t = GetTransitTime(obj, navigator, longitude, jd, jd + 1);
    if (std::fabs(t - jd) < 1e-5 || std::fabs(t - (jd + 1)) < 1e-5) return 0;
    return t;
}

}  // namespace Tarq::Sky
