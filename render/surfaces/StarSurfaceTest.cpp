// The stars' globes: the self-contained star's levels, shaders, load completion and unloading,
// and the close star's surface "Sun2" with its colours, animation, apparent-size switch and the
// will-render record it raises on its host.
#include "render/surfaces/StarSurface.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/Dispatcher.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/testdata/ExpectVector.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/trails/testdata/CameraViewer.h"
#include "resources/loader/LodResourceHandles.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::ExpectVector;

// The table has names at levels 0 and 2 only. Level 3 is empty and falls to 2, level 1 falls to 0,
// 9 is clamped to 3 before it falls, and -4 is clamped to 0.
TEST(StarSurfaceResourcesTest, TheShaderOfALevelIsTheFirstNamedAtOrBelowIt) {
    const std::vector<std::string> shaders{"A", "", "C", ""};
    for (auto [lod, expected] : {std::pair{3, "C"}, {1, "A"}, {9, "C"}, {2, "C"}, {0, "A"}, {-4, "A"}})
        EXPECT_EQ(StarSurface::ResourcesByLOD(lod, shaders), expected) << lod;
    EXPECT_EQ(StarSurface::ResourcesByLOD(2, {"", "", ""}), "");
    EXPECT_EQ(StarSurface::ResourcesByLOD(2, {}), "");
}

// Puts one StarSurface on a bare object, with a viewer of tangent 1 and a screen 800 high, so a
// star covers Size × 800 pixels. No frame runs during this setup, so Start has not yet deactivated
// the star when a test begins, and tests can feed completions straight to OnResourcesLoaded.
class StarSurfaceTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        Dispatcher::Instance()->Ensure();  // the loader hands its results back through it
        SurfacesTest::ResetLoaders();
        // Scrolling depends on the running time, so the clock must start afresh for the offsets to
        // be predictable.
        Engine::Time::Reset();
        Engine::Screen::SetSize(1200, 800);
        viewer = std::make_unique<Trails::Testing::CameraViewer>();
        viewer->SetTan(1);
        // The hook captures the fixture and reads its viewer, hence TearDown clears it before the
        // viewer goes.
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
        auto& o = Engine::GameObject::Create("star");
        star = &o.AddComponent<StarSurface>();
        star->meshFilter = &o.AddComponent<Engine::MeshFilter>();
        star->meshRenderer = &o.AddComponent<Engine::MeshRenderer>();
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        viewer.reset();
        SurfacesTest::ResetLoaders();
        BodiesTest::TearDown();
    }
    // A finished load made without the loader. Mesh and material levels are separate arguments
    // because OnResourcesLoaded compares only the material's level with the target, which lets a
    // test pair a wanted mesh with a material of another level.
    static std::shared_ptr<LodMeshAndMaterial> Result(int meshLod, int materialLod) {
        return std::make_shared<LodMeshAndMaterial>(
            std::make_shared<LodMesh>(std::make_shared<Engine::Mesh>(), std::string("Stars/Star"), meshLod,
                                      ResourceSourceType::LocalFile),
            std::make_shared<LodMaterial>(std::make_shared<Engine::Material>("Sky/Sun"), std::string("Stars/Star"),
                                          materialLod, std::vector<std::shared_ptr<LodResourceBase>>{}, false));
    }

    std::unique_ptr<Trails::Testing::CameraViewer> viewer;
    StarSurface* star = nullptr;
};

// Size 0.05 gives 40 pixels, doubled 80, closest power 64 and level 0; 0.2 gives 160, 320, 256 and
// level 2; 0.5 gives 400, 800, 1024 and level 4. Size 0.001 is 0.8 of a pixel and stops at the
// early return, while 100 comes to level 11 before the clamp.
TEST_F(StarSurfaceTest, TheLevelFollowsTheSizeOnScreen) {
    // Pixel size = Size x 800 / tan 1.
    for (auto [size, level] : {std::pair{0.05f, 0}, {0.2f, 2}, {0.5f, 4}, {0.001f, 0}, {100.0f, 4}, {0.0f, 0}}) {
        star->Size = size;
        EXPECT_EQ(star->LODNumber(), level) << size << " (" << star->PixelSize() << " pixels)";
    }
    // Preloading the selected object: half the longer side, 600, gives n = 1024 and level 4.
    star->Size = 0.001f;
    VisualState::SupportPreloadSelectedObject = [] { return true; };
    EXPECT_EQ(star->LODNumber(), 4);
    // Half of 100 is 50, doubled again 100, which is 36 above 64 but only 28 below 128, so the
    // larger power is taken.
    Engine::Screen::SetSize(100, 60);
    EXPECT_EQ(star->LODNumber(), 1);  // 50: n = 128
}

