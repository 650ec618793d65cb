// The solar prominences: how the emitters make and shape their arcs, the packaged set loaded by
// the Sun's prominence surface (under the surface, scaled, switched by the Sun's apparent size,
// coloured and faded, in the body's transparent order), and the set drawn around a Sun.
#include "render/surfaces/ProminencesSurface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Dispatcher.h"
#include "framework/TestSupport.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/ProminenceArc.h"
#include "render/surfaces/SurfaceComponents.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"

namespace Tarq::Sky {
namespace {

using WillRenderInfo = Bodies::BaseBody::WillRenderInfo;

// An item template of one triangle with corners on the three axes.
std::shared_ptr<Engine::ObjectTemplate> TriangleItem() {
    return std::make_shared<Engine::ObjectTemplate>("Item", [](Engine::GameObject& parent) {
        auto& o = Engine::GameObject::Create("Item", &parent);
        auto mesh = std::make_unique<Engine::Mesh>();
        // Each corner lies on one axis at its own distance, so a stretch along x, y or z moves
        // just one corner and can be read back from it.
        mesh->vertices = std::vector<Engine::Vector3>{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
        mesh->triangles = std::vector<int>{0, 1, 2};
        o.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
        o.AddComponent<Engine::MeshRenderer>();
        return &o;
    });
}

class ProminencesTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The loader's queue hands its results over through the dispatcher.
        Dispatcher::Instance()->Ensure();
        // The loaders and their cache are static state that outlives a test, so they are reset
        // here as well as in TearDown, and each test loads from the start.
        ResetLoaders();
        Bodies::SurfaceLoader::ResetForTesting();
        RegisterSurfaceComponents();
    }
    void TearDown() override {
        ResetLoaders();
        EngineTest::TearDown();
    }
    static void ResetLoaders() {
        LodResourceCache::ResetForTesting();
        EngineResourcesLoader::ResetForTesting();
        LodResourceLoader::ResetMainLoaderForTesting();
        Engine::Resources::ResetForTesting();
    }

    // A manager with emitters of these counts below it, made inactive and then switched on, as a
    // template is instantiated.
    ProManager& MakeSet(std::vector<int> counts, const std::function<void(ProEmmiter&)>& tune = {}) {
        auto& root = Engine::GameObject::Create("Set");
        // While the root is inactive the emitters' Awake waits. Otherwise it would make the items
        // as soon as the component is added, before count, prefab and manager are set.
        root.SetActive(false);
        root.SetLayer(4);
        ProManager& manager = root.AddComponent<ProManager>();
        manager.material = &material;
        for (size_t i = 0; i < counts.size(); ++i) {
            auto& o = Engine::GameObject::Create("Emitter" + std::to_string(i), &root);
            // A layer other than the root's 4 lets a test tell which of the two objects an item
            // took its layer from.
            o.SetLayer(6);
            ProEmmiter& e = o.AddComponent<ProEmmiter>();
            e.count = counts[i];
            e.prefab = item.get();
            e.manager = &manager;
            // The tuning comes after the defaults and before the activation below, the last moment
            // at which it can still shape the items.
            if (tune) tune(e);
        }
        root.SetActive(true);
        return manager;
    }
    static const Engine::Mesh& MeshOf(const ProItem& i) { return *i.GetComponent<Engine::MeshFilter>()->sharedMesh(); }

    // The Sun's body with the packaged prominence surface, loaded.
    ProminencesSurface* LoadedSurface() {
        auto& sun = Engine::GameObject::Create("Sun");
        sun.SetLayer(9);
        body = &sun.AddComponent<Bodies::BaseBody>();
        auto prefab = Bodies::SurfaceLoader::Instance().GetSurfacePrefab("Prominences");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        Engine::GameObject* made = prefab->Instantiate(&sun);
        // The loaded set takes its layer from the surface's own object, so the layer is put on the
        // instance before the load starts.
        made->SetLayer(9);
        auto* s = made->GetComponent<ProminencesSurface>();
        EXPECT_NE(s, nullptr);
        if (s == nullptr) return nullptr;
        s->Init(body);
        s->LoadResources();
        // The load ends some frames after the request, so frames are run until the loader reports
        // ready; by then the tests expect pro to be filled.
        EXPECT_TRUE(FramesUntil([&] { return s->IsReady(); }));
        return s;
    }
    void WillRender(float verticalScreenSize) {
        WillRenderInfo info;
        info.verticalScreenSize = verticalScreenSize;
        // The event goes through the host instead of calling the surface, so these tests also
        // cover the links made in Init and OnEnable. The body must have been set first.
        body->RaiseMainSurfaceWillRender(info);
    }

