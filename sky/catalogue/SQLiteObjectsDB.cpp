/*
 * Serves catalogue reads and writes from one SQLite connection, which the constructor chooses: a
 * writable working copy, made from the packaged file when needed, or the packaged file itself for
 * reading. The queries go through that shared connection, so construction has to succeed before
 * them. Most lookups of one row by id log a failure and answer none, while list reads and writes
 * let exceptions reach the caller. Places are read as rows, in English or joined with a
 * translation column, and then converted for the location service. The update from the server
 * compares two lists sorted by id and writes the differences in one transaction.
 */
#include "sky/catalogue/SQLiteObjectsDB.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/Utils.h"
#include "framework/Versions.h"
#include "engine/core/Log.h"
#include "engine/platform/DamagedFile.h"
#include "sky/catalogue/PackagedData.h"
#include "sky/catalogue/RowMappings.h"
#include "sky/catalogue/SQLiteConnection.h"
#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/TextCompare.h"

namespace Tarq::Sky {

namespace fs = std::filesystem;
using SQLite::Args;
using SQLite::SQLiteException;
using SQLite::ToValue;
using SQLite::Value;

namespace {

// Callers must name T themselves: they pass a lambda, and template deduction does not look through
// its conversion to std::function.
template <typename T>
std::optional<T> FirstOrNone(const std::function<std::optional<T>()>& lookup, const char* what) {
    // Single lookups answer none both when nothing matches and when the query fails.
    try {
        return lookup();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SQLiteObjectsDB.") + what + ": " + e.what());
        return std::nullopt;
    }
}

// The counterpart of FirstOrNone for objects handed out by pointer. Null covers both a missing row
// and a failed query, and only the log tells them apart.
template <typename T>
std::unique_ptr<T> FirstOrNull(const std::function<std::unique_ptr<T>()>& lookup, const char* what) {
    try {
        return lookup();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SQLiteObjectsDB.") + what + ": " + e.what());
        return nullptr;
    }
}

// Writes the bytes beside the target and renames them over it, so that the working copy is either
// the old file or the whole new one, never a part.
void ReplaceAtomically(const std::string& target, const std::function<void(const fs::path&)>& writeTemporary) {
    // The temporary file shares the target's folder, so the rename stays within one file system
    // and needs no copying of bytes.
    fs::path temporary = target + ".part";
    std::error_code ignored;
    // A leftover from an interrupted run is cleared first. Usually there is none, so the error
    // code is not looked at.
    fs::remove(temporary, ignored);
    try {
        writeTemporary(temporary);
        fs::rename(temporary, target);
    } catch (...) {
        // The overload with an error code is used so that a failed cleanup does not throw and hide
        // the exception that is passed on below.
        fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace

// The version question is passed as a function rather than a value, so it is not asked at all on a
// first start, when no working copy exists yet.
SQLiteObjectsDB::SQLiteObjectsDB()
    : SQLiteObjectsDB(Options{Utils::persistentDataPath(),
                              PackagedData::PathOf((fs::path("catalogs") / databaseName).string()),
                              [] { return Versions::IsNewVersionLaunch(); }, PackagedData::ReadBytes}) {}

// Fills workingPath from the package by one of two routes: a source containing "://" goes through
// options.fetch as bytes, while any other is copied as a plain file. An exception on either route
// leaves an existing working copy as it was, because the target is touched only by the final
// rename.
void SQLiteObjectsDB::MakeWorkingCopy(const Options& options, const std::string& workingPath) {
    const std::string& source = options.packagedDatabase;
    if (source.find("://") != std::string::npos) {
        // An absent fetch function counts the same as a file that could not be read.
        auto bytes = options.fetch ? options.fetch(source) : std::nullopt;
        if (!bytes) throw std::runtime_error("can't read the packaged database " + source);
        ReplaceAtomically(workingPath, [&](const fs::path& temporary) {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
            // Closing before the check matters: buffered bytes may reach the disk only here, so a
            // full disk can show up as late as this. It also ends the writing before the file is
            // renamed.
            out.close();
            if (!out) throw std::runtime_error("can't write " + temporary.string());
        });
    } else {
        // Checked before any temporary file is made, so that a missing package gives a clear
        // message.
        if (!fs::is_regular_file(source)) throw std::runtime_error("the packaged database " + source + " is missing");
        ReplaceAtomically(workingPath, [&](const fs::path& temporary) {
            fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
        });
    }
    Engine::Log::Info("Database updated from bundle");
}

// Settles on a connection in up to three steps: copy if due, open the copy, and, if it is
// unusable, replace it once and open again. For example, with a good copy and no new version,
// nothing is copied and the first Open ends the work. With no copy and a full disk, the packaged
// file is opened instead. When the constructor returns normally, database is set.
SQLiteObjectsDB::SQLiteObjectsDB(Options options) {
    const std::string working = (fs::path(options.persistentFolder) / DbName()).string();
    std::error_code ec;
    // With an error code, exists answers false on failure instead of throwing, so a path that
    // cannot be examined is treated as having no copy.
    const bool exists = fs::exists(working, ec);
    // The version is asked only when a working copy exists; if it cannot be told, the copy stays.
    bool copy = !exists;
    if (exists && options.isNewVersionLaunch) {
        try {
            // If this throws, the assignment does not take place and copy keeps its value of
            // false.
            copy = options.isNewVersionLaunch();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("SQLiteObjectsDB: the application version is unknown: ") + e.what());
        }
    }
    if (copy) {
        try {
            MakeWorkingCopy(options, working);
        } catch (const std::exception& e) {
            if (!exists) {
                OpenPackagedInstead(options, e.what());
                // The packaged file is already open at this point, so going on would try to open a
                // working copy that does not exist.
                return;
            }
            // The previous version's copy still serves; the next launch does not try again.
            Engine::Log::Error(std::string("SQLiteObjectsDB: the working copy was kept: ") + e.what());
        }
    }
    std::string why;
    if (Open(working, &why)) return;
    // A damaged copy (bytes that are no database, a folder, a copy cut by a write limit, no
    // tables) would fail every start until the user deleted it: it goes aside, for whoever wants
    // to look at it, and the package's file is copied again.
    Engine::Log::Error("SQLiteObjectsDB: the working copy " + working + " is unusable (" + why + "); it is moved to " +
                       Engine::DamagedFile::AsideName(working) + " and copied again from the package");
    // The path has to be free before the next copy, since a rename cannot put a file over a
    // folder. If moving aside fails, the damaged copy is deleted, and remove_all is used because
    // it may be a folder with contents.
    if (!Engine::DamagedFile::MoveAside(working)) fs::remove_all(working, ec);
    try {
        MakeWorkingCopy(options, working);
    } catch (const std::exception& e) {
        OpenPackagedInstead(options, e.what());
        return;
    }
    // There is no second repair: a fresh copy that fails the same test points to the package
    // itself, and trying again would copy the same bytes.
    if (!Open(working, &why)) throw std::runtime_error("the copy of the packaged database is unusable: " + why);
}

void SQLiteObjectsDB::OpenPackagedInstead(const Options& options, const std::string& copyError) {
    // No working copy can be made (a full disk, a write limit): the packaged file itself serves
    // this run, for reading only, so that the sky still has its objects; the server's updates
    // are not kept. An address inside an archive cannot be opened so.
    const std::string& packaged = options.packagedDatabase;
    // The reason why copying failed is passed on here, as it tells more than a failed attempt to
    // open such an address would.
    if (packaged.find("://") != std::string::npos) throw std::runtime_error(copyError);
    std::string why;
    // The connection is built directly because the factory's CreateConnection has no parameter for
    // the fourth argument given here.
    if (!Open([&] { return std::make_shared<SQLite::SQLiteConnection>(packaged, false, false, true); }, &why))
        throw std::runtime_error(copyError + "; the packaged database is unusable too: " + why);
    Engine::Log::Error("SQLiteObjectsDB: no working copy could be made (" + copyError + "); the packaged " + packaged +
                       " is read instead, and the server's updates are not kept");
}

bool SQLiteObjectsDB::Open(const std::string& working, std::string* why) {
    return Open([&] { return SQLite::SQLiteFactory::Instance().CreateConnection(working, false, false); }, why);
}

// Both ways of opening meet here, so the working copy and the packaged file pass the same test. On
// failure the connection is closed and dropped, which lets the constructor move or delete the file
// afterwards.
bool SQLiteObjectsDB::Open(const std::function<std::shared_ptr<SQLite::ISQLiteConnection>()>& connect,
                           std::string* why) {
    try {
        database = connect();
        // A file that is not a database fails here, at opening, not at the first catalogue query.
        const auto tables = database->ExecuteScalar<int64_t>("SELECT COUNT(*) FROM sqlite_master");
        // SQLite accepts a file of zero bytes as a valid empty database, so opening and querying
        // it raise no error. The count of 0 is what turns it down.
        if (tables > 0) return true;
        *why = "it holds no table";
    } catch (const std::exception& e) {
        *why = e.what();
    }
    // If connect itself threw, nothing was assigned and there is nothing to close. If the query
    // threw or found no table, the connection is open and has to be closed.
    if (database) database->Close();
    database.reset();
    return false;
}

void SQLiteObjectsDB::Close() {
    if (database) database->Close();
}

// Nothing is caught in the list reads: a failed query reaches the caller as an exception, so an
// empty list means that the table gave no rows.
std::vector<std::unique_ptr<DeepSpaceObject>> SQLiteObjectsDB::DeepSpaceObjects() {
    return database->Table<DeepSpaceObject>().ToList();
}

std::vector<std::unique_ptr<Constellation>> SQLiteObjectsDB::ConstellationObjects() {
    return database->Table<Constellation>().ToList();
}

std::vector<std::unique_ptr<Meteor>> SQLiteObjectsDB::MeteorObjects() {
    return database->Query<Meteor>("SELECT * FROM Meteor ORDER BY startDay ASC");
}

IObjectsDB::Ellipticals SQLiteObjectsDB::EllipticalObjects() { return database->Table<EllipticalObject>().ToList(); }

// The rows come from NamedStar but are returned as Star objects, whereas the star searches below
// read the table Star.
std::vector<std::unique_ptr<Star>> SQLiteObjectsDB::StarNamedObjects() {
    return database->Query<Star>("SELECT * FROM NamedStar");
}

std::vector<std::unique_ptr<Star>> SQLiteObjectsDB::StarObjects(const std::string& column, const std::string& star,
                                                                int limit, int skip) {
    // The second member of the pair stays empty because the search uses only the column names.
    return StarObjects(StarColumns{{column, {}}}, star, limit, skip);
}

// Finds stars where at least one of the columns begins with the text. For two columns a and b and
// the text "Sir", the condition is a LIKE ? OR b LIKE ?, and the bound values are "Sir%", "Sir%",
// limit, skip. An empty text gives the pattern "%", which matches any value except NULL.
std::vector<std::unique_ptr<Star>> SQLiteObjectsDB::StarObjects(const StarColumns& columns, const std::string& star,
                                                                int limit, int skip) {
    if (columns.empty()) throw SQLiteException("SQLiteObjectsDB.StarObjects: no column to search");
    const auto& mapping = SQLite::MappingOf<Star>();
    // The results are dropped, as the calls serve to check the names. They come before the length
    // test, so a wrong column is noticed even when the text is too long to be searched.
    for (const auto& [column, unused] : columns) mapping.Require(column);
    // No name or number in the catalogue begins with a text this long, and the database refuses
    // LIKE patterns of 50,000 bytes and more: the answer is known without asking.
    if (star.size() > MaxStarSearchBytes) return {};
    std::string where;
    std::vector<Value> args;
    for (const auto& [column, unused] : columns) {
        // Only a column of Star, under its schema name, is written into the statement.
        where += (where.empty() ? "" : " OR ") + SQLite::QuoteIdentifier(mapping.Require(column).name) + " LIKE ?";
        args.push_back(ToValue(star + "%"));
    }
    // Placeholders are filled in order, so limit and skip must follow the patterns. SQLite reads a
    // negative limit as no limit.
    args.push_back(ToValue(limit));
    args.push_back(ToValue(skip));
    return database->Query<Star>("SELECT * FROM Star WHERE " + where + " LIMIT ? OFFSET ?", args);
}

std::vector<PlanetObject> SQLiteObjectsDB::PlanetObjects() { return database->Table<PlanetObject>().ToList(); }

// The three mission lists work alike: each keeps the rows of its own table whose parent equals the
// id of the given object.
std::vector<LandingMissionObject> SQLiteObjectsDB::LandingMissionObjectsByPlanet(const SkyObject& obj) {
    return database->Table<LandingMissionObject>().Where("parent", ToValue(obj.id())).ToList();
}

std::vector<OrbitMissionObject> SQLiteObjectsDB::OrbitMissionObjectsByPlanet(const SkyObject& obj) {
    return database->Table<OrbitMissionObject>().Where("parent", ToValue(obj.id())).ToList();
}

std::vector<PassingMissionObject> SQLiteObjectsDB::PassingMissionObjectsByPlanet(const SkyObject& obj) {
    return database->Table<PassingMissionObject>().Where("parent", ToValue(obj.id())).ToList();
}

// Runs three queries and joins the ids as text, in the fixed order landing, passing, orbit. With
// landing missions 3 and 7 and passing mission 12, the result is "3", "7", "12". The tags don't
// tell which table an id came from.
std::vector<std::string> SQLiteObjectsDB::MissionsTags(const SkyObject& obj) {
    std::vector<std::string> tags;
    for (const auto& m : LandingMissionObjectsByPlanet(obj)) tags.push_back(std::to_string(m.id));
    for (const auto& m : PassingMissionObjectsByPlanet(obj)) tags.push_back(std::to_string(m.id));
    for (const auto& m : OrbitMissionObjectsByPlanet(obj)) tags.push_back(std::to_string(m.id));
    return tags;
}

std::optional<std::string> SQLiteObjectsDB::MissionModelTag(int id, const SolarOrbit& obj) {
    return MissionModelTag(id, obj.orbitType);
}

// The orbit type decides which table is searched, so an id is meaningful only together with its
// type: the same number may stand in more than one of the three tables.
std::optional<std::string> SQLiteObjectsDB::MissionModelTag(int id, SolarOrbit::OrbitType orbitType) {
    switch (orbitType) {
        case SolarOrbit::OrbitType::Passing:
            if (auto m = database->Table<PassingMissionObject>().Where("id", ToValue(id)).FirstOrDefault()) return m->modelTag;
            return std::nullopt;
        case SolarOrbit::OrbitType::Stationary:
            if (auto m = database->Table<LandingMissionObject>().Where("id", ToValue(id)).FirstOrDefault()) return m->modelTag;
            return std::nullopt;
        // Types other than Passing and Stationary, including ones added later, are looked up among
        // the orbiters.
        default:
            if (auto m = database->Table<OrbitMissionObject>().Where("id", ToValue(id)).FirstOrDefault()) return m->modelTag;
            return std::nullopt;
    }
}

std::optional<EllipticalObject> SQLiteObjectsDB::GetElliptical(int id) {
    return FirstOrNone<EllipticalObject>(
        [&] { return database->Table<EllipticalObject>().Where("id", ToValue(id)).FirstOrDefault(); }, "GetElliptical");
}

std::optional<PlanetObject> SQLiteObjectsDB::GetPlanet(int id) {
    return FirstOrNone<PlanetObject>(
        [&] { return database->Table<PlanetObject>().Where("id", ToValue(id)).FirstOrDefault(); }, "GetPlanet");
}

// Builds a constellation's figure as a graph with stars as vertices and pairs as arcs. The pairs
// (1,2) and (2,3) give three vertices and two arcs that share star 2. A constellation without
// pairs gives an empty graph, while null means a failure.
std::unique_ptr<StarGraph> SQLiteObjectsDB::GetStarsPairs(const Constellation& constellation) {
    try {
        const int id = constellation.id();
        auto pairs = database->Table<StarsPair>().Where("constellationID", ToValue(id)).ToList();
        // UNION, unlike UNION ALL, drops duplicates, so a star that belongs to several lines is
        // loaded once. The id is bound twice, once for each half.
        auto stars = database->Query<Star>(
            "SELECT Star.* FROM (SELECT star1 AS sid FROM StarsPair WHERE constellationID = ? UNION "
            "SELECT star2 AS sid FROM StarsPair WHERE constellationID = ?) AS figure JOIN Star ON Star.id = figure.sid",
            Args(id, id));
        auto graph = std::make_unique<StarGraph>();
        graph->vertices.reserve(stars.size());
        // The vertices become shared pointers because the arcs refer to the same Star objects and
        // do not hold copies.
        for (auto& s : stars) graph->vertices.push_back(std::shared_ptr<Star>(std::move(s)));
        auto find = [&](int starId) -> std::shared_ptr<Star> {
            for (const auto& v : graph->vertices)
                if (v->id() == starId) return v;
            // The join leaves out ids with no row in Star, so a pair naming such a star fails
            // here. The catch below then gives up the whole figure rather than return one with
            // lines missing.
            throw SQLiteException("star " + std::to_string(starId) + " of the figure is not in Star");
        };
        for (const auto& p : pairs) graph->arcs.emplace_back(find(p.star1), find(p.star2));
        return graph;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SQLiteObjectsDB.GetStarsPairs: ") + e.what());
        return nullptr;
    }
}

std::optional<SatelliteObject> SQLiteObjectsDB::GetSatellite(int noradID) {
    return FirstOrNone<SatelliteObject>(
        [&] { return database->Table<SatelliteObject>().Where("noradID", ToValue(noradID)).FirstOrDefault(); },
        "GetSatellite");
}

// Runs the query twice, first to count and then to read, so First is called only when a row was
// found. None means that the satellite is unknown. Unlike GetSatellite, it does not catch a failed
// query.
std::optional<std::string> SQLiteObjectsDB::GetSatelliteIcon(int noradID) {
    auto query = database->Table<SatelliteObject>().Where("noradID", ToValue(noradID));
    if (query.Count() < 1) return std::nullopt;
    return query.First().modelTag;
}

std::unique_ptr<DeepSpaceObject> SQLiteObjectsDB::GetDeepSpaceObject(int id) {
    return FirstOrNull<DeepSpaceObject>(
        [&] { return database->Table<DeepSpaceObject>().Where("id", ToValue(id)).FirstOrDefault(); },
        "GetDeepSpaceObject");
}

// The rows come ordered by layer, lowest first, so callers can use them in that order without
// sorting.
std::vector<InteriorObject> SQLiteObjectsDB::GetInteriorObjectsBySolarObject(const SkyObject& solarObject) {
    return database->Query<InteriorObject>("SELECT * FROM InteriorObject WHERE parentID = ? ORDER BY layer ASC",
                                           Args(solarObject.id()));
}

std::optional<DSONebulaInfo> SQLiteObjectsDB::GetDSONebulaInfo(int id) {
    return FirstOrNone<DSONebulaInfo>(
        [&] { return database->Table<DSONebulaInfo>().Where("id", ToValue(id)).FirstOrDefault(); }, "GetDSONebulaInfo");
}

std::optional<DSOGlobularInfo> SQLiteObjectsDB::GetDSOGlobularInfo(int id) {
    return FirstOrNone<DSOGlobularInfo>(
        [&] { return database->Table<DSOGlobularInfo>().Where("id", ToValue(id)).FirstOrDefault(); },
        "GetDSOGlobularInfo");
}

std::optional<DSOGalaxyInfo> SQLiteObjectsDB::GetDSOGalaxyInfo(int id) {
    return FirstOrNone<DSOGalaxyInfo>(
        [&] { return database->Table<DSOGalaxyInfo>().Where("id", ToValue(id)).FirstOrDefault(); }, "GetDSOGalaxyInfo");
}

std::unique_ptr<Meteor> SQLiteObjectsDB::GetMeteorObject(int id) {
    return FirstOrNull<Meteor>([&] { return database->Table<Meteor>().Where("id", ToValue(id)).FirstOrDefault(); },
                               "GetMeteorObject");
}

std::unique_ptr<Star> SQLiteObjectsDB::GetStarObject(int id) {
    return FirstOrNull<Star>([&] { return database->Table<Star>().Where("id", ToValue(id)).FirstOrDefault(); },
                             "GetStarObject");
}

// These five writes hand over the whole object and catch nothing, so an exception from the
// database reaches the caller.
void SQLiteObjectsDB::UpdateConstellation(const Constellation& constellation) { database->InsertOrReplace(constellation); }
void SQLiteObjectsDB::UpdateDSO(const DeepSpaceObject& dso) { database->InsertOrReplace(dso); }
void SQLiteObjectsDB::UpdateDSOClusterInfo(const DSOGlobularInfo& info) { database->InsertOrReplace(info); }
void SQLiteObjectsDB::UpdateDSONebulaInfo(const DSONebulaInfo& info) { database->InsertOrReplace(info); }
void SQLiteObjectsDB::UpdateLocationTranslations(const LocationTranslations& info) { database->InsertOrReplace(info); }

// The text is built once and returned by reference, so it can be fetched repeatedly without a new
// string. Its eight placeholders are bound by position.
const std::string& SQLiteObjectsDB::InsertOrReplaceLocationQuery() {
    static const std::string query =
        "INSERT OR REPLACE INTO Location (id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?)";
    return query;
}

void SQLiteObjectsDB::UpdateLocation(const ProxyLocation& l) {
    // The order must match the column list of the statement. Swapping Latitude and Longitude, for
    // example, would store wrong places without any error.
    database->Execute(InsertOrReplaceLocationQuery(),
                      Args(l.id, l.Name, l.Search, l.TimeZone, l.Country, l.Latitude, l.Longitude, l.Altitude));
}

// Reduces a language code to a column name in up to two steps. "de_AT" is cut to "de" and found,
// "zh_HK" becomes "zh" and then "zh_TW", and "en_US" becomes "en" and gives none without a
// warning. An empty text is not an error for substr; it matches no column and gives none with a
// warning.
std::optional<std::string> SQLiteObjectsDB::TranslationColumn(const std::string& language) {
    // The two Chinese codes are kept whole because cutting them to two letters would make both
    // "zh" and lose the difference.
    std::string code = (language == "zh_CN" || language == "zh_TW") ? language : language.substr(0, 2);
    if (code == "zh") code = "zh_TW";
    // The result is written into SQL as a column name, which cannot be bound as a value. Returning
    // only entries of this list keeps other text out of the statement.
    static const char* const columns[] = {"de", "es", "fr", "it", "ja", "ko", "nl", "ru", "zh_CN", "zh_TW", "pt"};
    for (const char* c : columns)
        if (code == c) return std::string(c);
    if (code != "en")
        Engine::Log::Warning("SQLiteObjectsDB: no place names in \"" + language + "\"; the English ones are used");
    return std::nullopt;
}

namespace {

// Shared by the English list and the English lookup by id, so that both fill the same fields of
// ProxyLocation.
const char* const kLocationColumns = "id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude";

// The statement of translated places; the column is one of the eleven fixed names.
std::string TranslatedPlaces(const std::string& column) {
    // The translated column is renamed to Name so that it fills the same field as the English
    // name. The inner join leaves out places that have no row in LocationTranslations.
    return "SELECT Location.Search, Location.TimeZone, Location.Country, Location.Latitude, Location.Longitude, "
           "Location.Altitude, LocationTranslations." + SQLite::QuoteIdentifier(column) +
           " AS Name, LocationTranslations.id AS id FROM Location JOIN LocationTranslations ON "
           "LocationTranslations.id = Location.id";
}

// The first character of a UTF-8 text, as a text of its own.
std::string FirstCharacter(const std::string& s) {
    if (s.empty()) return {};
    auto c = static_cast<unsigned char>(s[0]);
    // The high bits of the first byte give the length: 0xD0 shifted right by 5 is 0x6, so two
    // bytes; 0xE6 shifted by 4 is 0xE, so three; 0xF0 shifted by 3 is 0x1E, so four. A byte that
    // cannot start a character is taken alone.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // The minimum keeps the count within the text when its last character is cut short.
    return s.substr(0, std::min(n, s.size()));
}

}  // namespace

std::vector<ProxyLocation> SQLiteObjectsDB::LocationRows() {
    return database->Query<ProxyLocation>(std::string("SELECT ") + kLocationColumns + " FROM Location ORDER BY Search ASC");
}

std::optional<ProxyLocation> SQLiteObjectsDB::LocationRow(int id) {
    return FirstOrNone<ProxyLocation>(
        [&]() -> std::optional<ProxyLocation> {
            // The lambda states its return type because it returns both nullopt and a row, from
            // which no common type could be deduced.
            auto rows = database->Query<ProxyLocation>(std::string("SELECT ") + kLocationColumns + " FROM Location WHERE id = ?",
                                                       Args(id));
            if (rows.empty()) return std::nullopt;
            return rows.front();
        },
        "GetLocation");
}

// With no translation column, the English lookup answers instead. With one, a place that lacks a
// translation row gives none, and the English name is not used in its place.
std::optional<ProxyLocation> SQLiteObjectsDB::LocationRow(int id, const std::string& language) {
    auto column = TranslationColumn(language);
    if (!column) return LocationRow(id);
    return FirstOrNone<ProxyLocation>(
        [&]() -> std::optional<ProxyLocation> {
            auto rows = database->Query<ProxyLocation>(TranslatedPlaces(*column) + " WHERE Location.id = ?", Args(id));
            if (rows.empty()) return std::nullopt;
            return rows.front();
        },
        "GetLocation");
}

std::vector<ProxyLocation> SQLiteObjectsDB::LocationRows(const std::string& language) {
    auto column = TranslationColumn(language);
    if (!column) return LocationRows();
    auto rows = database->Query<ProxyLocation>(TranslatedPlaces(*column));
    // Sorted here and not in SQL, since the order comes from the application's own text
    // comparison. Names that differ only in case count as equal and keep the order in which the
    // database gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const ProxyLocation& a, const ProxyLocation& b) {
        return TextCompare::InvariantIgnoreCase(a.Name, b.Name) < 0;
    });
    // The names of the language's own script first, then the Latin ones.
    auto own = std::find_if(rows.begin(), rows.end(),
                            [](const ProxyLocation& l) { return TextCompare::Culture(FirstCharacter(l.Name), "Z") > 0; });
    // Swaps the two blocks and keeps the order within each: "Berlin", "Rom", "Москва", "Токио"
    // becomes "Москва", "Токио", "Berlin", "Rom". Nothing moves when one of the blocks is empty.
    if (own != rows.end() && own != rows.begin()) std::rotate(rows.begin(), own, rows.end());
    return rows;
}

namespace {

std::vector<LocationService::LocationPtr> Converted(const std::vector<ProxyLocation>& rows) {
    std::vector<LocationService::LocationPtr> places;
    places.reserve(rows.size());
    for (const auto& r : rows) places.push_back(ProxyLocation::Convert(r));
    return places;
}

// A missing row becomes a null pointer, so callers of GetLocation must check the result before
// using it.
LocationService::LocationPtr Converted(const std::optional<ProxyLocation>& row) {
    return row ? ProxyLocation::Convert(*row) : nullptr;
}

}  // namespace

std::vector<LocationService::LocationPtr> SQLiteObjectsDB::Locations() { return Converted(LocationRows()); }
LocationService::LocationPtr SQLiteObjectsDB::GetLocation(int id) { return Converted(LocationRow(id)); }
LocationService::LocationPtr SQLiteObjectsDB::GetLocation(int id, const std::string& language) {
    return Converted(LocationRow(id, language));
}
std::vector<LocationService::LocationPtr> SQLiteObjectsDB::GetLocations(const std::string& language) {
    return Converted(LocationRows(language));
}

// Brings the stored ellipticals in line with the server's list by walking both in id order. With
// server ids 2, 3, 5 and stored ids 1 (local), 3 and 4 (from the server), 1 is kept, 2 inserted, 3
// updated, 4 removed and 5 inserted.
void SQLiteObjectsDB::UpdateEllipticalsFromServer(const std::optional<Ellipticals>& ellipticals,
                                                  const OnUpdateEllipticalsDelegate& completion) {
    // No list and an empty list differ: without a list nothing changes and completion is not
    // called, while an empty one removes all stored rows that came from the server.
    if (!ellipticals) {
        Engine::Log::Error("SQLiteObjectsDB.UpdateEllipticalsFromServer: no readable answer; nothing changed");
        return;
    }
    auto byId = [](const EllipticalObject& a, const EllipticalObject& b) { return a.id < b.id; };
    Ellipticals stored = EllipticalObjects();
    // The walk below compares only the current entry of each list, so both must be in ascending id
    // order. Otherwise a row present in both could be taken for a new or a vanished one.
    std::stable_sort(stored.begin(), stored.end(), byId);
    Ellipticals server = *ellipticals;
    std::stable_sort(server.begin(), server.end(), byId);

    Ellipticals inserted, updated, removed;
    // All or nothing: a failure halfway rolls back every change and reaches the caller.
    database->RunInTransaction([&] {
        std::size_t i = 0, j = 0;
        while (i < server.size() && j < stored.size()) {
            // A matching row is written and reported as updated without comparing its contents,
            // whether or not the stored one came from the server.
            if (server[i].id == stored[j].id) {
                database->InsertOrReplace(server[i]);
                updated.push_back(server[i]);
                ++i;
                ++j;
            } else if (server[i].id < stored[j].id) {
                database->InsertOrReplace(server[i]);
                inserted.push_back(server[i]);
                ++i;
            } else {
                // The server's list has already passed this id, so it no longer holds the row.
                // Rows that did not come from the server are left alone.
                if (stored[j].fromServer) {
                    database->Delete(stored[j]);
                    removed.push_back(stored[j]);
                }
                ++j;
            }
        }
        // At most one of the two lists has entries left here. Remaining server entries have ids
        // beyond the stored ones and are new.
        for (; i < server.size(); ++i) {
            database->InsertOrReplace(server[i]);
            inserted.push_back(server[i]);
        }
        // Remaining stored entries are absent from the server's list and follow the same rule as
        // above: only those with fromServer set are deleted.
        for (; j < stored.size(); ++j) {
            if (stored[j].fromServer) {
                database->Delete(stored[j]);
                removed.push_back(stored[j]);
            }
        }
    });
    // Called after the transaction has ended, so the three lists never report changes that were
    // rolled back: a failure leaves by exception before this line.
    if (completion) completion(inserted, updated, removed);
}

}  // namespace Tarq::Sky
