/*
 * Holds the standard folder paths, resolves packaged files against a second folder of generated
 * ones, sweeps stale temporary files and reads server addresses from the configuration. The sweep
 * asks the engine for its folders as well as reading the static fields, so it doesn't depend on
 * InitApplicationPaths having run.
 */
#include "framework/Paths.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "framework/DownloadFile.h"

#ifndef ZANDREL_DATA_DIR
#define ZANDREL_DATA_DIR ""
#endif
#ifndef ZANDREL_GENERATED_DATA_DIR
#define ZANDREL_GENERATED_DATA_DIR ""
#endif

namespace Tarq {

namespace fs = std::filesystem;

namespace {

// Compares canonical forms, so two spellings of one folder match, such as data/../data and data.
// An empty argument or a resolution error counts as different.
bool SameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace

std::string Paths::GeneratedDataPath() { return ZANDREL_GENERATED_DATA_DIR; }

std::string Paths::PackagedFile(const std::string& root, const std::string& relativePath) {
    // A root with a scheme is no filesystem path, so it is joined as text and the generated folder
    // isn't consulted.
    if (root.find("://") != std::string::npos) return root + "/" + relativePath;
    const fs::path packaged = fs::path(root) / relativePath;
    const std::string generatedRoot = GeneratedDataPath();
    const fs::path generated = generatedRoot.empty() ? fs::path() : fs::path(generatedRoot) / relativePath;
    std::error_code ec;
    const bool hasGenerated = !generated.empty() && fs::exists(generated, ec);
    if (hasGenerated && SameFolder(root, ZANDREL_DATA_DIR)) return generated.string();
    // When neither copy exists the packaged path is returned, so a result doesn't prove that there
    // is a file.
    if (fs::exists(packaged, ec) || !hasGenerated) return packaged.string();
    return generated.string();
}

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
    // The error-code overloads report failure without throwing: a folder that can't be opened ends
    // the loop before its first pass.
    for (fs::directory_iterator it(DownloadFile::TemporaryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !DownloadFile::IsTransferName(it->path().filename().string())) continue;
        auto written = it->last_write_time(ignored);
        // With the limit at 3600 seconds, a transfer last written 59 minutes ago stays and one
        // from 61 minutes ago goes. remove returns false on failure, so the count holds real
        // deletions.
        if (!ignored && written < oldest && fs::remove(it->path(), ignored)) ++removed;
    }
    if (removed) Engine::Log::Info("Paths: removed " + std::to_string(removed) + " stale temporary files");
    return removed;
}

std::string Paths::ServerURL() { return Engine::Config::Get("ServerURL"); }
std::string Paths::CouchServerURL() { return Engine::Config::Get("CouchServerURL"); }
std::string Paths::SatellitesCouchServerURL() { return Engine::Config::Get("SatellitesCouchServerURL"); }

}  // namespace Tarq
