#pragma once
// The application's three standard folders, and the server addresses (settings, each an https
// base address without a trailing slash; empty unless configured: Engine::Config keys
// "ServerURL", "CouchServerURL", "SatellitesCouchServerURL").
#include <string>

namespace Tarq {

class Paths {
public:
    static std::string TemporaryCachePath;
    static std::string PersistentDataPath;
    static std::string StreamingAssetsPath;

    // Fills each folder from the engine's, where it is still empty (a value set earlier wins).
    static void InitApplicationPaths();

    static std::string ServerURL();
    static std::string CouchServerURL();
    static std::string SatellitesCouchServerURL();
};

}  // namespace Tarq
