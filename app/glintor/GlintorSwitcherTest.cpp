// The Glintor switch: its checks in order, the screen's sleep, its events and analytics, the lift
// that switches it on (and the fast turn that does not), pause and resume.
#include "app/glintor/GlintorSwitcher.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/testdata/SensorTraces.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/ServiceInitializer.h"
#include "framework/testing/RecordingAnalytics.h"

namespace Tarq::Glintor {
namespace {

using namespace GlintorTest;
using Sensors::ARGyroCompass;

// Runs the facade each frame, as the sky core does in Glintor mode, before the switcher looks.
class CompassDriver : public Engine::Component {
public:
    // Set by Make right after creation, because Update uses it unguarded.
    ARGyroCompass* compass = nullptr;
    void Update() override { compass->Update(2.35, 48.85, 35, true, false, 60); }
};

class GlintorSwitcherTest : public GlintorTestBase {
protected:
    // The order matters: the trace must be in place before the compass starts, and the compass
    // registered before the switcher exists, since the switcher takes it from the registry at
    // creation. The driver is created ahead of the switcher so that each frame's readings are
    // fresh when the switcher looks. An empty string installs no trace at all.
    void Make(const std::string& trace) {
        if (!trace.empty()) UseTrace(trace);
        owned = std::make_unique<ARGyroCompass>();
        ARGyroCompass& compass = *owned;
        ServiceInitializer::RegisterInstance(&compass);
        compass.Start();
        Engine::GameObject::Create("driver").AddComponent<CompassDriver>().compass = &compass;
        switcher = &Engine::GameObject::Create("GlintorSwitcher").AddComponent<GlintorSwitcher>();
        errorsSeen = switcher->ErrorOccured.Subscribe([this](GlintorError e) { errors.push_back(e); });
        changes = switcher->GlintorDidChange.Subscribe([this](bool on) { didChange.push_back(on); });
        logs = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel, const std::string& m) {
            // A match at position 0 is a prefix test, so unrelated log messages stay out of the
            // record.
            if (m.rfind("GlintorSwitcher.On", 0) == 0) onLines.push_back(m);
        });
    }
    // The driver and the switcher hold plain pointers to the compass, so it is destroyed only
    // after the base has torn down. The records are emptied because the table test below calls
    // this in mid-test and goes on with the same fixture.
    void TearDown() override {
        ServiceInitializer::UnregisterInstance(owned.get());
        errorsSeen.reset();
        changes.reset();
        logs.reset();
        errors.clear();
        didChange.clear();
        onLines.clear();
        GlintorTestBase::TearDown();
        owned.reset();
    }
    ARGyroCompass& Compass() { return *owned; }

    std::unique_ptr<ARGyroCompass> owned;
    GlintorSwitcher* switcher = nullptr;
    std::vector<GlintorError> errors;
    std::vector<bool> didChange;
    std::vector<std::string> onLines;
    // The callbacks capture the fixture, so TearDown drops these connections before it clears the
    // vectors they fill.
    Engine::Connection errorsSeen, changes, logs;
};

TEST_F(GlintorSwitcherTest, ChecksFailInTheirOrderAndLeaveItOff) {
    struct Case {
        const char* what;
        std::string trace;
        std::vector<GlintorError> errors;
        bool on;
    };
    // The error lists are compared whole: a row expecting LowAccuracy and `true` shows that this
    // one warns without refusing. The limit lies between accuracy 1, warned, and 2, silent.
    const Case cases[] = {
        {"no trace: no sensors", "", {GlintorError::NoSensors}, false},
        {"an accelerometer alone", "sensors accelerometer\n", {GlintorError::NoSensors}, false},
        {"a gyroscope without compass", TraceOf(Attitude{}, "gyroscope"), {GlintorError::NoCompass}, false},
        {"a compass and an accelerometer", TraceOf(Attitude{}, "magnetometer accelerometer"), {}, true},
        {"a poorly calibrated compass goes on, warned",
         TraceOf(Attitude{}) + "0 accuracy 1\n", {GlintorError::LowAccuracy}, true},
        {"unreliable: warned", TraceOf(Attitude{}) + "0 accuracy 0\n", {GlintorError::LowAccuracy}, true},
        {"medium: not warned", TraceOf(Attitude{}) + "0 accuracy 2\n", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.trace);
        Frames(2);
        switcher->SetOnWithChecks(true, false);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(switcher->On(), c.on);
        // Each row gets a fresh fixture. The SetUp after the last row leaves one for the TearDown
        // that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(GlintorSwitcherTest, AUserCalibrationStandsInForTheCompass) {
    Make(TraceOf(Attitude{}, "gyroscope"));
    Frames(2);
    // The same sensors end in NoCompass in the table above. A finished drag of 5° is the only
    // difference here, so it alone must satisfy the compass check.
    Compass().CalibrationOnMove(5);
    Compass().CalibrationOnEnd();
    ASSERT_TRUE(Compass().UserCalibrationDelta());
    switcher->SetOnWithChecks(true, false);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(switcher->On());
}

TEST_F(GlintorSwitcherTest, OnKeepsTheScreenAwakeAndTellsListenersAndAnalyticsOnce) {
    Make(TraceOf(Attitude{}));
    auto analytics = Testing::RecordingAnalytics::Install();
    // Make has started the compass already. It is turned off here so that the check below passes
    // only if SetOn turns it on.
    Engine::LocationSource::SetCompassEnabled(false);
    switcher->SetOn(true);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled()) << "switching on makes sure the compass runs";
    switcher->SetOn(true);  // no change: nothing
    switcher->SetOn(false);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::SystemSetting);
    EXPECT_EQ(didChange, (std::vector<bool>{true, false}));
    EXPECT_EQ(onLines, (std::vector<std::string>{"GlintorSwitcher.On = True", "GlintorSwitcher.On = False"}));
    using E = Testing::RecordingAnalytics::Event;
    // Three SetOn calls, two events: the repeated `true` must not be reported.
    EXPECT_EQ(analytics->Of("Settings"), (std::vector<E>{{"Settings", "Glintor", "On"}, {"Settings", "Glintor", "Off"}}));
    // A veto keeps it off.
    switcher->IsAllowedToOn = [](bool) { return false; };
    // The switch is off at this point and SetOn skips the sensor checks, so only the veto can hold
    // it back.
    switcher->SetOn(true);
    EXPECT_FALSE(switcher->On());
}

