// The Earth as the sky view makes it: a host given the body template's surface "Earth" makes the
// globe from the packaged surface template, loads the default sphere and the Earth's day, night
// and cloud textures through the level-of-detail loader from the packaged texture files, and draws
// its lit half toward the Sun.
#include "render/surfaces/EarthSurface.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq::Sky {
namespace {

using EarthSurfaceTest = SurfacesTest::PackagedSurfacesTest;

TEST_F(EarthSurfaceTest, TheEarthFromItsTemplatesLoadsThePackagedTexturesAndFacesTheSun) {
    RegisterSurfaceComponents();
    Tarq::Testing::LogCapture log;
    SurfacesTest::GlobeScene scene;
    auto& o = Engine::GameObject::Create("Earth body");
    o.SetActive(false);
    auto& body = o.AddComponent<Bodies::BaseBody>();
    body.surfaceNames = {"Earth"};
    auto provider = std::make_unique<SurfacesTest::FakeProvider>();
    SurfacesTest::FakeProvider* placed = provider.get();
    body.Init(registry.Earth(), std::move(provider), nullptr);
    o.SetActive(true);
    auto* earth = dynamic_cast<EarthSurface*>(body.GetSurface("Earth"));
    ASSERT_NE(earth, nullptr) << "the packaged Earth surface template";
    body.LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return body.IsReady(); })) << "mesh and material through the loader";

    // The Earth 3 units ahead, radius 1; the Sun far to the left.
    o.transform().SetPosition(Engine::Vector3(0, 0, 3));
    earth->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    placed->position = MathLib::Vector3D(0, 0, 3);
    placed->lightPosition = MathLib::Vector3D(-1e4, 0, 3);
    Frames(1);
    const Engine::Matrix4x4 vp = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
    earth->UpdateTransformation(vp * earth->transform().localToWorldMatrix());
    earth->UpdateMaterial();
    Engine::Material* drawn = earth->SharedMaterial();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->shader()->name, "Sky/Planet");
    for (const char* slot : {"_MainTex", "_NightTex", "_CloudsTex"}) EXPECT_NE(drawn->GetTexture(slot), nullptr) << slot;
    EXPECT_TRUE(drawn->IsKeywordEnabled("NIGHT_ON"));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    scene.camera->Render();
    Engine::Testing::SavePicture(scene.target, "earth-from-templates");

    const float lit = SurfacesTest::GlobeScene::Brightness(scene.At(Engine::Vector3(-0.7f, 0.1f, 3 - 0.7f)));
    const float dark = SurfacesTest::GlobeScene::Brightness(scene.At(Engine::Vector3(0.7f, 0.1f, 3 - 0.7f)));
    EXPECT_GT(lit, 0.2f);
    EXPECT_LT(dark, 0.3f * lit);
}

}  // namespace
}  // namespace Tarq::Sky
