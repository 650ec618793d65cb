#pragma once
// The objects database over SQLite: a writable working copy in the persistent data folder, made
// from the packaged file when there is none or when a new application version runs first.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sky/catalogue/IObjectsDB.h"
#include "sky/catalogue/ISQLiteConnection.h"
#include "sky/catalogue/ProxyLocation.h"

namespace Tarq::Sky {

class SQLiteObjectsDB final : public IObjectsDB {
public:
    struct Options {
        std::string persistentFolder;  // where the working copy lives
        std::string packagedDatabase;  // the packaged file: a path, or an address inside an archive
        std::function<bool()> isNewVersionLaunch;
        // Reads the packaged file when it is an address.
        std::function<std::optional<std::string>(const std::string& address)> fetch;
    };

    static constexpr const char* databaseName = "objects.sqlite";
    static std::string DbName() { return databaseName; }

    // The application's folders and version.
    SQLiteObjectsDB();
    // Copies when due, then opens; a working copy that does not open or holds no table is moved
    // aside and copied again; when no copy can be made, the packaged file is read as it is. Throws
    // when neither a packaged file nor a working copy is usable.
    explicit SQLiteObjectsDB(Options options);

    void Close() override;
    std::vector<std::unique_ptr<DeepSpaceObject>> DeepSpaceObjects() override;
    std::vector<std::unique_ptr<Constellation>> ConstellationObjects() override;
    std::vector<std::unique_ptr<Meteor>> MeteorObjects() override;
    Ellipticals EllipticalObjects() override;
    std::vector<LocationService::LocationPtr> Locations() override;
    std::vector<std::unique_ptr<Star>> StarNamedObjects() override;
    // Star search: a text longer than MaxStarSearchBytes finds nothing (no star's name or number
    // is that long), without a query.
    static constexpr size_t MaxStarSearchBytes = 1000;
    std::vector<std::unique_ptr<Star>> StarObjects(const std::string& column, const std::string& star, int limit,
                                                   int skip) override;
    std::vector<std::unique_ptr<Star>> StarObjects(const StarColumns& columns, const std::string& star, int limit,
                                                   int skip) override;
    std::vector<PlanetObject> PlanetObjects() override;
    std::vector<LandingMissionObject> LandingMissionObjectsByPlanet(const SkyObject& obj) override;
    std::vector<OrbitMissionObject> OrbitMissionObjectsByPlanet(const SkyObject& obj) override;
    std::vector<PassingMissionObject> PassingMissionObjectsByPlanet(const SkyObject& obj) override;
    std::vector<std::string> MissionsTags(const SkyObject& obj) override;
    std::optional<std::string> MissionModelTag(int id, const SolarOrbit& obj) override;
    // The same by the segment's type: Passing, Stationary (landers), any other (orbiters).
    std::optional<std::string> MissionModelTag(int id, SolarOrbit::OrbitType orbitType);
    std::optional<EllipticalObject> GetElliptical(int id) override;
    std::optional<PlanetObject> GetPlanet(int id) override;
    std::unique_ptr<StarGraph> GetStarsPairs(const Constellation& constellation) override;
    std::optional<SatelliteObject> GetSatellite(int noradID) override;
    LocationService::LocationPtr GetLocation(int id) override;
    LocationService::LocationPtr GetLocation(int id, const std::string& language) override;
    std::vector<LocationService::LocationPtr> GetLocations(const std::string& language) override;
    std::optional<std::string> GetSatelliteIcon(int noradID) override;
    std::unique_ptr<DeepSpaceObject> GetDeepSpaceObject(int id) override;
    std::vector<InteriorObject> GetInteriorObjectsBySolarObject(const SkyObject& solarObject) override;
    std::optional<DSONebulaInfo> GetDSONebulaInfo(int id) override;
    std::optional<DSOGlobularInfo> GetDSOGlobularInfo(int id) override;
    std::optional<DSOGalaxyInfo> GetDSOGalaxyInfo(int id) override;
    std::unique_ptr<Meteor> GetMeteorObject(int id) override;
    std::unique_ptr<Star> GetStarObject(int id) override;
    void UpdateConstellation(const Constellation& constellation) override;
    void UpdateDSO(const DeepSpaceObject& dso) override;
    void UpdateDSOClusterInfo(const DSOGlobularInfo& info) override;
    void UpdateDSONebulaInfo(const DSONebulaInfo& info) override;
    void UpdateEllipticalsFromServer(const std::optional<Ellipticals>& ellipticals,
                                     const OnUpdateEllipticalsDelegate& completion) override;
    void UpdateLocationTranslations(const LocationTranslations& info) override;

    // Observer places as rows of the table Location. English names come ordered by Search; a
    // translated list ("de", "es", "fr", "it", "ja", "ko", "nl", "ru", "zh_CN", "zh_TW", "pt";
    // "zh" and zh_HK read zh_TW, pt_BR reads pt) is ordered by name, then the names in Latin
    // script (and those beginning with digits or signs) move to its end. A language that is
    // neither English nor one of the eleven gets the English names.
    std::vector<ProxyLocation> LocationRows();
    std::vector<ProxyLocation> LocationRows(const std::string& language);
    std::optional<ProxyLocation> LocationRow(int id);
    std::optional<ProxyLocation> LocationRow(int id, const std::string& language);
    // Writes a place with its English name (insert or replace by id).
    void UpdateLocation(const ProxyLocation& location);
    static const std::string& InsertOrReplaceLocationQuery();
    // The translation column of a language code, none for English (and unknown codes).
    static std::optional<std::string> TranslationColumn(const std::string& language);

    // The connection, for the few callers that need more than the operations (tests, tools).
    SQLite::ISQLiteConnection& connection() { return *database; }

private:
    static void MakeWorkingCopy(const Options& options, const std::string& workingPath);
    // Opens the working copy and checks it holds tables; false with the reason otherwise.
    bool Open(const std::string& working, std::string* why);
    // Keeps the connection that connect opens if it holds tables; false with the reason otherwise,
    // and no connection kept.
    bool Open(const std::function<std::shared_ptr<SQLite::ISQLiteConnection>()>& connect, std::string* why);
    // Opens the packaged file for reading when no working copy can be made; throws when that
    // fails too.
    void OpenPackagedInstead(const Options& options, const std::string& copyError);

    std::shared_ptr<SQLite::ISQLiteConnection> database;
};

}  // namespace Tarq::Sky