    Engine::Material material{"Sky/Prominence"};
    // The emitters keep a plain pointer to the template, so the fixture owns it for as long as the
    // sets made from it.
    std::shared_ptr<Engine::ObjectTemplate> item = TriangleItem();
    // Stays null in the tests that build a set with MakeSet, which need no host.
    Bodies::BaseBody* body = nullptr;
};

TEST_F(ProminencesTest, ItemsAreNamedByOneIndexAcrossTheEmitters) {
    ProManager& manager = MakeSet({3, 3});
    ASSERT_EQ(manager.emmiters.size(), 2u);
    ASSERT_EQ(manager.items.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        ProItem* it = manager.items[i].get();
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->index, i);
        // Whole division maps the items to their emitters: 0 to 2 give 0, and 3 to 5 give 1. The
        // index itself does not start again at the second emitter.
        EXPECT_EQ(it->gameObject().name(), "Flare" + std::to_string(i));
        // Made in creation order: the first three by the first emitter.
        EXPECT_EQ(it->em.get(), manager.emmiters[i / 3].get());
        EXPECT_EQ(it->gameObject().parent(), &manager.emmiters[i / 3]->gameObject());
        EXPECT_EQ(it->gameObject().layer(), 6) << "its emitter's layer";
        EXPECT_EQ(it->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), &material);
        EXPECT_EQ(it->transform().localPosition(), Engine::Vector3(0, 0, 0));
    }
    for (const auto& e : manager.emmiters) {
        EXPECT_GE(e->currentLifeTime, 15);
        EXPECT_LE(e->currentLifeTime, 30);
    }
    ASSERT_NE(manager.texture, nullptr);
    EXPECT_EQ(manager.texture->width(), 512);
    EXPECT_EQ(manager.texture->height(), 1);
    EXPECT_EQ(manager.texture->filterMode, Engine::FilterMode::Point);
}

