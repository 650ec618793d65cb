// The fusion against synthetic traces: a device held at a known azimuth and elevation must give a
// camera rotation that looks there, with the gyroscope and the compass together and each alone.
#include "app/glintor/GyroCompassRotation.h"

#include <gtest/gtest.h>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/testdata/SensorTraces.h"
#include "engine/core/Time.h"
#include "math/Vector3D.h"

namespace Tarq::Glintor::Sensors {
namespace {

using namespace GlintorTest;
using MathLib::QuaternionD;
using MathLib::Vector3D;

// The view direction in the horizon frame (x east, y up, z north).
Vector3D ViewOf(double azimuth, double elevation) {
    return Vector3D(std::sin(azimuth * Deg) * std::cos(elevation * Deg), std::sin(elevation * Deg),
                    std::cos(azimuth * Deg) * std::cos(elevation * Deg));
}

double AngleBetween(const Vector3D& a, const Vector3D& b) {
    return std::acos(std::clamp(Vector3D::Dot(a.normalized(), b.normalized()), -1.0, 1.0)) / Deg;
}

// Counts the declination refreshes the fusion asks of the platform.
class CountingPlugin : public GyrocompassPluginAndroid {
public:
    explicit CountingPlugin(int* refreshes) : refreshes(refreshes) {}
    void RefreshDeclination(float lon, float lat, float alt) override {
        ++*refreshes;
        GyrocompassPluginAndroid::RefreshDeclination(lon, lat, alt);
    }
    int* refreshes;
};

class GyroCompassRotationTest : public GlintorTestBase {
protected:
    void Run(int frames, bool glintorOn = true, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            Engine::Time::Advance(dt);
            fusion.Update(2.35, 48.85, 35, glintorOn, false, 60);
        }
    }
    GyroCompassRotation fusion;
};

TEST_F(GyroCompassRotationTest, LooksWhereTheDeviceLooksWithEitherSensorOrBoth) {
    struct Case {
        const char* sensors;
        double azimuth, elevation, declination;
    };
    const Case cases[] = {
        {"gyroscope magnetometer accelerometer", 0, 0, 0},
        {"gyroscope magnetometer accelerometer", 90, 30, 12},
        {"gyroscope magnetometer accelerometer", 200, 60, -7},
        {"gyroscope magnetometer accelerometer", 315, -20, 3},
        {"gyroscope", 135, 10, 0},
        {"magnetometer accelerometer", 45, 20, 0},
        // Without a gyroscope the compass alone must give the true heading, declination included.
        {"magnetometer accelerometer", 250, 40, 15},
        {"magnetometer accelerometer", 10, -10, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sensors) + " at " + std::to_string(c.azimuth) + "/" + std::to_string(c.elevation));
        UseTrace(TraceOf(Attitude{c.azimuth, c.elevation, 0}, c.sensors, c.declination));
        GyroCompassRotation f;
        f.Start();
        for (int i = 0; i < 80; ++i) {
            Engine::Time::Advance(0.1f);
            f.Update(2.35, 48.85, 35, true, false, 60);
        }
        ASSERT_TRUE(f.Ready());
        const Vector3D view = f.OutputRotation() * Vector3D(0, 0, 1);
        // The jitter filter stands still within a fraction of a degree of the attitude.
        EXPECT_LT(AngleBetween(view, ViewOf(c.azimuth, c.elevation)), 0.3);
        EXPECT_NEAR(to180(f.Heading() - c.azimuth), 0, 0.3);
        // The screen's top stays up: no roll.
        const Vector3D top = f.OutputRotation() * Vector3D(0, 1, 0);
        EXPECT_NEAR(Vector3D::Dot(top, Vector3D(std::cos(c.azimuth * Deg), 0, -std::sin(c.azimuth * Deg))), 0, 5e-3);
    }
}

