/*
 * Runs a request as a chain: the elements are downloaded, then the descriptions, then both cache
 * files are parsed, merged into the database and turned into bodies for the events. Each step is
 * started by the callback of the one before, and a failed step goes straight to Complete. The
 * requested type and id wait in fields until Complete reads and clears them. The helpers at the
 * top turn loose JSON into checked values and throw on bad ones; ParseData catches that and treats
 * the whole answer as failed, so no part of it is merged.
 */
#include "sky/EllipticalObjectsLoader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "framework/DownloadFile.h"
#include "framework/Paths.h"
#include "framework/StringExtensions.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky {

namespace {

using Json = nlohmann::ordered_json;
using Status = DownloadFile::DownloadStatus;


std::string AddressPath(const std::string& path) { return path + ".address"; }

// A view result's rows by their value's "_id", in the order of first appearance (a later row with
// the same id replaces the earlier one in its place).
struct RowMap {
    std::vector<std::pair<std::string, Json>> rows;
    std::unordered_map<std::string, std::size_t> index;

    const Json* Find(const std::string& id) const {
        auto it = index.find(id);
        return it == index.end() ? nullptr : &rows[it->second].second;
    }
};

RowMap ParseView(const std::string& text, const char* failure) {
    const Json root = Engine::JsonText::Parse<Json>(text);
    // A server's error object such as {"error":"not_found"} is valid JSON without rows, so it is
    // told apart here from a view whose rows are empty, which is a real answer and gives an empty
    // map.
    if (!root.is_object() || !root.contains("rows") || !root["rows"].is_array()) throw std::runtime_error(failure);
    RowMap map;
    for (const Json& row : root["rows"]) {
        if (!row.is_object()) continue;
        const Json& value = row.at("value");
        const std::string id = value.at("_id").get<std::string>();
        auto it = map.index.find(id);
        if (it != map.index.end())
            map.rows[it->second].second = value;
        else {
            map.index.emplace(id, map.rows.size());
            map.rows.emplace_back(id, value);
        }
    }
    return map;
}

const Json& Member(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw std::runtime_error(std::string("missing member \"") + name + "\"");
    return *it;
}

// A number, or a text that is one whole decimal number.
double ToDouble(const Json& value, const char* name) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        double result = 0;
        // from_chars takes no leading space or plus sign and ignores the locale. The end check
        // refuses a number with a tail: "1.5" gives 1.5, while "1.5 km" stops after 1.5 and falls
        // through to the throw.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return result;
    }
    throw std::runtime_error(std::string("\"") + name + "\" is not a number: " + Engine::JsonText::Excerpt(value));
}

double Required(const Json& object, const char* name) { return ToDouble(Member(object, name), name); }

std::optional<double> Optional(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return ToDouble(*it, name);
}

int ToInt(const Json& value, const char* name) {
    const double number = ToDouble(value, name);
    // The range is tested before the cast, since casting a double outside int is undefined.
    // 2000433.0 and the text "2000433" both pass, 1.5 does not, and NaN fails the first test
    // because it equals nothing.
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX)
        throw std::runtime_error(std::string("\"") + name + "\" is not an integer: " + Engine::JsonText::Excerpt(value));
    return static_cast<int>(number);
}

std::string Text(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text: " + Engine::JsonText::Excerpt(value));
    return value.get<std::string>();
}

std::optional<SkyObjectType> Subtype(const Json& info) {
    auto it = info.find("subtype");
    if (it == info.end()) throw std::runtime_error("missing member \"subtype\"");
    if (!it->is_string()) return std::nullopt;
    const std::string& subtype = it->get_ref<const std::string&>();
    if (subtype == "asteroid") return SkyObjectType::Asteroid;
    if (subtype == "comet") return SkyObjectType::Comet;
    if (subtype == "dwarf") return SkyObjectType::Dwarf;
    return std::nullopt;
}

}  // namespace

EllipticalObjectsLoader::EllipticalObjectsLoader() = default;

EllipticalObjectsLoader::~EllipticalObjectsLoader() { *_alive = false; }

std::string EllipticalObjectsLoader::RequestEphemerisUrl() {
    // A Julian day begins at noon, so the address changes then and not at midnight: 2460876.7
    // gives 2460876.
    const long long day = static_cast<long long>(std::floor(TimeManager::Instance().NowJD()));
    std::string url = StringExtensions::ReplaceAll(RequestEphemerisUrlPattern, "{0}", Paths::CouchServerURL());
    // {1} stands in the pattern twice, as the start and the end of the range. The doubled braces
    // become {} last; as a key, {} sorts after numbers and texts, so the range takes in the keys
    // that begin with the day.
    url = StringExtensions::ReplaceAll(url, "{1}", std::to_string(day));
    return StringExtensions::ReplaceAll(url, "{{}}", "{}");
}

std::string EllipticalObjectsLoader::RequestInfoUrl() {
    return StringExtensions::ReplaceAll(RequestInfoUrlPattern, "{0}", Paths::CouchServerURL());
}

