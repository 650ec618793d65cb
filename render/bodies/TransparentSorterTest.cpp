/*
 * Checks the sorter at three depths: keys and list contents with plain probes, render queues with
 * solid surfaces, and finally the blended pixels of a rendered picture. The first tests call
 * Sort() with an explicit camera position, so their sorter needs no camera. The last one puts the
 * sorter on a real camera and lets Render() trigger the sort through OnPreCull.
 */
#include "render/bodies/TransparentSorter.h"

#include <gtest/gtest.h>

#include "engine/assets/MeshFile.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/SolidSurface.h"
#include "render/bodies/testdata/BodiesTestSupport.h"

namespace Tarq::Sky::Bodies {
namespace {

using Testing::BodiesTest;

// Remembers the orders it was told.
class Probe : public Engine::Component, public TransparentSorter::ISortHelperObject {
public:
    void OnTransparentSort(TransparentOrderInfo info) override { orders.push_back(info.order); }
    // Both bases declare this name, so the call is qualified to reach the component's version;
    // unqualified it would call itself without end. The same holds for transform().
    bool isActiveAndEnabled() const override { return Component::isActiveAndEnabled(); }
    Engine::Transform& transform() const override { return Component::transform(); }
    std::vector<int> orders;
};

// Supplies a sorter on a scene object without a camera component, and probes placed along the z
// axis, so that a probe's distance from the origin is simply its z.
class TransparentSorterTest : public BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        sorterObject = &Engine::GameObject::Create("camera").AddComponent<TransparentSorter>();
    }
    Probe& At(float z) {
        auto& o = Engine::GameObject::Create("probe");
        o.transform().SetPosition({0, 0, z});
        return o.AddComponent<Probe>();
    }
    TransparentSorter* sorterObject = nullptr;
    TransparentSorter& sorter() { return *sorterObject; }
};

// The probe at 10 with shift 3 gets 100 - 9 = 91 and the one at 12 without a shift gets 144. The
// larger key comes first, although that probe was registered second.
TEST_F(TransparentSorterTest, AShiftLowersTheKeyByItsSquareAndTheFartherIsDrawnFirst) {
    Probe& nearer = At(10);
    Probe& farther = At(12);
    sorter().AddObject(&nearer, "OnTransparentSorted", 3);
    sorter().AddObject(&farther, "OnTransparentSorted");
    sorter().Sort({0, 0, 0});
    ASSERT_EQ(sorter().list().size(), 2u);
    EXPECT_EQ(sorter().list()[0].go, &farther);
    EXPECT_FLOAT_EQ(sorter().list()[0].sqrMagnitude, 144);
    EXPECT_FLOAT_EQ(sorter().list()[1].sqrMagnitude, 91);
    EXPECT_FLOAT_EQ(sorter().list()[1].shift, 9);
    EXPECT_EQ(farther.orders, std::vector<int>{0});
    EXPECT_EQ(nearer.orders, std::vector<int>{1});
}

// Covers both forms of removal: by object alone, which takes all its entries, and by object and
// method name, which takes just the matching ones.
TEST_F(TransparentSorterTest, RegistrationKeepsDuplicatesAndRemovalTakesEveryEntryOfTheObject) {
    Probe& a = At(5);
    Probe& b = At(7);
    Probe& stranger = At(1);
    sorter().AddObject(&a, "first");
    sorter().AddObject(&a, "second");
    sorter().AddObject(&b, "first");
    // Neither removal matches an entry: the stranger was never added, and b is registered under
    // "first", not "other". The list must stay at three.
    sorter().RemoveObject(&stranger);
    sorter().RemoveObject(&b, "other");
    EXPECT_EQ(sorter().list().size(), 3u);

    b.gameObject().SetActive(false);  // told its order all the same
    sorter().Sort({0, 0, 0});
    EXPECT_EQ(b.orders, std::vector<int>{0});
    // The keys are 49 for b and 25 for both entries of a, so b gets order 0 and a is told 1 and
    // then 2.
    EXPECT_EQ(a.orders.size(), 2u);  // sorted and called twice

    sorter().RemoveObject(&a, "first");
    // Only the "first" entry of a is gone; its "second" entry and the one of b remain.
    EXPECT_EQ(sorter().list().size(), 2u);
    sorter().RemoveObject(&a);
    ASSERT_EQ(sorter().list().size(), 1u);
    EXPECT_EQ(sorter().list()[0].go, &b);
}

