/*
 * Drives the hardware keys through simulated input frames and checks which signals and quit
 * requests come out. The fixture registers a can-quit check that counts its calls, so a guarded
 * quit shows up as a number. Frame applies the held keys, steps the loop and then runs the
 * manager's Update. The last test does these steps by hand, because it needs axes and touches as
 * well as keys.
 */
#include "ui/core/HardwareInputManager.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Input.h"
#include "services/ApplicationExtensions.h"

namespace Tarq::Interface {
namespace {

class HardwareInputManagerTest : public ::testing::Test {
protected:
    // The input, the signals and the quit checks are static and outlive a test, so they are reset
    // before each one as well as after it.
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Input::Reset();
        Engine::DevicePlatform::Reset();
        ApplicationExtensions::ResetForTesting();
        HardwareInputManager::ResetForTesting();
        // Counts the quit requests; agreeing lets the application leave the screen.
        ApplicationExtensions::AddCanQuitCheck(this, "count", [this] {
            ++quitRequests;
            return true;
        });
    }
    void TearDown() override {
        HardwareInputManager::ResetForTesting();
        // The counting check captures this fixture, so it has to go before the fixture is
        // destroyed.
        ApplicationExtensions::ResetForTesting();
        Engine::Input::Reset();
    }
    // One frame with these keys held, then the key step.
    void Frame(std::vector<Engine::KeyCode> held = {}) {
        // A key counts as released when it was held in the previous frame and is missing from this
        // one, so a bare Frame() after Frame({key}) is the release.
        Engine::InputFrame f;
        f.keysHeld = std::move(held);
        Engine::Input::Apply(f);
        Engine::FrameLoop::Step(0.02);
        HardwareInputManager::Update();
        // The quit clears its checks once it has gone through: count the next one too.
        if (ApplicationExtensions::CheckCount() == 0)
            ApplicationExtensions::AddCanQuitCheck(this, "count", [this] {
                ++quitRequests;
                return true;
            });
    }
    int quitRequests = 0;
};

TEST_F(HardwareInputManagerTest, TheBackKeyWithNobodyListeningRequestsTheGuardedQuitOncePerRelease) {
    // Three held frames make a single press; nothing may be requested until the key goes up.
    Frame({Engine::KeyCode::Escape});
    Frame({Engine::KeyCode::Escape});
    Frame({Engine::KeyCode::Escape});
    EXPECT_EQ(quitRequests, 0);
    Frame();
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 1);
    // A further frame without the key separates the two presses; the total of 2 below also shows
    // that this idle frame requested nothing.
    Frame();
    Frame({Engine::KeyCode::Escape});
    Frame();
    EXPECT_EQ(quitRequests, 2);
}

TEST_F(HardwareInputManagerTest, AReportedBackKeyNeverAlsoQuits) {
    int backs = 0;
    // One subscriber is enough to make raising the signal report it as handled, which keeps Update
    // from quitting.
    auto handler = HardwareInputManager::BackPressed().Subscribe([&] { ++backs; });
    Frame({Engine::KeyCode::Escape});
    Frame();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(quitRequests, 0);
    EXPECT_EQ(Engine::DevicePlatform::MoveTaskToBackCount(), 0);
}

TEST_F(HardwareInputManagerTest, TheMenuKeyAndExternalButtonsRaiseTheirEvents) {
    std::vector<std::string> seen;
    auto menu = HardwareInputManager::MenuPressed().Subscribe([&] { seen.push_back("menu"); });
    auto play = HardwareInputManager::PlayPressed().Subscribe([&] { seen.push_back("play"); });
    auto click = HardwareInputManager::ClickPressed().Subscribe([&] { seen.push_back("click"); });
    auto dpad = HardwareInputManager::DPadPressed().Subscribe(
        [&](HardwareInputManager::DPad d) { seen.push_back("dpad " + std::to_string(static_cast<int>(d))); });
    // Pressed in this frame and released in the next: the first "menu" comes from the key, the
    // second from ExternalClick.
    Frame({Engine::KeyCode::Menu});
    Frame();
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton::Play);
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton::Click);
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton::Menu);
    HardwareInputManager::ExternalDPadPress(HardwareInputManager::DPad::Left);
    // The order matters as much as the content, since each signal is raised within the call. "dpad
    // 2" is DPad::Left, whose value is 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"menu", "play", "click", "menu", "dpad 2"}));
    EXPECT_EQ(quitRequests, 0);
}

TEST_F(HardwareInputManagerTest, DirectionAxesAreSampledOnlyWhileATouchIsDown) {
    Engine::InputFrame f;
    f.horizontal = 0.5f;
    f.vertical = -1;
    Engine::Input::Apply(f);
    Engine::FrameLoop::Step(0.02);
    // The axes are already off centre, but without a touch they must still read as zero.
    HardwareInputManager::Update();
    EXPECT_FALSE(HardwareInputManager::prevTouch);
    EXPECT_EQ(HardwareInputManager::lastAxe, Engine::Vector2(0, 0));

    f.touches = {Engine::Touch{}};
    Engine::Input::Apply(f);
    Engine::FrameLoop::Step(0.02);
    HardwareInputManager::Update();
    EXPECT_TRUE(HardwareInputManager::prevTouch);
    EXPECT_EQ(HardwareInputManager::lastAxe, Engine::Vector2(0.5f, -1));

    // No new input is applied, so the touch is still down and only the block can turn the sampling
    // off.
    HardwareInputManager::BlockDPadBorderPress = true;
    HardwareInputManager::Update();
    EXPECT_FALSE(HardwareInputManager::prevTouch);
}

}  // namespace
}  // namespace Tarq::Interface
