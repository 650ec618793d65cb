// The cut-away interior: the packaged template's two parts, the stencil comparison it writes into
// every material below its host while it is shown and after it has closed, its opening rotation,
// its three loads from the packaged bundles the build made (once per load, a completion of an
// unloaded load ignored), where the layers' texture goes, its transforms, and a picture in which
// the open interior cuts a globe drawn below the same host.
#include "render/surfaces/InteriorSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/Pictures.h"
#include "framework/UtilsDisplay.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/InteriorModel.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/trails/testdata/CameraViewer.h"
#include "resources/loader/testing/LoaderTest.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr const char* Stencil = "_StencilInteriorComp";

// The loaders fresh, on the real packaged data the build made; a host body of the Earth with the
// interior from its packaged template, inactive as the surface mode makes it, and two other
// renderers below the host: an active globe and an inactive layer of two materials.
class InteriorSurfaceTest : public SurfacesTest::PackagedSurfacesTest {
protected:
    void SetUp() override {
        PackagedSurfacesTest::SetUp();
        RegisterSurfaceComponents();
        PathManager::InteriorSurfacePathPrefix = [] { return std::string("PlanetsUpgrade"); };
        PathManager::SetUseStreamingAssets(true);

        auto& o = Engine::GameObject::Create("Earth body");
        host = &o.AddComponent<Bodies::BaseBody>();
        host->solarObject = registry.Earth();
        auto p = std::make_unique<SurfacesTest::FakeProvider>();
        provider = p.get();
        host->bodyObject = std::move(p);
        globe = Renderer("Globe", 1, true);
        layer = Renderer("Layer", 2, false);
        interior = dynamic_cast<InteriorSurface*>(host->AddSurface("Interior", false));
        ASSERT_NE(interior, nullptr) << "the packaged template";
        interior->VisibilityChangeFinished = [this] { ++finished; };
    }
    void TearDown() override {
        PathManager::SetUseStreamingAssets(false);
        PathManager::InteriorSurfacePathPrefix = nullptr;
        PackagedSurfacesTest::TearDown();
    }

    // A renderer of `count` materials on the "Sky/Planet" shader below the host.
    Engine::MeshRenderer* Renderer(const char* name, int count, bool active) {
        auto& o = Engine::GameObject::Create(name, &host->gameObject());
        o.AddComponent<Engine::MeshFilter>();
        auto& r = o.AddComponent<Engine::MeshRenderer>();
        std::vector<Engine::Material*> list;
        for (int i = 0; i < count; ++i) {
            materials.push_back(std::make_unique<Engine::Material>("Sky/Planet"));
            list.push_back(materials.back().get());
        }
        r.SetSharedMaterials(list);
        o.SetActive(active);
        return &r;
    }
    // Every shared material of every renderer below the host.
    std::vector<Engine::Material*> BelowHost() const {
        std::vector<Engine::Material*> all;
        UtilsDisplay::UpdateSharedMaterialRecursively(&host->gameObject(), [&](Engine::Material& m) { all.push_back(&m); });
        return all;
    }
    // The opening part's turn about the vertical, degrees (its turn of +x in the xz plane).
    float OpeningYaw() const {
        const Vector3 x = interior->o2->transform().localRotation() * Vector3(1, 0, 0);
        EXPECT_NEAR(x.y, 0, 1e-5f) << "about the vertical only";
        return static_cast<float>(std::atan2(-x.z, x.x) * 180 / 3.14159265358979);
    }
    // Frames until every load this test started has answered: a mesh and a texture load queued
    // after the interior's answer after them.
    void SettleLoads() {
        Tarq::Testing::Heard<LodResource<Engine::Mesh>> mesh;
        Tarq::Testing::Heard<LodResource<Engine::Texture>> texture;
        auto m = loader().EnqueueLoadMeshAsync("PlanetsUpgrade/Interiors/Earth1", std::nullopt, mesh.Callback(),
                                               ResourceSourceType::StreamingAssetsAssetBundle);
        auto t = loader().EnqueueLoadTextureAsync("PlanetsUpgrade/Interiors/Textures/Earth", std::nullopt,
                                                  texture.Callback(), ResourceSourceType::StreamingAssetsAssetBundle);
        ASSERT_TRUE(FramesUntil([&] {
            return (m->IsCompleted() || mesh.called) && (t->IsCompleted() || texture.called) &&
                   !loader().IsProcessingEnqueuedLoads();
        }));
        Frames(3);
    }

