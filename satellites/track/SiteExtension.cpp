#include "satellites/track/SiteExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Corvath::Trellow {

namespace {
constexpr double TwoPi = 2 * std::numbers::pi;

// fmod(x, m) for a whole m, by subtracting the whole multiple: the very same number (the
// remainder is exact either way), without the library's remainder loop. The multiple comes from
// the reciprocal, which can only put it one off near a whole quotient; the fix-up below takes
// that back, so no division is needed.
double WholeRemainder(double x, double m) {
    const double k = std::trunc(x * (1.0 / m));
    double r = x - k * m;
    // x / m rounded to a whole number the remainder lies a multiple off: fix the sign.
    if (x >= 0 ? r < 0 : r > 0) r += x >= 0 ? m : -m;
    if (x >= 0 ? r >= m : r <= -m) r -= x >= 0 ? m : -m;
    return r;
}

double LocalSiderealAngle(double longitude, double jd) {
    const double a = WholeRemainder(jd + 0.5, 1.0);
    // The days from J2000 to the date's 0h UT take one value a day: the century's terms are kept
    // from the last call of that day (the very same products, so the same sum).
    const double days = jd - 2451545.0 - a;
    struct CenturyTerms {
        double days = std::numeric_limits<double>::quiet_NaN(), t1 = 0, t2 = 0, t3 = 0;
    };
    thread_local CenturyTerms terms;
    if (!(terms.days == days)) {
        const double T = days / 36525.0;
        terms.days = days;
        terms.t1 = 8640184.812866 * T;
        terms.t2 = 0.093104 * T * T;
        terms.t3 = 6.2e-6 * T * T * T;
    }
    double gmst = WholeRemainder(a * 86636.555366976 + 24110.54841 + terms.t1 + terms.t2 - terms.t3, 86400.0);
    if (gmst < 0) gmst += 86400.0;
    // The angle lies below three turns: one subtraction of a turn is the remainder (exact, the
    // two numbers being within a factor of two).
    const double theta = longitude + gmst / 86400.0 * TwoPi;
    if (std::fabs(theta) < 2 * TwoPi) return std::fabs(theta) >= TwoPi ? theta - std::copysign(TwoPi, theta) : theta;
    return std::fmod(theta, TwoPi);
}

Sgp4::Vector PositionAt(const Sgp4::Site& site, const Sgp4::Geo& geo, double theta) {
    const double f = site.Model().flattening;
    const double ae = site.Model().equatorialRadiusKm;
    const double sinPhi = std::sin(geo.latitude), cosPhi = std::cos(geo.latitude);
    const double c = 1.0 / std::sqrt(1.0 + f * (f - 2.0) * sinPhi * sinPhi);
    const double s = (1.0 - f) * (1.0 - f) * c;
    const double h = geo.altitude;
    return {(ae * c + h) * cosPhi * std::cos(theta), (ae * c + h) * cosPhi * std::sin(theta), (ae * s + h) * sinPhi};
}
// A search asks thousands of elevations from one site: the terms of its latitude and height are
// kept from the last call (the very same numbers, so every elevation is as before).
struct SiteTerms {
    double latitude = std::numeric_limits<double>::quiet_NaN(), flattening = 0, radius = 0, altitude = 0;
    double sinPhi = 0, cosPhi = 0, xy = 0, z = 0;  // xy, z: the site's distance from the axis and from the equator's plane
};

const SiteTerms& TermsOf(const Sgp4::Site& site) {
    thread_local SiteTerms terms;
    const double f = site.Model().flattening;
    const double ae = site.Model().equatorialRadiusKm;
    const double h = site.Altitude();
    if (!(terms.latitude == site.Latitude() && terms.flattening == f && terms.radius == ae && terms.altitude == h)) {
        terms.latitude = site.Latitude();
        terms.flattening = f;
        terms.radius = ae;
        terms.altitude = h;
        terms.sinPhi = std::sin(site.Latitude());
        terms.cosPhi = std::cos(site.Latitude());
        const double c = 1.0 / std::sqrt(1.0 + f * (f - 2.0) * terms.sinPhi * terms.sinPhi);
        const double s = (1.0 - f) * (1.0 - f) * c;
        terms.xy = (ae * c + h) * terms.cosPhi;
        terms.z = (ae * s + h) * terms.sinPhi;
    }
    return terms;
}

// The site's position and the local vertical share the angles: each sine and cosine once.
double Elevation(const SiteTerms& t, double cosTheta, double sinTheta, const Sgp4::Vector& position) {
    const Sgp4::Vector self{t.xy * cosTheta, t.xy * sinTheta, t.z};
    const Sgp4::Vector r = position - self;
    const double up = t.cosPhi * cosTheta * r.x + t.cosPhi * sinTheta * r.y + t.sinPhi * r.z;
    // Straight overhead the ratio can round past 1, which would give NaN.
    return std::asin(std::clamp(up / r.Magnitude(), -1.0, 1.0));
}
}  // namespace

double SiteExtension::GetElevationRad(const Sgp4::Site& site, const Sgp4::Orbit& orbit, double minutesPastEpoch) {
    // The Earth's turn first: it does not wait for the propagation, so the two can overlap. The
    // propagator's position alone (its velocity is not needed here), at the date PositionEci gives.
    const double theta = LocalSiderealAngle(site.Longitude(), orbit.JulianDate(minutesPastEpoch));
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    const Sgp4::Vector position = orbit.Position(minutesPastEpoch);
    return Elevation(TermsOf(site), cosTheta, sinTheta, position);
}

Sgp4::Eci SiteExtension::GetPositionEci(const Sgp4::Site& site, const Sgp4::Geo& geo, double julianDate) {
    return Sgp4::Eci{PositionAt(site, geo, LocalSiderealAngle(geo.longitude, julianDate)), {}, julianDate};
}

double SiteExtension::GetLookAngleElevationRad(const Sgp4::Site& site, const Sgp4::Eci& position) {
    const double theta = LocalSiderealAngle(site.Longitude(), position.julianDate);
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    return Elevation(TermsOf(site), cosTheta, sinTheta, position.position);
}

}  // namespace Corvath::Trellow
