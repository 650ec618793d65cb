#pragma once
// The launch sites of "launchsites.json": the points from which mission and satellite records
// (by their launch site id) start their launch trajectories.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tarq::Sky {

class SkyObject;

class LaunchSitesProvider {
public:
    struct LaunchSite {
        int ID = 0;
        std::optional<std::string> name;
        double lon = 0;  // degrees, east positive
        double lat = 0;  // geodetic degrees, north positive
    };

    // Read from the packaged data folder on first access and kept for the run.
    static LaunchSitesProvider& Instance();

    // From the file's text; none or empty text gives no sites and an error line.
    explicit LaunchSitesProvider(const std::optional<std::string>& text);

    const LaunchSite* GetLaunchSiteById(int launchSiteId) const;
    // The site of a mission object (satellites are mission objects); null for other objects.
    const LaunchSite* GetLaunchSite(const SkyObject* obj) const;

    const std::map<int, LaunchSite>& sites() const { return _sites; }

    // The parsed tree, or none after logging the error.
    static std::optional<nlohmann::json> JsonDeserialize(const std::string& json);

    // The launch site id of a sky object when it is a mission object, none otherwise. The missions
    // layer, which owns the mission object, installs this at start-up; until then no sky object
    // has a launch site.
    static std::function<std::optional<int>(const SkyObject&)>& LaunchSiteIDOf();

private:
    std::map<int, LaunchSite> _sites;
};

}  // namespace Tarq::Sky
