/*
 * Drives the device services against simulated platform state: a test typically sets a frame time,
 * font scale, field of view or permission answer, lets frames or a pause and resume pass, and
 * checks what the service reports. Most governor tests call Step directly, so the frame times are
 * exact. Device, Accessibility and the target frame rate are shared by the whole process, which is
 * why the fixture brings them into a known state before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/core/GameObject.h"
#include "framework/Device.h"
#include "services/Accessibility.h"
#include "services/AlternateIcons.h"
#include "services/DeviceCamera.h"
#include "services/DeviceFPSQuality.h"
#include "services/ServicesTestSupport.h"

namespace Tarq {
namespace {

class DeviceFacilitiesTest : public Testing::ServicesTest {
protected:
    // The base class is set up first and torn down last, so the resets here run inside its
    // lifetime. The governor moves the quality only at a target of 60, hence the frame rate.
    void SetUp() override {
        ServicesTest::SetUp();
        Device::ResetForTesting();
        Accessibility::ResetForTesting();
        Engine::Application::SetTargetFrameRate(60);
    }
    void TearDown() override {
        Engine::Application::SetTargetFrameRate(-1);
        Device::ResetForTesting();
        ServicesTest::TearDown();
    }
    // Runs the governor over frames of one duration; the quality after each frame.
    static std::vector<int> Run(DeviceFPSQuality& g, int frames, double dt) {
        // The index is the frame counted from 0: q[20] is the quality after the 21st frame.
        std::vector<int> q;
        for (int i = 0; i < frames; ++i) {
            g.Step(dt);
            q.push_back(Device::DynamicQuality());
        }
        return q;
    }
};

// Twenty samples of 1/60 s give 60 per second, above the limit of 55. A change empties the sample
// but keeps prevdt, so the second step up needs 20 frames and not 21.
TEST_F(DeviceFacilitiesTest, GovernorStepsUpAtSixtyFramesPerSecond) {
    auto& object = Engine::GameObject::Create("fps");
    auto& g = object.AddComponent<DeviceFPSQuality>();
    Frames(1, 1.0 / 60);  // Start sets 6; that frame's step only takes the reference
    EXPECT_EQ(Device::DynamicQuality(), 6);
    auto q = Run(g, 19, 1.0 / 60);
    EXPECT_EQ(q.back(), 6);
    EXPECT_EQ(Run(g, 1, 1.0 / 60).back(), 7);  // 20 steady samples after the reference frame
    EXPECT_TRUE(log.HasInfo("DynamicQuality more = 7"));
    EXPECT_EQ(Run(g, 19, 1.0 / 60).back(), 7);
    EXPECT_EQ(Run(g, 1, 1.0 / 60).back(), 8);
    // Two steps use 40 of the 200 frames; at 10 the q < 10 test stops any further one.
    EXPECT_EQ(Run(g, 200, 1.0 / 60).back(), 10);  // and no further

    Engine::Application::SetTargetFrameRate(30);  // another target: stays put
    Device::SetDynamicQuality(5);
    EXPECT_EQ(Run(g, 100, 1.0 / 60).back(), 5);
}

TEST_F(DeviceFacilitiesTest, GovernorStepsDownAndDropsBelowFive) {
    DeviceFPSQuality g;
    Device::SetDynamicQuality(6);
    // The first frame is only the reference, so the 20 samples are frames 2 to 21. A rate of 10 is
    // below 15 but not below 5, so the quality drops by one step.
    auto q = Run(g, 21, 0.1);  // 10 per second
    EXPECT_EQ(q[19], 6);
    EXPECT_EQ(q[20], 5);
    EXPECT_TRUE(log.HasInfo("DynamicQuality less = 5"));
    // One frame fewer is needed now, as prevdt still holds 0.1.
    q = Run(g, 20, 0.1);
    EXPECT_EQ(q[18], 5);
    EXPECT_EQ(q[19], 4);

    // Five samples over 1.25 s give 4 per second, which leads straight to 0 and not to 5.
    DeviceFPSQuality slow;
    Device::SetDynamicQuality(6);
    q = Run(slow, 6, 0.25);  // 4 per second: five samples are enough
    EXPECT_EQ(q[4], 6);
    EXPECT_EQ(q[5], 0);
}

TEST_F(DeviceFacilitiesTest, UnsteadyFramesAreNotSampledButBecomeTheReference) {
    DeviceFPSQuality g;
    Device::SetDynamicQuality(6);
    // Ten frames give nine samples, too few for an estimate at this rate, so no quality change
    // resets the counts checked below.
    Run(g, 10, 1.0 / 60);
    g.Step(1.6 / 60);  // not sampled
    EXPECT_EQ(g.dtCount, 9);
    g.Step(1.0 / 60);  // 1/1.6 of the reference: sampled (0.625 > 0.6)
    EXPECT_EQ(g.dtCount, 10);
    // Both limits of the ratio are exclusive, and a frame left out of the sample is still stored
    // in prevdt.
    g.Step(0.6 / 60);  // exactly 0.6: not sampled
    EXPECT_EQ(g.dtCount, 10);
    EXPECT_DOUBLE_EQ(g.prevdt, 0.6 / 60);
    g.Step(60.0);  // beyond 50 s: never sampled
    EXPECT_EQ(g.dtCount, 10);

    // With testQuality set, Step writes that quality and returns before it looks at the rate, so
    // the very first frame already gives 3.
    DeviceFPSQuality forced;
    forced.testQuality = 3;
    EXPECT_EQ(Run(forced, 3, 1.0 / 60), (std::vector<int>{3, 3, 3}));
}

// The first read fills the cache with 1.3. The component picks up 1.5 on the resume, and a resume
// without a new value raises no event.
TEST_F(DeviceFacilitiesTest, FontScaleIsCachedAndRefreshedOnResume) {
    Engine::DevicePlatform::SetFontScale(1.3f);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.3f);
    // The read must leave no live bridge proxy behind.
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), 0);
    int changes = 0;
    auto sub = Accessibility::PreferredContentSizeChanged().Subscribe([&] { ++changes; });
    auto& object = Engine::GameObject::Create("a11y");
    object.AddComponent<Accessibility>();
    Engine::DevicePlatform::SetFontScale(1.5f);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.3f);  // cached
    Engine::Application::Pause(true);
    EXPECT_EQ(changes, 0);  // not on pause
    Engine::Application::Pause(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.5f);
    Engine::Application::Pause(true);
    Engine::Application::Pause(false);
    EXPECT_EQ(changes, 1);  // no change, no event
    // Reset raises the event as well, without a resume.
    Accessibility::Reset(std::nullopt);
    EXPECT_EQ(changes, 2);
}

// The callback gets the first answer that arrives, whichever permission it is for, so the camera's
// own state has to be asked with IsAuthorizationGranted.
TEST_F(DeviceFacilitiesTest, CameraPermissionTakesTheFirstAnswer) {
    DeviceCamera camera;
    EXPECT_FALSE(camera.IsAuthorizationGranted());
    std::vector<bool> answers;
    // A location request is pending first; its answer completes the camera's request.
    AndroidPermissions::RequestPermissions(AndroidPermissions::LOCATION_FINE, AndroidPermissions::RequestCode::LOCATION_FINE);
    camera.RequestAuthorization([&](bool granted) { answers.push_back(granted); });
    Engine::PermissionPlugin::AnswerOldest(0);
    // The answer reaches the callback when a frame runs.
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    Engine::PermissionPlugin::AnswerOldest(2);  // the camera's own answer: nobody waits any more
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(camera.IsAuthorizationGranted());

    // Now the camera's request is the only one open, so the answer 0 grants the camera itself.
    camera.RequestAuthorization([&](bool granted) { answers.push_back(granted); });
    Engine::PermissionPlugin::AnswerOldest(0);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(camera.IsAuthorizationGranted());
}

TEST_F(DeviceFacilitiesTest, CameraFieldOfViewAndEngineCamera) {
    AndroidDeviceCamera camera;
    EXPECT_EQ(camera.FieldOfView("0"), 0);  // no camera on this machine
    Engine::DevicePlatform::SetCameraFieldOfView(63.5f);
    EXPECT_FLOAT_EQ(camera.FieldOfView("0"), 63.5f);
    EXPECT_EQ(Engine::Android::Bridge::LiveProxies(), 0);

    // This variant makes the platform request but does not wait for it: the callback has received
    // false before the call returns. The optional would stay empty if the callback had not run.
    DefaultDeviceCameraImpl engineCamera;
    std::optional<bool> answer;
    engineCamera.RequestAuthorization([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false);  // at once, without waiting for the user
    EXPECT_EQ(Engine::PermissionPlugin::CameraAuthorizationRequests(), 1);
    EXPECT_EQ(engineCamera.FieldOfView("0"), 0);
}

TEST_F(DeviceFacilitiesTest, IconsAndBadgeChangeNothingHere) {
    AlternateIcons icons({"dark", "light"}, "light");
    EXPECT_FALSE(icons.IsSupportOnDevice());
    EXPECT_FALSE(icons.IsAvaliable("light"));  // the current one
    EXPECT_FALSE(icons.IsAvaliable("red"));    // not in the list
    EXPECT_TRUE(icons.IsAvaliable("dark"));
    {
        // Both subscriptions last to the end of the block. The later one decides, so the true of
        // the first has no effect.
        auto yes = icons.SubscribeAvaliableIcon([](const std::string&) { return true; });
        auto no = icons.SubscribeAvaliableIcon([](const std::string&) { return false; });
        EXPECT_FALSE(icons.IsAvaliable("dark"));  // the last subscriber's answer
    }
    // A refused change leaves the current icon in place.
    EXPECT_FALSE(icons.SetIcon("dark"));
    EXPECT_EQ(icons.CurrentIcon(), "light");
    EXPECT_EQ(ApplicationBadge::GetApplicationBadgeNumber(), 0);
    ApplicationBadge::SetApplicationBadgeNumber(0);
    // Both badge calls must leave an error in the log; the getter still returns 0.
    EXPECT_TRUE(log.HasError("ApplicationBadge.GetApplicationBadgeNumber: Not implemented"));
    EXPECT_TRUE(log.HasError("ApplicationBadge.SetApplicationBadgeNumber: Not implemented"));
}

}  // namespace
}  // namespace Tarq
