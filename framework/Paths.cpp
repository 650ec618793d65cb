#include "framework/Paths.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "framework/DownloadFile.h"

namespace Tarq {

std::string Paths::TemporaryCachePath;
std::string Paths::PersistentDataPath;
std::string Paths::StreamingAssetsPath;

void Paths::InitApplicationPaths() {
    if (TemporaryCachePath.empty()) TemporaryCachePath = Engine::Application::temporaryCachePath();
    if (PersistentDataPath.empty()) PersistentDataPath = Engine::Application::persistentDataPath();
    if (StreamingAssetsPath.empty()) StreamingAssetsPath = Engine::Application::streamingAssetsPath();
}

size_t Paths::RemoveStaleTemporaryFiles() {
    namespace fs = std::filesystem;
    std::set<std::string> folders{Engine::Application::persistentDataPath(), Engine::Application::temporaryCachePath()};
    for (const auto* path : {&PersistentDataPath, &TemporaryCachePath})
        if (!path->empty()) folders.insert(*path);
    size_t removed = 0;
    for (const auto& folder : folders) removed += Engine::AtomicFile::RemoveStale(folder);

    const auto oldest = fs::file_time_type::clock::now() - std::chrono::seconds(StaleTransferAgeSeconds);
    std::error_code ec;
    for (fs::directory_iterator it(DownloadFile::TemporaryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !DownloadFile::IsTransferName(it->path().filename().string())) continue;
        auto written = it->last_write_time(ignored);
        if (!ignored && written < oldest && fs::remove(it->path(), ignored)) ++removed;
    }
    if (removed) Engine::Log::Info("Paths: removed " + std::to_string(removed) + " stale temporary files");
    return removed;
}

std::string Paths::ServerURL() { return Engine::Config::Get("ServerURL"); }
std::string Paths::CouchServerURL() { return Engine::Config::Get("CouchServerURL"); }
std::string Paths::SatellitesCouchServerURL() { return Engine::Config::Get("SatellitesCouchServerURL"); }

}  // namespace Tarq
