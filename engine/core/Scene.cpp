/*
 * Keeps scene builders by name and turns them into loaded scenes, at once or over several frames.
 * Both ways end in Build, which retires the old scenes in single mode, runs the builder with the
 * new scene set as the loading one, and raises sceneLoaded. An asynchronous load waits in a
 * pending list until AdvanceLoads has counted its frames down and activation is allowed. Scenes
 * and objects live in the shared Lifecycle state, while registrations and pending loads are kept
 * here.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct Registration {
    SceneManager::SceneBuilder build;
    int loadFrames = 1;
};

// Built on first use, so registering from another file's static initializer works; the transparent
// comparator allows lookup by string_view without making a string.
std::map<std::string, Registration, std::less<>>& Registry() {
    static std::map<std::string, Registration, std::less<>> registry;
    return registry;
}

// Shares each operation with the caller, so a load goes on even when the caller drops its handle.
std::vector<std::shared_ptr<AsyncOperation>>& PendingLoads() {
    static std::vector<std::shared_ptr<AsyncOperation>> loads;
    return loads;
}

ThreadPriority loadingPriority = ThreadPriority::Normal;

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : Lifecycle::Get().objects)
        if (!o->parent() && !o->IsDestroyed() && o->scene() == this) roots.push_back(o.get());
    return roots;
}

// A repeated name replaces the earlier registration. At least one frame is kept, as AdvanceLoads
// divides by the total.
void SceneManager::RegisterScene(std::string name, SceneBuilder build, int loadFrames) {
    Registry()[std::move(name)] = Registration{std::move(build), std::max(loadFrames, 1)};
}

bool SceneManager::IsSceneRegistered(std::string_view name) { return Registry().contains(name); }

// The name must be registered, because the lookup below is dereferenced unchecked; both kinds of
// load check it first.
Scene& SceneManager::Build(const std::string& name, LoadSceneMode mode, bool* failed) {
    auto& w = Lifecycle::Get();
    if (mode == LoadSceneMode::Single) {
        std::vector<GameObject*> doomed;
        for (auto& o : w.objects)
            if (!o->parent() && o->scene() != w.survivors.get()) doomed.push_back(o.get());
        for (auto* o : doomed) Lifecycle::DestroySoon(*o);
        // Objects due for destruction still point to their scene, so the old scenes are set aside
        // here instead of freed.
        for (auto& old : w.scenes) w.unloading.push_back(std::move(old));
        w.scenes.clear();
        w.activeScene = nullptr;
    }
    w.scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    Scene& scene = *w.scenes.back();
    if (!w.activeScene) w.activeScene = &scene;
    // A builder may load another scene itself; the previous value is put back afterwards so that
    // its later objects go to the right one.
    Scene* outer = w.loadingScene;
    w.loadingScene = &scene;
    const auto& build = Registry().find(name)->second.build;
    try {
        if (build) build();
    } catch (const std::exception& e) {
        Log::Error("SceneManager: building scene '" + name + "' failed: " + e.what());
        if (failed) *failed = true;
    }
    w.loadingScene = outer;
    // Also reached after a caught failure, so a partly built scene counts as loaded and is
    // announced.
    scene._loaded = true;
    sceneLoaded().Raise(scene, mode);
    return scene;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return &Build(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = std::string(name);
    op->_mode = mode;
    op->_framesLeft = op->_framesTotal = it->second.loadFrames;
    PendingLoads().push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    auto loads = PendingLoads();  // a scene built now may start further loads
    for (auto& op : loads) {
        if (op->_framesLeft > 0) {
            --op->_framesLeft;
            // With loadFrames 2 the calls give 0.45, then 0.9, and the third call builds the scene
            // if activation is allowed.
            op->_progress = 0.9f * static_cast<float>(op->_framesTotal - op->_framesLeft) / op->_framesTotal;
            continue;
        }
        if (!op->_allowActivation) continue;
        Build(op->_scene, op->_mode, &op->_failed);
        op->_progress = 1;
        op->_done = true;
    }
    // Removes just the finished loads; held ones and those added by builders meanwhile stay
    // queued.
    std::erase_if(PendingLoads(), [](const auto& op) { return op->_done; });
}

bool SceneManager::UnloadScene(std::string_view name) {
    auto& w = Lifecycle::Get();
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](const auto& s) { return s->name() == name; });
    if (it == w.scenes.end()) return false;
    Scene* scene = it->get();
    for (auto* root : scene->GetRootGameObjects()) Lifecycle::DestroySoon(*root);
    // The Scene stays alive in unloading, so the pointer is still good for the comparison below.
    w.unloading.push_back(std::move(*it));
    w.scenes.erase(it);
    if (w.activeScene == scene) w.activeScene = w.scenes.empty() ? nullptr : w.scenes.front().get();
    return true;
}

Scene* SceneManager::GetActiveScene() { return Lifecycle::Get().activeScene; }

void SceneManager::SetActiveScene(Scene* scene) {
    if (scene && scene->isLoaded()) Lifecycle::Get().activeScene = scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Lifecycle::Get().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> all;
    for (auto& s : Lifecycle::Get().scenes) all.push_back(s.get());
    return all;
}

// Made on first use and kept out of w.scenes, so name lookups and LoadedScenes don't return it; a
// single load spares its objects.
Scene& SceneManager::DontDestroyOnLoadScene() {
    auto& w = Lifecycle::Get();
    if (!w.survivors) {
        w.survivors = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad"));
        w.survivors->_loaded = true;
    }
    return *w.survivors;
}

ThreadPriority SceneManager::backgroundLoadingPriority() { return loadingPriority; }
void SceneManager::SetBackgroundLoadingPriority(ThreadPriority priority) { loadingPriority = priority; }

Signal<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    static Signal<Scene&, LoadSceneMode> signal;
    return signal;
}

void SceneManager::Reset() {
    auto& w = Lifecycle::Get();
    w.scenes.clear();
    w.activeScene = nullptr;
    w.loadingScene = nullptr;
    PendingLoads().clear();
    Registry().clear();
    loadingPriority = ThreadPriority::Normal;
}

}  // namespace Engine