TEST_F(GyroCompassRotationTest, TheScreenOrientationTurnsTheOutputAboutTheView) {
    // Held in landscape (top of the device to the left), the picture's up must still be the sky's.
    UseTrace(TraceOf(Attitude{60, 20, -90}, "gyroscope magnetometer accelerometer", 0, "landscape-left"));
    fusion.Start();
    Run(80);
    const QuaternionD out = fusion.OutputRotation();
    EXPECT_LT(AngleBetween(out * Vector3D(0, 0, 1), ViewOf(60, 20)), 0.3);
    EXPECT_NEAR((out * Vector3D(0, 1, 0)).y, std::cos(20 * Deg), 5e-3);
    EXPECT_NEAR(to180(fusion.Heading() - 60), 0, 0.3);
}

TEST_F(GyroCompassRotationTest, DegenerateReadingsKeepTheLastCompassAttitude) {
    const Attitude a{120, 15, 0};
    std::string trace = TraceOf(a, "magnetometer accelerometer");
    trace += "1.05 acceleration 0 0 0\n";  // no gravity
    // No field across gravity (none at all).
    trace += "2.05 acceleration " + a.Gravity() + "\n2.05 magnetic 0 0 0\n";
    UseTrace(trace);
    fusion.Start();
    Run(10);  // up to 1 s: the good readings
    const QuaternionD before = fusion.Compass();
    EXPECT_GT(QuaternionD::Angle(before, QuaternionD::identity), 1);
    for (double until : {1.5, 2.5}) {
        while (Engine::Time::timeAsDouble() < until) Run(1);
        EXPECT_LT(QuaternionD::Angle(fusion.Compass(), before), 1e-6) << "at " << until << " s";
    }
}

TEST_F(GyroCompassRotationTest, WithoutAPluginOrTraceNothingHappens) {
    EXPECT_FALSE(fusion.Ready());
    Run(3);
    EXPECT_EQ(fusion.Accuracy(), GyroCompassRotation::AccuracyType::Undefined);
    EXPECT_EQ(fusion.RotationRate(), 0);
    fusion.Start();  // no trace: the plugin reports no sensors
    Run(3);
    EXPECT_FALSE(fusion.Ready());
    EXPECT_FALSE(fusion.IsGyroCompassAvailable());
    EXPECT_LT(QuaternionD::Angle(fusion.Output(), QuaternionD::identity), 1e-12);
}

TEST_F(GyroCompassRotationTest, AMagnetometerWithoutAccuracyStaysOutOfTheFusion) {
    UseTrace(TraceOf(Attitude{80, 0, 0}, "magnetometer accelerometer") + "0 accuracy -1\n5 accuracy 1\n");
    fusion.Start();
    Run(3);
    EXPECT_FALSE(fusion.Ready());
    EXPECT_EQ(fusion.Accuracy(), GyroCompassRotation::AccuracyType::Undefined);
    EXPECT_LT(QuaternionD::Angle(fusion.Output(), QuaternionD::identity), 1e-12);
    Run(80);
    EXPECT_EQ(fusion.Accuracy(), GyroCompassRotation::AccuracyType::Low);
    EXPECT_NEAR(to180(fusion.Heading() - 80), 0, 0.5);
}

