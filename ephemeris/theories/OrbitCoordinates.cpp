// The coordinate functions that the older lunar series uses: obliquity and nutation of the 1900
// epoch, ecliptic to equatorial coordinates of date, and the IAU 1976 precession.
#include <cmath>
#include <numbers>

#include "ephemeris/theories/Orbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kArcsec = kDeg / 3600;

// x minus its integer part truncated toward zero.
double frac(double x) { return x - std::trunc(x); }

}  // namespace

double Orbit::Obliquity(double t) {
    return (23.45229444 - (46.845 * t + 0.0059 * t * t - 0.00181 * t * t * t) / 3600) * kDeg;
}

// The principal terms of Woolard's nutation series (Astron. Papers Amer. Ephem. 15, 1953; the
// Explanatory Supplement of 1961), in the mean elements of the 1900 epoch, arcseconds.
void Orbit::Nutation(double t, double& deps, double& dpsi) {
    const double t2 = t * t;
    const double Om = (259.183 + 0.002078 * t2 - 360 * frac(5.372616667 * t)) * kDeg;      // the Moon's node
    const double L = (279.697 + 0.000303 * t2 + 360 * frac(100.0021358 * t)) * kDeg;       // the Sun's mean longitude
    const double Lp = (270.434 - 0.001133 * t2 + 360 * frac(1336.855231 * t)) * kDeg;      // the Moon's mean longitude
    const double M = (358.476 - 0.00015 * t2 + 360 * frac(99.99736056000026 * t)) * kDeg;  // the Sun's mean anomaly
    // The Moon's mean anomaly, one revolution per anomalistic month of 27.55455094 days as in the
    // lunar series itself.
    const double Mp = (296.105 + 0.009192 * t2 + 360 * frac(36525 * t / 27.55455094)) * kDeg;
    using std::sin, std::cos;
    dpsi = -(17.2327 + 0.01737 * t) * sin(Om) - (1.2729 + 0.00013 * t) * sin(2 * L) + 0.2088 * sin(2 * Om) -
           0.2037 * sin(2 * Lp) + (0.1261 - 0.00031 * t) * sin(M) + 0.0675 * sin(Mp) -
           (0.0497 - 0.00012 * t) * sin(2 * L + M) - 0.0342 * sin(2 * Lp - Om) - 0.0261 * sin(2 * Lp + Mp) +
           0.0214 * sin(2 * L - M) - 0.0149 * sin(2 * L - 2 * Lp + Mp) + 0.0124 * sin(2 * L - Om) +
           0.0114 * sin(2 * Lp - Mp);
    deps = (9.21 + 0.00091 * t) * cos(Om) + (0.5522 - 0.00029 * t) * cos(2 * L) - 0.0904 * cos(2 * Om) +
           0.0884 * cos(2 * Lp) + 0.0216 * cos(2 * L + M) + 0.0183 * cos(2 * Lp - Om) + 0.0113 * cos(2 * Lp + Mp) -
           0.0093 * cos(2 * L - M) - 0.0066 * cos(2 * L - Om);
    dpsi *= kArcsec;
    deps *= kArcsec;
}

// The nutation is taken at the caller's date, on the mean obliquity of that date.
void Orbit::EclipticToEquatorial(double t, double fEclLat, double fEclLon, double& RA, double& dec) {
    double deps, dpsi;
    Nutation(t, deps, dpsi);
    const double eps = Obliquity(t) + deps;
    const double se = std::sin(eps), ce = std::cos(eps);
    double cb = std::cos(fEclLat);
    if (std::fabs(cb) < 1e-20) cb = 1e-20;
    const double sb = std::sin(fEclLat);
    const double tb = sb / cb;
    dec = std::asin(sb * ce + cb * se * std::sin(fEclLon));
    RA = std::atan((std::sin(fEclLon) * ce - tb * se) / std::cos(fEclLon));
    if (std::cos(fEclLon) < 0) RA += std::numbers::pi;
    RA = Pfmod(RA, 2 * std::numbers::pi);
}

void Orbit::EpochConvert(double jdFrom, double jdTo, double a0, double d0, double& a, double& d) {
    const double T = (jdFrom - 2451545) / 36525;
    const double tau = (jdTo - jdFrom) / 36525;
    const double tau2 = tau * tau, tau3 = tau2 * tau;
    const double common = (2306.2181 + 1.39656 * T - 0.000139 * T * T) * tau;
    const double zeta = (common + (0.30188 - 0.000344 * T) * tau2 + 0.017998 * tau3) * kArcsec;
    const double z = (common + (1.09468 + 0.000066 * T) * tau2 + 0.018203 * tau3) * kArcsec;
    const double theta =
        ((2004.3109 - 0.8533 * T - 0.000217 * T * T) * tau - (0.42665 + 0.000217 * T) * tau2 - 0.041833 * tau3) *
        kArcsec;
    const double cd0 = std::cos(d0), sd0 = std::sin(d0);
    const double ct = std::cos(theta), st = std::sin(theta);
    a = std::atan2(cd0 * std::sin(a0 + zeta), ct * cd0 * std::cos(a0 + zeta) - st * sd0) + z;
    d = std::asin(sd0 * ct + cd0 * st * std::cos(a0 + zeta));
}

}  // namespace Tarq::Astronomy::Planets::Orrery
