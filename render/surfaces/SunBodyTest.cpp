// The Sun as the sky view makes it: the packaged body templates "Sun" and "SunLow" give a host with
// the close star globe (or the low-end Sun with its crown), the corona, the halo and, on the
// high-end body, the prominences and the lens flares bound to the host; drawn close, the body is a
// bright disc ringed by the corona's and halo's light that falls off into dark sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/SolarGameObject.h"
#include "render/effects/Flares.h"
#include "render/surfaces/CoronaSurface.h"
#include "render/surfaces/HaloSurface.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/ProminencesSurface.h"
#include "render/surfaces/SunSurface.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;

// The host's place as the camera sees it, as the Sun's provider gives it.
struct CameraProvider : SurfacesTest::FakeProvider {
    const Engine::Camera* camera = nullptr;
    bool UseFakeDistance() const override { return true; }
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& t) const override {
        if (camera) mvp1 = camera->projectionMatrix() * camera->worldToCameraMatrix() * t.localToWorldMatrix();
    }
};

class SunBodyTest : public SurfacesTest::PackagedSurfacesTest {
protected:
    void SetUp() override {
        PackagedSurfacesTest::SetUp();
        RegisterSurfaceComponents();
        VisualState::StarCoronaResolution = [] { return 256; };
    }
    void TearDown() override {
        if (made) Engine::GameObject::DestroyImmediate(made);
        CoronaSurface::planeMesh.reset();
        HaloSurface::planeMesh.reset();
        VisualState::StarCoronaResolution = nullptr;
        PackagedSurfacesTest::TearDown();
    }

    // The body template `name` instantiated and initialised as the Sun's game object does it.
    Bodies::SolarBody* Make(const std::string& name) {
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(Bodies::SolarGameObject::BodyTemplateFolder + name);
        EXPECT_NE(prefab, nullptr) << name;
        if (!prefab) return nullptr;
        made = prefab->Instantiate(nullptr);
        Bodies::SolarBody* body = made ? made->GetComponent<Bodies::SolarBody>() : nullptr;
        EXPECT_NE(body, nullptr) << name << " has a SolarBody host";
        if (!body) return nullptr;
        auto p = std::make_unique<CameraProvider>();
        provider = p.get();
        body->Init(registry.Sun(), std::move(p), nullptr);
        return body;
    }

    // The high-end Sun of radius 1, 10 units ahead of the scene's camera, loaded and drawn past its
    // fades; null when it could not be made.
    Bodies::SolarBody* DrawTheSun(SurfacesTest::GlobeScene& scene, Vector3 centre) {
        Bodies::SolarBody* body = Make("Sun");
        if (body == nullptr) return nullptr;
        made->transform().SetPosition(centre);
        provider->camera = scene.camera;
        provider->position = MathLib::Vector3D(centre.x, centre.y, centre.z);
        provider->surfaceRadius = 1;
        provider->radius = 1;
        body->SetIsVisible(true);
        body->LoadResources();
        EXPECT_TRUE(FramesUntil([&] { return body->IsReady(); }));
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            scene.camera->Render();
        }
        return body;
    }

    Engine::GameObject* made = nullptr;
    CameraProvider* provider = nullptr;
};

