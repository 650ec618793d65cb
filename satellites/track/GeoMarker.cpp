/*
 * Holds a place as two angles on a full circle, so that moving over a pole needs no special
 * latitude. Unit latitudes up to 90 are north, 90 to 270 run down the far side of the globe, and
 * those above 270 are south. Moves work on these angles, and the accessors turn them back into
 * signed degrees.
 */
#include "satellites/track/GeoMarker.h"

#include <cmath>
#include <cstdio>

namespace Corvath::Trellow::Track {

namespace {
constexpr double RadPerDeg = 0.017453292519943295;
constexpr double DegPerRad = 57.29577951308232;

// A longitude kept in [0, 360): a remainder with the dividend's sign would let a second turn by
// 180 degrees read, say, -330 instead of 30.
double Longitude(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}
}  // namespace

// Adds at most one turn: latitude -10 is stored as 350.
GeoMarker::GeoMarker(double degLatitude, double degLongitude, double kmAltitude)
    : m_UnitLongitude(degLongitude < 0 ? degLongitude + 360.0 : degLongitude),
      m_UnitLatitude(degLatitude < 0 ? degLatitude + 360.0 : degLatitude),
      Altitude(kmAltitude) {}

GeoMarker::GeoMarker(const Sgp4::Site& site)
    : GeoMarker(site.Latitude() * DegPerRad, site.Longitude() * DegPerRad, site.Altitude()) {}

// Not a plain copy: a far-side latitude of 100 is stored again as 80, with the longitude
// unchanged.
GeoMarker GeoMarker::From(const GeoMarker& other) {
    return GeoMarker(other.LatitudeDeg(), other.LongitudeDeg(), other.Altitude);
}

// Stored 100 reads 80, 200 reads -20 and 350 reads -10.
double GeoMarker::LatitudeDeg() const {
    if (m_UnitLatitude <= 90.0) return m_UnitLatitude;
    if (m_UnitLatitude <= 270.0) return 180.0 - m_UnitLatitude;
    return m_UnitLatitude - 360.0;
}

double GeoMarker::LongitudeDeg() const { return m_UnitLongitude < 180.0 ? m_UnitLongitude : m_UnitLongitude - 360.0; }
double GeoMarker::LatitudeRad() const { return LatitudeDeg() * RadPerDeg; }
double GeoMarker::LongitudeRad() const { return LongitudeDeg() * RadPerDeg; }

void GeoMarker::MoveNorth(double degrees) {
    const double old = m_UnitLatitude;
    // On the far side north means a smaller angle. From 80, moving 20 north stores 100, which
    // reads as 80 again beyond the pole, hence the half turn of longitude below.
    double u = IsFrontHalf(old) ? old + degrees : old - degrees;
    if (u < 0) u += 360.0;
    m_UnitLatitude = std::fmod(u, 360.0);
    if (IsPoleTransition(old, m_UnitLatitude)) m_UnitLongitude = Longitude(m_UnitLongitude - 180.0);
}

void GeoMarker::MoveWest(double degrees) { m_UnitLongitude = Longitude(m_UnitLongitude - degrees); }
void GeoMarker::MoveEast(double degrees) { m_UnitLongitude = Longitude(m_UnitLongitude + degrees); }

// Longitude and altitude come from a. For 350 and 10 the plain mean is 180, but they lie 340
// apart, so half a turn is added and the result is 0, the equator.
GeoMarker GeoMarker::MidLatitude(const GeoMarker& a, const GeoMarker& b) {
    GeoMarker mid = a;
    double u = (a.m_UnitLatitude + b.m_UnitLatitude) / 2.0;
    if (std::fabs(a.m_UnitLatitude - b.m_UnitLatitude) >= 180.0) u += 180.0;
    mid.m_UnitLatitude = std::fmod(u, 360.0);
    if (IsPoleTransition(a.m_UnitLatitude, mid.m_UnitLatitude)) mid.m_UnitLongitude = Longitude(a.m_UnitLongitude + 180.0);
    return mid;
}

Sgp4::Site GeoMarker::ToSite(const Sgp4::EarthModel& model) const {
    return Sgp4::Site::FromDegrees(LatitudeDeg(), LongitudeDeg(), Altitude, model, "");
}

Sgp4::Geo GeoMarker::ToGeo() const { return Sgp4::Geo{LatitudeRad(), LongitudeRad(), Altitude}; }

// Zero reads N or E, while longitude 180 reads 180.000W because LongitudeDeg returns -180 for it.
std::string GeoMarker::ToString() const {
    const double lat = LatitudeDeg(), lon = LongitudeDeg();
    char text[64];
    std::snprintf(text, sizeof text, "%6.3f%s %7.3f%s", std::fabs(lat), lat >= 0 ? "N" : "S", std::fabs(lon),
                  lon >= 0 ? "E" : "W");
    return text;
}

}  // namespace Corvath::Trellow::Track
