/*
 * Steps RunApplication through simulated frames to check the start-up load of two scenes: how long
 * the loading display stays up, what is left in the engine afterwards and how progress is
 * averaged. The fixture registers the scenes, and Start wires a Boot object to a loading control
 * that records the calls it gets. Tests then advance time with Frames and read the engine's global
 * state, so nothing here waits on a real clock.
 */
#include "framework/RunApplication.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "framework/TestSupport.h"

namespace Tarq::Initializer::Scene {
namespace {

struct Control : Engine::Component, ILoadingControl {
    std::vector<std::string> calls;
    std::vector<float> progress;
    // Points into the test's own variable; null leaves the time unrecorded.
    double* hiddenAt = nullptr;
    void Show(Completion done) override {
        calls.push_back("show");
        // Completing inside the call lets the runner go on at once, so showing and hiding add no
        // time to the measured moments.
        done();
    }
    void Hide(Completion done) override {
        calls.push_back("hide");
        if (hiddenAt) *hiddenAt = Engine::FrameLoop::time();
        done();
    }
    void UpdateProgress(float p) override { progress.push_back(p); }
};

// The frame clock stands in for real time.
struct Runner : RunApplication {
    int inits = 0;
    void Init() override { ++inits; }
    double Now() const override { return Engine::FrameLoop::time(); }
};

class RunApplicationTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        // Each scene takes 12 frames of 0.1 s to load, so both are loaded after 1.2 s.
        Engine::SceneManager::RegisterScene("Main", [] { Engine::GameObject::Create("main-object"); }, 11);
        Engine::SceneManager::RegisterScene("Menus", [] { Engine::GameObject::Create("menus-object"); }, 5);
    }
    Runner& Start(float minLoadingTime, Control*& control) {
        auto& controlObject = Engine::GameObject::Create("Loading");
        control = &controlObject.AddComponent<Control>();
        // Init has already run when AddComponent returns, as the first test checks before stepping
        // a frame. The fields below are therefore set after Init and must not be needed by it.
        auto& runner = Engine::GameObject::Create("Boot").AddComponent<Runner>();
        runner.scenesToLoad = {"Main", "Menus"};
        runner.minLoadingTime = minLoadingTime;
        runner.loadingControlObject = &controlObject;
        return runner;
    }
};

TEST_F(RunApplicationTest, LoadsScenesAdditivelyHoldsForTheMinimumTimeThenRemovesItself) {
    Control* control = nullptr;
    auto& runner = Start(3, control);
    EXPECT_EQ(runner.inits, 1);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 10);
    EXPECT_EQ(Engine::SceneManager::backgroundLoadingPriority(), Engine::ThreadPriority::High);
    Engine::Ref<Control> ref(control);
    // The 3 s minimum ends at about t = 3.1, or frame 31, so 60 frames leave room for the removal.
    Frames(60);
    EXPECT_FALSE(ref);  // the control's object and the runner are gone
    EXPECT_EQ(Engine::GameObject::Find("Boot"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("main-object"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("menus-object"), nullptr);
    // The third scene is the one open before loading, which shows that the two were added to it
    // and did not replace it.
    EXPECT_EQ(Engine::SceneManager::LoadedScenes().size(), 3u);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::SceneManager::backgroundLoadingPriority(), Engine::ThreadPriority::Normal);
}

TEST_F(RunApplicationTest, TransitionWaitsForTheRestOfTheMinimumTimeOrHappensAtOnce) {
    struct Case {
        float minimum;
        double hiddenAt;  // loading starts in frame 1 (t = 0.1); the scenes are loaded 1.2 s later
    };
    // With a minimum of 3.0 the scenes are ready after 1.2 s and the rest is waited out, giving
    // 3.1. With 1.0 the minimum has passed by then, giving 1.3.
    for (const Case& c : {Case{3.0f, 0.1 + 3.0}, Case{1.0f, 0.1 + 1.2}}) {
        // Both cases share one test body, and their expected times count from zero, so the clock
        // goes back before each.
        Engine::FrameLoop::Reset();
        Engine::SceneManager::RegisterScene("Main", [] {}, 11);
        Engine::SceneManager::RegisterScene("Menus", [] {}, 5);
        Control* control = nullptr;
        Start(c.minimum, control);
        double hiddenAt = -1;
        control->hiddenAt = &hiddenAt;
        // Stops at the first recorded time. If Hide is not called within 60 frames, -1 remains and
        // the check below fails.
        for (int i = 0; i < 60 && hiddenAt < 0; ++i) Frames(1);
        EXPECT_NEAR(hiddenAt, c.hiddenAt, 0.15) << "minimum " << c.minimum;
    }
}

TEST_F(RunApplicationTest, TotalProgressIsTheMeanAndAMissingControlIsLogged) {
    Runner& runner = Engine::GameObject::Create("Boot").AddComponent<Runner>();
    runner.UpdateProgress("a", 0.9f);
    runner.UpdateProgress("b", 0.5f);
    // (0.9 + 0.5) / 2 = 0.7.
    EXPECT_FLOAT_EQ(runner.TotalProgress(), 0.7f);
    EXPECT_TRUE(log.HasError("No implementation of ILoadingControl"));
    // Emptied so that the next check can be met only by an error logged during the three frames.
    log.errors.clear();
    Frames(3);
    EXPECT_TRUE(log.HasError("No implementation of ILoadingControl"));
    EXPECT_EQ(Engine::SceneManager::LoadedScenes().size(), 1u);  // nothing loaded without a control
}

}  // namespace
}  // namespace Tarq::Initializer::Scene