TEST_F(SunBodyTest, EachTemplateMakesItsSurfacesOfTheRightTypesAndBindsTheFlaresToTheHost) {
    struct Expected {
        std::string surface;
        bool (*ofType)(Bodies::BaseSurface*);
    };
    auto is = []<typename S>(S*) { return +[](Bodies::BaseSurface* s) { return dynamic_cast<S*>(s) != nullptr; }; };
    const auto star = is(static_cast<NewStarSurface*>(nullptr));
    const auto sun = is(static_cast<SunSurface*>(nullptr));
    const auto corona = is(static_cast<CoronaSurface*>(nullptr));
    const auto halo = is(static_cast<HaloSurface*>(nullptr));
    const auto prominences = is(static_cast<ProminencesSurface*>(nullptr));
    struct Case {
        std::string body;
        std::vector<Expected> surfaces;
        bool flares;
    };
    const std::vector<Case> cases{
        {"Sun", {{"Sun2", star}, {"Corona", corona}, {"Halo", halo}, {"Prominences", prominences}}, true},
        {"SunLow", {{"Sun", sun}, {"Corona", corona}, {"Halo", halo}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Tarq::Testing::LogCapture log;
        Bodies::SolarBody* body = Make(c.body);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->transparentSort);
        ASSERT_EQ(body->surfaceNames.size(), c.surfaces.size());
        for (size_t i = 0; i < c.surfaces.size(); ++i) {
            const Expected& e = c.surfaces[i];
            EXPECT_EQ(body->surfaceNames[i], e.surface);
            // Every one is shown in the body's base mode: the globe first, as its primary surface.
            EXPECT_TRUE(body->IsMainSurface(e.surface)) << e.surface;
            Bodies::BaseSurface* s = body->GetSurface(e.surface);
            ASSERT_NE(s, nullptr) << e.surface;
            EXPECT_TRUE(e.ofType(s)) << e.surface << " is a " << typeid(*s).name();
            EXPECT_EQ(s->transform().parent(), &body->transform()) << e.surface;
        }
        EXPECT_EQ(body->mainSurfaceNames.front(), c.surfaces.front().surface);
        // The star's warm colours from its surface template, not the white defaults.
        if (auto* globe = dynamic_cast<NewStarSurface*>(body->GetSurface("Sun2"))) {
            for (Vector3 v : {globe->detailColor, globe->detail2Color, globe->activityColor}) {
                EXPECT_LT(v.z, 0.9f * v.x);
            }
        }

        Engine::GameObject* flareObject = made->FindDescendant("Flares");
        if (c.flares) {
            ASSERT_NE(flareObject, nullptr);
            auto* flares = flareObject->GetComponent<Flares>();
            ASSERT_NE(flares, nullptr);
            EXPECT_EQ(flares->baseBody, body);
            EXPECT_EQ(flares->items.size(), 8u);
        } else {
            EXPECT_EQ(flareObject, nullptr);
        }
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        Engine::GameObject::DestroyImmediate(made);
        made = nullptr;
        CoronaSurface::planeMesh.reset();
        HaloSurface::planeMesh.reset();
    }
}

// Mean brightness over a circle of `radius` (world units) about `centre`, facing the camera.
float RingBrightness(const SurfacesTest::GlobeScene& scene, Vector3 centre, float radius) {
    float sum = 0;
    constexpr int N = 72;
    for (int i = 0; i < N; ++i) {
        const float a = 6.2831853f * i / N;
        sum += SurfacesTest::GlobeScene::Brightness(
            scene.At(centre + Vector3(radius * std::cos(a), radius * std::sin(a), 0)));
    }
    return sum / N;
}

TEST_F(SunBodyTest, TheSunDrawnCloseIsABrightDiscInAGlowThatFadesIntoDarkSky) {
    // A camera at the origin looking along +z at the Sun 10 units ahead, of radius 1.
    SurfacesTest::GlobeScene scene(256, 256, 40);
    Bodies::SolarBody* body = Make("Sun");
    ASSERT_NE(body, nullptr);
    const Vector3 centre(0, 0, 10);
    constexpr float radius = 1;
    made->transform().SetPosition(centre);
    provider->camera = scene.camera;
    provider->position = MathLib::Vector3D(centre.x, centre.y, centre.z);
    provider->surfaceRadius = radius;
    provider->radius = radius;
    body->SetIsVisible(true);
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return body->IsReady(); })) << "the globe and the prominences through the loaders";
    // Past the surfaces' fades in, each frame drawn.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        scene.camera->Render();
    }
    Engine::Testing::SavePicture(scene.target, "sun-body");
    const float disc = SurfacesTest::GlobeScene::Brightness(scene.At(centre));
    // The disc is the brightest place: brighter than anywhere in its glow, and warm.
    EXPECT_GT(disc, 0.6f);
    const Engine::Color c = scene.At(centre);
    EXPECT_GE(c.r, c.b);
    const float inside = RingBrightness(scene, centre, 0.6f * radius);
    const float near = RingBrightness(scene, centre, 1.2f * radius);
    const float mid = RingBrightness(scene, centre, 1.8f * radius);
    const float outer = RingBrightness(scene, centre, 2.6f * radius);
    EXPECT_GT(inside, 0.4f) << "the disc reaches out to near its limb";
    // The glow just outside the limb is fainter than the limb itself: no bright ring round the
    // disc.
    const float limb = RingBrightness(scene, centre, 0.95f * radius);
    const float rim = RingBrightness(scene, centre, 1.04f * radius);
    EXPECT_LT(rim, limb) << "a ring brighter than the limb";
    EXPECT_GT(disc, near);
    EXPECT_GT(near, 0.05f) << "the corona and halo light the sky just outside the disc";
    EXPECT_GT(near, 1.2f * mid);
    EXPECT_GT(mid, outer);
    // Far from the Sun, off the flares' line through the screen's centre: dark sky.
    const float far = SurfacesTest::GlobeScene::Brightness(scene.At(centre + Vector3(3.2f, 3.2f, 0)));
    EXPECT_LT(far, 0.02f);
}

