#pragma once
// Scenes loaded by name from descriptions registered in code. A description is a function that
// makes the scene's objects (GameObject::Create puts them in the scene being loaded). Loading in
// single mode first destroys every object of the loaded scenes except those marked to survive
// (during a frame: at its end, as Destroy does).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend struct Lifecycle;
    explicit Scene(std::string name) : _name(std::move(name)) {}
    std::string _name;
    bool _loaded = false;
};

enum class ThreadPriority { Low, BelowNormal, Normal, High };

// A scene load spread over frames: progress climbs to 0.9 while loading; with activation held
// back it waits there; activation makes the scene's objects and ends at 1. A scene whose building
// failed is done and has failed: what it made before the failure stays.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool hasFailed() const { return _failed; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

private:
    friend class SceneManager;
    std::string _scene;
    LoadSceneMode _mode = LoadSceneMode::Additive;
    int _framesLeft = 1;
    int _framesTotal = 1;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
};

class SceneManager {
public:
    using SceneBuilder = std::function<void()>;

    // `loadFrames` is how many frames an asynchronous load of the scene takes before activation.
    static void RegisterScene(std::string name, SceneBuilder build, int loadFrames = 1);
    static bool IsSceneRegistered(std::string_view name);

    // Loads at once; null (and an error log) for a name that is not registered.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                           LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects; false when no loaded scene has the name.
    static bool UnloadScene(std::string_view name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes();
    // The pseudo-scene of the objects that survive scene changes.
    static Scene& DontDestroyOnLoadScene();

    static ThreadPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);

    static Signal<Scene&, LoadSceneMode>& sceneLoaded();

    // Frame loop: advances the asynchronous loads by one frame.
    static void AdvanceLoads();
    // Forgets every scene and registration (tests); objects must already be gone.
    static void Reset();

private:
    static Scene& Build(const std::string& name, LoadSceneMode mode, bool* failed = nullptr);
};

}  // namespace Engine
