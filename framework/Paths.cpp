#include "framework/Paths.h"

#include "engine/core/Application.h"
#include "engine/core/Config.h"

namespace Tarq {

std::string Paths::TemporaryCachePath;
std::string Paths::PersistentDataPath;
std::string Paths::StreamingAssetsPath;

void Paths::InitApplicationPaths() {
    if (TemporaryCachePath.empty()) TemporaryCachePath = Engine::Application::temporaryCachePath();
    if (PersistentDataPath.empty()) PersistentDataPath = Engine::Application::persistentDataPath();
    if (StreamingAssetsPath.empty()) StreamingAssetsPath = Engine::Application::streamingAssetsPath();
}

std::string Paths::ServerURL() { return Engine::Config::Get("ServerURL"); }
std::string Paths::CouchServerURL() { return Engine::Config::Get("CouchServerURL"); }
std::string Paths::SatellitesCouchServerURL() { return Engine::Config::Get("SatellitesCouchServerURL"); }

}  // namespace Tarq