TEST_F(StarSurfaceTest, ItHidesBeforeItsFirstFrameAndUnloadsOnlyWhileHidden) {
    auto kept = Result(1, 1);
    // The target has to equal the material's level, or OnResourcesLoaded would leave the material
    // out and the star would not become ready.
    star->targetLOD = 1;
    star->OnResourcesLoaded(kept);
    ASSERT_TRUE(star->IsReady());
    // Active: nothing changes.
    star->UnloadResources();
    EXPECT_TRUE(star->IsReady());
    EXPECT_EQ(star->currentLOD, 1);
    EXPECT_NE(star->lodMaterial, nullptr);
    EXPECT_EQ(star->meshFilter->sharedMesh(), kept->LodMesh->Asset().get());

    // The first frame runs Start, which deactivates the object and so opens the way for
    // UnloadResources.
    Frames(1);
    EXPECT_FALSE(star->gameObject().activeSelf());
    star->UnloadResources();
    EXPECT_FALSE(star->IsReady());
    EXPECT_EQ(star->currentLOD, -1);
    EXPECT_EQ(star->targetLOD, -1);
    EXPECT_EQ(star->lodMaterial, nullptr);
    EXPECT_EQ(star->lodMesh, nullptr);
    EXPECT_EQ(star->meshFilter->sharedMesh(), nullptr);
    EXPECT_EQ(star->meshRenderer->sharedMaterial(), nullptr);
}

// Goes through the cases of OnResourcesLoaded in one sequence, each building on the state left by
// the last: another level's material with none held, a matching material, another level's material
// over a held one, and no result.
TEST_F(StarSurfaceTest, ACompletionOfAnotherLevelInstallsOnlyTheMeshAndOnlyOverAnEarlierMaterial) {
    star->targetLOD = 2;
    star->isLoading = true;
    // No material yet, and this one is not the target's: nothing is shown.
    star->OnResourcesLoaded(Result(1, 1));
    EXPECT_FALSE(star->isLoading);
    EXPECT_FALSE(star->IsReady());
    EXPECT_EQ(star->meshFilter->sharedMesh(), nullptr);
    EXPECT_EQ(star->meshRenderer->sharedMaterial(), nullptr);

    auto first = Result(2, 2);
    star->OnResourcesLoaded(first);
    EXPECT_EQ(star->lodMaterial, first->LodMaterial);
    // Shaders are compared, not pointers: UpdateMaterial goes through the renderer's own instance,
    // which can take the place of the shared material.
    EXPECT_EQ(star->meshRenderer->sharedMaterial()->shader(), first->LodMaterial->Asset()->shader());
    EXPECT_EQ(star->currentLOD, 2);
    EXPECT_TRUE(star->IsReady());

    star->targetLOD = 3;
    // The mesh is of the wanted level 3 but the material of level 1, so the first material stays
    // and only the mesh changes; currentLOD follows the target.
    auto other = Result(3, 1);
    star->OnResourcesLoaded(other);
    EXPECT_EQ(star->lodMaterial, first->LodMaterial);
    EXPECT_EQ(star->meshFilter->sharedMesh(), other->LodMesh->Asset().get());
    EXPECT_EQ(star->currentLOD, 3);
    // No result at all: only the load ends.
    star->isLoading = true;
    star->OnResourcesLoaded(nullptr);
    EXPECT_FALSE(star->isLoading);
    EXPECT_EQ(star->currentLOD, 3);
}

// Size 0.2 asks for level 2 and 0.5 for level 4. The second call comes while the first load runs,
// so it returns early and leaves the target alone.
TEST_F(StarSurfaceTest, OneLoadAtATimeAndNoneForTheLevelAlreadyAskedFor) {
    star->Size = 0.2f;
    star->shaders = {"Sky/Sun"};
    star->textureName = "Stars/Missing";
    star->meshPrefix = "Stars/Missing";
    star->LoadResources();
    EXPECT_EQ(star->targetLOD, 2);
    EXPECT_TRUE(star->isLoading);
    star->Size = 0.5f;
    star->LoadResources();
    EXPECT_EQ(star->targetLOD, 2) << "a load runs";
    // Nothing of that name is packaged: the load ends with none.
    ASSERT_TRUE(FramesUntil([&] { return !star->isLoading; }));
    EXPECT_FALSE(star->IsReady());
    // The failed level 2 is still the target, and this call gets through because size 0.5 now
    // wants level 4; for level 2 it would return at once.
    star->LoadResources();
    EXPECT_EQ(star->targetLOD, 4);
}

