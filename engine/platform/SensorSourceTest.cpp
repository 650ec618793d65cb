// The sensor trace: its format and errors, the readings in force by time, and how the platform
// bridge, the device facts and the engine's switches answer from it.
#include "engine/platform/SensorSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Config.h"
#include "engine/core/Time.h"
#include "engine/core/testdata/FuzzInputs.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/GeomagneticField.h"
#include "engine/platform/JavaArray.h"

namespace Engine {
namespace {

using namespace Engine::Android;

class SensorSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        SensorSource::Reset();
        Config::Reset();
    }
    void TearDown() override {
        SensorSource::Reset();
        Config::Reset();
        Time::Reset();
    }
    void Use(const std::string& text) {
        std::string error;
        auto trace = SensorSource::Parse(text, &error);
        ASSERT_TRUE(trace) << error;
        SensorSource::SetTrace(std::move(*trace));
    }
};

const char* const Sample = R"(# a recording
sensors gyroscope magnetometer accelerometer
orientation landscape-left
0 rotation 0.7071 0 0 0.7071
0 gravity 0 9.80665 0   # upright
0 acceleration 0 9.80665 0
0.5 magnetic 0 -45 -20
2 accuracy 1
2 rotation 0 0 0 1
declination 48.8 2.3 1.2
declination -33.9 151.2 12.8
)";

TEST_F(SensorSourceTest, MalformedLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"sensors gyroscope sonar\n", "line 1: unknown sensor 'sonar'"},
        {"orientation sideways\n", "line 1: unknown orientation 'sideways'"},
        {"# fine\n0 rotation 1 2 3\n", "line 2: rotation takes 4 values"},
        {"0 spin 1 2 3\n", "line 1: unknown kind 'spin'"},
        {"soon rotation 0 0 0 1\n", "line 1: expected SECONDS KIND VALUES, not 'soon'"},
        {"declination 1 2\n", "line 1: expected declination LAT LON DEGREES"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SensorSource::Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    // A file that is not there is refused and leaves no trace in force.
    EXPECT_FALSE(SensorSource::Load("/nonexistent/trace.txt"));
    EXPECT_FALSE(SensorSource::HasTrace());
}

TEST_F(SensorSourceTest, ReadingsComeWhenTheirTimeHasCome) {
    Use(Sample);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(DeviceInfo::SupportsGyroscope());
    EXPECT_TRUE(DeviceInfo::SupportsAccelerometer());
    EXPECT_DOUBLE_EQ(SensorSource::Value(SensorSource::Kind::Rotation)[0], 0.7071);
    EXPECT_DOUBLE_EQ(SensorSource::TimeStamp(SensorSource::Kind::Rotation), 1);  // counted from a second before
    EXPECT_EQ(SensorSource::TimeStamp(SensorSource::Kind::Magnetic), 0);
    EXPECT_EQ(SensorSource::MagneticAccuracy(), -1);  // accuracy lines exist: none yet
    Time::Advance(1);
    EXPECT_DOUBLE_EQ(SensorSource::Value(SensorSource::Kind::Magnetic)[1], -45);
    EXPECT_DOUBLE_EQ(SensorSource::TimeStamp(SensorSource::Kind::Magnetic), 1.5);
    Time::Advance(1);
    EXPECT_EQ(SensorSource::MagneticAccuracy(), 1);
    EXPECT_DOUBLE_EQ(SensorSource::Value(SensorSource::Kind::Rotation)[3], 1);
    // Lying upright: the engine's reading points down along the screen, in g.
    const Vector3 a = SensorSource::Acceleration();
    EXPECT_NEAR(a.y, -1, 1e-6);
    EXPECT_NEAR(a.z, 0, 1e-6);
    // The nearest row of the table, or the value in force.
    EXPECT_DOUBLE_EQ(SensorSource::DeclinationAt(48.85, 2.35), 1.2);
    EXPECT_DOUBLE_EQ(SensorSource::DeclinationAt(-30, 150), 12.8);
    Use("0 declination -3.5\n");
    EXPECT_DOUBLE_EQ(SensorSource::DeclinationAt(48.85, 2.35), -3.5);
    // Without accuracy lines a magnetometer reports high accuracy once its first sample came.
    Use("sensors magnetometer\n1 magnetic 0 20 -40\n");
    EXPECT_EQ(SensorSource::MagneticAccuracy(), -1);
    Time::Advance(1);
    EXPECT_EQ(SensorSource::MagneticAccuracy(), 3);
}

TEST_F(SensorSourceTest, WithoutATraceThereAreNoSensors) {
    EXPECT_FALSE(DeviceInfo::SupportsGyroscope());
    EXPECT_FALSE(DeviceInfo::SupportsAccelerometer());
    EXPECT_EQ(SensorSource::Acceleration().z, 0);
    EXPECT_TRUE(SensorSource::Configure());  // nothing configured: fine, no trace
    EXPECT_FALSE(SensorSource::HasTrace());
}

TEST_F(SensorSourceTest, TheSettingOrTheArgumentNamesTheTrace) {
    const auto dir = std::filesystem::path(std::getenv("ZANDREL_TEST_TMP")) / "sensor-source";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.trace") << "sensors gyroscope\n";
    std::ofstream(dir / "b.trace") << "sensors magnetometer\n";
    Config::Set("SensorTrace", (dir / "a.trace").string());
    ASSERT_TRUE(SensorSource::Configure());
    EXPECT_TRUE(SensorSource::HasGyroscope());
    const std::string arg = "--sensor-trace=" + (dir / "b.trace").string();
    const char* argv[] = {"zandrel", arg.c_str()};
    ASSERT_TRUE(SensorSource::Configure(2, argv));
    EXPECT_FALSE(SensorSource::HasGyroscope());
    EXPECT_TRUE(SensorSource::HasMagnetometer());
    Config::Set("SensorTrace", (dir / "missing.trace").string());
    EXPECT_FALSE(SensorSource::Configure());
}