TEST_F(ProminencesTest, EachItemStretchesItsOwnMeshCopyAndGivesEveryVertexADelayAndTheDuration) {
    ProManager& manager = MakeSet({4});
    const std::vector<Engine::Vector3> original{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    for (const auto& ref : manager.items) {
        const ProItem& it = *ref;
        const Engine::Mesh& mesh = MeshOf(it);
        ASSERT_EQ(mesh.vertexCount(), 3);
        ASSERT_EQ(mesh.uv2.size(), 3u);
        // One stretch per axis, within the default ranges.
        const Engine::Vector3 s(mesh.vertices[0].x, mesh.vertices[1].y / 2, mesh.vertices[2].z / 3);
        EXPECT_GE(s.x, 0.45f);
        EXPECT_LE(s.x, 0.8f);
        EXPECT_LE(s.y, 0.8f);
        EXPECT_GE(s.z, 0.45f);
        EXPECT_LE(s.z, 1.0f);
        EXPECT_EQ(mesh.vertices[0].y, 0);
        // Only the third corner has a z above 0, so the box ends at 3 × s.z if it was recalculated
        // after the stretch.
        EXPECT_NEAR(mesh.bounds().max().z, 3 * s.z, 1e-5) << "the bounds follow";
        EXPECT_GE(it.duration, 6);
        EXPECT_LE(it.duration, 10);
        // The delay in x is checked only against its range, while y must equal the item's duration
        // exactly, since one duration serves the whole arc.
        for (const Engine::Vector2& c : mesh.uv2) {
            EXPECT_GE(c.x, 6);
            EXPECT_LE(c.x, 10);
            EXPECT_EQ(c.y, it.duration);
        }
        EXPECT_GE(it.currentDelayTime, 6);
        EXPECT_LE(it.currentDelayTime, 10);
    }
    // Every item has a mesh of its own, and the template's is untouched.
    EXPECT_NE(&MeshOf(*manager.items[0]), &MeshOf(*manager.items[1]));
    // A new instance is built from the template after the items were stretched, so finding the
    // first corners again shows that the stretch went into the items' copies.
    Engine::GameObject* fresh = item->Instantiate();
    EXPECT_EQ(fresh->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices.get(), original);
}

TEST_F(ProminencesTest, UnitScalesKeepTheShapeAndEqualDelayBoundsGiveOneDelay) {
    ProManager& manager = MakeSet({2}, [](ProEmmiter& e) {
        // With both ends of a range equal the random draw has one possible result, so the checks
        // below can ask for exact values instead of bounds.
        e.scaleMin = e.scaleMax = Engine::Vector3(1, 1, 1);
        e.delayMin = e.delayMax = 7.5f;
    });
    for (const auto& ref : manager.items) {
        const Engine::Mesh& mesh = MeshOf(*ref);
        EXPECT_EQ(mesh.vertices.get(), (std::vector<Engine::Vector3>{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}));
        for (const Engine::Vector2& c : mesh.uv2) EXPECT_EQ(c.x, 7.5f);
        EXPECT_EQ(ref->currentDelayTime, 7.5f);
    }
}

TEST_F(ProminencesTest, ItemsScaleScalesTheEmittersAndLeavesTheItemsAsTheyWere) {
    ProManager& manager = MakeSet({2, 1});
    // Copied by value before the call, so that the later comparison is with the vertices as they
    // were and not with the live mesh.
    const std::vector<Engine::Vector3> baked = MeshOf(*manager.items[0]).vertices.get();
    manager.SetItemsScale(0.1f);
    for (const auto& e : manager.emmiters) EXPECT_EQ(e->transform().localScale(), Engine::Vector3(0.1f, 0.1f, 0.1f));
    for (const auto& it : manager.items) EXPECT_EQ(it->transform().localScale(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(MeshOf(*manager.items[0]).vertices.get(), baked);
    // The manager writes its colour into the shared material every frame.
    manager.color = Engine::Color(0.2f, 0.4f, 0.6f, 0.8f);
    // The colour is only a field until the manager's Update writes it into the material, which
    // takes a frame.
    Frames(1);
    EXPECT_EQ(material.GetColor("_Color"), manager.color);
}

TEST_F(ProminencesTest, ThePackagedSetIsLoadedUnderTheSurfaceOnItsLayerWithItsEmittersScaledDown) {
    // The capture starts before the load, so errors logged while the set is loaded and its items
    // are made are caught too.
    Tarq::Testing::LogCapture log;
    ProminencesSurface* s = LoadedSurface();
    ASSERT_NE(s, nullptr);
    // The packaged offset is checked here because the render queue numbers expected in the colour
    // and order test include this 2.
    EXPECT_EQ(s->RenderQueueOffset, 2);
    ProManager* manager = s->pro.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().parent(), &s->gameObject());
    EXPECT_EQ(manager->gameObject().layer(), 9);
    ASSERT_NE(manager->material, nullptr);
    ASSERT_NE(manager->material->shader(), nullptr);
    EXPECT_EQ(manager->material->shader()->name, "Sky/Prominence");
    ASSERT_FALSE(manager->emmiters.empty());
    for (const auto& e : manager->emmiters) EXPECT_EQ(e->transform().localScale(), Engine::Vector3(0.1f, 0.1f, 0.1f));
    ASSERT_GE(manager->items.size(), 10u);
    for (const auto& it : manager->items) {
        EXPECT_EQ(it->gameObject().layer(), 9);
        // Two vertices for each of the 24 + 1 steps along the arc make 50.
        EXPECT_EQ(MeshOf(*it).vertexCount(), 2 * (ProminenceArc::Segments + 1)) << "the generated arc";
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ProminencesTest, TheSetShowsOnlyWhileTheSunIsLargeEnoughOnTheScreen) {
    ProminencesSurface* s = LoadedSurface();
    ASSERT_NE(s, nullptr);
    Engine::GameObject& set = s->pro->gameObject();
    Engine::Material& m = *s->pro->material;
    // The sizes cover both clamped ends (0.05 and 3), the lower edge itself (0.1) and the middle,
    // where (0.275 - 0.1) / 0.35 = 0.5. Their order takes the set from on to off and back again.
    const struct {
        float size;
        bool active;
        float fade;
    } cases[] = {{0.45f, true, 1}, {0.05f, false, 0}, {0.1f, false, 0}, {0.275f, true, 0.5f}, {0.45f, true, 1}, {3, true, 1}};
    for (const auto& c : cases) {
        WillRender(c.size);
        // The flag and the fade change inside the event, but the object waits for the surface's
        // Update. The surface sits above the set, so it keeps running while the set is off and can
        // switch it on again.
        EXPECT_EQ(s->prominenceShouldBeActive, c.active) << c.size;
        EXPECT_NEAR(m.GetFloat("_DistanceFade"), c.fade, 1e-6) << c.size;
        Frames(1);
        EXPECT_EQ(set.activeSelf(), c.active) << c.size << ": the per-frame step follows";
    }
}

TEST_F(ProminencesTest, BeforeTheSetIsLoadedTheSurfaceChangesNothing) {
    auto& sun = Engine::GameObject::Create("Sun");
    body = &sun.AddComponent<Bodies::BaseBody>();
    auto prefab = Bodies::SurfaceLoader::Instance().GetSurfacePrefab("Prominences");
    ASSERT_NE(prefab, nullptr);
    auto* s = prefab->Instantiate(&sun)->GetComponent<ProminencesSurface>();
    ASSERT_NE(s, nullptr);
    s->Init(body);
    EXPECT_FALSE(s->IsReady());
    // This size would give full strength with a loaded set; here the handler returns before it
    // touches the flag.
    WillRender(0.45f);
    EXPECT_FALSE(s->prominenceShouldBeActive);
    s->Hide();
    Frames(3);
    EXPECT_TRUE(s->gameObject().activeSelf()) << "the fade is not advanced";
    // Update returns before UpdateMaterial while the loader is not ready, so the fade that Hide
    // started keeps its first value of 1.
    EXPECT_EQ(s->alphaAnim.Current(), 1);

    // Loaded, the hidden state it was left in goes on: the set waits for the next will-render.
    s->Show();
    s->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return s->IsReady(); }));
    Frames(1);
    // The will-render event sent before the load was dropped, so the flag is still false and the
    // first Update after loading switches the set off.
    EXPECT_FALSE(s->pro->gameObject().activeSelf());
    WillRender(0.45f);
    Frames(1);
    EXPECT_TRUE(s->pro->gameObject().activeSelf());
}

