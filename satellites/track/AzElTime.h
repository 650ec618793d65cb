#pragma once
// A direction seen from a station (azimuth from north through east, elevation, radians) at a
// time in minutes past the element epoch of the satellite's orbit.
#include <string>

namespace Corvath::Trellow::Track {

struct AzEl {
    double Azimuth = 0.0;
    double Elevation = 0.0;

    AzEl() = default;
    AzEl(double azimuthRad, double elevationRad) : Azimuth(azimuthRad), Elevation(elevationRad) {}
    // "AZ: 123.4 EL: 12.3" (degrees) or in radians; without the elevation when not asked.
    std::string ToString(bool showElevation, bool degrees) const;
};

struct AzElTime : AzEl {
    double TimeMpe = 0.0;

    AzElTime() = default;
    AzElTime(double timeMpe, double azimuthRad, double elevationRad)
        : AzEl(azimuthRad, elevationRad), TimeMpe(timeMpe) {}
    AzElTime(const AzEl& azEl, double timeMpe) : AzEl(azEl), TimeMpe(timeMpe) {}

    // "{TimeMpe,6:F2}: " followed by the direction's text.
    std::string ToString(bool showElevation, bool degrees) const;
};

}  // namespace Corvath::Trellow::Track
