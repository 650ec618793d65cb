/*
 * Turns what a Java plugin object returns into the engine's quaternions and vectors. Readings that
 * arrive as arrays are fetched from Java on each call, while the two times and the magnetic
 * accuracy are copied into fields by UpdateState and keep their old values until it runs again.
 * The compass query works apart from the plugin object: it asks the system itself and keeps its
 * answer in a variable shared by the whole process.
 */
#include "app/glintor/GyrocompassPlugin.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/JavaArray.h"

namespace Tarq::Glintor::Sensors {

using namespace Engine::Android;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr float HalfPi = 1.57079637f;
constexpr float Pi = 3.14159274f;
// Empty means not asked yet; false also stands for a query that failed.
std::optional<bool> compassAvailable;
}  // namespace

QuaternionD Rx90() { return QuaternionD::XRotation(static_cast<double>(HalfPi)); }
QuaternionD Rx180() { return QuaternionD::XRotation(static_cast<double>(Pi)); }
QuaternionD Rz180() { return QuaternionD::ZRotation(static_cast<double>(Pi)); }

GyrocompassPluginAndroid::GyrocompassPluginAndroid() {
    JavaClass type(ClassName);
    plugin = type.CallStatic<JavaObject>("getInstance");
    // The class proxy is released by its destructor, also when getInstance threw.
}

QuaternionD GyrocompassPluginAndroid::Rotation() {
    const auto q = DoubleArray::From(plugin.Call<Value>("GyroRotation"), 4, "GyroRotation");
    // Quaternion products do not commute: swapping these factors would turn about the sensor's own
    // z axis instead.
    return Rz180() * QuaternionD(q[0], q[1], q[2], q[3]);
}

Vector3D GyrocompassPluginAndroid::Floats(const char* method) {
    const auto a = FloatArray::From(plugin.Call<Value>(method), 3, method);
    return Vector3D(a[0], a[1], a[2]);
}

Vector3D GyrocompassPluginAndroid::Down(const char* method) {
    // Turned 180° about x, normalised and x negated: the unit vector −a/|a| (zero stays zero).
    Vector3D a = Rx180() * Floats(method);
    a = a.normalized();
    // Example: (3, 0, 4) is turned to (3, 0, −4), normalised to (0.6, 0, −0.8), and leaves as
    // (−0.6, 0, −0.8).
    return Vector3D(-a.x, a.y, a.z);
}

void GyrocompassPluginAndroid::UpdateState() {
    // The Java state object is fetched once and reused; only its fields are read anew. Before the
    // first call the accuracy reads −1 and both times 0.
    if (sensorState.IsNull()) sensorState = plugin.Call<JavaObject>("SensorState");
    _magneticTime = sensorState.Get<double>("magneticTime");
    _magneticAccuracy = sensorState.Get<int32_t>("magneticAccuracy");
    _gyroTime = sensorState.Get<double>("gyroTime");
}

bool CompassQuery::IsCompassAvailable() {
    if (compassAvailable) return *compassAvailable;
    // Stored before the attempt, so an exception leaves a settled false and later calls do not try
    // again.
    compassAvailable = false;
    try {
        JavaClass player(PlayerClassName);
        auto activity = player.GetStatic<JavaObject>("currentActivity");
        player.Dispose();
        auto context = activity.Call<JavaObject>("getApplicationContext");
        activity.Dispose();
        auto sensors = context.Call<JavaObject>("getSystemService", std::string("sensor"));
        context.Dispose();
        auto sensor = sensors.Call<JavaObject>("getDefaultSensor", int32_t{2});
        sensors.Dispose();
        compassAvailable = !sensor.IsNull();
    } catch (const std::exception&) {
        Engine::Log::Info("No compass");
    }
    return *compassAvailable;
}

void CompassQuery::ResetForTesting() { compassAvailable.reset(); }

}  // namespace Tarq::Glintor::Sensors
