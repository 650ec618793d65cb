#pragma once
// The application's boot: the scene "Boot" holds one object with this component. It shows the
// splash (LoadingCamera) at 10 frames a second while the scene "Main" loads additively, keeps it
// opaque until "Main" has loaded, then fades it out, at most 0.03 of its opacity parameter a frame
// (about a second at 33 frames a second and more), and removes itself. The main scene sets its own
// frame rate when its interface starts. When "Main" cannot load (no such scene, or building it
// failed) the boot logs an error and asks the application to quit with a failure, rather than
// show the splash for ever. Main thread.
#include <string_view>

#include "app/core/LoadingCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RunApplication : public Engine::Component {
public:
    static constexpr const char* SceneName = "Boot";
    static constexpr const char* MainSceneName = "Main";
    static constexpr int BootFrameRate = 10;
    // The most a frame lowers the opacity parameter.
    static constexpr float MaxFadeStep = 0.03f;

    // The running boot: set at its first frame, cleared when it removes itself.
    static RunApplication* instance;

    Engine::Ref<Tarq::Zandrel::LoadingCamera> loadingCam;
    // The load of "Main" has been started.
    bool loading = false;
    // The splash's opacity parameter: 1 until "Main" has loaded, then stepped down to exactly 0.
    float splashAlpha = 1;

    // Registers "Boot" (the splash's component type with it).
    static void RegisterScene();
    // "Main" could not be loaded in this run.
    static bool LoadFailed();
    // The sprites' alpha at an opacity parameter: a quarter sine.
    static float SplashAlpha(float parameter);
    // The parameter after a frame of that length.
    static float FadeStep(float parameter, float frameTime);
    // Forgets the running boot and a failure (tests).
    static void ResetForTesting();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine FirstFrame();
    Engine::Routine Wait();
    Engine::Routine LoadLevel();
    void Fail(std::string_view why);
};
