/*
 * Decides whether a direction is hidden at a station. Each mask tests an azimuth and elevation
 * window, and the station reports a direction hidden as soon as one mask does.
 */
#include "satellites/track/Station.h"

#include <numbers>
#include <stdexcept>

namespace Corvath::Trellow::Track {

HorizonMask::HorizonMask(double lowAzDeg, double highAzDeg, double elevationDeg)
    : LowAzimuthDeg(lowAzDeg), HighAzimuthDeg(highAzDeg), ElevationDeg(elevationDeg) {
    if (!(lowAzDeg >= 0 && lowAzDeg <= 360)) throw std::out_of_range("lowAzDeg");
    if (!(highAzDeg >= 0 && highAzDeg <= 360)) throw std::out_of_range("highAzDeg");
    if (!(elevationDeg >= 0 && elevationDeg <= 90)) throw std::out_of_range("elevationDeg");
    // A mask cannot wrap through north: 350 to 10 throws, so that sector takes two masks, 350 to
    // 360 and 0 to 10.
    if (lowAzDeg >= highAzDeg) throw std::invalid_argument("High azimuth must exceed low azimuth");
}

bool HorizonMask::IsMasked(const AzEl& p) const {
    const double az = p.Azimuth * 180.0 / std::numbers::pi;
    const double el = p.Elevation * 180.0 / std::numbers::pi;
    return LowAzimuthDeg <= az && az <= HighAzimuthDeg && el <= ElevationDeg;
}

Station::Station(double degLat, double degLon, double kmAlt, const Sgp4::EarthModel& model, MaskList masks,
                 std::string name)
    : _site(Sgp4::Site::FromDegrees(degLat, degLon, kmAlt, model, std::move(name))), _masks(std::move(masks)) {}

bool Station::IsMasked(const AzEl& p) const {
    // Null entries are skipped, and a station without masks hides nothing.
    for (const auto& mask : _masks)
        if (mask && mask->IsMasked(p)) return true;
    return false;
}

}  // namespace Corvath::Trellow::Track
