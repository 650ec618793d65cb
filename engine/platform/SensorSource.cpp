/*
 * Plays a recorded sensor trace back against the engine's clock. Parse turns text into samples in
 * time order, SetTrace makes the present moment second 0 of the trace, and Latest finds the newest
 * sample of a kind that is due. The static getters and the plugin object on the bridge both read
 * through Latest, so they agree with each other. Stopping the plugin freezes the trace time for
 * all of them, and resuming goes on from the same point. Everything shares one state without a
 * lock.
 */
#include "engine/platform/SensorSource.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/GeomagneticField.h"
#include "engine/platform/JavaArray.h"
#include "engine/platform/RecordLines.h"

namespace Engine {

using namespace Engine::Android;

namespace {

constexpr double StandardGravity = 9.80665;  // m/s², to turn the accelerometer into units of g

struct State {
    std::optional<SensorSource::Trace> trace;
    // The engine time at which second 0 of the trace falls.
    double origin = 0;
    bool gyroscope = false;
    bool pluginRunning = false;
    std::optional<double> frozenAt;  // trace time at which a stopped plugin froze
    double declination = 0;          // the plugin's, as last refreshed
    int filterResets = 0;
};

State& S() {
    static State state;
    return state;
}

double Now() {
    // While frozen, every reader keeps getting the samples that were due at that moment.
    if (S().frozenAt) return *S().frozenAt;
    return Time::timeAsDouble() - S().origin;
}

// The latest sample of a kind whose time has come: back from the first sample still to come (the
// samples are in time order), not forward over the whole past, since it is asked several times a
// frame.
const SensorSource::Sample* Latest(SensorSource::Kind kind) {
    if (!S().trace) return nullptr;
    const auto& samples = S().trace->samples;
    // Finds the first sample strictly later than now, so one stamped exactly now already counts.
    // With samples at 0, 1 and 2 and a time of 1.0 it points at 2, and the first step back gives
    // 1.
    auto it = std::upper_bound(samples.begin(), samples.end(), Now(),
                               [](double now, const SensorSource::Sample& s) { return now < s.seconds; });
    while (it != samples.begin())
        if ((--it)->kind == kind) return &*it;
    return nullptr;
}

// Maps the word in a trace line to its kind and to how many values must follow it.
const std::map<std::string, std::pair<SensorSource::Kind, int>>& Kinds() {
    using K = SensorSource::Kind;
    static const std::map<std::string, std::pair<K, int>> kinds = {
        {"rotation", {K::Rotation, 4}}, {"gravity", {K::Gravity, 3}},   {"acceleration", {K::Acceleration, 3}},
        {"magnetic", {K::Magnetic, 3}}, {"rate", {K::Rate, 3}},         {"accuracy", {K::Accuracy, 1}},
        {"declination", {K::Declination, 1}}};
    return kinds;
}

// Great-circle separation in radians, for the nearest row of the declination table.
double Separation(double lat1, double lon1, double lat2, double lon2) {
    const double d = M_PI / 180;
    const double c = std::sin(lat1 * d) * std::sin(lat2 * d) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
    // Rounding can push the cosine of two equal places just above 1, where acos gives NaN and the
    // comparison for the nearest row would fail.
    return std::acos(std::clamp(c, -1.0, 1.0));
}

Value Floats(SensorSource::Kind kind) {
    auto v = SensorSource::Value(kind);
    return FloatArray::Make({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
}

// The plugin's own compass heading: the azimuth of the top of the screen by the rotation vector.
double PluginHeading() {
    auto q = SensorSource::Value(SensorSource::Kind::Rotation);
    // An all-zero quaternion means no rotation sample is due yet. Without this check the formula
    // below would give north = 1 and report the declination as the heading.
    if (!SensorSource::HasGyroscope() || q == std::array<double, 4>{}) return 0;
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    // The device's y axis in world axes: the second column of the rotation matrix.
    const double east = 2 * (x * y - z * w), north = 1 - 2 * (x * x + z * z);
    // The quaternion (0, 0, 0, 1) gives east 0 and north 1, so 0 degrees; a quarter turn
    // clockwise, z = -0.707 and w = 0.707, gives east 1 and north 0, so 90. The angle lies between
    // -180 and 180 before the declination is added, and the sum is not wrapped.
    return std::atan2(east, north) * 180 / M_PI + S().declination;
}

// The state object's fields are read live, as the plugin's own object would be updated.
class SensorStateObject : public ObjectImpl {
public:
    SensorStateObject() : ObjectImpl("com.brevantis.gyrocompass.SensorState") {}
    Android::Value Get(const std::string& field) override {
        if (field == "magneticTime") return SensorSource::TimeStamp(SensorSource::Kind::Magnetic);
        if (field == "gyroTime") return SensorSource::TimeStamp(SensorSource::Kind::Rotation);
        if (field == "magneticAccuracy") return int32_t{SensorSource::MagneticAccuracy()};
        return ObjectImpl::Get(field);
    }
};

std::shared_ptr<ObjectImpl> MakePlugin() {
    using K = SensorSource::Kind;
    auto plugin = std::make_shared<ObjectImpl>(SensorSource::PluginClassName);
    // Captured by the function below, so each SensorState call on one plugin object returns the
    // same state object.
    auto state = std::make_shared<SensorStateObject>();
    plugin->Define("SensorState", [state](const Args&) -> Android::Value { return state; });
    plugin->Define("GyroAvailable", [](const Args&) -> Android::Value { return SensorSource::HasGyroscope(); });
    plugin->Define("HasGameRotation", [](const Args&) -> Android::Value { return S().trace && S().trace->gameRotation; });
    plugin->Define("MagneticAvailable", [](const Args&) -> Android::Value { return SensorSource::HasMagnetometer(); });
    plugin->Define("GyroRotation", [](const Args&) -> Android::Value {
        auto q = SensorSource::Value(K::Rotation);
        return DoubleArray::Make({q[0], q[1], q[2], q[3]});
    });
    plugin->Define("Acceleration", [](const Args&) -> Android::Value { return Floats(K::Acceleration); });
    plugin->Define("Gravity", [](const Args&) -> Android::Value { return Floats(K::Gravity); });
    plugin->Define("Magnetic", [](const Args&) -> Android::Value { return Floats(K::Magnetic); });
    plugin->Define("RotationRate", [](const Args&) -> Android::Value { return Floats(K::Rate); });
    plugin->Define("Heading", [](const Args&) -> Android::Value { return static_cast<float>(PluginHeading()); });
    plugin->Define("MagneticDeclination",
                   [](const Args&) -> Android::Value { return static_cast<float>(S().declination); });
    plugin->Define("Resume", [](const Args&) -> Android::Value {
        // Moves the origin so the trace goes on where it froze: frozen at 5 and resumed at engine
        // time 42, the origin becomes 37 and Now() gives 42 - 37 = 5. This has to happen before
        // frozenAt is cleared.
        if (S().frozenAt) S().origin = Time::timeAsDouble() - *S().frozenAt;
        S().frozenAt.reset();
        S().pluginRunning = true;
        return {};
    });
    plugin->Define("Stop", [](const Args&) -> Android::Value {
        // Only a running plugin freezes the trace, so a second Stop keeps the first frozen time,
        // and a Stop before the plugin has run freezes nothing.
        if (S().pluginRunning) S().frozenAt = Now();
        S().pluginRunning = false;
        return {};
    });
    plugin->Define("StartLocationManager", [](const Args&) -> Android::Value { return {}; });
    plugin->Define("StopLocationManager", [](const Args&) -> Android::Value { return {}; });
    plugin->Define("RefreshDeclination", [](const Args& a) -> Android::Value {
        if (a.size() < 3) throw JavaException("SensorPlugin.RefreshDeclination: expected 3 arguments");
        // The bridge call passes longitude first, while DeclinationAt takes latitude first.
        const float lon = As<float>(a[0], "RefreshDeclination"), lat = As<float>(a[1], "RefreshDeclination");
        const float alt = As<float>(a[2], "RefreshDeclination");
        // The plugin's heading uses this stored value until the next refresh, even when a later
        // declination sample comes due in the trace.
        S().declination = SensorSource::DeclinationAt(lat, lon, alt);
        return {};
    });
    plugin->Define("ResetFilter", [](const Args&) -> Android::Value {
        ++S().filterResets;
        return {};
    });
    return plugin;
}

}  // namespace

// The first word of a line decides how the rest is read; a word that is no keyword must be a time
// in seconds. The first bad line ends the walk and the whole text is refused, with the line number
// in the message.
std::optional<SensorSource::Trace> SensorSource::Parse(const std::string& text, std::string* error) {
    Trace trace;
    std::istringstream in(text);
    const bool whole = ForEachRecordLine(in, [&](int number, std::istream& fields) {
        // Returns false so that "return fail(...)" sets the message and ends the walk in one step.
        // The caller may pass no error string.
        auto fail = [error, number](const std::string& why) {
            if (error) *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        std::string first;
        fields >> first;
        if (first == "sensors") {
            // Names only switch sensors on, so several such lines add up.
            for (std::string name; fields >> name;) {
                if (name == "gyroscope") trace.gyroscope = true;
                else if (name == "magnetometer") trace.magnetometer = true;
                else if (name == "accelerometer") trace.accelerometer = true;
                else if (name == "game-rotation") trace.gameRotation = true;
                else return fail("unknown sensor '" + name + "'");
            }
            return true;
        }
        if (first == "orientation") {
            static const std::map<std::string, ScreenOrientation> names = {
                {"portrait", ScreenOrientation::Portrait},
                {"portrait-upside-down", ScreenOrientation::PortraitUpsideDown},
                {"landscape-left", ScreenOrientation::LandscapeLeft},
                {"landscape-right", ScreenOrientation::LandscapeRight}};
            std::string name;
            fields >> name;
            auto it = names.find(name);
            if (it == names.end()) return fail("unknown orientation '" + name + "'");
            // A later orientation line replaces an earlier one.
            trace.orientation = it->second;
            return true;
        }
        if (first == "declination") {
            DeclinationRow row;
            if (!(fields >> row.latitude >> row.longitude >> row.degrees))
                return fail("expected declination LAT LON DEGREES");
            trace.declinations.push_back(row);
            return true;
        }
        Sample sample;
        try {
            size_t used = 0;
            sample.seconds = std::stod(first, &used);
            // stod stops at the first character that does not fit: "1.5s" gives 1.5 with 3 of 4
            // characters used, and is refused here. Text without a number, or a number out of
            // range, makes stod throw into the same handler.
            if (used != first.size()) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            return fail("expected SECONDS KIND VALUES, not '" + first + "'");
        }
        std::string kind;
        fields >> kind;
        auto it = Kinds().find(kind);
        if (it == Kinds().end()) return fail("unknown kind '" + kind + "'");
        sample.kind = it->second.first;
        // Too few values is an error; words after the last needed value are left unread.
        for (int i = 0; i < it->second.second; ++i)
            if (!(fields >> sample.values[static_cast<size_t>(i)]))
                return fail(kind + " takes " + std::to_string(it->second.second) + " values");
        trace.samples.push_back(sample);
        return true;
    });
    if (!whole) return std::nullopt;
    // Lines may be written in any time order, but the binary search in Latest needs them sorted.
    // Being stable, the sort keeps file order among equal times, so the later line wins.
    std::stable_sort(trace.samples.begin(), trace.samples.end(),
                     [](const Sample& a, const Sample& b) { return a.seconds < b.seconds; });
    return trace;
}

bool SensorSource::Load(const std::string& path, size_t maxBytes) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("SensorSource.Load: cannot read " + path);
        return false;
    }
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last read usually comes up short and fails, yet its bytes still count: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        const auto read = static_cast<size_t>(in.gcount());
        // Tested before appending, so the text never grows past the limit; a file of exactly
        // maxBytes is accepted.
        if (text.size() + read > maxBytes) {
            Log::Error("SensorSource.Load: " + path + " is larger than " + std::to_string(maxBytes) +
                       " bytes, which no recording reaches");
            return false;
        }
        text.append(chunk.data(), read);
    }
    std::string error;
    auto trace = Parse(text, &error);
    if (!trace) {
        Log::Error("SensorSource.Load: " + path + ": " + error);
        return false;
    }
    // Reached only after a successful parse, so a failed load leaves the current trace playing.
    SetTrace(std::move(*trace));
    return true;
}

void SensorSource::SetTrace(Trace trace) {
    Install();
    // Must be read before the trace is moved from on the next line.
    Screen::SetOrientation(trace.orientation);
    S().trace = std::move(trace);
    // Playback starts at second 0 now, and clearing frozenAt below makes it run even if the plugin
    // had been stopped.
    S().origin = Time::timeAsDouble();
    S().frozenAt.reset();
}

bool SensorSource::Configure(int argc, const char* const* argv) {
    std::string file = Config::Get("SensorTrace");
    for (int i = 1; i < argc && argv; ++i) {
        std::string a = argv[i];
        // The prefix is 15 characters long. The last such argument wins over earlier ones and over
        // the configuration, and an empty value cancels the configured file.
        if (a.rfind("--sensor-trace=", 0) == 0) file = a.substr(15);
    }
    Install();
    // Having no file to load counts as success.
    return file.empty() || Load(file);
}

bool SensorSource::HasTrace() { return S().trace.has_value(); }
bool SensorSource::HasGyroscope() { return S().trace && S().trace->gyroscope; }
bool SensorSource::HasMagnetometer() { return S().trace && S().trace->magnetometer; }
bool SensorSource::HasAccelerometer() { return S().trace && S().trace->accelerometer; }

std::array<double, 4> SensorSource::Value(Kind kind) {
    const Sample* s = Latest(kind);
    // Zeros stand for "no sample due yet", the same as a real reading of zeros; TimeStamp tells
    // the two apart.
    return s ? s->values : std::array<double, 4>{};
}

double SensorSource::TimeStamp(Kind kind) {
    // A sensor the device lacks never delivers, whatever the trace holds.
    if ((kind == Kind::Rotation && !HasGyroscope()) || (kind == Kind::Magnetic && !HasMagnetometer())) return 0;
    const Sample* s = Latest(kind);
    // Shifted by one second so that a sample at second 0 gives 1 and stays distinct from the 0
    // that means none.
    return s ? s->seconds + 1 : 0;
}

int SensorSource::MagneticAccuracy() {
    if (!HasMagnetometer()) return -1;
    if (const Sample* s = Latest(Kind::Accuracy)) return static_cast<int>(s->values[0]);
    // A trace without any accuracy lines reports 3 as soon as a magnetic sample is due. If it has
    // such lines but none is due yet, the answer stays -1.
    bool anyAccuracy = std::any_of(S().trace->samples.begin(), S().trace->samples.end(),
                                   [](const Sample& s) { return s.kind == Kind::Accuracy; });
    return !anyAccuracy && Latest(Kind::Magnetic) ? 3 : -1;
}

double SensorSource::DeclinationAt(double latitude, double longitude, double altitudeMetres) {
    // A declination sample that is due comes first, then the nearest row of the table, and the
    // field model only when there is no table. The altitude matters to the model alone.
    if (const Sample* s = Latest(Kind::Declination)) return s->values[0];
    if (!S().trace || S().trace->declinations.empty()) {
        // As a device does: its field model at the place and the device clock's date.
        const double unix = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        return GeomagneticField(latitude, longitude, altitudeMetres, GeomagneticField::DecimalYear(unix)).Declination();
    }
    const auto& rows = S().trace->declinations;
    // Comparing angles on the sphere handles the date line: on the equator, longitudes 179 and
    // -179 are 2 degrees apart, not 358. Of equally near rows the first is taken.
    auto nearest = std::min_element(rows.begin(), rows.end(), [&](const DeclinationRow& a, const DeclinationRow& b) {
        return Separation(latitude, longitude, a.latitude, a.longitude) <
               Separation(latitude, longitude, b.latitude, b.longitude);
    });
    return nearest->degrees;
}

// Only stores the engine's switch; whether the device has a gyroscope comes from the trace.
void SensorSource::SetGyroscopeEnabled(bool on) { S().gyroscope = on; }
bool SensorSource::GyroscopeEnabled() { return S().gyroscope; }

Vector3 SensorSource::Acceleration() {
    if (!HasAccelerometer()) return Vector3(0, 0, 0);
    // Lying flat and still, the platform reads about +9.81 on z, which becomes -1 here.
    auto a = Value(Kind::Acceleration);
    // The engine's reading points along the pull, the platform's along the push that holds the device.
    return Vector3(static_cast<float>(-a[0] / StandardGravity), static_cast<float>(-a[1] / StandardGravity),
                   static_cast<float>(-a[2] / StandardGravity));
}

void SensorSource::Install() {
    if (Bridge::HasClass(PluginClassName)) return;
    auto type = std::make_shared<ObjectImpl>(PluginClassName);
    // Each call makes a new object, but they all work on the one shared state, so stopping one
    // stops the playback for all.
    type->Define("getInstance", [](const Args&) -> Android::Value {
        S().pluginRunning = true;
        return MakePlugin();
    });
    Bridge::RegisterClass(type);
}

bool SensorSource::PluginRunning() { return S().pluginRunning; }
int SensorSource::FilterResets() { return S().filterResets; }

void SensorSource::Reset() {
    Install();
    // Drops the trace, the origin, the frozen time, the switches and the counter together; the
    // class stays registered on the bridge.
    S() = State{};
    Screen::SetOrientation(ScreenOrientation::Unknown);
}

}  // namespace Engine
