#pragma once

#include <string>

#include "sgp4/Coordinates.h"
#include "sgp4/EarthModel.h"

namespace Sgp4 {

// Where a position lies as seen from a site: azimuth from north through east and elevation above
// the local (geodetic) horizon in radians, range in km and its rate in km/s (positive receding).
struct LookAngle {
    double azimuth = 0.0;    // [0, 2 pi)
    double elevation = 0.0;  // [-pi/2, pi/2]
    double range = 0.0;
    double rangeRate = 0.0;
};

// An observer fixed on the Earth at a geodetic position of an Earth model.
class Site {
public:
    Site(const Geo& geo, const EarthModel& model = EarthModel::Wgs84(), std::string name = {});
    static Site FromDegrees(double latitudeDeg, double longitudeDeg, double altitudeKm,
                            const EarthModel& model = EarthModel::Wgs84(), std::string name = {});

    const Geo& Position() const { return geo_; }
    const EarthModel& Model() const { return model_; }
    const std::string& Name() const { return name_; }
    double Latitude() const { return geo_.latitude; }
    double Longitude() const { return geo_.longitude; }
    double Altitude() const { return geo_.altitude; }
    const Vector& PositionEcef() const { return ecef_; }

    // The site in TEME at a Julian date, with the velocity of the Earth's turn.
    Eci PositionEci(double julianDate) const;
    // The look angle of a TEME position and velocity at its Julian date.
    LookAngle GetLookAngle(const Eci& target) const;

private:
    Geo geo_;
    EarthModel model_;
    std::string name_;
    Vector ecef_;
    // Rows of the rotation from Earth-fixed to south-east-zenith.
    Vector south_, east_, zenith_;
};

}  // namespace Sgp4
