#pragma once
// The one interface through which the system reads the objects database and writes the few rows
// it updates. Collections of sky objects come as owned objects; single lookups answer none when
// nothing matches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/SolarOrbit.h"
#include "sky/catalogue/Constellation.h"
#include "sky/catalogue/DSOGalaxyInfo.h"
#include "sky/catalogue/DSONebulaInfo.h"
#include "sky/catalogue/DeepSpaceObject.h"
#include "sky/catalogue/EllipticalObject.h"
#include "sky/catalogue/InteriorObject.h"
#include "sky/catalogue/LocationTranslations.h"
#include "sky/catalogue/Meteor.h"
#include "sky/catalogue/MissionObject.h"
#include "sky/catalogue/PlanetObject.h"
#include "sky/catalogue/ProxyLocation.h"
#include "sky/catalogue/SatelliteObject.h"
#include "sky/catalogue/Star.h"
#include "sky/catalogue/StarGraph.h"

namespace Tarq::Sky {

class IObjectsDB {
public:
    using Ellipticals = std::vector<EllipticalObject>;
    // inserted, updated, removed
    using OnUpdateEllipticalsDelegate = std::function<void(const Ellipticals&, const Ellipticals&, const Ellipticals&)>;
    // Star columns to search, in order (the values are not read).
    using StarColumns = std::vector<std::pair<std::string, std::string>>;

    virtual ~IObjectsDB() = default;

    virtual void Close() = 0;
    virtual std::vector<std::unique_ptr<DeepSpaceObject>> DeepSpaceObjects() = 0;
    virtual std::vector<std::unique_ptr<Constellation>> ConstellationObjects() = 0;
    // Ascending startDay.
    virtual std::vector<std::unique_ptr<Meteor>> MeteorObjects() = 0;
    virtual Ellipticals EllipticalObjects() = 0;
    // Observer places with their English names, ordered by their search words.
    virtual std::vector<LocationService::LocationPtr> Locations() = 0;
    virtual std::vector<std::unique_ptr<Star>> StarNamedObjects() = 0;
    // Stars whose column begins with star (LIKE), at most limit after skipping skip.
    virtual std::vector<std::unique_ptr<Star>> StarObjects(const std::string& column, const std::string& star,
                                                           int limit, int skip) = 0;
    // The same where any of the columns begins with star.
    virtual std::vector<std::unique_ptr<Star>> StarObjects(const StarColumns& columns, const std::string& star,
                                                           int limit, int skip) = 0;
    virtual std::vector<PlanetObject> PlanetObjects() = 0;
    virtual std::vector<LandingMissionObject> LandingMissionObjectsByPlanet(const SkyObject& obj) = 0;
    virtual std::vector<OrbitMissionObject> OrbitMissionObjectsByPlanet(const SkyObject& obj) = 0;
    virtual std::vector<PassingMissionObject> PassingMissionObjectsByPlanet(const SkyObject& obj) = 0;
    virtual std::vector<std::string> MissionsTags(const SkyObject& obj) = 0;
    virtual std::optional<std::string> MissionModelTag(int id, const SolarOrbit& obj) = 0;
    virtual std::optional<EllipticalObject> GetElliptical(int id) = 0;
    virtual std::optional<PlanetObject> GetPlanet(int id) = 0;
    virtual std::unique_ptr<StarGraph> GetStarsPairs(const Constellation& constellation) = 0;
    virtual std::optional<SatelliteObject> GetSatellite(int noradID) = 0;
    virtual LocationService::LocationPtr GetLocation(int id) = 0;
    // The place with its name in the language ("en" and unknown codes: English).
    virtual LocationService::LocationPtr GetLocation(int id, const std::string& language) = 0;
    // Every place in the language: English by search words; others by name, own script first.
    virtual std::vector<LocationService::LocationPtr> GetLocations(const std::string& language) = 0;
    virtual std::optional<std::string> GetSatelliteIcon(int noradID) = 0;
    virtual std::unique_ptr<DeepSpaceObject> GetDeepSpaceObject(int id) = 0;
    // Ascending layer.
    virtual std::vector<InteriorObject> GetInteriorObjectsBySolarObject(const SkyObject& solarObject) = 0;
    virtual std::optional<DSONebulaInfo> GetDSONebulaInfo(int id) = 0;
    virtual std::optional<DSOGlobularInfo> GetDSOGlobularInfo(int id) = 0;
    virtual std::optional<DSOGalaxyInfo> GetDSOGalaxyInfo(int id) = 0;
    virtual std::unique_ptr<Meteor> GetMeteorObject(int id) = 0;
    virtual std::unique_ptr<Star> GetStarObject(int id) = 0;
    virtual void UpdateConstellation(const Constellation& constellation) = 0;
    virtual void UpdateDSO(const DeepSpaceObject& dso) = 0;
    virtual void UpdateDSOClusterInfo(const DSOGlobularInfo& info) = 0;
    virtual void UpdateDSONebulaInfo(const DSONebulaInfo& info) = 0;
    // Merges the server's rows. None means the answer could not be read: nothing changes and the
    // completion is not called. The whole merge is one transaction.
    virtual void UpdateEllipticalsFromServer(const std::optional<Ellipticals>& ellipticals,
                                             const OnUpdateEllipticalsDelegate& completion) = 0;
    virtual void UpdateLocationTranslations(const LocationTranslations& info) = 0;
};

}  // namespace Tarq::Sky
