#pragma once
// Resource path prefixes and server addresses that the application sets for the sky engine at
// start-up. Shared state; main thread.
#include <functional>
#include <optional>
#include <string>

namespace Tarq::Sky {

class SolarObject;

class PathManager {
public:
    using GetStringForSolarObject = std::function<std::string(const SolarObject&)>;
    using GetString = std::function<std::string()>;

    static inline GetStringForSolarObject FakelandSurfacePathPrefix;
    static inline GetStringForSolarObject MissionSurfacePathPrefix;
    static inline GetString InteriorSurfacePathPrefix;
    static inline GetString SatelliteModelPathPrefix;
    static inline GetString DSOPathPrefix;
    static inline GetString AsteroidSurfacePathPrefix;
    static inline GetString DwarfSurfacePathPrefix;
    static inline GetString CometSurfacePathPrefix;
    static inline GetString SmallSurfacePathPrefix;
    static inline GetString ServerURL;
    static inline GetString CouchServerURL;
    static inline GetString SatellitesCouchServerURL;

    // The explicit choice when one was made; otherwise true only in the desktop editing
    // environment, which this build never is, so false.
    static bool UseStreamingAssets();
    static void SetUseStreamingAssets(bool value) { _useStreamingAssets = value; }

private:
    static inline std::optional<bool> _useStreamingAssets;
};

}  // namespace Tarq::Sky
