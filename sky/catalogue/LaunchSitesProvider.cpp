/*
 * Turns the text of the launch site file into a map by id and answers lookups from it. The
 * constructor does the parsing, logs the elements it drops and keeps the rest; later calls only
 * read the map. A lookup by sky object first asks a hook for a launch site id and then goes
 * through the lookup by id.
 */
#include "sky/catalogue/LaunchSitesProvider.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "sky/catalogue/JsonValues.h"
#include "sky/catalogue/PackagedData.h"

namespace Tarq::Sky {

LaunchSitesProvider& LaunchSitesProvider::Instance() {
    static LaunchSitesProvider instance(PackagedData::LoadText("launchsites.json"));
    return instance;
}

// Returned by reference, so the hook is installed by assigning to the result; every provider
// instance shares it.
std::function<std::optional<int>(const SkyObject&)>& LaunchSitesProvider::LaunchSiteIDOf() {
    static std::function<std::optional<int>(const SkyObject&)> hook;
    return hook;
}

std::optional<nlohmann::json> LaunchSitesProvider::JsonDeserialize(const std::string& json) {
    try {
        return Engine::JsonText::Parse(json);
    } catch (const std::exception& e) {
        // The library gives no stack trace; the message carries the position of the fault.
        Engine::Log::Error(std::string("LaunchSitesProvider.JsonDeserialize: error: ") + e.what() + " ");
        return std::nullopt;
    }
}

LaunchSitesProvider::LaunchSitesProvider(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        Engine::Log::Error("LaunchSites Error: can't load");
        return;
    }
    auto root = JsonDeserialize(*text);
    // Valid JSON of another shape leaves the map empty without a log line of its own.
    if (!root || !root->is_object()) return;
    auto list = root->find("LaunchSites");
    if (list == root->end() || !list->is_array() || list->empty()) return;
    for (const auto& element : *list) {
        if (!element.is_object()) {
            Engine::Log::Error("LaunchSitesProvider: a launch site that is not an object is skipped: " + element.dump());
            continue;
        }
        // A missing or unreadable id becomes 0, so two such sites meet under key 0 and only the
        // first stays.
        LaunchSite site{JsonValues::Integer(element, "id"), JsonValues::Text(element, "name"),
                        JsonValues::Number(element, "lon"), JsonValues::Number(element, "lat")};
        if (!_sites.emplace(site.ID, site).second)
            Engine::Log::Error("LaunchSitesProvider: launch site id " + std::to_string(site.ID) +
                               " repeats; the first is kept");
    }
}

// The result points into this provider's map and must not outlive the provider.
const LaunchSitesProvider::LaunchSite* LaunchSitesProvider::GetLaunchSiteById(int launchSiteId) const {
    auto it = _sites.find(launchSiteId);
    return it == _sites.end() ? nullptr : &it->second;
}

const LaunchSitesProvider::LaunchSite* LaunchSitesProvider::GetLaunchSite(const SkyObject* obj) const {
    if (!obj) return nullptr;
    const auto& hook = LaunchSiteIDOf();
    // Calling an empty std::function throws, hence the test before the call.
    if (!hook) return nullptr;
    auto id = hook(*obj);
    return id ? GetLaunchSiteById(*id) : nullptr;
}

}  // namespace Tarq::Sky
