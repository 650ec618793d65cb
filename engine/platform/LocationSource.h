#pragma once
// Where the desktop's position fixes come from, and the platform's location services over them.
// A desktop has no receiver: the source is a fixed place (the setting "Location" of Engine::Config
// or the command line's --location=LAT,LON[,ALT]) or a file of timed fixes
// (Config "LocationFile" or --location-file=PATH; one fix a line, "SECONDS LAT LON [ALT]", '#'
// starts a comment), SECONDS counting frame time from when the file was loaded. Without a source
// no fix ever comes.
//
// On the bridge it is "com.brevantis.location.LocationPlugin" (static getInstance(activity);
// Start(float), Stop(), HasLocation(), GetLatitude(), GetLongitude(), GetAltitude()); the
// engine's own location service and the compass switch are below. Main thread.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class LocationSource {
public:
    static constexpr const char* PluginClassName = "com.brevantis.location.LocationPlugin";

    struct Fix {
        double seconds = 0;
        double latitude = 0;
        double longitude = 0;
        double altitude = 0;
    };

    // The places a fix may give: latitude -90...90 and longitude -180...180 degrees, altitude in
    // metres from the Dead Sea's shore to far above the satellites.
    static constexpr double LowestAltitude = -500;
    static constexpr double HighestAltitude = 10'000'000;

    static void SetFixed(double latitude, double longitude, double altitude);
    // Timed fixes from a file; false (logged, and told in *error) when it cannot be read, a line is
    // malformed or off the Earth, or it holds no fix.
    static bool LoadFixes(const std::string& path, std::string* error = nullptr);
    static void SetFixes(std::vector<Fix> fixes);
    // The settings' source; the arguments' one wins when both are given. False on a bad value or
    // a place off the Earth (LAT,LON[,ALT] and no more), the reason in *error.
    static bool Configure(int argc = 0, const char* const* argv = nullptr, std::string* error = nullptr);
    static void Clear();

    // The fix in force now (the latest whose time has come), none without a source.
    static std::optional<Fix> Current();

    // Registers the plugin class on the bridge (idempotent).
    static void Install();
    static bool PluginRunning();

    // The engine's location service.
    enum class ServiceStatus { Stopped, Initializing, Running, Failed };
    static void StartService(float desiredAccuracyInMeters, float updateDistanceInMeters);
    static void StopService();
    // Initializing until a fix is there, then Running; Failed when there is no source at all.
    static ServiceStatus Status();
    static std::optional<Fix> LastData();

    static void SetCompassEnabled(bool on);
    static bool CompassEnabled();

    static void Reset();
};

}  // namespace Engine
