#pragma once
// A position that walks along meridians across the poles without a jump in sign. Its latitude is a
// unit latitude u around the whole meridian circle: 0..90 is latitude 0..90 going north, 90..270
// the far side of the pole (latitude 180 - u), 270..360 the south (u - 360). The front half is
// u <= 90 or u > 270; crossing into the other half turns the longitude by 180 degrees. The
// longitude is kept in [0, 360) and read as -180..180.
#include <string>

#include "sgp4/EarthModel.h"
#include "sgp4/Site.h"

namespace Corvath::Trellow::Track {

class GeoMarker {
public:
    GeoMarker() = default;
    // A negative latitude or longitude is increased by 360.
    GeoMarker(double degLatitude, double degLongitude, double kmAltitude);
    explicit GeoMarker(const Sgp4::Site& site);
    // A new marker at another's latitude, longitude and altitude (read, so in the front half). A
    // plain copy keeps the other's unit latitude and half.
    static GeoMarker From(const GeoMarker& other);

    double m_UnitLongitude = 0.0;
    double m_UnitLatitude = 0.0;
    double Altitude = 0.0;

    double LatitudeDeg() const;
    double LongitudeDeg() const;
    double LatitudeRad() const;
    double LongitudeRad() const;

    void MoveNorth(double degrees);
    void MoveSouth(double degrees) { MoveNorth(-degrees); }
    void MoveWest(double degrees);
    void MoveEast(double degrees);

    static bool IsFrontHalf(double unitLatitude) { return unitLatitude <= 90.0 || unitLatitude > 270.0; }
    static bool IsPoleTransition(double lat1, double lat2) { return IsFrontHalf(lat1) != IsFrontHalf(lat2); }
    // Halfway along the meridian from a to b, the short way round.
    static GeoMarker MidLatitude(const GeoMarker& a, const GeoMarker& b);

    Sgp4::Site ToSite(const Sgp4::EarthModel& model) const;
    // The geodetic position (radians, km); the model is the caller's.
    Sgp4::Geo ToGeo() const;
    // "{0,6:F3}{1} {2,7:F3}{3}": absolute latitude, N or S, absolute longitude, E or W.
    std::string ToString() const;
};

}  // namespace Corvath::Trellow::Track