    std::vector<std::unique_ptr<Engine::Material>> materials;
    Bodies::BaseBody* host = nullptr;
    SurfacesTest::FakeProvider* provider = nullptr;
    Engine::MeshRenderer* globe = nullptr;
    Engine::MeshRenderer* layer = nullptr;
    InteriorSurface* interior = nullptr;
    int finished = 0;
};

TEST_F(InteriorSurfaceTest, TheTemplateMakesTheFixedAndTheOpeningPart) {
    ASSERT_TRUE(interior->o1 && interior->o2);
    ASSERT_TRUE(interior->o1Renderer && interior->o2Renderer) << "taken at Init";
    EXPECT_EQ(interior->o1Renderer->sharedMaterials().size(), 3u);
    EXPECT_EQ(interior->o2Renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(interior->angle, 100);
    EXPECT_EQ(interior->animationTime, 2);
    EXPECT_EQ(interior->countLoaded, -1);
    EXPECT_FALSE(interior->IsReady());
    // The opening part turns about its hinge, where its mesh closes the globe.
    const Vector3 at = interior->o2->transform().localPosition();
    EXPECT_NEAR(at.x, InteriorModel::Hinge().x, 1e-6f);
    EXPECT_NEAR(at.y, 0, 1e-6f);
    EXPECT_NEAR(at.z, 0, 1e-6f);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Every material below the host whose shader declares the value (the globe and the layer compare
// the stencil, the parts honour the opacity) has it at `value`, and `declaring` of them do.
void ExpectBelowHost(const std::vector<Engine::Material*>& all, const char* name, float value, size_t declaring) {
    size_t count = 0;
    for (Engine::Material* m : all)
        if (m->HasProperty(name)) {
            ++count;
            EXPECT_FLOAT_EQ(m->GetFloat(name), value) << name << " of " << m->name;
        }
    EXPECT_EQ(count, declaring) << name;
}

TEST_F(InteriorSurfaceTest, WhileShownEveryMaterialBelowTheHostComparesEqualAndAfterHidingNotEqual) {
    interior->SetOpacity(0.6f);
    const size_t count = BelowHost().size();
    EXPECT_EQ(count, 1u + 2u + 3u + 2u) << "globe, inactive layer, both parts";
    interior->Launch(true);
    EXPECT_TRUE(interior->gameObject().activeSelf());
    EXPECT_TRUE(interior->shown);
    ExpectBelowHost(BelowHost(), Stencil, InteriorSurface::StencilShown, 3);
    ExpectBelowHost(BelowHost(), "_Opacity", 0.6f, 5);
    EXPECT_EQ(finished, 0) << "reported when open";
    // Every frame while shown writes them again, with the host's opacity of the moment.
    for (Engine::Material* m : BelowHost())
        if (m->HasProperty(Stencil)) m->SetFloat(Stencil, 8);
    interior->SetOpacity(0.3f);
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; }));
    ExpectBelowHost(BelowHost(), Stencil, InteriorSurface::StencilShown, 3);
    ExpectBelowHost(BelowHost(), "_Opacity", 0.3f, 5);

    interior->Launch(false);
    EXPECT_FALSE(interior->shown);
    EXPECT_TRUE(interior->gameObject().activeSelf()) << "closing";
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    EXPECT_FALSE(interior->gameObject().activeSelf());
    EXPECT_EQ(BelowHost().size(), count);
    ExpectBelowHost(BelowHost(), Stencil, InteriorSurface::StencilHidden, 3);
    EXPECT_FALSE(layer->gameObject().activeSelf()) << "the inactive layer got the values too";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(InteriorSurfaceTest, HidingAnInactiveIdleInteriorReversesTheStencilAtOnce) {
    for (Engine::Material* m : BelowHost())
        if (m->HasProperty(Stencil)) m->SetFloat(Stencil, InteriorSurface::StencilShown);
    interior->Hide();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(interior->gameObject().activeSelf());
    ExpectBelowHost(BelowHost(), Stencil, InteriorSurface::StencilHidden, 3);
    // Showing an interior that is open and idle only reports.
    interior->Show();
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    interior->Show();
    EXPECT_EQ(finished, 3);
}

TEST_F(InteriorSurfaceTest, TheOpeningPartReachesItsAngleInTheAnimationTimeAndClosesToTheIdentity) {
    interior->Show();
    Frames(10, 0.1);  // 1 s of 2
    const float half = OpeningYaw();
    EXPECT_GT(half, 5);
    EXPECT_LT(half, 99);
    EXPECT_EQ(finished, 0);
    Frames(10, 0.1);
    EXPECT_NEAR(OpeningYaw(), 100, 0.01f);
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; })) << "the end reported";
    EXPECT_NEAR(OpeningYaw(), 100, 0.01f);

    // Closing halfway, then opening again: from where it stands, not from either end.
    interior->Hide();
    Frames(10, 0.1);
    const float closing = OpeningYaw();
    EXPECT_GT(closing, 1);
    EXPECT_LT(closing, 95);
    interior->Show();
    Frames(1, 0.1);
    EXPECT_NEAR(OpeningYaw(), closing, 10) << "no jump";
    Frames(20, 0.1);
    EXPECT_NEAR(OpeningYaw(), 100, 0.01f);

    interior->Hide();
    ASSERT_TRUE(FramesUntil([&] { return !interior->gameObject().activeSelf(); }));
    const Quaternion q = interior->o2->transform().localRotation();
    EXPECT_NEAR(std::abs(q.w), 1, 1e-6f) << "back at the identity";
}

