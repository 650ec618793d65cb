/*
 * Answers each query at once with a neutral value and ignores its arguments: lists are empty,
 * optionals hold nothing and single objects are null. The star graph is the exception, an
 * allocated but empty object. The class keeps no state, so calls may come in any order, even after
 * Close, and no write changes a later answer.
 */
#pragma once
// An objects database without storage: empty collections, no rows, writes that do nothing. Also
// what the application runs on when the real database cannot be opened. Tests derive from it to
// answer a few queries of their own.
#include "sky/catalogue/IObjectsDB.h"

namespace Tarq::Sky {

// Each pure virtual method of IObjectsDB has a body here, which is what lets the class be
// instantiated. A pure virtual added to the interface needs one here too, or this class and the
// classes derived from it that lack their own become abstract.
class FakeObjectsDB : public IObjectsDB {
public:
    // There is nothing to release, so repeated calls have no effect.
    void Close() override {}
    std::vector<std::unique_ptr<DeepSpaceObject>> DeepSpaceObjects() override { return {}; }
    std::vector<std::unique_ptr<Constellation>> ConstellationObjects() override { return {}; }
    std::vector<std::unique_ptr<Meteor>> MeteorObjects() override { return {}; }
    Ellipticals EllipticalObjects() override { return {}; }
    std::vector<LocationService::LocationPtr> Locations() override { return {}; }
    std::vector<std::unique_ptr<Star>> StarNamedObjects() override { return {}; }
    // A derived class that overrides just one StarObjects overload hides the other for calls made
    // through the derived type; calls through IObjectsDB still reach both. The same goes for
    // GetLocation.
    std::vector<std::unique_ptr<Star>> StarObjects(const std::string&, const std::string&, int, int) override { return {}; }
    std::vector<std::unique_ptr<Star>> StarObjects(const StarColumns&, const std::string&, int, int) override { return {}; }
    std::vector<PlanetObject> PlanetObjects() override { return {}; }
    std::vector<LandingMissionObject> LandingMissionObjectsByPlanet(const SkyObject&) override { return {}; }
    std::vector<OrbitMissionObject> OrbitMissionObjectsByPlanet(const SkyObject&) override { return {}; }
    std::vector<PassingMissionObject> PassingMissionObjectsByPlanet(const SkyObject&) override { return {}; }
    std::vector<std::string> MissionsTags(const SkyObject&) override { return {}; }
    std::optional<std::string> MissionModelTag(int, const SolarOrbit&) override { return std::nullopt; }
    std::optional<EllipticalObject> GetElliptical(int) override { return std::nullopt; }
    std::optional<PlanetObject> GetPlanet(int) override { return std::nullopt; }
    // Each call gives the caller a new graph of its own, so code that walks the pairs needs no
    // null check with this database.
    std::unique_ptr<StarGraph> GetStarsPairs(const Constellation&) override { return std::make_unique<StarGraph>(); }
    std::optional<SatelliteObject> GetSatellite(int) override { return std::nullopt; }
    // Null is the answer for every id, in either overload, so callers must test the pointer before
    // using it.
    LocationService::LocationPtr GetLocation(int) override { return nullptr; }
    LocationService::LocationPtr GetLocation(int, const std::string&) override { return nullptr; }
    std::vector<LocationService::LocationPtr> GetLocations(const std::string&) override { return {}; }
    std::optional<std::string> GetSatelliteIcon(int) override { return std::nullopt; }
    std::unique_ptr<DeepSpaceObject> GetDeepSpaceObject(int) override { return nullptr; }
    std::vector<InteriorObject> GetInteriorObjectsBySolarObject(const SkyObject&) override { return {}; }
    std::optional<DSONebulaInfo> GetDSONebulaInfo(int) override { return std::nullopt; }
    std::optional<DSOGlobularInfo> GetDSOGlobularInfo(int) override { return std::nullopt; }
    std::optional<DSOGalaxyInfo> GetDSOGalaxyInfo(int) override { return std::nullopt; }
    std::unique_ptr<Meteor> GetMeteorObject(int) override { return nullptr; }
    std::unique_ptr<Star> GetStarObject(int) override { return nullptr; }
    // The row is dropped: ConstellationObjects still returns an empty list afterwards.
    void UpdateConstellation(const Constellation&) override {}
    void UpdateDSO(const DeepSpaceObject&) override {}
    void UpdateDSOClusterInfo(const DSOGlobularInfo&) override {}
    void UpdateDSONebulaInfo(const DSONebulaInfo&) override {}
    // Does nothing and does not call the completion.
    void UpdateEllipticalsFromServer(const std::optional<Ellipticals>&, const OnUpdateEllipticalsDelegate&) override {}
    // The translations are discarded, and GetLocations stays empty for every language.
    void UpdateLocationTranslations(const LocationTranslations&) override {}
};

}  // namespace Tarq::Sky
