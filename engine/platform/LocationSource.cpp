#include "engine/platform/LocationSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/RecordLines.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

using namespace Engine::Android;

namespace {

struct State {
    std::vector<LocationSource::Fix> fixes;  // by time
    bool hasSource = false;
    double origin = 0;
    bool pluginRunning = false;
    bool serviceStarted = false;
    bool compass = false;
};

State& S() {
    static State state;
    return state;
}

std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A place on or above the Earth: what a user typed or a file holds is checked before it stands for
// the observer (a latitude of 1e30 or an altitude of 1e300 m would be used and printed as given).
std::string PlaceError(double lat, double lon, double alt) {
    if (!(lat >= -90 && lat <= 90)) return "latitude " + FormatNumber(lat) + " is not within -90...90 degrees";
    if (!(lon >= -180 && lon <= 180)) return "longitude " + FormatNumber(lon) + " is not within -180...180 degrees";
    if (!(alt >= LocationSource::LowestAltitude && alt <= LocationSource::HighestAltitude))
        return "altitude " + FormatNumber(alt) + " m is not within -500 m...10,000 km";
    return {};
}

std::string ParsePlace(const std::string& text, double& lat, double& lon, double& alt) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', ' ');
    std::istringstream in(t);
    alt = 0;
    if (!(in >> lat >> lon)) return "'" + text + "' is not LAT,LON[,ALT]";
    if (!(in >> std::ws).eof() && !(in >> alt)) return "'" + text + "' is not LAT,LON[,ALT]";
    if (!(in >> std::ws).eof()) return "'" + text + "' has more than LAT,LON[,ALT]";
    return PlaceError(lat, lon, alt);
}

void Fail(std::string* error, const std::string& message) {
    Log::Error("LocationSource: " + message);
    if (error) *error = message;
}

}  // namespace

void LocationSource::SetFixed(double latitude, double longitude, double altitude) {
    SetFixes({Fix{0, latitude, longitude, altitude}});
}

void LocationSource::SetFixes(std::vector<Fix> fixes) {
    std::stable_sort(fixes.begin(), fixes.end(), [](const Fix& a, const Fix& b) { return a.seconds < b.seconds; });
    S().fixes = std::move(fixes);
    S().hasSource = true;
    S().origin = Time::timeAsDouble();
}

bool LocationSource::LoadFixes(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        Fail(error, "cannot read " + path);
        return false;
    }
    std::vector<Fix> fixes;
    const bool whole = ForEachRecordLine(in, [&](int number, std::istream& fields) {
        Fix fix;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (!(fields >> fix.seconds >> fix.latitude >> fix.longitude) ||
            (!(fields >> std::ws).eof() && !(fields >> fix.altitude)) || !(fields >> std::ws).eof()) {
            Fail(error, where + "expected SECONDS LAT LON [ALT]");
            return false;
        }
        if (!std::isfinite(fix.seconds)) {
            Fail(error, where + "seconds " + FormatNumber(fix.seconds) + " is no time");
            return false;
        }
        if (const auto bad = PlaceError(fix.latitude, fix.longitude, fix.altitude); !bad.empty()) {
            Fail(error, where + bad);
            return false;
        }
        fixes.push_back(fix);
        return true;
    });
    if (!whole) return false;
    if (fixes.empty()) {
        Fail(error, path + " holds no fix (lines of SECONDS LAT LON [ALT])");
        return false;
    }
    SetFixes(std::move(fixes));
    return true;
}

bool LocationSource::Configure(int argc, const char* const* argv, std::string* error) {
    std::string place = Config::Get("Location"), file = Config::Get("LocationFile");
    for (int i = 1; i < argc && argv; ++i) {
        std::string a = argv[i];
        if (a.rfind("--location=", 0) == 0) place = a.substr(11), file.clear();
        if (a.rfind("--location-file=", 0) == 0) file = a.substr(16), place.clear();
    }
    if (!file.empty()) return LoadFixes(file, error);
    if (!place.empty()) {
        double lat, lon, alt;
        if (const auto bad = ParsePlace(place, lat, lon, alt); !bad.empty()) {
            Fail(error, bad);
            return false;
        }
        SetFixed(lat, lon, alt);
    }
    return true;
}

void LocationSource::Clear() {
    S().fixes.clear();
    S().hasSource = false;
}

std::optional<LocationSource::Fix> LocationSource::Current() {
    const auto& s = S();
    double now = Time::timeAsDouble() - s.origin;
    std::optional<Fix> current;
    for (const auto& f : s.fixes) {
        if (f.seconds > now) break;
        current = f;
    }
    return current;
}

void LocationSource::Install() {
    if (Bridge::HasClass(PluginClassName)) return;
    auto type = std::make_shared<ObjectImpl>(PluginClassName);
    type->Define("getInstance", [](const Args& a) -> Value {
        if (a.empty() || !std::holds_alternative<std::shared_ptr<ObjectImpl>>(a[0]))
            throw JavaException("LocationPlugin.getInstance: no activity");
        auto plugin = std::make_shared<ObjectImpl>(PluginClassName);
        plugin->Define("Start", [](const Args&) -> Value {
            S().pluginRunning = true;
            return {};
        });
        plugin->Define("Stop", [](const Args&) -> Value {
            S().pluginRunning = false;
            return {};
        });
        plugin->Define("HasLocation", [](const Args&) -> Value { return S().pluginRunning && Current().has_value(); });
        auto field = [](double Fix::*member) {
            return [member](const Args&) -> Value {
                auto fix = Current();
                return fix ? (*fix).*member : 0.0;
            };
        };
        plugin->Define("GetLatitude", field(&Fix::latitude));
        plugin->Define("GetLongitude", field(&Fix::longitude));
        plugin->Define("GetAltitude", field(&Fix::altitude));
        return plugin;
    });
    Bridge::RegisterClass(type);
}

bool LocationSource::PluginRunning() { return S().pluginRunning; }

void LocationSource::StartService(float, float) { S().serviceStarted = true; }
void LocationSource::StopService() { S().serviceStarted = false; }

LocationSource::ServiceStatus LocationSource::Status() {
    if (!S().serviceStarted) return ServiceStatus::Stopped;
    if (!S().hasSource) return ServiceStatus::Failed;
    return Current() ? ServiceStatus::Running : ServiceStatus::Initializing;
}

std::optional<LocationSource::Fix> LocationSource::LastData() { return Current(); }

void LocationSource::SetCompassEnabled(bool on) { S().compass = on; }
bool LocationSource::CompassEnabled() { return S().compass; }

void LocationSource::Reset() {
    Install();
    S() = State{};
}

}  // namespace Engine