TEST_F(InteriorSurfaceTest, TheThreeLoadsInstallTheMeshesAndTheTextureOnce) {
    interior->LoadResources();
    EXPECT_EQ(interior->countLoaded, 0);
    interior->LoadResources();  // a second call starts nothing
    ASSERT_TRUE(FramesUntil([&] { return interior->IsReady(); }));
    SettleLoads();
    EXPECT_EQ(interior->countLoaded, 3) << "each resource counted once";
    ASSERT_TRUE(interior->mesh1 && interior->mesh2 && interior->tex1);
    EXPECT_EQ(interior->tex2, nullptr);
    auto* f1 = interior->o1->GetComponent<Engine::MeshFilter>();
    auto* f2 = interior->o2->GetComponent<Engine::MeshFilter>();
    EXPECT_EQ(f1->sharedMesh(), interior->mesh1->Asset().get());
    EXPECT_EQ(f2->sharedMesh(), interior->mesh2->Asset().get());
    EXPECT_EQ(f1->sharedMesh()->subMeshCount(), 3);
    EXPECT_EQ(f2->sharedMesh()->subMeshCount(), 2);
    EXPECT_EQ(interior->mesh1->Name(), "PlanetsUpgrade/Interiors/Earth0");
    EXPECT_EQ(interior->tex1->Name(), "PlanetsUpgrade/Interiors/Textures/Earth");

    // Unloaded, the holders let go of what they showed; a load starts again.
    interior->UnloadResources();
    EXPECT_EQ(interior->countLoaded, -1);
    EXPECT_FALSE(interior->IsReady());
    EXPECT_EQ(f1->sharedMesh(), nullptr);
    EXPECT_EQ(interior->o1Renderer->sharedMaterials()[1]->mainTexture(), nullptr);
    Frames(3);
    interior->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return interior->IsReady(); }));
    EXPECT_NE(f1->sharedMesh(), nullptr);
}

