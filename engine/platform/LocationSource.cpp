#include "engine/platform/LocationSource.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/platform/AndroidBridge.h"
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

bool ParsePlace(const std::string& text, double& lat, double& lon, double& alt) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', ' ');
    std::istringstream in(t);
    alt = 0;
    if (!(in >> lat >> lon)) return false;
    if (!(in >> alt)) alt = 0;
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 360;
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

bool LocationSource::LoadFixes(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("LocationSource: cannot read " + path);
        return false;
    }
    std::vector<Fix> fixes;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        Fix fix;
        std::string first;
        if (!(fields >> first)) continue;  // blank line
        fields.clear();
        fields.seekg(0);
        if (!(fields >> fix.seconds >> fix.latitude >> fix.longitude)) {
            Log::Error("LocationSource: " + path + ":" + std::to_string(number) + ": expected SECONDS LAT LON [ALT]");
            return false;
        }
        if (!(fields >> fix.altitude)) fix.altitude = 0;
        fixes.push_back(fix);
    }
    if (fixes.empty()) {
        Log::Error("LocationSource: " + path + " holds no fix (lines of SECONDS LAT LON [ALT])");
        return false;
    }
    SetFixes(std::move(fixes));
    return true;
}

bool LocationSource::Configure(int argc, const char* const* argv) {
    std::string place = Config::Get("Location"), file = Config::Get("LocationFile");
    for (int i = 1; i < argc && argv; ++i) {
        std::string a = argv[i];
        if (a.rfind("--location=", 0) == 0) place = a.substr(11), file.clear();
        if (a.rfind("--location-file=", 0) == 0) file = a.substr(16), place.clear();
    }
    if (!file.empty()) return LoadFixes(file);
    if (!place.empty()) {
        double lat, lon, alt;
        if (!ParsePlace(place, lat, lon, alt)) {
            Log::Error("LocationSource: not a place: " + place);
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
