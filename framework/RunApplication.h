#pragma once
// A start-up runner for a loading scene: shows a loading control, loads a list of scenes
// additively and side by side while reporting their mean progress, keeps the loading screen up
// for a minimum time from the start of loading, then hides the control and removes the loading
// scene's objects. Meant to be specialised through its virtual operations.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tarq::Initializer::Scene {

using Completion = std::function<void()>;

class ILoadingControl {
public:
    virtual ~ILoadingControl() = default;
    virtual void Show(Completion completion) = 0;
    virtual void Hide(Completion completion) = 0;
    virtual void UpdateProgress(float progress) = 0;
};

class RunApplication : public Engine::Component {
public:
    std::vector<std::string> scenesToLoad;
    float minLoadingTime = 0;
    Engine::Ref<Engine::GameObject> loadingControlObject;

    virtual void Init() {}
    virtual bool IsLoading() const { return _isLoading; }
    virtual void SetIsLoading(bool value) { _isLoading = value; }
    virtual bool IsReady() const { return _isReady; }
    virtual float MinLoadingTime() const { return minLoadingTime; }
    virtual const std::vector<std::string>& ScenesToLoad() const { return scenesToLoad; }
    virtual void SetScenesToLoad(std::vector<std::string> scenes) { scenesToLoad = std::move(scenes); }
    virtual void LoadScenes(const std::vector<std::string>& scenes);
    virtual Engine::Routine LoadScene(std::string sceneName);
    virtual void UpdateProgress(const std::string& sceneName, float progress);
    virtual float TotalProgress() const;
    virtual void SceneLoaded(const std::string& sceneName);
    virtual void PerformTransition();
    virtual void DestroyScene();
    virtual ILoadingControl* LoadingControl();

protected:
    void Awake() override;
    void Update() override;
    // Real seconds since the application started.
    virtual double Now() const;

    std::map<std::string, float> _progress;
    double _startLoadingTime = 0;
    bool _isLoading = false;
    bool _isReady = true;

private:
    Engine::Routine TransitionWait();
    ILoadingControl* _loadingControl = nullptr;
};

}  // namespace Tarq::Initializer::Scene
