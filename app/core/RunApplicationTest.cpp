// The boot: the splash covers the screen until "Main" has loaded behind it, then fades out at most
// 0.03 of its opacity parameter a frame along a quarter sine, and the boot object goes; a "Main"
// that cannot load ends the run with an error instead of a splash for ever. "Main" here is a
// stand-in: a sky camera clearing to green under the interface's root.
#include "app/core/RunApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Device.h"
#include "framework/Utils.h"
#include "ui/core/InterfaceRoot.h"

namespace {

constexpr int W = 640, H = 360;
const Engine::Color Sky(0.1f, 0.6f, 0.2f, 1);

class RunApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Application::ResetForTesting();
        Engine::Screen::SetSize(W, H);
        Tarq::Device::ResetForTesting();
        Tarq::Utils::ResetPixelScale();
        RunApplication::ResetForTesting();
        RunApplication::RegisterScene();
        errors = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) errorLines.push_back(text);
        });
    }
    void TearDown() override {
        errors.reset();
        Engine::FrameLoop::Reset();
        RunApplication::ResetForTesting();
        Engine::Application::ResetForTesting();
        Tarq::Utils::ResetPixelScale();
    }
    // "Main" as a sky camera under the interface's root, built after `loadFrames` frames.
    static void RegisterMain(int loadFrames = 1) {
        Engine::SceneManager::RegisterScene(
            RunApplication::MainSceneName,
            [] {
                auto& camera = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
                camera.depth = -1;
                camera.clearFlags = Engine::CameraClearFlags::SolidColor;
                camera.backgroundColor = Sky;
                Tarq::Interface::InterfaceRoot::Create();
            },
            loadFrames);
    }
    static bool MainLoaded() { return Engine::SceneManager::GetSceneByName(RunApplication::MainSceneName) != nullptr; }
    static bool Near(Engine::Color a, Engine::Color b, float tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Frames of 0.1 s until the condition holds; false when it never does (a hang).
    static bool FramesUntil(const std::function<bool()>& condition, int deadline = 600) {
        for (int i = 0; i < deadline; ++i) {
            if (condition()) return true;
            Engine::FrameLoop::Step(0.1);
        }
        return condition();
    }

    Engine::Connection errors;
    std::vector<std::string> errorLines;
};

TEST(RunApplicationFadeTest, TheSplashFollowsAQuarterSineAndAFrameLowersItByAtMostThreeHundredths) {
    struct Case {
        float parameter, alpha;
    };
    for (const Case& c : {Case{1, 1}, Case{0.5f, 0.70711f}, Case{0.25f, 0.38268f}, Case{0, 0}})
        EXPECT_NEAR(RunApplication::SplashAlpha(c.parameter), c.alpha, 1e-5) << c.parameter;
    struct Step {
        float parameter, frameTime, after;
    };
    for (const Step& s : {Step{1, 0.5f, 0.97f}, Step{1, 0.01f, 0.99f}, Step{0.5f, 0.03f, 0.47f}, Step{0.02f, 0.03f, 0},
                          Step{0.5f, -1, 0.5f}, Step{0, 0.03f, 0}})
        EXPECT_NEAR(RunApplication::FadeStep(s.parameter, s.frameTime), s.after, 1e-6)
            << s.parameter << " after " << s.frameTime << " s";
}

