/*
 * Converts positions and velocities between the inertial TEME frame, the Earth-fixed ECEF frame
 * and geodetic latitude, longitude and height. The two Cartesian frames differ by a turn about the
 * z axis through the sidereal angle of the date, and the path from inertial to geodetic leads
 * through the fixed frame. Angles are in radians and lengths in kilometres, except where a name
 * says degrees.
 */
#include "sgp4/Coordinates.h"

#include <cmath>
#include <numbers>

namespace Sgp4 {

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;
// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double Deg = std::numbers::pi / 180.0;
}  // namespace

Geo Geo::FromDegrees(double latitudeDeg, double longitudeDeg, double altitudeKm) {
    return Geo{latitudeDeg * Deg, longitudeDeg * Deg, altitudeKm};
}

double Geo::LatitudeDeg() const { return latitude / Deg; }
double Geo::LongitudeDeg() const { return longitude / Deg; }

double GreenwichMeanSiderealTime(double julianDateUt1) {
    // Seconds of sidereal time; 240 seconds of time make one degree.
    const double t = (julianDateUt1 - 2451545.0) / 36525.0;
    // At Julian date 2451545.0 t is 0 and the sum is 67310.54841 seconds, about 280.46 degrees.
    const double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t + (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
    double angle = std::fmod(seconds * Deg / 240.0, TwoPi);
    // fmod keeps the sign of its first argument, so early dates give a negative angle that has to
    // be shifted by one turn.
    if (angle < 0.0) angle += TwoPi;
    return angle;
}

// With an angle of 90 degrees the inertial point (1, 0, 0) becomes (0, -1, 0): the axes turn with
// the Earth, not the point.
Vector TemeToEcef(const Vector& r, double julianDate) {
    const double g = GreenwichMeanSiderealTime(julianDate);
    const double c = std::cos(g), s = std::sin(g);
    return {c * r.x + s * r.y, -s * r.x + c * r.y, r.z};
}

// The transposed matrix, and so the inverse of TemeToEcef for the same date.
Vector EcefToTeme(const Vector& r, double julianDate) {
    const double g = GreenwichMeanSiderealTime(julianDate);
    const double c = std::cos(g), s = std::sin(g);
    return {c * r.x - s * r.y, s * r.x + c * r.y, r.z};
}

// A point at rest on the Earth has the inertial velocity omega x r, and subtracting that term
// leaves zero.
Ecef TemeToEcef(const Eci& eci) {
    const double g = GreenwichMeanSiderealTime(eci.julianDate);
    const double c = std::cos(g), s = std::sin(g);
    const Vector& r = eci.position;
    const Vector& v = eci.velocity;
    const Vector rf{c * r.x + s * r.y, -s * r.x + c * r.y, r.z};
    const Vector vr{c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
    // v_fixed = R v - omega x r_fixed, omega along +z.
    return {rf, {vr.x + EarthRotationRate * rf.y, vr.y - EarthRotationRate * rf.x, vr.z}};
}

Eci EcefToTeme(const Ecef& ecef, double julianDate) {
    const double g = GreenwichMeanSiderealTime(julianDate);
    const double c = std::cos(g), s = std::sin(g);
    const Vector& rf = ecef.position;
    // The Earth's rotation is added while the vectors are still in the fixed frame, and the turn
    // follows: the reverse of the steps in TemeToEcef.
    const Vector vi{ecef.velocity.x - EarthRotationRate * rf.y, ecef.velocity.y + EarthRotationRate * rf.x,
                    ecef.velocity.z};
    return {{c * rf.x - s * rf.y, s * rf.x + c * rf.y, rf.z}, {c * vi.x - s * vi.y, s * vi.x + c * vi.y, vi.z},
            julianDate};
}

Vector GeoToEcef(const Geo& geo, const EarthModel& model) {
    const double e2 = model.EccentricitySquared();
    const double sinLat = std::sin(geo.latitude), cosLat = std::cos(geo.latitude);
    // The distance from the surface to the polar axis along the normal: the equatorial radius at
    // the equator, larger towards the poles.
    const double n = model.equatorialRadiusKm / std::sqrt(1.0 - e2 * sinLat * sinLat);
    return {(n + geo.altitude) * cosLat * std::cos(geo.longitude), (n + geo.altitude) * cosLat * std::sin(geo.longitude),
            (n * (1.0 - e2) + geo.altitude) * sinLat};
}

Geo EcefToGeo(const Vector& r, const EarthModel& model) {
    const double a = model.equatorialRadiusKm;
    const double e2 = model.EccentricitySquared();
    const double p = std::hypot(r.x, r.y);
    Geo geo;
    geo.longitude = std::atan2(r.y, r.x);
    // At the Earth's centre no direction is defined. Latitude 0 with height -a is consistent with
    // GeoToEcef, which maps it back to the origin.
    if (p == 0.0 && r.z == 0.0) {
        geo.latitude = 0.0;
        geo.altitude = -a;
        return geo;
    }
    // Fixed point of lat = atan2(z + e2 N sin(lat), p). The height uses the form that stays
    // exact on the axis (no division by cos(lat)).
    double lat = std::atan2(r.z, p * (1.0 - e2));
    double n = a;
    // Stops once a step changes the latitude by less than 1e-14 radians, and after 20 rounds at
    // the latest.
    for (int i = 0; i < 20; ++i) {
        const double s = std::sin(lat);
        n = a / std::sqrt(1.0 - e2 * s * s);
        const double next = std::atan2(r.z + e2 * n * s, p);
        const double change = std::fabs(next - lat);
        lat = next;
        if (change < 1e-14) break;
    }
    const double s = std::sin(lat), c = std::cos(lat);
    // The loop's n belongs to the previous latitude, so it is worked out again for the final one.
    n = a / std::sqrt(1.0 - e2 * s * s);
    geo.latitude = lat;
    geo.altitude = p * c + r.z * s - n * (1.0 - e2 * s * s);
    return geo;
}

Geo EciToGeo(const Vector& teme, double julianDate, const EarthModel& model) {
    return EcefToGeo(TemeToEcef(teme, julianDate), model);
}

Geo EciToGeo(const Eci& eci, const EarthModel& model) { return EciToGeo(eci.position, eci.julianDate, model); }

Eci GeoToEci(const Geo& geo, double julianDate, const EarthModel& model) {
    // Zero velocity in the fixed frame turns into the speed of the Earth's rotation, as a ground
    // station has it.
    return EcefToTeme(Ecef{GeoToEcef(geo, model), {}}, julianDate);
}

// Haversine distance on a sphere of the equatorial radius; heights are ignored. From (0, 0) to
// longitude 90 degrees h is 0.5, which gives a quarter of the circumference.
double GroundDistance(const Geo& a, const Geo& b, const EarthModel& model) {
    const double sLat = std::sin((b.latitude - a.latitude) / 2.0);
    const double sLon = std::sin((b.longitude - a.longitude) / 2.0);
    const double h = sLat * sLat + std::cos(a.latitude) * std::cos(b.latitude) * sLon * sLon;
    // Rounding can lift h slightly above 1 for opposite points, where asin would return NaN.
    return 2.0 * model.equatorialRadiusKm * std::asin(std::sqrt(std::fmin(1.0, h)));
}

}  // namespace Sgp4