std::string EllipticalObjectsLoader::FileEphemerisPath() {
    return (std::filesystem::path(Engine::Application::temporaryCachePath()) / "server_objects_elements").string();
}

std::string EllipticalObjectsLoader::FileInfoPath() {
    return (std::filesystem::path(Engine::Application::temporaryCachePath()) / "server_objects_info").string();
}

void EllipticalObjectsLoader::RequestUpdate(SkyObjectType type) {
    _requestedType = type;
    RequestUpdate();
}

// An id of 0 or more makes Complete report a single body; with a negative one the report is the
// list of the type.
void EllipticalObjectsLoader::RequestUpdate(const SkyObject& skyObject) {
    _requestedType = skyObject.type();
    _requestedId = skyObject.id();
    RequestUpdate();
}

void EllipticalObjectsLoader::RequestUpdate() {
    // The address is kept for the whole request: the callback writes it beside the file later,
    // when the clock may already be in the next day.
    _ephemerisUrl = RequestEphemerisUrl();
    const std::string path = FileEphemerisPath();
    Engine::Log::Info("EllipticalObjectsLoader.RequestUpdate: url: " + _ephemerisUrl + " path: " + path);
    bool newVersion = false;
    try {
        newVersion = Versions::IsNewVersionLaunch();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("EllipticalObjectsLoader.RequestUpdate: can't tell the version: ") + e.what());
    }
    if (newVersion) {
        Engine::Log::Info("EllipticalObjectsLoader.ClearEphemerisFiles");
        // The tag has to go along with the elements, or the server could answer not modified for a
        // file that is gone. The descriptions and their tag are left alone.
        Utils::DeleteFileSafe(path);
        Utils::DeleteFileSafe(path + ".etag");
        Utils::DeleteFileSafe(AddressPath(path));
    }
    LoadEphemeris();
}

void EllipticalObjectsLoader::LoadEphemeris() {
    const std::string path = FileEphemerisPath();
    // Another day's tag must not vouch for this day's rows.
    if (Utils::ReadAllTextSafe(AddressPath(path)).value_or("") != _ephemerisUrl) Utils::DeleteFileSafe(path + ".etag");
    std::weak_ptr<bool> alive = _alive;
    // The callback holds the loader only weakly: the shared flag dies with the loader, and
    // expired() is asked before a member is touched.
    DownloadFile::LoadWithEtag(_ephemerisUrl, path, [this, alive, path](Status status) {
        if (alive.expired()) return;
        if (status == Status::Complete && !Engine::AtomicFile::Write(AddressPath(path), _ephemerisUrl)) {
            // Without its address the tag is dropped, so the next request downloads again.
            Utils::DeleteFileSafe(path + ".etag");
        }
        // NotModified needs no new address file, since the tag was sent only because the stored
        // address was already this one. A status other than these two ends the request before the
        // descriptions are asked for.
        if (status != Status::Complete && status != Status::NotModified) {
            Complete(std::nullopt);
            return;
        }
        LoadInfo();
    });
}

void EllipticalObjectsLoader::LoadInfo() {
    std::weak_ptr<bool> alive = _alive;
    DownloadFile::LoadWithEtag(RequestInfoUrl(), FileInfoPath(), [this, alive](Status status) {
        if (alive.expired()) return;
        if (status == Status::Complete || status == Status::NotModified)
            ParseData();
        else
            Complete(std::nullopt);
    });
}