TEST_F(RunApplicationTest, TheSplashCoversTheScreenUntilMainHasLoadedThenFadesIntoTheSky) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
    RegisterMain(3);
    ASSERT_NE(Engine::SceneManager::LoadScene(RunApplication::SceneName), nullptr);
    auto* splash = Engine::GameObject::Find(Tarq::Zandrel::LoadingCamera::ObjectName);
    ASSERT_NE(splash, nullptr);
    auto* camera = splash->GetComponent<Tarq::Zandrel::LoadingCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->logo, nullptr);
    ASSERT_NE(camera->background, nullptr);

    Engine::FrameLoop::Step(0.1);
    EXPECT_NE(RunApplication::instance, nullptr);
    EXPECT_EQ(Engine::Application::targetFrameRate(), RunApplication::BootFrameRate);
    {
        const auto& screen = Engine::Testing::DrawScreen("boot-first-frame");
        // The logo's blue planet at the centre, left of the ring's crossing; the night blue of the
        // background near a corner and at the edges.
        const Engine::Color planet(0.15f, 0.55f, 0.90f, 1);
        EXPECT_TRUE(Near(screen.GetPixel(W / 2 - 20, H / 2 + 20), planet, 0.06f)) << "logo";
        for (auto [x, y] : {std::pair{10, 10}, std::pair{W - 10, H - 10}, std::pair{W / 2, 10}}) {
            const Engine::Color c = screen.GetPixel(x, y);
            EXPECT_LT(c.r, 0.06f) << x << ", " << y;
            EXPECT_GT(c.b, 0.05f) << x << ", " << y;
            EXPECT_LT(c.b, 0.22f) << x << ", " << y;
            EXPECT_GT(c.b, c.g) << x << ", " << y;
        }
    }
    // Opaque while "Main" loads, however long the frames.
    auto* boot = RunApplication::instance;
    ASSERT_NE(boot, nullptr);
    while (!MainLoaded()) {
        ASSERT_EQ(boot->splashAlpha, 1.0f);
        ASSERT_EQ(camera->logo->alpha, 1.0f);
        ASSERT_LT(Engine::FrameLoop::frameCount(), 20) << "Main never loaded";
        Engine::FrameLoop::Step(0.5);
    }
    // The frame that loaded it, half a second long, began the fade by 0.03 only; the interface
    // set the main scene's own rate.
    EXPECT_FLOAT_EQ(boot->splashAlpha, 0.97f);
    EXPECT_EQ(Engine::Application::targetFrameRate(), Tarq::Interface::InterfaceRoot::FrameRate);
    // Both sprites follow the quarter sine of the parameter, frame by frame, to the end.
    int fadeFrames = 0;
    while (RunApplication::instance != nullptr) {
        const float p = boot->splashAlpha;
        EXPECT_NEAR(camera->logo->alpha, std::sin(p * 3.14159265f / 2), 1e-5) << p;
        EXPECT_EQ(camera->background->alpha, camera->logo->alpha) << p;
        ASSERT_LT(++fadeFrames, 100) << "the fade never ended";
        Engine::FrameLoop::Step(0.1);
    }
    // 0.97 in steps of 0.03 (and the frame that sees 0 removes the boot object).
    EXPECT_GE(fadeFrames, 33);
    EXPECT_LE(fadeFrames, 35);
    EXPECT_EQ(Engine::GameObject::Find("RunApplication"), nullptr);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_TRUE(errorLines.empty()) << errorLines.front();
    Engine::FrameLoop::Step(0.1);
    const auto& screen = Engine::Testing::DrawScreen("boot-after-fade");
    for (auto [x, y] : {std::pair{W / 2 - 20, H / 2 + 20}, std::pair{10, 10}, std::pair{W - 10, H - 10}})
        EXPECT_TRUE(Near(screen.GetPixel(x, y), Sky, 0.02f)) << x << ", " << y;
}

// A "Main" that is not there, or whose building fails, is an error, and the application quits
// after that frame; the splash's scene does not pretend it loaded.
TEST_F(RunApplicationTest, AMainThatCannotLoadIsAnErrorAndTheApplicationQuits) {
    struct Case {
        const char* name;
        bool registered;
        const char* reason;
    };
    for (const Case& c : {Case{"missing", false, "not a registered scene"}, Case{"broken", true, "building it failed"}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.registered)
            Engine::SceneManager::RegisterScene(RunApplication::MainSceneName, [] { throw std::runtime_error("no sky"); });
        ASSERT_NE(Engine::SceneManager::LoadScene(RunApplication::SceneName), nullptr);
        ASSERT_TRUE(FramesUntil([] { return Engine::Application::isQuitting(); }));
        EXPECT_TRUE(RunApplication::LoadFailed());
        ASSERT_FALSE(errorLines.empty());
        EXPECT_NE(errorLines.back().find("RunApplication.LoadLevel: the scene Main cannot be loaded"), std::string::npos)
            << errorLines.back();
        EXPECT_NE(errorLines.back().find(c.reason), std::string::npos) << errorLines.back();
        TearDown();
        errorLines.clear();
    }
}

}  // namespace
