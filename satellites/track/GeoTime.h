#pragma once
// Positions with their time: a geodetic position on an Earth model (latitude and longitude in
// radians, altitude in km above the model's ellipsoid) or an Earth-fixed position (km), each at a
// Julian date (UTC).
#include "sgp4/Coordinates.h"
#include "sgp4/DateTime.h"
#include "sgp4/EarthModel.h"

namespace Corvath::Trellow::Track {

struct GeoTime {
    Sgp4::Geo geo;
    Sgp4::EarthModel model;
    double julianDate = 0.0;

    Sgp4::DateTime Date() const { return Sgp4::DateTime::FromJulian(julianDate); }
    // The point in space (TEME) at its time.
    Sgp4::Eci ToEci() const { return Sgp4::GeoToEci(geo, julianDate, model); }
    Sgp4::Vector ToEcf() const { return Sgp4::GeoToEcef(geo, model); }
};

struct EcfTime {
    Sgp4::Vector position;
    double julianDate = 0.0;
};

}  // namespace Corvath::Trellow::Track
