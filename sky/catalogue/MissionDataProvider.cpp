/*
 * Reads the mission list into records and answers lookups by key, icon, model and linked sky
 * object. The constructor filters the elements, has ReadRecord convert each one, and appends the
 * result to a vector while a map keeps its index under its key; later calls only read the two.
 * ReadRecord throws on a malformed record, and the constructor catches that element by element.
 * The Earth is recognised through a static function installed from outside.
 */
#include "sky/catalogue/MissionDataProvider.h"

#include <ctime>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "sky/SkyObject.h"
#include "sky/catalogue/JsonValues.h"
#include "sky/catalogue/PackagedData.h"

namespace Tarq::Sky {

namespace J = JsonValues;

MissionDataProvider& MissionDataProvider::Instance() {
    // The date is taken once, so a run that lasts into or beyond the season keeps the records it
    // started with.
    static MissionDataProvider instance(PackagedData::LoadText("MissionData.json"), Today());
    return instance;
}

std::function<const SkyObject*()>& MissionDataProvider::EarthFunction() {
    static std::function<const SkyObject*()> earth;
    return earth;
}

MissionDataProvider::LocalDate MissionDataProvider::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own buffer, so no other thread can overwrite the result.
    localtime_r(&now, &local);
    // tm_mon counts from 0: December is 11 there and 12 here.
    return {local.tm_mon + 1, local.tm_mday};
}

std::optional<nlohmann::json> MissionDataProvider::JsonDeserialize(const std::string& json) {
    try {
        return Engine::JsonText::Parse(json);
    } catch (const std::exception& e) {
        // The library gives no stack trace; the message carries the position of the fault.
        Engine::Log::Error(std::string("MissionDataProvider.JsonDeserialize: error: ") + e.what() + " ");
        return std::nullopt;
    }
}

// Wrong structure throws std::invalid_argument, while a missing or mistyped plain value falls back
// to 0, an empty text or none.
std::optional<MissionData> MissionDataProvider::ReadRecord(const nlohmann::json& e) const {
    MissionData m;
    m.id = J::Integer(e, "IDFromCosparID");
    m.noradID = J::Integer(e, "NORAD ID");
    m.launchSiteID = J::Integer(e, "LaunchSiteID");
    m.launchJD = J::Number(e, "Launch JD");
    m.stopJD = J::Number(e, "Stop JD");
    m.name = J::Text(e, "Name");
    m.type = J::Text(e, "Type");
    m.model = J::AnyText(e, "ModelTag");
    // Needs the type and the NORAD id read above: satellite 25544 without a tag gets the model
    // "25544".
    if (m.IsSatellite() && m.model.empty()) m.model = std::to_string(m.noradID);

    // The key may be absent, but if present it must hold an array; even null rejects the record.
    if (auto links = e.find("objects"); links != e.end()) {
        if (!links->is_array()) throw std::invalid_argument("\"objects\" is not an array");
        for (const auto& link : *links) {
            if (!link.is_object()) throw std::invalid_argument("an element of \"objects\" is not an object");
            // A link without a text id gets an empty one, which matches no object, since the
            // compared keys contain a hyphen.
            m.tagLinks.push_back({J::Text(link, "objectID").value_or(""), J::Number(link, "startJD"),
                                  J::Number(link, "endJD")});
        }
    }

    // An orbit without "Type" is passed over and the record stays without orbit data; a "Type"
    // that names no known kind rejects the whole record.
    if (auto orbit = e.find("orbit"); orbit != e.end() && orbit->is_object() && orbit->contains("Type")) {
        auto kindName = J::Text(*orbit, "Type");
        auto kind = kindName ? OrbitKindFromName(*kindName) : std::nullopt;
        if (!kind) throw std::invalid_argument("orbit type " + (*orbit)["Type"].dump() + " is not a trajectory kind");
        OrbitData o;
        o.Kind = *kind;
        o.ParentID = J::Integer(*orbit, "ParentID");
        // "Epoch" decides for the whole group: without it the elements below stay 0 even if the
        // file gives them.
        if (orbit->contains("Epoch")) {
            o.Epoch = J::Number(*orbit, "Epoch");
            o.Period = J::Number(*orbit, "Period");
            o.SemiMajorAxis = J::Number(*orbit, "Semimajor Axis");
            o.Eccentricity = J::Number(*orbit, "Eccentricity");
            o.Inclination = J::Number(*orbit, "Inclination");
            o.AscendingNode = J::Number(*orbit, "Ascending Node");
            o.ArgOfPericenter = J::Number(*orbit, "Arg Of Pericenter");
            o.MeanAnomaly = J::Number(*orbit, "Mean Anomaly");
        }
        // "Latitude" decides for both coordinates in the same way.
        if (orbit->contains("Latitude")) {
            o.Latitude = J::Number(*orbit, "Latitude");
            o.Longitude = J::Number(*orbit, "Longitude");
        }
        if (orbit->contains("Orbit")) o.Orbit = J::Number(*orbit, "Orbit");
        m.OrbitData = o;
    }
    return m;
}

