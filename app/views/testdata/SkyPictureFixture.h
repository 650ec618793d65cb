#pragma once
// The sky's picture tests (the views' and Glintor's): the application core's fixture with the
// objects registry, a target to draw into, the main camera with its transparent sorter and the
// Main scene's sky controller on it, all taken down again after the test.
#include <memory>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "framework/ServiceInitializer.h"
#include "render/bodies/TransparentSorter.h"
#include "sky/SkyCoreBase.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel::SkyPictureTest {

class SkyPictureTestBase : public AppTest::AppTestBase {
protected:
    // The objects registry (registered), a w x h target and the main camera with its sorter.
    void MakeCamera(int w, int h) {
        objects = std::make_unique<ZandrelObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
        target = std::make_unique<Engine::RenderTexture>(w, h, 24, Engine::RenderTextureFormat::Default);
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera->farClipPlane = 1e7f;
        sorter = &camera->gameObject().AddComponent<Sky::Bodies::TransparentSorter>();
    }
    // The sky controller over the camera, its clock still, starting in `mode`: not yet made, so
    // that a test may give it more parts before its Create.
    SkyCore& AddCore(SkyCore::Mode mode) {
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = camera;
        core->planets = &Engine::GameObject::Create("planets");
        core->transparentSorter = sorter;
        core->JDspeed = 0;
        core->SetViewerModeAtStart(mode);
        return *core;
    }
    // The camera draws into the target over black.
    static void DrawInto(Engine::Camera& c, Engine::RenderTexture& t) {
        c.targetTexture = &t;
        c.clearFlags = Engine::CameraClearFlags::SolidColor;
        c.backgroundColor = Engine::Color(0, 0, 0, 1);
    }
    void TearDown() override {
        if (objects) ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
        SkyCore::ResetForTesting();
        Sky::SkyCoreBase::ResetForTesting();
        Sky::TrajectoryManager::SetInstance(nullptr);
        AppTestBase::TearDown();
    }

    std::unique_ptr<ZandrelObjects> objects;
    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    Sky::Bodies::TransparentSorter* sorter = nullptr;
    SkyCore* core = nullptr;
};

}  // namespace Tarq::Zandrel::SkyPictureTest