TEST_F(ProminencesTest, TheSurfaceColoursFadesAndOrdersTheSharedMaterial) {
    ProminencesSurface* s = LoadedSurface();
    ASSERT_NE(s, nullptr);
    Engine::Material& m = *s->pro->material;
    s->mainColor = Engine::Color(1, 0.8f, 0.6f, 1);
    s->keywordsOn = {"COLOR_POST_EFFECT_ON"};
    WillRender(0.45f);
    Frames(1);
    EXPECT_EQ(s->pro->color, s->mainColor);
    EXPECT_TRUE(m.IsKeywordEnabled("COLOR_POST_EFFECT_ON"));
    // The surface hands the colour to the manager and the manager hands it to the material in its
    // own Update. A second frame makes the result independent of which of the two updates first.
    Frames(1);
    EXPECT_EQ(m.GetColor("_Color"), s->mainColor) << "the manager passes it on";

    body->eventTransparentSort.Raise({3});
    // Order 3 gives 2000 + 10 × 3, and the packaged offset adds 2.
    EXPECT_EQ(m.renderQueue(), 2000 + 30 + 2);
    s->UpdateFadeColor(Engine::Color(0, 0, 0.5f, 0.25f));
    EXPECT_EQ(m.GetColor("_FadeColor"), Engine::Color(0, 0, 0.5f, 0.25f));

    // Hidden over 0.3 s: the colour goes down to nothing in all four parts, then the surface is off.
    int finished = 0;
    s->VisibilityChangeFinished = [&] { ++finished; };
    s->Hide();
    // One step of 0.1 s ends inside the 0.3 s fade. The curve is not linear, so the alpha is only
    // bounded, while the ratios to it must still be those of mainColor: 1 for red and 0.8 for
    // green.
    Frames(1, 0.1);
    const Engine::Color half = s->pro->color;
    EXPECT_GT(half.a, 0);
    EXPECT_LT(half.a, 1);
    EXPECT_NEAR(half.r / half.a, 1, 1e-5);
    EXPECT_NEAR(half.g / half.a, 0.8f, 1e-5);
    EXPECT_EQ(finished, 0);
    // Another 0.5 s takes the fade well past its end, so the finish callback must have come
    // exactly once.
    Frames(5, 0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(s->pro->color, Engine::Color(0, 0, 0, 0));

    // Disabled, the surface hears its host no longer.
    body->eventTransparentSort.Raise({7});
    // Order 7 would have made it 2072; the value from order 3 stays because OnDisable dropped the
    // links.
    EXPECT_EQ(m.renderQueue(), 2032);

    s->Show();
    // Switching the object on runs OnEnable, which follows the host again, so the next sorting
    // event is heard.
    EXPECT_TRUE(s->gameObject().activeSelf());
    Frames(5, 0.1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(s->pro->color, s->mainColor);
    body->eventTransparentSort.Raise({7});
    EXPECT_EQ(m.renderQueue(), 2072);
    // Shown already and idle: at once.
    s->Show();
    // No frame runs between this Show and the check, so the callback has to come from within the
    // call itself.
    EXPECT_EQ(finished, 3);
}

TEST_F(ProminencesTest, TheLoadedSetGlowsJustOutsideTheSunsLimb) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    // A fixed seed gives the same arcs on each run, so the pixel counts below do not depend on
    // chance.
    Engine::Random::InitState(25);
    ProminencesSurface* s = LoadedSurface();
    ASSERT_NE(s, nullptr);
    const int size = 256;
    const float radius = 80;  // the Sun's radius in pixels: 0.5 in the surface's frame
    Engine::RenderTexture target(size, size, 24, Engine::RenderTextureFormat::Default);
    Engine::Camera& camera = Engine::Testing::MakePixelCamera(&target, size, size);
    body->transform().SetPosition(Engine::Vector3(128, 128, 0));
    // The globe's radius is 0.5 in the body's frame, so a scale of 160 makes it 80 pixels, centred
    // in the 256 pixel picture.
    body->transform().SetLocalScale(Engine::Vector3(2 * radius, 2 * radius, 2 * radius));
    s->mainColor = Engine::Color(1, 1, 1, 1);
    WillRender(1);
    // Two frames let the set be switched on and its colour reach the material before the camera
    // draws.
    Frames(2);
    camera.Render();
    Engine::Testing::SavePicture(target, "prominences");
    int limb = 0, limbLit = 0, beyondLit = 0;
    Engine::Color sum(0, 0, 0, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The distance of the pixel's centre from the Sun's centre, in solar radii: 1 is the
            // limb.
            const float d = std::hypot(x + 0.5f - 128, y + 0.5f - 128) / radius;
            const Engine::Color c = target.GetPixel(x, y);
            const bool lit = c.r > 0.15f;
            if (d > 1.0f && d < 1.3f) ++limb, limbLit += lit;
            // An unstretched arc peaks at 6.2 / 5 = 1.24 radii, so beyond 1.4 even a faint red
            // above 0.02 counts, far below the 0.15 that makes a pixel lit.
            if (d > 1.4f) beyondLit += c.r > 0.02f;
            if (d > 1.0f && lit) sum = sum + c;
        }
    // The ring from 1.0 to 1.3 radii holds about 13,900 pixels, so at least some 280 of them must
    // be lit.
    EXPECT_GT(limbLit, limb / 50) << "arcs stand on the limb";
    EXPECT_EQ(beyondLit, 0) << "and rise no higher than a third of the radius";
    // Red gas: the tint keeps green and blue below red.
    EXPECT_LT(sum.g, 0.7f * sum.r);
    EXPECT_LT(sum.b, 0.7f * sum.r);

    // Too small on the screen: nothing is drawn.
    WillRender(0.1f);
    Frames(1);
    camera.Render();
    float left = 0;
    for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 2) left = std::max(left, target.GetPixel(x, y).r);
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace Tarq::Sky