// Raising the view from 10° below the horizon to 40° above in a second, as a user lifts the phone
// to the sky; its screen then faces down. With `rate` the device turns that fast all the while.
std::string Lift(double rate) {
    // A rise of 50° in all: step 1 is at -5° at 1.1 s, step 9 at 35° at 1.9 s, exactly 45° up and
    // not yet more than the threshold, and step 10 at 40° at 2.0 s.
    std::string t = TraceOf(Attitude{30, -10, 0});
    for (int i = 1; i <= 10; ++i) t += SamplesOf(Attitude{30, -10 + 5.0 * i, 0}, 1 + 0.1 * i);
    // The turn spans the whole rise and stops at 2.05 s, just after the last attitude sample at
    // 2.0 s.
    if (rate > 0) t += "1 rate " + std::to_string(rate) + " 0 0\n2.05 rate 0 0 0\n";
    return t;
}

TEST_F(GlintorSwitcherTest, LiftingTheDeviceToTheSkySwitchesItOn) {
    Make(Lift(0));
    // At most 150 frames, or 2.5 s, which outlasts the lift. Stopping at the first frame that
    // finds it on makes the clock below tell when that happened.
    for (int i = 0; i < 150 && !switcher->On(); ++i) Frames(1, 1.0 / 60);
    EXPECT_TRUE(switcher->On());
    // By 1.3 s the trace has risen only 15°, from -10° to 5°.
    EXPECT_GT(Engine::Time::timeAsDouble(), 1.3) << "not before the lift";
}

TEST_F(GlintorSwitcherTest, ALiftDuringAFastTurnDoesNot) {
    Make(Lift(20));
    // Four seconds, nearly two of them after the turn has ended, so a late reaction to samples
    // kept from the turn would show as well.
    Frames(240, 1.0 / 60);
    EXPECT_FALSE(switcher->On());
    // At 60 frames per second, 120 samples are just the 2 s that checkTime spans; twice as many
    // frames have run here.
    EXPECT_LE(switcher->Samples().size(), GlintorSwitcher::MaxSamples);
}

TEST_F(GlintorSwitcherTest, ALevelDeviceDoesNotSwitchOn) {
    // The same lift seen from a device lying face up (its screen never faces down) does nothing.
    std::string t = TraceOf(Attitude{30, -90, 0});
    // From -90° to -40° is again 50° in one second, so the threshold is passed and only the facing
    // of the screen can keep the switch off.
    for (int i = 1; i <= 10; ++i) t += SamplesOf(Attitude{30, -90 + 5.0 * i, 0}, 1 + 0.1 * i);
    Make(t);
    Frames(180, 1.0 / 60);
    EXPECT_FALSE(switcher->On());
}

TEST_F(GlintorSwitcherTest, MaxLiftIsMinusInfinityWithoutNewerSamples) {
    Make(TraceOf(Attitude{}));
    // No frame has run yet, so there are no samples to compare. Minus infinity can't exceed any
    // threshold, which spares the caller a special case for an empty history.
    EXPECT_EQ(switcher->MaxLift(0, Engine::Quaternion::identity()), -std::numeric_limits<float>::infinity());
}

TEST_F(GlintorSwitcherTest, PauseTurnsItOffAndResumeRestoresItWithTheChecks) {
    Make(TraceOf(Attitude{}));
    Frames(2);
    switcher->SetOnWithChecks(true, false);
    ASSERT_TRUE(switcher->On());
    Engine::Application::Pause(true);
    EXPECT_FALSE(switcher->On());
    Engine::Application::Pause(false);
    EXPECT_TRUE(switcher->On());
    // Off before the pause: off after it.
    switcher->SetOn(false);
    // This second pause follows a resume that switched on, so it would expose an on-state
    // remembered from the first one.
    Engine::Application::Pause(true);
    Engine::Application::Pause(false);
    EXPECT_FALSE(switcher->On());
}

TEST_F(GlintorSwitcherTest, ResumeOnADeviceThatLostItsSensorsReportsIt) {
    Make(TraceOf(Attitude{}));
    Frames(2);
    switcher->SetOnWithChecks(true, false);
    Engine::Application::Pause(true);
    // Removed between pause and resume: the sensors were there when it was switched on, so only a
    // resume that repeats the checks can notice.
    Engine::SensorSource::Reset();  // the sensors are gone
    Engine::Application::Pause(false);
    EXPECT_FALSE(switcher->On());
    // Exactly one entry: the first switching on raised no error, and the resume reports once.
    EXPECT_EQ(errors, (std::vector<GlintorError>{GlintorError::NoSensors}));
}

}  // namespace
}  // namespace Tarq::Glintor