TEST_F(StarSurfaceTest, TheDetailMapsScrollApartAndTheColourTakesTheStarMultiplier) {
    star->SetIsReady(true);
    star->meshRenderer->SetSharedMaterial(nullptr);
    Engine::Material material("Sky/Sun");
    star->meshRenderer->SetSharedMaterial(&material);
    star->color = Engine::Color(1, 0.5f, 0.25f, 1);
    VisualState::GetColorByKey = [](const std::string& key, const std::string& fallback) {
        EXPECT_EQ(key, "starMultiplier");
        EXPECT_EQ(fallback, "");
        return Engine::Color(0.5f, 0.5f, 1, 1);
    };
    star->Size = 0.01f;
    star->SurfaceUpdate();
    EXPECT_EQ(star->transform().localScale(), Engine::Vector3(0.01f, 0.01f, 0.01f));
    // Values are read from the renderer's own material, where UpdateMaterial writes, not from the
    // local one it was given.
    Engine::Material* own = star->meshRenderer->material();
    EXPECT_NE(own->GetTexture("_LightTex"), nullptr) << "Textures/Gradient";
    // The multiplier works per channel: 1 × 0.5, 0.5 × 0.5 and 0.25 × 1.
    EXPECT_FLOAT_EQ(own->GetColor("_Color").r, 0.5f);
    EXPECT_FLOAT_EQ(own->GetColor("_Color").g, 0.25f);
    EXPECT_FLOAT_EQ(own->GetColor("_Color").b, 0.25f);
    // 30 s at speed 0.3: 0.45 of a width; 40 s: 0.6, which the remainder brings to -0.4.
    for (int i = 0; i < 30; ++i) Engine::Time::Advance(1);
    star->UpdateMaterial();
    EXPECT_NEAR(own->GetTextureOffset("_DetailLTex").x, 0.45f, 1e-4);
    EXPECT_NEAR(own->GetTextureOffset("_DetailRTex").x, -0.45f, 1e-4);
    for (int i = 0; i < 10; ++i) Engine::Time::Advance(1);
    star->UpdateMaterial();
    EXPECT_NEAR(own->GetTextureOffset("_DetailLTex").x, -0.4f, 1e-4);
}

// The close star on a bare host.
class NewStarSurfaceTest : public StarSurfaceTest {
protected:
    struct FakeDistanceProvider : SurfacesTest::FakeProvider {
        bool fake = true;
        bool UseFakeDistance() const override { return fake; }
    };
    void SetUp() override {
        StarSurfaceTest::SetUp();
        RegisterSurfaceComponents();
        planet = Trails::Testing::CircleBody(0, "Sun", nullptr, 1, 365);
        auto& b = Engine::GameObject::Create("Body");
        body = &b.AddComponent<Bodies::BaseBody>();
        body->solarObject = planet.get();
        auto p = std::make_unique<FakeDistanceProvider>();
        // The body takes ownership on the next line; the raw pointer stays usable while the body
        // holds the provider.
        provider = p.get();
        body->bodyObject = std::move(p);
        auto& s = Engine::GameObject::Create("Surface", &b);
        s.AddComponent<Engine::MeshFilter>();
        renderer = &s.AddComponent<Engine::MeshRenderer>();
        surface = &s.AddComponent<NewStarSurface>();
        surface->meshRenderer = renderer;
        // Not given to the renderer here, so a test can also see the surface without a material.
        material = std::make_unique<Engine::Material>("Sky/Star");  // the shaders registered
    }

    Bodies::BaseBody* body = nullptr;
    FakeDistanceProvider* provider = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    NewStarSurface* surface = nullptr;
    std::unique_ptr<Engine::Material> material;
};

TEST_F(NewStarSurfaceTest, ColoursWaitForAMaterialAndThenGoToTheSharedOne) {
    surface->Init(body);
    surface->detailColor = Engine::Vector3(1, 0.5f, 0.2f);
    surface->activityColor = Engine::Vector3(0.9f, 0.8f, 0.7f);
    surface->UpdateColors();  // no material yet: nothing to write, nothing breaks
    EXPECT_EQ(surface->SharedMaterial(), nullptr);
    renderer->SetSharedMaterial(material.get());
    surface->Power = 4;
    surface->UpdateColors();
    EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 4);
    ExpectVector(material->GetVector("_DetailColor"), 1, 0.5f, 0.2f, 0);
    ExpectVector(material->GetVector("_ActivityColor"), 0.9f, 0.8f, 0.7f, 0);
    // UpdateColors leaves "_Color" unset, unlike StarSurface's UpdateMaterial, which writes its
    // whole colour there.
    EXPECT_FALSE(material->HasVector("_Color"));

    // The granulation: density by opacity, the phases of the running time at speed 10.
    surface->SetOpacity(0.5f);
    Engine::Time::Advance(2.5f);
    surface->UpdateMaterial();
    EXPECT_FLOAT_EQ(material->GetFloat("_Density"), 5);
    ExpectVector(material->GetVector("_AnimPhase"), 0.25f, 0.75f, 0.5f, 0);
}