MissionDataProvider::MissionDataProvider(const std::optional<std::string>& text, LocalDate today) {
    if (!text || text->empty()) {
        Engine::Log::Error("MissionDataProvider: can't load MissionData.json; no missions");
        return;
    }
    auto root = JsonDeserialize(*text);
    if (!root || !root->is_object()) return;
    auto missions = root->find("missions");
    if (missions == root->end() || !missions->is_array()) return;

    // Both end days belong to the season.
    const bool season = today.month == 12 && today.day >= 16 && today.day <= 26;
    for (const auto& element : *missions) {
        // 1, true and the text "1" all read as 1 and include the record; a missing "Include" reads
        // as 0 and leaves it out.
        if (!element.is_object() || J::Integer(element, "Include") != 1) continue;
        std::optional<MissionData> record;
        try {
            record = ReadRecord(element);
        } catch (const std::exception& ex) {
            // One broken record must not take the whole list with it.
            Engine::Log::Error(std::string("MissionDataProvider: record skipped: ") + ex.what() + ": " + element.dump());
            continue;
        }
        // Tests id and not the key, so a satellite too needs a non-zero "IDFromCosparID" to be
        // taken outside the season.
        if (record->id == 0 && !season) continue;
        int key = record->RealID();
        if (_byKey.count(key)) {
            Engine::Log::Error("MissionDataProvider: record key " + std::to_string(key) + " repeats; the first is kept");
            continue;
        }
        // The size before the append is the index the record is about to get, so this line must
        // come first. An index, unlike a pointer, stays right when the vector grows and moves its
        // elements.
        _byKey.emplace(key, _records.size());
        _records.push_back(std::move(*record));
    }
}

// The result points into the record vector and must not outlive the provider.
const MissionData* MissionDataProvider::Find(int key) const {
    auto it = _byKey.find(key);
    return it == _byKey.end() ? nullptr : &_records[it->second];
}

bool MissionDataProvider::SatelliteExists(int noradID) const { return Find(noradID) != nullptr; }

std::optional<std::string> MissionDataProvider::GetIcon(const SkyObject* obj) const {
    if (!obj) return std::nullopt;
    // Only the id is compared; the object's type plays no part.
    if (auto m = Find(obj->id())) return m->Icon();
    return std::nullopt;
}

std::optional<std::string> MissionDataProvider::GetModel(const SkyObject* obj) const {
    if (!obj) return std::nullopt;
    if (auto m = Find(obj->id())) return m->model;
    return std::nullopt;
}

std::vector<const MissionData*> MissionDataProvider::GetMissionsForObject(const SkyObject* skyObj) const {
    std::vector<const MissionData*> result;
    if (!skyObj) return result;
    // A solar object's key (its objString) has the same form: type number, hyphen, id.
    const std::string key = std::to_string(static_cast<int>(skyObj->type())) + "-" + std::to_string(skyObj->id());
    const auto& earthFunction = EarthFunction();
    // With no function installed, or one that returns null, no object counts as the Earth.
    const SkyObject* earth = earthFunction ? earthFunction() : nullptr;
    const bool isEarth = earth && SkyObject::AreObjectsEqual(skyObj, earth);
    // One pass with a flag keeps file order and lists a record once, even if several links match
    // or a satellite is also linked to the Earth. The links' periods are not consulted.
    for (const auto& m : _records) {
        bool linked = isEarth && m.IsSatellite();
        for (const auto& link : m.tagLinks)
            if (link.objID == key) linked = true;
        if (linked) result.push_back(&m);
    }
    return result;
}

}  // namespace Tarq::Sky