std::vector<EllipticalObject> EllipticalObjectsLoader::ParseRows(const std::string& ephemerisText,
                                                                 const std::string& infoText,
                                                                 const std::vector<EllipticalObject>& databaseRows) {
    const RowMap ephemeris = ParseView(ephemerisText, "Can't parse ephemeris data");
    const RowMap info = ParseView(infoText, "Can't parse info data");
    std::unordered_map<int, const EllipticalObject*> stored;
    for (const auto& row : databaseRows) stored[row.id] = &row;

    std::vector<EllipticalObject> result;
    for (const auto& [key, value] : info.rows) {
        const Json* orbit = ephemeris.Find(key);
        // This check comes before the subtype, so a row without elements is logged whatever its
        // subtype, while one of an unused subtype that has an orbit is skipped silently.
        if (!orbit) {
            auto name = value.find("name");
            Engine::Log::Error("EllipticalObjectsLoader.ParseData: No orbit ephemeris for " +
                               (name != value.end() && name->is_string() ? name->get<std::string>()
                                                                          : (name != value.end() ? Engine::JsonText::Excerpt(*name) : "")));
            continue;
        }
        const auto type = Subtype(value);
        auto elementsIt = orbit->find("elements");
        if (!type || elementsIt == orbit->end() || !elementsIt->is_object()) continue;
        const Json& el = *elementsIt;

        EllipticalObject row;
        row.id = ToInt(Member(value, "spk_id"), "spk_id");
        row.type = *type;
        row.name = Text(value, "name");
        row.epoch = Required(el, "JD");
        // PR comes in days and the period is kept in years: 365.25 becomes 1.
        row.period = Required(el, "PR") / 365.25;
        row.semiMajorAxis = Required(el, "A");
        row.eccentricity = Required(el, "EC");
        row.inclination = Required(el, "IN");
        row.ascendingNode = Required(el, "OM");
        row.argOfPericenter = Required(el, "W");
        row.meanAnomaly = Required(el, "MA");
        row.pericenterDistance = Required(el, "QR");
        row.timeOfPericenter = Required(el, "Tp");
        row.meanMotion = Required(el, "N");
        row.trueAnomaly = Required(el, "TA");
        row.apocenterDistance = Required(el, "AD");
        // JSON parsing is already done here, so these are a backslash and a letter left in the
        // text itself, sent as a doubled backslash. They become a real tab and line break.
        row.info = StringExtensions::ReplaceAll(StringExtensions::ReplaceAll(Text(value, "info"), "\\t", "\t"), "\\n", "\n");
        const Json& url = Member(value, "info_url");
        row.descriptionURL = url.is_string() ? url.get<std::string>() : url.dump();
        if (auto radius = Optional(value, "radius")) row.radius = static_cast<float>(*radius);
        if (auto albedo = Optional(value, "albedo")) row.albedo = static_cast<float>(*albedo);
        auto config = value.find("config");
        row.config = config != value.end() && config->is_object() ? config->dump() : "null";
        // The observation date decides for all three comet values: once it is given, a missing
        // diameter or magnitude throws and fails the answer.
        if (auto observed = Optional(value, "comet_observation_jd")) {
            row.cometObservationJD = *observed;
            row.cometLinearComaDiameter = static_cast<float>(Required(value, "comet_coma_diameter"));
            row.cometMagnitude = static_cast<float>(Required(value, "comet_magnitude"));
        }
        // The model and texture flags are not read from the server's answer, so they are carried
        // over from the stored row. An id not yet stored keeps the defaults.
        if (auto it = stored.find(row.id); it != stored.end()) {
            row.hasModel = it->second->hasModel;
            row.hasTexture = it->second->hasTexture;
        }
        row.fromServer = true;
        result.push_back(std::move(row));
    }
    return result;
}

void EllipticalObjectsLoader::ParseData() {
    const std::string ephemerisPath = FileEphemerisPath(), infoPath = FileInfoPath();
    const auto ephemerisText = Utils::ReadAllTextSafe(ephemerisPath);
    const auto infoText = Utils::ReadAllTextSafe(infoPath);
    // An empty file is a failed read, not an empty list: a list with no objects still arrives as
    // text with an empty rows array.
    if (!ephemerisText || ephemerisText->empty() || !infoText || infoText->empty()) {
        Engine::Log::Error("EllipticalObjectsLoader.ParseData: Can't read server objects. Ephemeris: " + ephemerisPath +
                           " info: " + infoPath);
        Complete(std::nullopt);
        return;
    }
    std::optional<std::vector<EllipticalObject>> rows;
    try {
        rows = ParseRows(*ephemerisText, *infoText, ObjectsDB::EllipticalObjects());
        // The merge comes before Complete, which builds the type lists from the database and not
        // from these rows, so packaged objects are in the lists too.
        ObjectsDB::UpdateEllipticalsFromServer(rows, {});
    } catch (const std::exception& e) {
        Engine::Log::Error("EllipticalObjectsLoader.ParseData: Can't parse server objects. Ephemeris: " + ephemerisPath +
                           " info: " + infoPath + ". Exception: " + e.what());
        rows.reset();
    }
    Complete(rows);
}

void EllipticalObjectsLoader::Complete(const std::optional<std::vector<EllipticalObject>>& rows) {
    // The fields are free again before anyone hears of the end (a listener may start a request).
    const SkyObjectType type = _requestedType;
    const int id = _requestedId;
    _requestedType = SkyObjectType::None;
    _requestedId = NoId;

    if (type != SkyObjectType::None && id >= 0) {
        // The body stays null when the request failed or the answer has no such id, and
        // subscribers are told either way.
        SkyObjectPtr body;
        if (rows)
            for (const auto& row : *rows)
                if (row.id == id) {
                    body = SolarConstructor::CreateElliptical(row);
                    break;
                }
        _objectUpdated.Raise(body);
        return;
    }
    std::vector<std::unique_ptr<SolarObject>> bodies;
    // After a failure the lists go out empty, though the database still holds its rows.
    if (rows) bodies = SolarConstructor::CreateEllipticals();
    std::vector<SkyObjectPtr> all;
    for (auto& body : bodies) all.push_back(std::move(body));
    // Raised for an empty list too, so a subscriber can count on hearing of each type asked for.
    auto report = [&](SkyObjectType t) {
        SkyObjectList ofType;
        for (const auto& body : all)
            if (body->type() == t) ofType.push_back(body);
        _objectsUpdated.Raise(t, ofType);
    };
    if (type != SkyObjectType::None) {
        report(type);
        return;
    }
    for (SkyObjectType t : {SkyObjectType::Comet, SkyObjectType::Asteroid, SkyObjectType::Dwarf}) report(t);
}

}  // namespace Tarq::Sky
