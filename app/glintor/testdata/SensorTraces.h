#pragma once
// Tests of the Glintor classes: sensor traces of a device in a known attitude, worked out from the
// geometry in the platform's own axes (world x east, y north, z up; device x right, y to the top
// of the screen, z out of the screen), and a fresh engine with that trace in force.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "app/glintor/GyrocompassPlugin.h"
#include "engine/platform/LocationSource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SensorSource.h"
#include "framework/TestSupport.h"

namespace GlintorTest {

constexpr double Deg = std::numbers::pi / 180;
constexpr double G = 9.80665;

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A device whose back camera looks at `azimuth` (degrees east of true north) and `elevation`, the
// top of its screen turned by `roll` degrees clockwise (as the user sees it) from straight up.
struct Attitude {
    double azimuth = 0, elevation = 0, roll = 0;

    // The device's axes in world axes.
    void Axes(V3& x, V3& y, V3& z) const {
        const double a = azimuth * Deg, e = elevation * Deg, r = roll * Deg;
        const V3 view{std::sin(a) * std::cos(e), std::cos(a) * std::cos(e), std::sin(e)};
        const V3 up{-std::sin(a) * std::sin(e), -std::cos(a) * std::sin(e), std::cos(e)};
        const V3 right = Cross(view, up);
        // Clockwise as seen from behind the screen looking along the view.
        y = {up.x * std::cos(r) + right.x * std::sin(r), up.y * std::cos(r) + right.y * std::sin(r),
             up.z * std::cos(r) + right.z * std::sin(r)};
        x = Cross(view, y);
        z = {-view.x, -view.y, -view.z};
    }
    // World vector in device axes.
    V3 InDevice(V3 w) const {
        V3 x, y, z;
        Axes(x, y, z);
        return {Dot(w, x), Dot(w, y), Dot(w, z)};
    }
    // The rotation vector: the unit quaternion of the matrix whose columns are the device's axes
    // (Shepperd's method).
    std::string Rotation() const {
        V3 x, y, z;
        Axes(x, y, z);
        const double m00 = x.x, m11 = y.y, m22 = z.z;
        double qw, qx, qy, qz;
        const double t = m00 + m11 + m22;
        if (t > 0) {
            const double s = std::sqrt(t + 1) * 2;
            qw = s / 4, qx = (y.z - z.y) / s, qy = (z.x - x.z) / s, qz = (x.y - y.x) / s;
        } else if (m00 > m11 && m00 > m22) {
            const double s = std::sqrt(1 + m00 - m11 - m22) * 2;
            qw = (y.z - z.y) / s, qx = s / 4, qy = (y.x + x.y) / s, qz = (z.x + x.z) / s;
        } else if (m11 > m22) {
            const double s = std::sqrt(1 + m11 - m00 - m22) * 2;
            qw = (z.x - x.z) / s, qx = (y.x + x.y) / s, qy = s / 4, qz = (z.y + y.z) / s;
        } else {
            const double s = std::sqrt(1 + m22 - m00 - m11) * 2;
            qw = (x.y - y.x) / s, qx = (z.x + x.z) / s, qy = (z.y + y.z) / s, qz = s / 4;
        }
        std::ostringstream out;
        out.precision(12);
        out << qx << ' ' << qy << ' ' << qz << ' ' << qw;
        return out.str();
    }
    static std::string Text(V3 v) {
        std::ostringstream out;
        out.precision(12);
        out << v.x << ' ' << v.y << ' ' << v.z;
        return out.str();
    }
    // Gravity's reaction, as the platform reports it (+9.81 along the world's up).
    std::string Gravity() const { return Text(InDevice({0, 0, G})); }
    // A field of 20 µT across and 44 µT down, its horizontal part towards magnetic north, which
    // lies `declination` degrees east of true north.
    std::string Magnetic(double declination) const {
        const double d = declination * Deg;
        return Text(InDevice({20 * std::sin(d), 20 * std::cos(d), -44}));
    }
};

// One attitude held from time 0: the header, then every reading at `seconds`.
inline std::string TraceOf(const Attitude& a, const std::string& sensors = "gyroscope magnetometer accelerometer",
                           double declination = 0, const std::string& orientation = "portrait", double seconds = 0) {
    std::ostringstream t;
    t << "sensors " << sensors << "\norientation " << orientation << "\n";
    t << seconds << " rotation " << a.Rotation() << "\n";
    t << seconds << " gravity " << a.Gravity() << "\n";
    t << seconds << " acceleration " << a.Gravity() << "\n";
    t << seconds << " magnetic " << a.Magnetic(declination) << "\n";
    t << seconds << " declination " << declination << "\n";
    return t.str();
}

// Samples of one attitude at a later time (no header).
inline std::string SamplesOf(const Attitude& a, double seconds, double declination = 0) {
    std::ostringstream t;
    t << seconds << " rotation " << a.Rotation() << "\n";
    t << seconds << " gravity " << a.Gravity() << "\n";
    t << seconds << " acceleration " << a.Gravity() << "\n";
    t << seconds << " magnetic " << a.Magnetic(declination) << "\n";
    return t.str();
}

// No trace, no place, the compass query not yet asked.
inline void ResetSensors() {
    Engine::SensorSource::Reset();
    Engine::LocationSource::Reset();
    Tarq::Glintor::Sensors::CompassQuery::ResetForTesting();
}

// The trace of `text` in force (a fatal failure, with the reason, when it is malformed).
inline void UseTrace(const std::string& text) {
    std::string error;
    auto trace = Engine::SensorSource::Parse(text, &error);
    ASSERT_TRUE(trace) << error;
    Engine::SensorSource::SetTrace(std::move(*trace));
}

class GlintorTestBase : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSensors();
        Engine::Screen::SetSize(1080, 2340);
        Engine::Screen::SetSleepTimeout(Engine::Screen::SystemSetting);
    }
    void TearDown() override {
        ResetSensors();
        Engine::Screen::SetSize(1920, 1080);
        EngineTest::TearDown();
    }
};

}  // namespace GlintorTest
