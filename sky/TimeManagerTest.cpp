/*
 * Drives TimeManager through two injected functions, one giving the device's Julian date and one
 * the frame length in seconds, so each test sets time by hand and reads the resulting date back. A
 * change to either value shows in the clock's date only after Update or a switch into now mode.
 * Speeds are in days per second, so real time is 1/86400.
 */
#include "sky/TimeManager.h"

#include <gtest/gtest.h>

using Tarq::Sky::TimeManager;

namespace {
// A clock driven by a hand-set device time and frame duration.
struct Driven {
    double now = 2460000.5;
    double frame = 0.02;
    // The lambdas capture this, so a Driven must stay where it was built; a copy's clock would
    // still read the first object's fields. The clock is declared last because its functions read
    // now and frame, which must be initialised first.
    TimeManager clock{[this] { return now; }, [this] { return frame; }};
};
}  // namespace

TEST(TimeManager, StartsInNowModeAtRealTime) {
    Driven d;
    EXPECT_TRUE(d.clock.NowMode());
    EXPECT_EQ(d.clock.JDspeed(), 1.0 / 86400);
    EXPECT_EQ(d.clock.JD(), d.clock.NowJD());
    EXPECT_EQ(d.clock.JD(), 2460000.5);
    EXPECT_FALSE(d.clock.Stopped());
}

TEST(TimeManager, NowModeFollowsTheDeviceClock) {
    Driven d;
    d.now += 0.25;
    EXPECT_EQ(d.clock.Update(), 2460000.75);
    EXPECT_TRUE(d.clock.NowMode());
    EXPECT_EQ(d.clock.NowJD(), 2460000.75);
    // The step in now mode is the frame at real time.
    EXPECT_DOUBLE_EQ(d.clock.JDstep(), 0.02 / 86400);
}

TEST(TimeManager, WritingADateClampsItAndLeavesNowMode) {
    Driven d;
    d.clock.SetJD(0);
    EXPECT_EQ(d.clock.JD(), 1356538.5);
    EXPECT_FALSE(d.clock.NowMode());
    d.clock.SetJD(1e9);
    EXPECT_EQ(d.clock.JD(), 3912514.5);
}

TEST(TimeManager, RunsAtItsSpeedPerFrame) {
    Driven d;
    d.clock.SetJD(2451545.0);
    d.clock.SetJDspeed(5);
    EXPECT_FALSE(d.clock.NowMode());
    d.frame = 0.5;
    // Five days per second over a half-second frame is a step of 2.5 days: 2451545.0 becomes
    // 2451547.5.
    EXPECT_EQ(d.clock.Update(), 2451547.5);
    EXPECT_EQ(d.clock.JDstep(), 2.5);
}

TEST(TimeManager, ARunningClockStaysAtTheBoundWithItsSpeed) {
    Driven d;
    d.clock.SetJD(TimeManager::FromJD + 0.5);
    d.clock.SetJDspeed(-10);
    d.frame = 0.01;
    // Each step is -10 x 0.01 = -0.1 day, so five steps use up the half day above the bound. The
    // sum of tenths is inexact in binary, hence the tolerance below.
    for (int i = 0; i < 5; ++i) d.clock.Update();
    EXPECT_NEAR(d.clock.JD(), TimeManager::FromJD, 1e-6);
    for (int i = 0; i < 10; ++i) d.clock.Update();
    // Exact equality holds here because the further steps are cut off at the bound itself.
    EXPECT_EQ(d.clock.JD(), TimeManager::FromJD);
    EXPECT_EQ(d.clock.JDspeed(), -10);
    // Turning back leaves the bound again.
    d.clock.SetJDspeed(10);
    d.clock.Update();
    EXPECT_GT(d.clock.JD(), TimeManager::FromJD);
}

TEST(TimeManager, DeviceClockBeyondTheRangePinsTheDateAndLeavesNowMode) {
    Driven d;
    d.now = 4e6;
    EXPECT_EQ(d.clock.Update(), 3912514.5);
    EXPECT_FALSE(d.clock.NowMode());
    // Only the clock's own date is limited; NowJD still reports the raw device time.
    EXPECT_EQ(d.clock.NowJD(), 4e6);
}

TEST(TimeManager, NowModeResetsTheSpeedOnlyWhenItChanges) {
    Driven d;
    // Writing a speed leaves now mode, which makes the later SetNowMode(true) a real change that
    // resets speed and date.
    d.clock.SetJDspeed(3);
    EXPECT_FALSE(d.clock.NowMode());
    d.now = 2460001.5;
    d.clock.SetNowMode(true);
    EXPECT_EQ(d.clock.JDspeed(), 1.0 / 86400);
    EXPECT_EQ(d.clock.JD(), 2460001.5);

    // Leaving now mode keeps date and speed; writing true again while in now mode changes nothing.
    d.clock.SetNowMode(false);
    EXPECT_EQ(d.clock.JD(), 2460001.5);
    EXPECT_EQ(d.clock.JDspeed(), 1.0 / 86400);
    d.clock.SetNowMode(true);
    d.now = 2460009.5;
    // No Update runs after the device time moves, so only this repeated write could shift the
    // date, and it must not.
    d.clock.SetNowMode(true);
    EXPECT_EQ(d.clock.JD(), 2460001.5);
}

TEST(TimeManager, SpeedIsClampedAndClearsStopped) {
    Driven d;
    d.clock.MaxSpeed = 2;
    // MaxSpeed limits the magnitude and keeps the sign: -7 becomes -2.
    d.clock.SetJDspeed(-7);
    EXPECT_EQ(d.clock.JDspeed(), -2);
    d.clock.SetJDspeed(0);
    EXPECT_EQ(d.clock.JDspeed(), 0);
    // A speed of zero is not the stopped state.
    EXPECT_FALSE(d.clock.Stopped());
}

TEST(TimeManager, SharedInstanceIsKeptUntilReplaced) {
    TimeManager& first = TimeManager::Instance();
    EXPECT_EQ(&first, &TimeManager::Instance());
    // These lambdas capture nothing because the installed clock outlives the test's local
    // variables.
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2451545.0; }, [] { return 0.1; }));
    EXPECT_EQ(TimeManager::Instance().JD(), 2451545.0);
}
