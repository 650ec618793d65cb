#pragma once
// The single access point of the objects database: opened on first use and held for the run.
// Each operation of IObjectsDB is offered again here and forwards to Database().
#include <memory>

#include "sky/catalogue/IObjectsDB.h"

namespace Tarq::Sky {

class ObjectsDB {
public:
    // The open database; on first access the SQLite database is made (copying the working file
    // when due). When it cannot be opened the error is logged and an empty catalogue answers.
    static IObjectsDB& Database();
    // Whether Database() is a catalogue that opened, not the empty stand-in (opens it first).
    static bool IsOpen();
    // Closes and forgets the database; the next access opens it anew.
    static void CloseDB();
    // Installs a database for the rest of the run (tests, tools); null forgets it.
    static void SetDatabase(std::unique_ptr<IObjectsDB> db);

    static auto DeepSpaceObjects() { return Database().DeepSpaceObjects(); }
    static auto ConstellationObjects() { return Database().ConstellationObjects(); }
    static auto MeteorObjects() { return Database().MeteorObjects(); }
    static auto EllipticalObjects() { return Database().EllipticalObjects(); }
    static auto Locations() { return Database().Locations(); }
    static auto GetLocation(int id) { return Database().GetLocation(id); }
    static auto GetLocation(int id, const std::string& language) { return Database().GetLocation(id, language); }
    static auto GetLocations(const std::string& language) { return Database().GetLocations(language); }
    static auto StarNamedObjects() { return Database().StarNamedObjects(); }
    static auto StarObjects(const std::string& column, const std::string& star, int limit, int skip) {
        return Database().StarObjects(column, star, limit, skip);
    }
    static auto StarObjects(const IObjectsDB::StarColumns& columns, const std::string& star, int limit, int skip) {
        return Database().StarObjects(columns, star, limit, skip);
    }
    static auto PlanetObjects() { return Database().PlanetObjects(); }
    static auto LandingMissionObjectsByPlanet(const SkyObject& obj) { return Database().LandingMissionObjectsByPlanet(obj); }
    static auto OrbitMissionObjectsByPlanet(const SkyObject& obj) { return Database().OrbitMissionObjectsByPlanet(obj); }
    static auto PassingMissionObjectsByPlanet(const SkyObject& obj) { return Database().PassingMissionObjectsByPlanet(obj); }
    static auto MissionsTags(const SkyObject& obj) { return Database().MissionsTags(obj); }
    static auto MissionModelTag(int id, const SolarOrbit& obj) { return Database().MissionModelTag(id, obj); }
    static auto GetElliptical(int id) { return Database().GetElliptical(id); }
    static auto GetPlanet(int id) { return Database().GetPlanet(id); }
    static auto GetStarsPairs(const Constellation& c) { return Database().GetStarsPairs(c); }
    static auto GetSatellite(int noradID) { return Database().GetSatellite(noradID); }
    static auto GetSatelliteIcon(int noradID) { return Database().GetSatelliteIcon(noradID); }
    static auto GetDeepSpaceObject(int id) { return Database().GetDeepSpaceObject(id); }
    static auto GetInteriorObjectsBySolarObject(const SkyObject& obj) { return Database().GetInteriorObjectsBySolarObject(obj); }
    static auto GetDSONebulaInfo(int id) { return Database().GetDSONebulaInfo(id); }
    static auto GetDSOGlobularInfo(int id) { return Database().GetDSOGlobularInfo(id); }
    static auto GetDSOGalaxyInfo(int id) { return Database().GetDSOGalaxyInfo(id); }
    static auto GetMeteorObject(int id) { return Database().GetMeteorObject(id); }
    static auto GetStarObject(int id) { return Database().GetStarObject(id); }
    static void UpdateConstellation(const Constellation& c) { Database().UpdateConstellation(c); }
    static void UpdateDSO(const DeepSpaceObject& dso) { Database().UpdateDSO(dso); }
    static void UpdateDSOClusterInfo(const DSOGlobularInfo& info) { Database().UpdateDSOClusterInfo(info); }
    static void UpdateDSONebulaInfo(const DSONebulaInfo& info) { Database().UpdateDSONebulaInfo(info); }
    static void UpdateEllipticalsFromServer(const std::optional<IObjectsDB::Ellipticals>& ellipticals,
                                            const IObjectsDB::OnUpdateEllipticalsDelegate& completion) {
        Database().UpdateEllipticalsFromServer(ellipticals, completion);
    }
    static void UpdateLocationTranslations(const LocationTranslations& info) { Database().UpdateLocationTranslations(info); }

private:
    static std::unique_ptr<IObjectsDB>& database();
};

}  // namespace Tarq::Sky