// Across the disc: brighter at the centre than toward the limb at every step out (the limb
// darkening of the Sun's light), and no bright arc of the corona or the prominences lying on it.
TEST_F(SunBodyTest, TheDiscDarkensSteadilyToItsLimbAndNoArcLiesOnIt) {
    SurfacesTest::GlobeScene scene(256, 256, 40);
    Bodies::SolarBody* body = Make("Sun");
    ASSERT_NE(body, nullptr);
    const Vector3 centre(0, 0, 10);
    constexpr float radius = 1;
    made->transform().SetPosition(centre);
    provider->camera = scene.camera;
    provider->position = MathLib::Vector3D(centre.x, centre.y, centre.z);
    provider->surfaceRadius = radius;
    provider->radius = radius;
    body->SetIsVisible(true);
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return body->IsReady(); }));
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        scene.camera->Render();
    }
    Engine::Testing::SavePicture(scene.target, "sun-disc");
    // Single pixels on rings about the centre, out to just inside the limb.
    const Engine::Vector3 s0 = scene.camera->WorldToScreenPoint(centre);
    const float pixels = scene.camera->WorldToScreenPoint(centre + Vector3(radius, 0, 0)).x - s0.x;
    ASSERT_GT(pixels, 30);
    float previous = 2;
    float first = 0, last = 0;
    for (float f = 0.1f; f <= 0.91f; f += 0.1f) {
        SCOPED_TRACE(::testing::Message() << "ring at " << f << " of the radius");
        std::vector<float> ring;
        for (int i = 0; i < 48; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 48;
            const Engine::Color c = scene.target.GetPixel(static_cast<int>(s0.x + f * pixels * std::cos(a)),
                                                          static_cast<int>(s0.y + f * pixels * std::sin(a)));
            ring.push_back(SurfacesTest::GlobeScene::Brightness(c));
        }
        std::sort(ring.begin(), ring.end());
        const float median = ring[ring.size() / 2];
        // No arc: nothing on the ring stands far above the ring's own light (the granulation's
        // mottling is the noise).
        EXPECT_LT(ring.back(), median + 0.12f);
        EXPECT_LT(median, previous + 0.02f) << "darker, or as bright, at every step out";
        previous = median;
        if (first == 0) first = median;
        last = median;
    }
    EXPECT_LT(last, 0.8f * first) << "a limb darkened well below the centre";
    EXPECT_GT(last, 0.3f * first);
}


