#pragma once
// The main-scene controller's tests over the application core's fixture: the application's
// registry (of type Objects) over the fixture database, without a catalogue server, registered as
// the sky's objects; after each test the controller's statics, the sky core's and the trajectory
// manager reset. MainSceneTestBase adds the engine's parts and a main camera drawing offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/ServiceInitializer.h"
#include "render/bodies/TransparentSorter.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace AppTest {

template <typename Objects = Tarq::Zandrel::ZandrelObjects>
class SkyCoreTestBase : public AppTestBase {
protected:
    // The registry made and registered (the service states name no server).
    void RegisterObjects() {
        states->url = "";
        objects = std::make_unique<Objects>(states);
        Tarq::ServiceInitializer::RegisterInstance<Tarq::Sky::IObjects>(objects.get());
    }
    void TearDown() override {
        if (objects) Tarq::ServiceInitializer::UnregisterInstance<Tarq::Sky::IObjects>(objects.get());
        Tarq::Zandrel::SkyCore::ResetForTesting();
        Tarq::Sky::SkyCoreBase::ResetForTesting();
        Tarq::Sky::TrajectoryManager::SetInstance(nullptr);
        AppTestBase::TearDown();
    }

    std::unique_ptr<Objects> objects;
};

// The main scene drawn in this process: the engine's parts, a main camera with the transparent
// sorter and the controller over it, as the Main scene builds them.
class MainSceneTestBase : public SkyCoreTestBase<> {
protected:
    // The offscreen GL context checked, the screen w x h, the engine's parts installed (plugins,
    // storage) and the clock pinned at JD.
    void InstallEngine(int w, int h, double JD) {
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        Engine::Screen::SetSize(w, h);
        Tarq::Zandrel::MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR,
                                                     std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        Tarq::Sky::TimeManager::SetInstance(
            std::make_unique<Tarq::Sky::TimeManager>([JD] { return JD; }, [] { return 0.0; }));
        Tarq::Sky::TimeManager::Instance().SetJD(JD);
    }
    // The main camera (its far plane past the planets) and the controller over it, still to be
    // created: the test sets what differs, then calls core->Create().
    void AddCore() {
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera->farClipPlane = 1e7f;
        auto& sorter = camera->gameObject().AddComponent<Tarq::Sky::Bodies::TransparentSorter>();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<Tarq::Zandrel::SkyCore>();
        core->mainCamera = camera;
        core->planets = &Engine::GameObject::Create("planets");
        core->transparentSorter = &sorter;
        core->JDspeed = 0;
    }
    // The main camera draws into a w x h target over black.
    void DrawInto(int w, int h) {
        target = std::make_unique<Engine::RenderTexture>(w, h, 24, Engine::RenderTextureFormat::Default);
        camera->targetTexture = target.get();
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
    }
    // A frame run and drawn by the main camera.
    void Frame() {
        Frames(1);
        camera->Render();
        Engine::GraphicsDevice::Finish();
    }

    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    Tarq::Zandrel::SkyCore* core = nullptr;
};

}  // namespace AppTest