TEST_F(GyroCompassRotationTest, TheFirstUpdateRefreshesTheDeclinationAndSmallMovesDoNot) {
    std::string trace = TraceOf(Attitude{30, 0, 0});
    trace = trace.substr(0, trace.find("0 declination"));  // the table instead of one value
    UseTrace(trace + "declination 48 2 1.5\ndeclination -33 151 12.5\n");
    int refreshes = 0;
    fusion.MakePlugin = [&refreshes] { return std::make_unique<CountingPlugin>(&refreshes); };
    fusion.Start();
    auto step = [&](double lon, double lat, double alt) {
        Engine::Time::Advance(0.1f);
        fusion.Update(lon, lat, alt, true, false, 60);
    };
    step(0, 0, 0);  // not even the place (0, 0, 0) matches the start
    EXPECT_EQ(refreshes, 1);
    step(0.009, -0.009, 999);
    EXPECT_EQ(refreshes, 1);
    step(2.35, 48.85, 35);
    EXPECT_EQ(refreshes, 2);
    EXPECT_FLOAT_EQ(fusion.MagneticDeclination(), 1.5f);
    step(151.2, -33.9, 35);
    EXPECT_FLOAT_EQ(fusion.MagneticDeclination(), 12.5f);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(GyroCompassRotationTest, TheCompassIsReleasedAfterThirtySecondsOnlyWhenNobodyHoldsIt) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by an observer" : "not held");
        UseTrace(TraceOf(Attitude{0, 0, 0}));
        GyroCompassRotation f;
        f.CompassHeldElsewhere = [held] { return held; };
        f.Start();
        ASSERT_TRUE(Engine::LocationSource::CompassEnabled());
        // 0.02 s counts per frame: 30 s of filter time take 1500 frames.
        for (int i = 0; i < 1520; ++i) {
            Engine::Time::Advance(0.02f);
            f.Update(2.35, 48.85, 35, false, false, 60);
        }
        EXPECT_EQ(Engine::LocationSource::CompassEnabled(), held);
    }
    // In Glintor mode it is never released.
    UseTrace(TraceOf(Attitude{0, 0, 0}));
    fusion.Start();
    Run(1600, true, 0.02f);
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled());
}

TEST_F(GyroCompassRotationTest, CheckCompassSwitchesItOnAgainAndRestartsTheFilter) {
    UseTrace(TraceOf(Attitude{0, 0, 0}));
    fusion.Start();
    Run(10);
    ASSERT_TRUE(fusion.HeadingFilter().Ready());
    fusion.CheckCompass();  // on already: nothing changes
    EXPECT_TRUE(fusion.HeadingFilter().Ready());
    Engine::LocationSource::SetCompassEnabled(false);
    fusion.CheckCompass();
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled());
    EXPECT_FALSE(fusion.HeadingFilter().Ready());
    EXPECT_EQ(fusion.HeadingFilter().startingAwake, 0);
    EXPECT_EQ(fusion.RawHeading().x, 0);
}

TEST_F(GyroCompassRotationTest, AUserCalibrationSurvivesAPauseOnlyThroughRestore) {
    UseTrace(TraceOf(Attitude{0, 0, 0}));
    fusion.Start();
    Run(5);
    fusion.CalibrationOnEnd();  // without a drag: nothing
    EXPECT_FALSE(fusion.UserCalibrationDelta());
    fusion.CalibrationOnMove(10);
    fusion.CalibrationOnMove(5);
    EXPECT_TRUE(fusion.IsCalibrating());
    Run(1);
    EXPECT_NEAR(fusion.Heading(), 15, 0.05);
    fusion.CalibrationOnEnd();
    ASSERT_TRUE(fusion.UserCalibrationDelta());
    EXPECT_NEAR(*fusion.UserCalibrationDelta(), 15, 1e-4);
    fusion.Stop();
    fusion.Start();
    Run(1);
    EXPECT_FALSE(fusion.UserCalibrationDelta());
    EXPECT_NEAR(fusion.Heading(), 0, 0.05);
    fusion.RestoreUserCalibration();
    Run(1);
    ASSERT_TRUE(fusion.UserCalibrationDelta());
    EXPECT_NEAR(*fusion.UserCalibrationDelta(), 15, 1e-4);
    EXPECT_NEAR(fusion.Heading(), 15, 0.05);
}

TEST(HeadingArithmeticTest, PlusOneEightyIsMinusOneEighty) {
    EXPECT_EQ(to180(180), -180);
    EXPECT_EQ(to180(-180), -180);
    EXPECT_DOUBLE_EQ(to180(540.5), -179.5);
    EXPECT_DOUBLE_EQ(to180(-190), 170);
    // A heading of exactly 180 through the facade's rounding: the camera looking south.
    EXPECT_NEAR(to180(HeadingOf(QuaternionD::EulerDeg(0, 180, 0))), -180, 1e-9);
}

}  // namespace
}  // namespace Tarq::Glintor::Sensors