// The prominences as the whole Sun shows them: the same frame drawn with and without them, the
// difference is their light. Gas on the limb is soft arcs a few pixels across, red against the
// white glow of the corona and halo, and never brighter than the disc (the picture's probes failed
// on ribbons a pixel or two wide that added their full strength and burnt white over the halo).
TEST_F(SunBodyTest, TheProminencesAreSoftRedArcsOnTheLimbFainterThanTheDisc) {
    // One layout of the arcs for every run.
    Engine::Random::InitState(7);
    SurfacesTest::GlobeScene scene(256, 256, 40);
    const Vector3 centre(0, 0, 10);
    constexpr float radius = 1;
    Bodies::SolarBody* body = DrawTheSun(scene, centre);
    ASSERT_NE(body, nullptr);
    Engine::Testing::SavePicture(scene.target, "sun-prominences");
    const int size = scene.target.width();
    std::vector<Engine::Color> with(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) with[static_cast<size_t>(y * size + x)] = scene.target.GetPixel(x, y);
    Bodies::BaseSurface* prominences = body->GetSurface("Prominences");
    ASSERT_NE(prominences, nullptr);
    prominences->gameObject().SetActive(false);
    scene.camera->Render();
    Engine::Testing::SavePicture(scene.target, "sun-without-prominences");

    const Engine::Vector3 s0 = scene.camera->WorldToScreenPoint(centre);
    const float pixels = scene.camera->WorldToScreenPoint(centre + Vector3(radius, 0, 0)).x - s0.x;
    const float disc = SurfacesTest::GlobeScene::Brightness(with[static_cast<size_t>(static_cast<int>(s0.y) * size + static_cast<int>(s0.x))]);
    auto gasAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return 0.0f;
        return with[static_cast<size_t>(y * size + x)].r - scene.target.GetPixel(x, y).r;
    };
    constexpr float Lit = 0.06f;
    int lit = 0, core = 0, white = 0, beyond = 0;
    float brightest = 0, redness = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - s0.x, y + 0.5f - s0.y) / pixels;
            if (d < 1.02f || gasAt(x, y) < Lit) continue;
            if (d > 1.45f) ++beyond;
            ++lit;
            const Engine::Color c = with[static_cast<size_t>(y * size + x)];
            brightest = std::max(brightest, SurfacesTest::GlobeScene::Brightness(c));
            redness += c.r - 0.5f * (c.g + c.b);
            white += std::min({c.r, c.g, c.b}) > 0.85f;
            bool allLit = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) allLit = allLit && gasAt(x + dx, y + dy) >= Lit;
            core += allLit;
        }
    ASSERT_GT(lit, 40) << "arcs of gas stand on the limb";
    EXPECT_EQ(beyond, 0) << "the arcs rise less than half a radius";
    EXPECT_GT(core, lit / 4) << "arcs a few pixels across, not lines a pixel or two wide";
    EXPECT_EQ(white, 0) << "the gas burns white over the glow";
    EXPECT_GT(redness / lit, 0.15f) << "red gas over the white glow";
    EXPECT_LT(brightest, disc) << "the gas outshines the disc";
}

// The disc's mottling is soft: no pixel stands out of its neighbourhood as a pale speck (the
// granulation's brightest cell centres once turned near white over a narrow band and showed as
// single white pixels on the orange disc).
TEST_F(SunBodyTest, TheDiscIsMottledWithoutPaleSpecks) {
    SurfacesTest::GlobeScene scene(256, 256, 40);
    const Vector3 centre(0, 0, 10);
    ASSERT_NE(DrawTheSun(scene, centre), nullptr);
    Engine::Testing::SavePicture(scene.target, "sun-mottling");
    const Engine::Vector3 s0 = scene.camera->WorldToScreenPoint(centre);
    const float pixels = scene.camera->WorldToScreenPoint(centre + Vector3(1, 0, 0)).x - s0.x;
    ASSERT_GT(pixels, 30);
    const auto luma = [&](int x, int y) { return SurfacesTest::GlobeScene::Brightness(scene.target.GetPixel(x, y)); };
    float worst = 0;
    int checked = 0;
    for (int y = 0; y < scene.target.height(); ++y)
        for (int x = 0; x < scene.target.width(); ++x) {
            if (std::hypot(x + 0.5f - s0.x, y + 0.5f - s0.y) > 0.85f * pixels) continue;
            std::vector<float> around;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) around.push_back(luma(x + dx, y + dy));
            std::nth_element(around.begin(), around.begin() + 24, around.end());
            worst = std::max(worst, luma(x, y) - around[24]);
            ++checked;
        }
    ASSERT_GT(checked, 2000);
    EXPECT_LT(worst, 0.05f) << "a pale speck stands out of the mottling";
}

}  // namespace
}  // namespace Tarq::Sky
