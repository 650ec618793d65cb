#pragma once
// The Earth's main magnetic field from the World Magnetic Model 2025 (NOAA NCEI and the British
// Geological Survey; coefficients in data/wmm/WMM2025.COF, compiled in at build time), as a
// device's own field model gives it: the field's north, east and down components and the
// declination at a place on the WGS-84 ellipsoid and a date. The model is meant for 2024.9 to
// 2029.9; beyond, its secular variation is carried on linearly, as every WMM user does until the
// next model, and grows less accurate.
#include <string>

namespace Engine {

class GeomagneticField {
public:
    // Geodetic latitude and longitude in degrees (east positive), height above the ellipsoid in
    // metres, date as a decimal year (2027.5 is the middle of 2027).
    GeomagneticField(double latitude, double longitude, double heightMetres, double decimalYear);

    // Nanotesla, along the geodetic north, east and down.
    double X() const { return _x; }
    double Y() const { return _y; }
    double Z() const { return _z; }
    // Degrees east of true north that the compass points.
    double Declination() const;

    // The decimal year of a moment given in seconds since 1970-01-01 UTC.
    static double DecimalYear(double unixSeconds);
    // The model's epoch and name, from its coefficient file.
    static double Epoch();
    static std::string ModelName();

private:
    double _x = 0, _y = 0, _z = 0;
};

}  // namespace Engine
