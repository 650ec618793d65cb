#pragma once
// An observing station: a geodetic site of the propagator with horizon masks, and the masks
// themselves.
#include <memory>
#include <string>
#include <vector>

#include "satellites/track/AzElTime.h"
#include "sgp4/EarthModel.h"
#include "sgp4/Site.h"

namespace Corvath::Trellow::Track {

class IMask {
public:
    virtual ~IMask() = default;
    virtual bool IsMasked(const AzEl& p) const = 0;
};

// Hides every direction between two azimuths up to an elevation (degrees).
class HorizonMask : public IMask {
public:
    // Throws std::out_of_range naming "lowAzDeg", "highAzDeg" or "elevationDeg", and
    // std::invalid_argument "High azimuth must exceed low azimuth".
    HorizonMask(double lowAzDeg, double highAzDeg, double elevationDeg);

    double LowAzimuthDeg;
    double HighAzimuthDeg;
    double ElevationDeg;

    // A point exactly on the mask's elevation is masked.
    bool IsMasked(const AzEl& p) const override;
};

class Station {
public:
    using MaskList = std::vector<std::shared_ptr<const IMask>>;

    Station(double degLat, double degLon, double kmAlt, const Sgp4::EarthModel& model, MaskList masks,
            std::string name);

    const Sgp4::Site& Site() const { return _site; }
    const MaskList& HorizonMasks() const { return _masks; }
    void AddMask(std::shared_ptr<const IMask> mask) { _masks.push_back(std::move(mask)); }
    bool IsMasked(const AzEl& p) const;

private:
    Sgp4::Site _site;
    MaskList _masks;
};

}  // namespace Corvath::Trellow::Track
