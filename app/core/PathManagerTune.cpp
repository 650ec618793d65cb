/*
 * Fills the path manager's static hooks with small functions that name a resource folder or
 * forward to the application's settings. The addresses and the bundle path are asked for at each
 * call, not captured when Init runs.
 */
#include "app/core/PathManagerTune.h"

#include <string>

#include "framework/Paths.h"
#include "framework/Utils.h"
#include "satellites/Satellite.h"
#include "sky/PathManager.h"

namespace Tarq {

void PathManagerTune::Init() {
    using Sky::PathManager;
    // The asteroid and dwarf prefixes stay the path manager's own.
    PathManager::FakelandSurfacePathPrefix = [](const Sky::SolarObject&) { return std::string("PlanetsUpgrade"); };
    PathManager::InteriorSurfacePathPrefix = [] { return std::string("PlanetsUpgrade"); };
    // A satellite's model lies where the model downloader puts it.
    PathManager::MissionSurfacePathPrefix = [](const Sky::SolarObject& obj) {
        // The choice goes by the object's dynamic type: a satellite gets "Satellites", while a
        // planet or other body passed to the same hook gets "PlanetsUpgrade".
        return std::string(dynamic_cast<const Sky::Satellite*>(&obj) ? "Satellites" : "PlanetsUpgrade");
    };
    PathManager::SatelliteModelPathPrefix = [] { return std::string("Satellites"); };
    PathManager::DSOPathPrefix = [] { return Utils::StreamingAssetBundlePath(); };
    PathManager::CometSurfacePathPrefix = [] { return std::string(); };
    PathManager::SmallSurfacePathPrefix = [] { return std::string(); };
    PathManager::ServerURL = [] { return Paths::ServerURL(); };
    PathManager::CouchServerURL = [] { return Paths::CouchServerURL(); };
    PathManager::SatellitesCouchServerURL = [] { return Paths::SatellitesCouchServerURL(); };
}

}  // namespace Tarq
