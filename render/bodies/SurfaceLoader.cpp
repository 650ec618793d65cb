/*
 * Maps surface names to template paths and loads each template through a single loader made on
 * demand. The constructor fills resourcePaths and the default modes; GetSurfacePrefab then stores
 * each result in prefabs. A template placed in prefabs beforehand is returned without any loading.
 */
#include "render/bodies/SurfaceLoader.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Tarq::Sky::Bodies {

namespace {

constexpr const char* PathPrefix = "Prefabs/Solar/Surface/";

SurfaceLoader::SurfaceModes DefaultModes() {
    return {{"BaseMode", {"Main"}},
            {"AtlasMode", {"Main", "Atlas", "HD"}},
            {"InteriorMode", {"Main", "Interior"}},
            {"MissionsMode", {"Main", "Missions"}}};
}

// An optional rather than a plain static, so that ResetForTesting can empty it and the next
// Instance call builds a fresh loader. References taken before a reset are no longer valid.
std::optional<SurfaceLoader>& Slot() {
    static std::optional<SurfaceLoader> loader;
    return loader;
}

}  // namespace

const std::vector<std::string>& SurfaceLoader::SurfaceNames() {
    static const std::vector<std::string> names = {
        "Atlas",          "AsteroidPrefab",  "DefaultAsteroidPrefab", "BumpCloud",      "Bump",
        "Comet",          "CometPrefab",     "CometPointTail",        "DefaultDwarfPrefab", "FakeLand",
        "Interior",       "Mission",         "Moon",                  "Panorama",       "Point",
        "SunPoint",       "SatellitePoint",  "Ring",                  "Shadow",         "Small",
        "Solid",          "Sun",             "HD",                    "Missions",       "Saturn",
        "Uranus",         "Flow",            "Earth",                 "EarthLow",       "EarthAtmosphere",
        "MarsAtmosphere", "NewSolid",        "Sun2",                  "Corona",         "Prominences",
        "Aurora",         "BumpCloudsFlow",  "Venus",                 "Mars",           "Halo"};
    return names;
}

SurfaceLoader::SurfaceLoader() : _surfaceModes(DefaultModes()) {
    for (const std::string& name : SurfaceNames()) resourcePaths[name] = PathPrefix + name + "Surface";
    // These two paths do not follow the pattern. They must come after the loop, which has just
    // entered "BumpCloudSurface" and "Sun2Surface" for them.
    resourcePaths["BumpCloud"] = std::string(PathPrefix) + "BumpCloudsSurface";
    resourcePaths["Sun2"] = std::string(PathPrefix) + "SunSurface2";
}

SurfaceLoader& SurfaceLoader::Instance() {
    auto& slot = Slot();
    // The constructor is private, so the optional cannot call it; the loader is built here and
    // moved in.
    if (!slot) slot.emplace(SurfaceLoader());
    return *slot;
}

void SurfaceLoader::ResetForTesting() { Slot().reset(); }

std::shared_ptr<Engine::ObjectTemplate> SurfaceLoader::GetSurfacePrefab(const std::string& surfaceName) {
    auto found = prefabs.find(surfaceName);
    if (found == prefabs.end()) {
        std::shared_ptr<Engine::ObjectTemplate> prefab;
        if (auto path = resourcePaths.find(surfaceName); path != resourcePaths.end())
            prefab = Engine::Resources::Load<Engine::ObjectTemplate>(path->second);
        // A null result is stored too, whether the load failed or the name has no path. Later
        // changes to resourcePaths therefore have no effect on a name already asked for.
        found = prefabs.emplace(surfaceName, std::move(prefab)).first;
    }
    if (!found->second) Engine::Log::Info("NULL is " + surfaceName);
    return found->second;
}

}  // namespace Tarq::Sky::Bodies
