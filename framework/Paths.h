#pragma once
// The application's three standard folders, and the server addresses (settings, each an https
// base address without a trailing slash; empty unless configured: Engine::Config keys
// "ServerURL", "CouchServerURL", "SatellitesCouchServerURL").
#include <cstddef>
#include <string>

namespace Tarq {

class Paths {
public:
    static std::string TemporaryCachePath;
    static std::string PersistentDataPath;
    static std::string StreamingAssetsPath;

    // Fills each folder from the engine's, where it is still empty (a value set earlier wins).
    static void InitApplicationPaths();

    // Run at start: removes what writers killed mid-write left behind in the persistent and
    // temporary cache folders (the engine's and ours, where they differ): temporary files of
    // atomic writes and settings whose process no longer runs, and download transfers
    // (DownloadFile) untouched for StaleTransferAge. The number removed.
    static size_t RemoveStaleTemporaryFiles();
    // Far beyond any transfer's stall time-out: a live transfer writes more often than that.
    static constexpr int StaleTransferAgeSeconds = 3600;
    // The folder of the packaged files that the build makes from the project's data folder (the
    // objects database, the name tables); empty in a build that makes none.
    static std::string GeneratedDataPath();
    // The path of a packaged file, relativePath under the packaged folder root (an address inside
    // an archive when root is one: then used as it is). The generated files supersede the project
    // data folder's (a name table is merged from the hand-written one of the same name): with that
    // folder as root a generated file is taken first. Otherwise the root's own file is, and a
    // generated one stands in for a file the root lacks.
    static std::string PackagedFile(const std::string& root, const std::string& relativePath);

    static std::string ServerURL();
    static std::string CouchServerURL();
    static std::string SatellitesCouchServerURL();
};

}  // namespace Tarq
