#include "ephemeris/theories/EarthRotationModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ephemeris/theories/PrecisionScope.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::MathEx;
using MathLib::QuaternionD;

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double ArcSecToRad = TwoPi / 1296000.0;
}  // namespace

const PrecessionTerm PrecessionTerms[10] = {
    {-6180.0624, 807.904635, -2434.845716, -2056.455197, 409.9},
    {-2721.869299, -177.959383, 538.034071, -912.727303, 396.15},
    {1460.746498, 371.942696, -1245.689351, 447.71, 536.91},
    {-1838.488899, -176.029134, 529.220775, -611.297411, 402.9},
    {949.518077, -89.15403, 277.195375, 315.900626, 417.15},
    {32.70146, -336.048179, 945.97971, 12.390157, 288.92},
    {598.054819, -17.41573, -955.163661, -15.922155, 4042.97},
    {-293.145284, -28.084479, 93.894079, -102.870153, 304.9},
    {66.354942, 21.456146, 0.671968, 24.123484, 281.46},
    {18.894136, 30.917011, -184.663935, 2.512708, 204.38},
};

const EclipticPrecessionTerm EclipticPrecessionTerms[6] = {
    {486.230527, 2559.065245, -2578.462809, 485.116645, 2308.98},
    {-963.825784, 247.582718, -237.405076, -971.375498, 1831.25},
    {-1868.737098, -957.399054, 1007.59309, -1930.464338, 687.52},
    {-1589.172175, 493.021354, -423.035168, -1634.905683, 729.97},
    {429.442489, -328.301413, 337.266785, 429.594383, 492.21},
    {-2244.742029, -339.969833, 221.240093, -2131.745072, 708.13},
};

PrecessionAngles PrecessionAngles::PrecObliquity_P03LP(double T) {
    PrecessionAngles r;
    r.pA = 7907.29595 + 5044.374034 * T - 0.00713473 * T * T + 6e-9 * T * T * T;
    r.epsA = 83973.876448 - 0.0425899 * T - 1.13e-6 * T * T;
    for (const PrecessionTerm& term : PrecessionTerms) {
        double a = TwoPi * T / term.period;
        double c = std::cos(a), s = std::sin(a);
        r.pA += term.pc * c + term.ps * s;
        r.epsA += term.epsc * c + term.epss * s;
    }
    return r;
}

EclipticPole EclipticPole::EclipticPrecession_P03LP(double T) {
    EclipticPole r;
    r.PA = 5750.804069 + 0.1948311 * T - 1.6739e-4 * T * T - 4.8e-8 * T * T * T;
    r.QA = -1673.999018 + 0.3474459 * T + 1.1243e-4 * T * T - 6.4e-8 * T * T * T;
    for (const EclipticPrecessionTerm& term : EclipticPrecessionTerms) {
        double a = TwoPi * T / term.period;
        double c = std::cos(a), s = std::sin(a);
        r.PA += term.Pc * c + term.Ps * s;
        r.QA += term.Qc * c + term.Qs * s;
    }
    return r;
}

double EarthRotationModel::GreenwichMeanSiderealTime(double t) {
    double d = t - 2451545.0;
    double T = d / 36525.0;
    // Whole turns are taken out of the daily term before adding, so that the degrees stay small.
    double turns = 0.98564736629 * d;
    double deg = 280.46061837 + 360.0 * (d - std::floor(d)) + (turns - 360.0 * std::floor(turns / 360.0)) +
                 0.000387933 * T * T - T * T * T / 38710000.0;
    return MathEx::CircleRemainder(deg * std::numbers::pi / 180.0);
}

QuaternionD EarthRotationModel::ComputeSpin(double t) const {
    // Longitude 0 of the body frame lies half a turn from the world's x axis after the mirror into
    // the left-handed frame, hence the half turn off sidereal time.
    double theta = MathEx::CircleRemainder(GreenwichMeanSiderealTime(t) - std::numbers::pi);
    return QuaternionD::YRotation(-theta);
}

QuaternionD EarthRotationModel::ComputeEquatorOrientation(double t) const {
    // A caller content with `p` arcseconds (a search) gets the orientation at the nearest whole
    // multiple of p days: the precession moves the equator by at most 0.14" a day (50.3" a year in
    // longitude, IERS Conventions 2010, 5.6.4), so the answer is within 0.07 p of the exact one and
    // a day's search computes it once instead of at each of its few hundred dates.
    const double precision = PrecisionScope::Current();
    if (precision <= 0) return EquatorOrientationAt(t);
    struct Memo {
        double step = 0, t = 0;
        QuaternionD q;
    };
    thread_local Memo memo;
    const double grid = std::round(t / precision) * precision;
    if (memo.step != precision || memo.t != grid) memo = {precision, grid, EquatorOrientationAt(grid)};
    return memo.q;
}

QuaternionD EarthRotationModel::EquatorOrientationAt(double t) {
    double T = std::clamp((t - 2451545.0) / 36525.0, -P03LP_VALID_CENTURIES, P03LP_VALID_CENTURIES);
    PrecessionAngles angles = PrecessionAngles::PrecObliquity_P03LP(T);
    EclipticPole pole = EclipticPole::EclipticPrecession_P03LP(T);
    double y = pole.PA * ArcSecToRad;
    double x = pole.QA * ArcSecToRad;
    double b = std::asin(std::sqrt(x * x + y * y));
    QuaternionD qn = QuaternionD::ZRotation(std::atan2(y, x));
    QuaternionD E = QuaternionD::Conjugate(qn) * QuaternionD::XRotation(b) * qn;
    QuaternionD P = QuaternionD::XRotation(angles.epsA * ArcSecToRad) * QuaternionD::ZRotation(-angles.pA * ArcSecToRad);
    // The outer factors carry the z-up frame of the precession formulas into the y-up body frame.
    return QuaternionD::XRotation(std::numbers::pi / 2) * P * QuaternionD::Conjugate(E) *
           QuaternionD::XRotation(-std::numbers::pi / 2);
}

}  // namespace Tarq::Astronomy::Planets::Orrery
