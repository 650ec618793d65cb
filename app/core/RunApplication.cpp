/*
 * Drives the boot from the splash to the main scene through the component's hooks and a chain of
 * routines. Awake creates the splash, the first Update starts Wait, and Wait hands over to
 * LoadLevel, which loads the scene and then lowers splashAlpha frame by frame. That value is the
 * signal back to Update, which removes the boot object once it reads 0. A failed load leaves it at
 * 1 and takes the quitting path instead.
 */
#include "app/core/RunApplication.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"

RunApplication* RunApplication::instance = nullptr;

namespace {
bool loadFailed = false;
// Quits after the frame in which the load failed, outside of every component's hook.
Engine::Connection quitAfterFrame;
}  // namespace

void RunApplication::RegisterScene() {
    Tarq::Zandrel::LoadingCamera::RegisterComponent();
    Engine::SceneManager::RegisterScene(SceneName, [] {
        Engine::GameObject::Create("RunApplication").AddComponent<RunApplication>();
    });
}

bool RunApplication::LoadFailed() { return loadFailed; }

// Maps 1 to 1, 0.5 to about 0.71 and 0 to 0, so the splash thins slowly at first and faster
// towards the end.
float RunApplication::SplashAlpha(float parameter) {
    return static_cast<float>(std::sin(parameter * std::numbers::pi / 2));
}

float RunApplication::FadeStep(float parameter, float frameTime) {
    // The clamp bounds the step both ways: a 0.5 s frame lowers 1 only to 0.97, and a negative
    // time changes nothing. The step must land on 0 without passing it, since Update compares with
    // exactly 0.
    Tarq::MathLib::MathEx::go_to(parameter, 0.0f, std::clamp(frameTime, 0.0f, MaxFadeStep));
    return parameter;
}

void RunApplication::ResetForTesting() {
    instance = nullptr;
    loadFailed = false;
    // Drops a pending quit, so that a failure in one test cannot end the next.
    quitAfterFrame.reset();
}

void RunApplication::Awake() {
    // The scales the interface's pixel scale is rounded to are the framework's constant
    // (1, 1.5, 2, 3, 4), so there is nothing to set for them here.
    using Tarq::Zandrel::LoadingCamera;
    // The splash is an object apart from this one and may be absent, so each later use checks the
    // reference again.
    auto* camera = Tarq::UtilsDisplay::CreateComponent<LoadingCamera>(LoadingCamera::TemplateName);
    if (camera != nullptr) camera->gameObject().SetName(LoadingCamera::ObjectName);
    loadingCam = camera;
}

void RunApplication::Start() { StartTask(FirstFrame()); }

Engine::Routine RunApplication::FirstFrame() {
    instance = this;
    Engine::SceneManager::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    Engine::Application::SetTargetFrameRate(BootFrameRate);
    co_return;
}

void RunApplication::Update() {
    if (!loading) {
        loading = true;
        StartTask(Wait());
    }
    // Destruction is deferred, so clearing the instance here keeps this branch from running twice.
    // It also requires FirstFrame to have set the instance.
    if (splashAlpha == 0 && instance == this) {
        if (auto* camera = loadingCam.get()) camera->gameObject().SetActive(false);
        // At the end of this frame: an object cannot go while its own update runs.
        Engine::GameObject::Destroy(&gameObject());
        instance = nullptr;
        Engine::Log::Info("RunApplication.Update: the splash has faded out; the boot object goes");
    }
}

void RunApplication::OnDestroy() {
    // Compared first, so that a boot object going late does not clear the pointer of another one.
    if (instance == this) instance = nullptr;
}

Engine::Routine RunApplication::Wait() {
    // Holds the load back to the end of the first updated frame, so that it does not compete with
    // the splash's first appearance.
    co_yield Engine::WaitForEndOfFrame{};
    StartTask(LoadLevel());
}

Engine::Routine RunApplication::LoadLevel() {
    auto operation = Engine::SceneManager::LoadSceneAsync(MainSceneName, Engine::LoadSceneMode::Additive);
    if (!operation) {
        Fail("it is not a registered scene");
        co_return;
    }
    while (!operation->isDone()) co_yield Engine::NextFrame{};
    if (operation->hasFailed()) {
        Fail("building it failed");
        co_return;
    }
    Engine::Log::Info(std::string("RunApplication.LoadLevel: ") + MainSceneName + " has loaded; the splash fades out");
    // From now on the splash is drawn over what the main scene's cameras drew.
    if (auto* camera = loadingCam.get(); camera != nullptr && camera->Camera() != nullptr)
        camera->Camera()->clearFlags = Engine::CameraClearFlags::Nothing;
    // There is no wait between the load's end and the first step, so the frame that finishes
    // loading already fades. At the largest step the way from 1 to 0 takes 34 frames: 33 steps
    // leave 0.01.
    while (splashAlpha > 0) {
        splashAlpha = FadeStep(splashAlpha, Engine::Time::deltaTime());
        if (auto* camera = loadingCam.get()) {
            const float alpha = SplashAlpha(splashAlpha);
            if (camera->background != nullptr) camera->background->alpha = alpha;
            if (camera->logo != nullptr) camera->logo->alpha = alpha;
        }
        co_yield Engine::NextFrame{};
    }
}

void RunApplication::Fail(std::string_view why) {
    Engine::Log::Error(std::string("RunApplication.LoadLevel: the scene ") + MainSceneName + " cannot be loaded (" +
                       std::string(why) + "); the application quits");
    loadFailed = true;
    // The subscription lives in a file-level variable, so it does not depend on this component
    // still existing when the frame ends.
    quitAfterFrame = Engine::FrameLoop::FrameEnded().Subscribe([](long) { Engine::Application::Quit(); });
}
