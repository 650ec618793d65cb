/*
 * Checks the frame clock, the settable screen size and the smoothing function against simple
 * expected values. The clock and the screen are process-wide, so the tests put them into a known
 * state.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

TEST(TimeTest, AdvanceSumsFramesAndResetStartsOver) {
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    Time::Advance(0.1f);
    Time::Advance(0.25f);
    EXPECT_EQ(Time::deltaTime(), 0.25f);
    // Near, not equal, because 0.1 has no exact binary form and the sum is narrowed to float.
    EXPECT_NEAR(Time::time(), 0.35f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetDeltaTime(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::Reset();
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::deltaTime(), 0);
}

TEST(TimeTest, ScreenSizeIsSettable) {
    Screen::SetSize(640, 480);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 480);
    Screen::SetSize(1920, 1080);
}

TEST(TimeTest, SmoothDampApproachesWithoutPassing) {
    float v = 0, velocity = 0;
    float previous = v;
    // 200 steps of 1/60 second are about 3.3 seconds, some eleven times the smoothing time of 0.3.
    for (int i = 0; i < 200; ++i) {
        v = Mathf::SmoothDamp(v, 10, velocity, 0.3f, 1e9f, 1.0f / 60);
        ASSERT_LE(v, 10);
        ASSERT_GE(v, previous);
        previous = v;
    }
    EXPECT_NEAR(v, 10, 1e-3f);
    // Half way after about the smoothing time's order, not in one step.
    float w = 0, vel = 0;
    w = Mathf::SmoothDamp(w, 10, vel, 1.0f, 1e9f, 1.0f / 60);
    EXPECT_GT(w, 0);
    EXPECT_LT(w, 1);
    EXPECT_GT(vel, 0);
}

}  // namespace
}  // namespace Engine
