/*
 * Fixes an observer as an Earth-fixed point with three local unit axes, computed once at
 * construction. A look angle takes a TEME target to the Earth-fixed frame, subtracts the site and
 * projects the difference on those axes. The reverse path turns the site itself to TEME at a given
 * date.
 */
#include "sgp4/Site.h"

#include <cmath>
#include <numbers>

namespace Sgp4 {

Site::Site(const Geo& geo, const EarthModel& model, std::string name)
    : geo_(geo), model_(model), name_(std::move(name)), ecef_(GeoToEcef(geo, model)) {
    const double sLat = std::sin(geo.latitude), cLat = std::cos(geo.latitude);
    const double sLon = std::sin(geo.longitude), cLon = std::cos(geo.longitude);
    south_ = {sLat * cLon, sLat * sLon, -cLat};
    east_ = {-sLon, cLon, 0.0};
    zenith_ = {cLat * cLon, cLat * sLon, sLat};
}

Site Site::FromDegrees(double latitudeDeg, double longitudeDeg, double altitudeKm, const EarthModel& model,
                       std::string name) {
    return Site(Geo::FromDegrees(latitudeDeg, longitudeDeg, altitudeKm), model, std::move(name));
}

Eci Site::PositionEci(double julianDate) const { return EcefToTeme(Ecef{ecef_, {}}, julianDate); }

LookAngle Site::GetLookAngle(const Eci& target) const {
    // In the Earth-fixed frame the site stands still, so the relative velocity is the target's.
    const Ecef fixed = TemeToEcef(target);
    const Vector rho = fixed.position - ecef_;
    const double s = rho.Dot(south_);
    const double e = rho.Dot(east_);
    const double z = rho.Dot(zenith_);
    LookAngle look;
    look.range = rho.Magnitude();
    // Minus south is north, so this is atan2(east, north): a target due east has s = 0 and gives
    // pi/2.
    look.azimuth = std::atan2(e, -s);
    if (look.azimuth < 0.0) look.azimuth += 2.0 * std::numbers::pi;
    // A tiny negative angle rounds to 2 pi itself.
    if (look.azimuth >= 2.0 * std::numbers::pi) look.azimuth = 0.0;
    // Rounding can push z / range just past 1, where asin gives NaN, hence the clamp.
    look.elevation = look.range > 0.0 ? std::asin(std::fmax(-1.0, std::fmin(1.0, z / look.range))) : 0.0;
    look.rangeRate = look.range > 0.0 ? rho.Dot(fixed.velocity) / look.range : 0.0;
    return look;
}

}  // namespace Sgp4