// An endless file is read only up to the cap, then refused; the trace in force stays. (The
// program's own cap, on /dev/zero, is the zandrel command line's test.)
TEST_F(SensorSourceTest, AnEndlessTraceIsRefusedAtTheCap) {
    const auto dir = std::filesystem::path(std::getenv("ZANDREL_TEST_TMP")) / "sensor-source-cap";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.trace") << "sensors gyroscope\n";
    ASSERT_TRUE(SensorSource::Load((dir / "a.trace").string(), 18));
    EXPECT_FALSE(SensorSource::Load((dir / "a.trace").string(), 17));
    EXPECT_FALSE(SensorSource::Load("/dev/zero", 1 << 20));
    EXPECT_TRUE(SensorSource::HasGyroscope());
}

// Generated damaged traces: each is read or refused with its line named, and what is read comes
// in time order.
TEST_F(SensorSourceTest, GeneratedDamagedTracesAreReadOrRefusedWithTheirLine) {
    const auto inputs = Engine::Testing::FuzzInputs::Make(
        {Sample, "sensors gyroscope\n0 rate 0.1 0.2 0.3\n"},
        {"\n", "#", " ", "rotation", "declination", "sensors", "orientation", "1e999", "nan", "-", "9999999999"}, 3000);
    for (const auto& input : inputs) {
        std::string error;
        const auto trace = SensorSource::Parse(input, &error);
        if (!trace) {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
            continue;
        }
        EXPECT_TRUE(std::is_sorted(trace->samples.begin(), trace->samples.end(),
                                   [](const auto& a, const auto& b) { return a.seconds < b.seconds; }));
    }
}

TEST_F(SensorSourceTest, ThePluginAnswersOnTheBridge) {
    Use(Sample);
    JavaClass type(SensorSource::PluginClassName);
    auto plugin = type.CallStatic<JavaObject>("getInstance");
    EXPECT_TRUE(plugin.Call<bool>("GyroAvailable"));
    EXPECT_FALSE(plugin.Call<bool>("HasGameRotation"));
    const auto q = DoubleArray::From(plugin.Call<Value>("GyroRotation"), 4, "GyroRotation");
    EXPECT_DOUBLE_EQ(q[0], 0.7071);
    const auto g = FloatArray::From(plugin.Call<Value>("Gravity"), 3, "Gravity");
    EXPECT_FLOAT_EQ(g[1], 9.80665f);
    auto state = plugin.Call<JavaObject>("SensorState");
    EXPECT_EQ(state.Get<int32_t>("magneticAccuracy"), -1);
    EXPECT_EQ(state.Get<double>("gyroTime"), 1);
    plugin.Call("RefreshDeclination", 151.2f, -33.9f, 10.f);
    EXPECT_FLOAT_EQ(plugin.Call<float>("MagneticDeclination"), 12.8f);
    // Stopped, its readings stand still; resumed, they go on from where they stopped.
    plugin.Call("Stop");
    Time::Advance(3);
    EXPECT_EQ(state.Get<int32_t>("magneticAccuracy"), -1);
    plugin.Call("Resume");
    Time::Advance(2.1f);
    EXPECT_EQ(state.Get<int32_t>("magneticAccuracy"), 1);
    EXPECT_THROW(plugin.Call("RefreshDeclination", 1.f), JavaException);
}

// A trace that gives no declination leaves it to the World Magnetic Model, at the place handed to
// RefreshDeclination (longitude, latitude, altitude) and the device clock's date: about 8.15 E at
// Novosibirsk at the end of 2026 (the model's own check value; it moves about 0.1 a year there),
// and a declination sample given later still wins.
TEST_F(SensorSourceTest, WithoutATracesDeclinationThePluginAnswersTheMagneticModels) {
    Use("sensors gyroscope magnetometer\n0 rotation 0 0 0 1\n");
    JavaClass type(SensorSource::PluginClassName);
    auto plugin = type.CallStatic<JavaObject>("getInstance");
    plugin.Call("RefreshDeclination", 83.f, 55.f, 150.f);
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double model = GeomagneticField(55, 83, 150, GeomagneticField::DecimalYear(now)).Declination();
    EXPECT_NEAR(plugin.Call<float>("MagneticDeclination"), model, 1e-4);
    EXPECT_NEAR(model, 8.15, 1);
    plugin.Call("RefreshDeclination", -74.f, 40.7f, 0.f);
    EXPECT_LT(plugin.Call<float>("MagneticDeclination"), -10);  // New York: west
    Use("sensors gyroscope magnetometer\n0 declination 2.5\n");
    plugin.Call("RefreshDeclination", 83.f, 55.f, 150.f);
    EXPECT_FLOAT_EQ(plugin.Call<float>("MagneticDeclination"), 2.5f);
}

TEST_F(SensorSourceTest, TheSensorServiceHasAMagneticSensorOnlyWithAMagnetometer) {
    auto defaultSensor = [] {
        JavaClass player(PlayerClassName);
        auto activity = player.GetStatic<JavaObject>("currentActivity");
        auto context = activity.Call<JavaObject>("getApplicationContext");
        auto sensors = context.Call<JavaObject>("getSystemService", std::string("sensor"));
        return !sensors.Call<JavaObject>("getDefaultSensor", int32_t{2}).IsNull();
    };
    EXPECT_FALSE(defaultSensor());
    Use("sensors magnetometer accelerometer\n");
    EXPECT_TRUE(defaultSensor());
    Use("sensors gyroscope\n");
    EXPECT_FALSE(defaultSensor());
}

}  // namespace
}  // namespace Engine
