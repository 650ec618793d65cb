#pragma once
// Where the desktop's motion sensors come from. A desktop has none: its readings are a trace,
// the setting "SensorTrace" of Engine::Config or the command line's --sensor-trace=PATH. Without a
// trace the device reports no sensors at all (no error).
//
// A trace is text, one item a line, '#' starting a comment:
//   sensors gyroscope magnetometer accelerometer [game-rotation]   the sensors present (header)
//   orientation portrait|portrait-upside-down|landscape-left|landscape-right   the screen's (header)
//   SECONDS KIND VALUES                                            one sample
//   declination LAT LON DEGREES                                    one row of a declination table
// with SECONDS counting frame time from when the trace was loaded and KIND one of
//   rotation X Y Z W     the rotation vector's unit quaternion: device axes (x right, y to the top
//                        of the screen, z out of the screen) to the world's (x east, y north, z up)
//   gravity X Y Z        gravity in device axes, m/s² (about (0, 0, 9.81) lying flat face up)
//   acceleration X Y Z   the accelerometer, m/s², same sense
//   magnetic X Y Z       the magnetic field in device axes, µT
//   rate X Y Z           rotation rate about the device axes, rad/s
//   accuracy N           the magnetometer's accuracy: 0 unreliable … 3 high
//   declination D        the magnetic declination in degrees, east positive
// These are the axes and units of an Android device's sensors, so a recording made there reads
// alike. A kind's value in force is its latest sample whose time has come; a sensor's time stamp
// is the time of its latest sample counted from one second before loading (like a device clock
// counting from boot, it is never 0 for a real sample). Without accuracy samples a magnetometer
// reports 3 once its first sample has come, -1 before.
//
// On the platform bridge it is "com.brevantis.gyrocompass.SensorPlugin" (static getInstance();
// GyroAvailable, HasGameRotation, MagneticAvailable, GyroRotation (4 doubles), Acceleration,
// Gravity, Magnetic, RotationRate (3 floats each), Heading, MagneticDeclination, Resume, Stop,
// StartLocationManager, StopLocationManager, RefreshDeclination(float lon, float lat, float alt),
// ResetFilter, SensorState (an object with magneticTime, magneticAccuracy, gyroTime)). The
// activity's "sensor" service answers getDefaultSensor(2) (the magnetic field) when the trace has
// a magnetometer. The engine's gyroscope switch and acceleration reading are below. Main thread.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"

namespace Engine {

class SensorSource {
public:
    static constexpr const char* PluginClassName = "com.brevantis.gyrocompass.SensorPlugin";

    enum class Kind { Rotation, Gravity, Acceleration, Magnetic, Rate, Accuracy, Declination };
    struct Sample {
        double seconds = 0;
        Kind kind = Kind::Rotation;
        std::array<double, 4> values{};
    };
    struct DeclinationRow {
        double latitude = 0;
        double longitude = 0;
        double degrees = 0;
    };
    struct Trace {
        bool gyroscope = false;
        bool gameRotation = false;
        bool magnetometer = false;
        bool accelerometer = false;
        ScreenOrientation orientation = ScreenOrientation::Unknown;
        std::vector<Sample> samples;  // in time order, as Parse leaves them
        std::vector<DeclinationRow> declinations;
    };

    // Reads a trace's text; none, with the line and the reason in `error`, when it is malformed.
    static std::optional<Trace> Parse(const std::string& text, std::string* error = nullptr);
    // A real recording stays far below this (an hour of every sensor at 200 readings a second is
    // about 150 MB of text); a larger file, or an endless one such as /dev/zero, is refused.
    static constexpr size_t MaxTraceBytes = size_t(256) << 20;
    // Loads a trace file; false (logged) when it cannot be read, is larger than maxBytes or is
    // malformed.
    static bool Load(const std::string& path, size_t maxBytes = MaxTraceBytes);
    // The trace in force from now on; the screen takes its orientation.
    static void SetTrace(Trace trace);
    // The settings' trace; the arguments' --sensor-trace=PATH wins. False on a bad trace.
    static bool Configure(int argc = 0, const char* const* argv = nullptr);
    static bool HasTrace();

    static bool HasGyroscope();
    static bool HasMagnetometer();
    static bool HasAccelerometer();

    // The value of a kind in force now (all zero before its first sample) and its sample's time
    // stamp (0 before the first).
    static std::array<double, 4> Value(Kind kind);
    static double TimeStamp(Kind kind);
    static int MagneticAccuracy();
    // The declination for a place: the trace's declination sample in force, else the nearest row
    // of its table, else the World Magnetic Model's at the place and today's date
    // (GeomagneticField).
    static double DeclinationAt(double latitude, double longitude, double altitudeMetres = 0);

    // The engine's gyroscope switch (off at start).
    static void SetGyroscopeEnabled(bool on);
    static bool GyroscopeEnabled();
    // The acceleration reading in the engine's device axes and units of g: about (0, 0, -1) lying
    // flat face up, zero without an accelerometer.
    static Vector3 Acceleration();

    // Registers the plugin class on the bridge (idempotent).
    static void Install();
    // The plugin's Stop freezes its readings at that moment until Resume.
    static bool PluginRunning();
    static int FilterResets();

    // No trace, switches off, the plugin not made.
    static void Reset();
};

}  // namespace Engine