TEST_F(InteriorSurfaceTest, ACompletionAfterUnloadingIsIgnoredAndDoesNotCount) {
    interior->LoadResources();
    ASSERT_EQ(interior->countLoaded, 0) << "the queued loads answer on later frames";
    interior->UnloadResources();
    SettleLoads();
    EXPECT_EQ(interior->countLoaded, -1);
    EXPECT_EQ(interior->mesh1, nullptr);
    EXPECT_EQ(interior->tex1, nullptr);
    EXPECT_EQ(interior->o1->GetComponent<Engine::MeshFilter>()->sharedMesh(), nullptr);

    // Nor does one of an unloaded load count toward the next load.
    interior->LoadResources();
    interior->UnloadResources();
    interior->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return interior->IsReady(); }));
    SettleLoads();
    EXPECT_EQ(interior->countLoaded, 3);
}

TEST_F(InteriorSurfaceTest, TheLayersTextureGoesOnMaterialOneOrOneAndTwoOfTheFixedPart) {
    struct Case {
        size_t fixedMaterials;
        std::vector<bool> textured;
    };
    for (const Case& c : {Case{2, {false, true}}, Case{3, {false, true, true}}}) {
        SCOPED_TRACE(c.fixedMaterials);
        std::vector<Engine::Material*> list;
        for (size_t i = 0; i < c.fixedMaterials; ++i) {
            materials.push_back(std::make_unique<Engine::Material>("Sky/Interior"));
            list.push_back(materials.back().get());
        }
        interior->o1Renderer->SetSharedMaterials(list);
        interior->LoadResources();
        ASSERT_TRUE(FramesUntil([&] { return interior->IsReady(); }));
        Engine::Texture* texture = interior->tex1->Asset().get();
        const auto& fixed = interior->o1Renderer->sharedMaterials();
        ASSERT_EQ(fixed.size(), c.fixedMaterials);
        for (size_t i = 0; i < fixed.size(); ++i) {
            EXPECT_EQ(fixed[i]->mainTexture() == texture, c.textured[i]) << "material " << i;
            EXPECT_TRUE(interior->o1Renderer->OwnsMaterial(fixed[i]) || !c.textured[i]) << "the renderer's own copy";
        }
        EXPECT_NE(interior->o2Renderer->sharedMaterials()[0]->mainTexture(), texture);
        EXPECT_EQ(interior->o2Renderer->sharedMaterials()[1]->mainTexture(), texture);
        interior->UnloadResources();
        SettleLoads();
    }
}

TEST_F(InteriorSurfaceTest, TransformPointAndItsInverseGoThroughTheBodysPositionRotationAndScale) {
    provider->position = MathLib::Vector3D(23481.0, -2.5, 7.25);
    struct Case {
        Vector3 hostScale;
        Quaternion turn;
        Vector3 w;
        Vector3 offset;  // expected TransformPoint(w) - position
    };
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3(0, 1, 0));
    const Case cases[] = {
        {Vector3(2, 3, 4), Quaternion::identity(), Vector3(1, 1, -0.5f), Vector3(2, 3, -2)},  // scaled per axis
        {Vector3(2, 2, 2), quarter, Vector3(1, 1, 0), quarter * Vector3(2, 0, 0) + Vector3(0, 2, 0)},
    };
    for (const Case& c : cases) {
        host->transform().SetLocalScale(c.hostScale);
        interior->transform().SetLocalRotation(c.turn);
        const MathLib::Vector3D p = interior->TransformPoint(c.w) - provider->position;
        EXPECT_NEAR(p.x, c.offset.x, 1e-5);
        EXPECT_NEAR(p.y, c.offset.y, 1e-5);
        EXPECT_NEAR(p.z, c.offset.z, 1e-5);
        for (const Vector3 w : {Vector3(0, 0, 0), Vector3(0.3f, -0.2f, 0.45f), Vector3(-1, 2, 3)}) {
            const MathLib::Vector3D back = interior->InverseTransformPoint(interior->TransformPoint(w));
            EXPECT_NEAR(back.x, w.x, 1e-6);
            EXPECT_NEAR(back.y, w.y, 1e-6);
            EXPECT_NEAR(back.z, w.z, 1e-6);
        }
    }
}