// Two solid bodies: the farther (order 0, offset 0) and the nearer (order 1, offset 5).
TEST_F(TransparentSorterTest, SolidSurfacesTurnTheOrderIntoRenderQueues) {
    // The surface type must be registered before MakeBody asks for it by name.
    Testing::RegisterTestSurface<SolidSurface>("Solid");
    BaseBody& nearBody = MakeBody({"Solid"}, {}, &sorter());
    BaseBody& farBody = MakeBody({"Solid"}, {}, &sorter());
    nearBody.transform().SetPosition({0, 0, 10});
    farBody.transform().SetPosition({0, 0, 12});
    Engine::Material nearMaterial("Unlit/Color"), farMaterial("Unlit/Color");
    // The test attaches renderer and material itself, after MakeBody has built the surface. The
    // materials are locals of the test, and the renderers are given just their addresses.
    auto attach = [](BaseBody& body, Engine::Material& m, int offset) {
        auto* surface = dynamic_cast<SolidSurface*>(body.GetSurface("Solid"));
        surface->RenderQueueOffset = offset;
        surface->meshRenderer = &surface->gameObject().AddComponent<Engine::MeshRenderer>();
        surface->meshRenderer->SetSharedMaterial(&m);
    };
    attach(nearBody, nearMaterial, 5);
    attach(farBody, farMaterial, 0);
    sorter().Sort({0, 0, 0});
    EXPECT_EQ(farMaterial.renderQueue(), 2000);
    // Each place in the order is worth 10 in the queue and the surface's offset is added: 2000 + 1
    // * 10 + 5 = 2015. The farther body has order 0 and offset 0 and stays at 2000.
    EXPECT_EQ(nearMaterial.renderQueue(), 2015);

    // A disabled body leaves the sorter; its surface no longer follows.
    nearBody.gameObject().SetActive(false);
    EXPECT_EQ(sorter().list().size(), 1u);
}

// Two half-transparent quads that overlap on screen, the nearer one made first: drawn in creation
// order the farther would cover the nearer; the sorter puts the farther first.
TEST_F(TransparentSorterTest, TheNearerOfTwoOverlappingBodiesIsDrawnOverTheFarther) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    constexpr int W = 64, H = 64;
    Engine::RenderTexture target(W, H, 24, Engine::RenderTextureFormat::ARGB32);
    Engine::Camera& camera = Engine::Testing::MakePixelCamera(&target, W, H);  // at z = -100
    auto& sky = camera.gameObject().AddComponent<TransparentSorter>();

    auto quad = Engine::MeshFile::Builtin("builtin:Quad");
    Testing::RegisterTestSurface<SolidSurface>("Solid");
    Engine::Material red("Unlit/Transparent"), blue("Unlit/Transparent");
    red.SetColor(Engine::Color(1, 0, 0, 0.5f));
    blue.SetColor(Engine::Color(0, 0, 1, 0.5f));
    // Centres a 32 by 32 quad at height 32. Red then spans x from 8 to 40 and blue from 24 to 56,
    // so they overlap from 24 to 40, and both cover y from 16 to 48.
    auto place = [&](Engine::Material& m, float x, float z) {
        BaseBody& body = MakeBody({"Solid"}, {}, &sky);
        body.transform().SetPosition({x, H / 2.0f, z});
        body.transform().SetLocalScale({32, 32, 1});
        auto* surface = dynamic_cast<SolidSurface*>(body.GetSurface("Solid"));
        surface->gameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(quad.get());
        surface->meshRenderer = &surface->gameObject().AddComponent<Engine::MeshRenderer>();
        surface->meshRenderer->SetSharedMaterial(&m);
    };
    place(red, 24, -90);   // nearer: 10 from the camera
    place(blue, 40, -88);  // farther: 12

    // Rendering culls first, which runs the sorter, so the queues checked below are already set
    // when the quads are drawn.
    camera.Render();
    Engine::Testing::SavePicture(target, "TwoOverlappingBodies");
    EXPECT_EQ(red.renderQueue(), 2010);
    EXPECT_EQ(blue.renderQueue(), 2000);
    // Where both cover the view, red over (blue over black): red 0.5, blue 0.25.
    const Engine::Color both = target.GetPixel(32, 32);
    // The blend tells the drawing order: with blue drawn last the two values would be swapped, red
    // 0.25 and blue 0.5.
    EXPECT_NEAR(both.r, 0.5f, 0.03f);
    EXPECT_NEAR(both.b, 0.25f, 0.03f);
    // x = 12 lies left of the blue quad and x = 52 right of the red one, so each sample sees a
    // single quad over black.
    const Engine::Color redOnly = target.GetPixel(12, 32), blueOnly = target.GetPixel(52, 32);
    EXPECT_NEAR(redOnly.r, 0.5f, 0.03f);
    EXPECT_NEAR(redOnly.b, 0, 0.03f);
    EXPECT_NEAR(blueOnly.b, 0.5f, 0.03f);
    EXPECT_NEAR(target.GetPixel(32, 58).b, 0, 0.03f);  // above both: the sky
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
