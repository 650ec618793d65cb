#pragma once
// The packaged mission list, read once into records keyed by the id under which each object is
// known in the sky (the NORAD id of a satellite, the mission id otherwise), in file order.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "sky/catalogue/MissionData.h"

namespace Tarq::Sky {

class SkyObject;

class MissionDataProvider {
public:
    struct LocalDate {
        int month = 1;  // 1-12
        int day = 1;    // 1-31
    };

    // Read from "MissionData.json" in the packaged data folder on first access, with the device's
    // local date; kept for the run.
    static MissionDataProvider& Instance();

    // From the file's text; none, unreadable or unparsable text gives no records.
    MissionDataProvider(const std::optional<std::string>& text, LocalDate today);

    const std::vector<MissionData>& AllMissions() const { return _records; }
    bool SatelliteExists(int noradID) const;
    // The record whose key equals the object's id, or null.
    const MissionData* Find(int key) const;
    std::optional<std::string> GetIcon(const SkyObject* obj) const;
    std::optional<std::string> GetModel(const SkyObject* obj) const;
    // The records tied to the object by a link, and for the Earth every satellite record.
    std::vector<const MissionData*> GetMissionsForObject(const SkyObject* skyObj) const;
    // Nothing to log on this platform.
    void LogCalendarEventsForSatellites() const {}

    static std::optional<nlohmann::json> JsonDeserialize(const std::string& json);

    // The registry's Earth; the object registry installs this. Without it no object is the Earth.
    static std::function<const SkyObject*()>& EarthFunction();

    // The device's local date now.
    static LocalDate Today();

private:
    std::optional<MissionData> ReadRecord(const nlohmann::json& element) const;

    std::vector<MissionData> _records;
    std::unordered_map<int, std::size_t> _byKey;
};

}  // namespace Tarq::Sky
