/*
 * Drives loading as a chain: Update shows the control, its completion starts one task per scene,
 * and the last scene to finish starts the timed wait that leads to hiding the control and
 * destroying the objects. The tasks share the _progress map, whose mean is both the displayed
 * figure and the test for completion.
 */
#include "framework/RunApplication.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Tarq::Initializer::Scene {

void RunApplication::Awake() {
    Engine::SceneManager::SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
    // The low frame rate and high loading priority last until PerformTransition sets 60 and
    // Normal.
    Engine::Application::SetTargetFrameRate(10);
    Init();
}

double RunApplication::Now() const { return Engine::Application::realtimeSinceStartup(); }

void RunApplication::Update() {
    if (IsLoading() || !IsReady()) return;
    // Set before Show, so later frames return at the check above while the control is still
    // appearing.
    SetIsLoading(true);
    if (auto* control = LoadingControl()) control->Show([this] { LoadScenes(ScenesToLoad()); });
}

// Looks the component up once and caches it; a failed lookup isn't cached, so it is repeated and
// logged on each call.
ILoadingControl* RunApplication::LoadingControl() {
    if (_loadingControl) return _loadingControl;
    Engine::GameObject* object = loadingControlObject.get();
    _loadingControl = object ? object->GetComponent<ILoadingControl>() : nullptr;
    if (!_loadingControl) Engine::Log::Error("No implementation of ILoadingControl");
    return _loadingControl;
}

void RunApplication::LoadScenes(const std::vector<std::string>& scenes) {
    _startLoadingTime = Now();
    for (const auto& name : scenes) {
        _progress[name] = 0;
        StartTask(LoadScene(name));
    }
}

// The name is taken by value because the coroutine outlives the call that started it and needs its
// own copy after each suspension.
Engine::Routine RunApplication::LoadScene(std::string sceneName) {
    auto operation = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    if (!operation) co_return;  // not a scene: logged by the scene manager
    operation->SetAllowSceneActivation(false);
    for (;;) {
        if (operation->isDone()) {
            SceneLoaded(sceneName);
            co_return;
        }
        UpdateProgress(sceneName, operation->progress());
        co_yield Engine::WaitForEndOfFrame{};
        // A held-back load waits at 0.9 for its activation.
        if (operation->progress() >= 0.9f) operation->SetAllowSceneActivation(true);
        co_yield Engine::NextFrame{};
    }
}

void RunApplication::UpdateProgress(const std::string& sceneName, float progress) {
    _progress[sceneName] = progress;
    if (auto* control = LoadingControl()) control->UpdateProgress(TotalProgress());
}

// The plain mean over the scenes: one at 1 and one at 0.5 give 0.75.
float RunApplication::TotalProgress() const {
    if (_progress.empty()) return 0;
    float sum = 0;
    for (const auto& [name, p] : _progress) sum += p;
    return sum / static_cast<float>(_progress.size());
}

void RunApplication::SceneLoaded(const std::string& sceneName) {
    _progress[sceneName] = 1;
    if (TotalProgress() >= 1) StartTask(TransitionWait());
}

Engine::Routine RunApplication::TransitionWait() {
    double elapsed = Now() - _startLoadingTime;
    // Only the remainder is waited for: a minimum of 3 seconds with 1.2 elapsed waits 1.8, and a
    // slower load goes straight on.
    if (MinLoadingTime() > elapsed) co_yield Engine::WaitForSeconds{MinLoadingTime() - elapsed};
    PerformTransition();
}

void RunApplication::PerformTransition() {
    Engine::SceneManager::SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal);
    Engine::Application::SetTargetFrameRate(60);
    if (auto* control = LoadingControl()) control->Hide([this] { DestroyScene(); });
}

void RunApplication::DestroyScene() {
    // The cached pointer refers to a component of the object destroyed next, so it is dropped
    // first.
    _loadingControl = nullptr;
    Engine::GameObject::Destroy(loadingControlObject.get());
    Engine::GameObject::Destroy(&gameObject());
}

}  // namespace Tarq::Initializer::Scene
