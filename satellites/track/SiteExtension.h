#pragma once
// The fast look-angle elevation used by the pass search: the site's position and the elevation
// only, without velocity and azimuth.
#include "sgp4/Coordinates.h"
#include "sgp4/Orbit.h"
#include "sgp4/Site.h"

namespace Corvath::Trellow {

class SiteExtension {
public:
    // The site's Earth-centred inertial position in km at a Julian date (no velocity).
    static Sgp4::Eci GetPositionEci(const Sgp4::Site& site, const Sgp4::Geo& geo, double julianDate);
    // The elevation in radians of a propagated position (with its date) seen from the site.
    static double GetLookAngleElevationRad(const Sgp4::Site& site, const Sgp4::Eci& position);
    // The same for the orbit at minutes past its epoch: GetLookAngleElevationRad(site,
    // orbit.PositionEci(t)) to the bit, without propagating the velocity. Throws as PositionEci.
    static double GetElevationRad(const Sgp4::Site& site, const Sgp4::Orbit& orbit, double minutesPastEpoch);
};

}  // namespace Corvath::Trellow