TEST_F(NewStarSurfaceTest, TheLoaderTakesTheHostsLevelAndTheDefaultSphere) {
    // The loader has to be on the object before Init, which fills in its mesh path and its
    // callbacks.
    auto& loader = surface->gameObject().AddComponent<LodResourceLoaderObject>();
    loader.texturesPath = "Stars/Sun";
    surface->Init(body);
    EXPECT_EQ(loader.meshPath, "Planets/Default");
    EXPECT_TRUE(loader.meshAndMaterialAreNotSynced);
    EXPECT_EQ(loader.texturesPath, "Stars/Sun");
    ASSERT_TRUE(loader.NeededLOD);
    EXPECT_EQ(loader.NeededLOD(), 0);
    // Completion writes the colours and does not tell the host.
    renderer->SetSharedMaterial(material.get());
    surface->Power = 7;
    bool told = false;
    auto c = body->eventMainSurfaceLoadingComplete.Subscribe([&](int, Bodies::BaseSurface*) { told = true; });
    ASSERT_TRUE(loader.MaterialLoaded);
    loader.MaterialLoaded(1);
    EXPECT_FALSE(told);
    // Its "mvp1" went to its own instance, which is the shared material from then on.
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Power"), 7);
}

TEST_F(NewStarSurfaceTest, ASmallStarSwitchesToTheFakeDistanceAndFollowsTheTransparentOrder) {
    renderer->SetSharedMaterial(material.get());
    surface->RenderQueueOffset = 3;
    surface->Init(body);
    Bodies::BaseBody::WillRenderInfo info;
    // 0.01 counts as small and 0.015 no longer does, so the limit lies above the first and not
    // above the second.
    info.verticalScreenSize = 0.01f;
    body->RaiseMainSurfaceWillRender(info);
    EXPECT_TRUE(material->IsKeywordEnabled("FAKE_DISTANCE"));
    EXPECT_FLOAT_EQ(material->GetFloat("_FakeDistance"), 1.5f);
    info.verticalScreenSize = 0.015f;
    body->RaiseMainSurfaceWillRender(info);
    EXPECT_FALSE(material->IsKeywordEnabled("FAKE_DISTANCE"));
    // Without fake distances the keyword stays as it is.
    info.verticalScreenSize = 0.01f;
    // The keyword is off at this point; a size of 0.01 would switch it on again were fake
    // distances still in use.
    provider->fake = false;
    body->RaiseMainSurfaceWillRender(info);
    EXPECT_FALSE(material->IsKeywordEnabled("FAKE_DISTANCE"));

    body->eventTransparentSort.Raise(Bodies::TransparentOrderInfo{2});
    // Order 2 and the offset 3 set before Init both enter the queue number.
    EXPECT_EQ(material->renderQueue(), 2023);
    // Disabled, it listens no more.
    surface->gameObject().SetActive(false);
    body->eventTransparentSort.Raise(Bodies::TransparentOrderInfo{5});
    EXPECT_EQ(material->renderQueue(), 2023);
}

TEST_F(NewStarSurfaceTest, BeforeACameraDrawsItTheRecordIsRaisedOnTheHost) {
    surface->Init(body);
    surface->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    int raised = 0;
    Bodies::BaseBody::WillRenderInfo heard;
    auto c = body->eventMainSurfaceWillRender.Subscribe([&](const Bodies::BaseBody::WillRenderInfo& i) {
        heard = i;
        ++raised;
    });
    // No camera drawing: nothing.
    surface->OnWillRenderObject();
    EXPECT_EQ(raised, 0);
    viewer->Look(MathLib::Vector3D(0, 0, -10), MathLib::Vector3D(0, 0, 0));
    // The current camera is set by hand around the call and cleared before the checks, so that no
    // later code takes the viewer's camera for the one drawing.
    Engine::Camera::SetCurrent(&viewer->camera);
    surface->OnWillRenderObject();
    Engine::Camera::SetCurrent(nullptr);
    ASSERT_EQ(raised, 1);
    EXPECT_NEAR(heard.localDistance, 5, 1e-4);  // local units of a globe scaled by 2
    // The camera is 10 away and the globe scaled by 2, so the distance is 10 / 2 = 5 local units;
    // with a tangent of 1 the size on screen is 1 / 5 = 0.2.
    EXPECT_NEAR(heard.verticalScreenSize, 1 / 5.0f / heard.cameraTan, 1e-5);
    EXPECT_NEAR(heard.cameraTan, 1, 1e-5);
    EXPECT_NEAR(heard.worldCameraPosition.z, -10, 1e-4);
}

}  // namespace
}  // namespace Tarq::Sky
