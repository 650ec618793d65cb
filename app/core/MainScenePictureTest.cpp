// What the main camera draws in Map mode at a pinned time, probed: the ISS's dot (on its trail)
// where its propagated position projects.
#include <gtest/gtest.h>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/ServiceInitializer.h"
#include "render/bodies/TransparentSorter.h"
#include "satellites/Satellite.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel {
namespace {

using MathLib::Vector3D;
using namespace AppTest;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 640, H = 360;

class MainScenePictureTest : public AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        Engine::Screen::SetSize(W, H);
        MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return Noon; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(Noon);
        states->url = "";
        objects = std::make_unique<ZandrelObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
        target = std::make_unique<Engine::RenderTexture>(W, H, 24, Engine::RenderTextureFormat::Default);
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera->targetTexture = target.get();
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        camera->farClipPlane = 1e7f;
        auto& sorter = camera->gameObject().AddComponent<Sky::Bodies::TransparentSorter>();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = camera;
        core->planets = &Engine::GameObject::Create("planets");
        core->transparentSorter = &sorter;
        core->JDspeed = 0;
        core->Create();
    }
    void TearDown() override {
        ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
        SkyCore::ResetForTesting();
        Sky::SkyCoreBase::ResetForTesting();
        Sky::TrajectoryManager::SetInstance(nullptr);
        AppTestBase::TearDown();
    }
    void Frame() {
        Frames(1);
        camera->Render();
        Engine::GraphicsDevice::Finish();
    }
    Engine::Vector3 Screen(const Vector3D& world) const {
        return camera->WorldToScreenPoint(static_cast<Engine::Vector3>(world));
    }

    std::unique_ptr<ZandrelObjects> objects;
    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    SkyCore* core = nullptr;
};

TEST_F(MainScenePictureTest, MapShowsTheIssWhereItsPositionProjects) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    // The Earth's surfaces load over some frames.
    for (int i = 0; i < 40; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneMap");
    auto* iss = core->Object();
    ASSERT_EQ(iss->id(), Iss);

    // The ISS's dot: bright within 3 pixels of where its position projects.
    const Engine::Vector3 s = Screen(iss->position);
    ASSERT_GT(s.z, 0);
    EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(s.x), static_cast<int>(s.y), 3), 0.5f)
        << "at " << s.x << ", " << s.y;
}

}  // namespace
}  // namespace Tarq::Zandrel