TEST_F(InteriorSurfaceTest, ALocalPointOnScreenIsCentredOnTheViewersAxis) {
    EXPECT_EQ(interior->LocalPointToScreenCentered(Vector3(0, 0, 0)), Engine::Vector2(0, 0)) << "no viewer";
    Trails::Testing::CameraViewer viewer;
    viewer.Look(MathLib::Vector3D(0, 0, 0), MathLib::Vector3D(0, 0, 1));
    SkyCoreBase::Instance().GetViewer = [&viewer] { return &viewer; };
    provider->position = MathLib::Vector3D(0, 0, 5);
    const Engine::Vector2 centre = interior->LocalPointToScreenCentered(Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    const Engine::Vector2 up = interior->LocalPointToScreenCentered(Vector3(0, 0.5f, 0));
    const Engine::Vector2 higher = interior->LocalPointToScreenCentered(Vector3(0, 1, 0));
    EXPECT_NEAR(up.x, 0, 1e-3f);
    EXPECT_GT(up.y, 0);
    EXPECT_NEAR(higher.y, 2 * up.y, 1e-2f) << "in proportion at one depth";
    provider->position = MathLib::Vector3D(0, 0, -5);
    EXPECT_EQ(interior->LocalPointToScreenCentered(Vector3(0, 0.5f, 0)), Engine::Vector2(0, 0)) << "behind";
    SkyCoreBase::ResetForTesting();
}

// The host 3 units ahead (radius 1), a lit white globe of "Sky/Planet" below it, the interior's
// parts loaded from the packaged bundles: where the opening part was the cut face's layers show
// (the outer core, orange) while the interior is open; the rest of the globe stays; closed, the
// globe is whole again.
TEST_F(InteriorSurfaceTest, TheOpenInteriorCutsTheGlobeWhereTheOpeningPartWas) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    SurfacesTest::GlobeScene scene;
    host->transform().SetPosition(Vector3(0, 0, 3));
    host->transform().SetLocalScale(Vector3(2, 2, 2));
    SurfacesTest::GlobeScene::Drawn drawn = scene.Add("Globe body", scene.sphere.get(), "Sky/Planet");
    drawn.object->SetParent(&host->gameObject());
    drawn.object->transform().SetLocalPosition(Vector3(0, 0, 0));
    drawn.material->SetTexture("_LightingLut", scene.lightingLut.get());
    interior->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return interior->IsReady(); }));
    const Vector3 sun(0, 0, -1e4);  // behind the camera: the whole face lit
    const Vector3 cut = Vector3(-0.2f, 0.1f, 3 - 0.975f), kept = Vector3(0.45f, 0.15f, 3 - 0.88f);

    scene.Render(sun);
    const Engine::Color wholeCut = scene.At(cut), wholeKept = scene.At(kept);
    EXPECT_GT(wholeCut.b, 0.5f) << "the white globe";

    interior->Show();
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; }));
    scene.Render(sun);
    Engine::Testing::SavePicture(scene.target, "interior-open");
    const Engine::Color open = scene.At(cut);
    EXPECT_GT(open.r, 0.45f) << "the outer core's orange";
    EXPECT_LT(open.b, 0.5f * open.r);
    const Engine::Color keptOpen = scene.At(kept);
    EXPECT_NEAR(keptOpen.r, wholeKept.r, 0.05f) << "the globe over the fixed part's shell";
    EXPECT_NEAR(keptOpen.b, wholeKept.b, 0.05f);

    interior->Hide();
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    scene.Render(sun);
    const Engine::Color closed = scene.At(cut);
    EXPECT_NEAR(closed.b, wholeCut.b, 0.05f) << "whole again";
    EXPECT_NEAR(closed.r, wholeCut.r, 0.05f);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Tarq::Sky
