// The aurora: its packaged model loads from the surface template, it shows only while the planet
// is large on the screen, and its show and hide animation reaches the drawn opacity even though
// the apparent-size fade is written just before each draw.
#include "render/surfaces/AuroraSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/UtilsDisplay.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/AuroraModel.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq::Sky {
namespace {

class AuroraSurfaceTest : public SurfacesTest::PackagedSurfacesTest {
protected:
    void SetUp() override {
        PackagedSurfacesTest::SetUp();
        RegisterSurfaceComponents();
    }
    void TearDown() override {
        if (body != nullptr) Engine::GameObject::DestroyImmediate(&body->gameObject());
        PackagedSurfacesTest::TearDown();
    }
    // A body showing only the packaged aurora surface, its model loaded.
    AuroraSurface* LoadedAurora() {
        auto& o = Engine::GameObject::Create("Earth body");
        o.SetActive(false);
        body = &o.AddComponent<Bodies::BaseBody>();
        body->surfaceNames = {"Aurora"};
        auto made = std::make_unique<SurfacesTest::FakeProvider>();
        provider = made.get();
        body->Init(nullptr, std::move(made), nullptr);
        o.SetActive(true);
        auto* aurora = dynamic_cast<AuroraSurface*>(body->GetSurface("Aurora"));
        if (aurora == nullptr) return nullptr;
        body->LoadResources();
        if (!FramesUntil([&] { return aurora->Model() != nullptr; })) return nullptr;
        return aurora;
    }
    // The main surface about to be drawn at that apparent size.
    void WillRender(float verticalScreenSize) {
        Bodies::BaseBody::WillRenderInfo info;
        info.verticalScreenSize = verticalScreenSize;
        info.localDistance = 3;
        body->RaiseMainSurfaceWillRender(info);
    }
    // The "_Opacity" every material of the model has (-1 when they differ or there are none).
    static float DrawnOpacity(AuroraSurface& aurora) {
        float value = -1;
        int count = 0;
        UtilsDisplay::UpdateMaterialRecursively(aurora.Model(), [&](Engine::Material& m) {
            const float v = m.GetFloat(AuroraSurface::OpacityProperty);
            value = count++ == 0 || v == value ? v : -2;
        });
        return value;
    }

    Bodies::BaseBody* body = nullptr;
    SurfacesTest::FakeProvider* provider = nullptr;
};

TEST_F(AuroraSurfaceTest, ThePackagedModelShowsOnlyWhileThePlanetIsLargeOnTheScreen) {
    AuroraSurface* aurora = LoadedAurora();
    ASSERT_NE(aurora, nullptr) << "the packaged aurora template and its model";
    Engine::GameObject* model = aurora->Model();
    EXPECT_EQ(model->transform().parent(), &aurora->transform());
    auto* renderer = model->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name, "Sky/Aurora");
    EXPECT_EQ(model->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertexCount(),
              2 * 2 * (AuroraModel::Segments + 1));

    struct Case {
        float size, opacity;
        bool active;
    } cases[] = {{1, 1, true}, {0.05f, 0, false}, {0.275f, 0.5f, true}, {0.1f, 0, false}, {0.45f, 1, true}};
    for (const Case& c : cases) {
        WillRender(c.size);
        EXPECT_NEAR(DrawnOpacity(*aurora), c.opacity, 1e-5) << c.size;
        Frames(1);
        EXPECT_EQ(model->activeSelf(), c.active) << c.size;
        EXPECT_NEAR(DrawnOpacity(*aurora), c.opacity, 1e-5) << "the per-frame step keeps the fade: " << c.size;
    }
    body->OnTransparentSort({2});
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), 3023);
}

TEST_F(AuroraSurfaceTest, HidingDrivesTheDrawnOpacityToZeroWhileThePlanetIsLargeAndShowingBringsItBack) {
    AuroraSurface* aurora = LoadedAurora();
    ASSERT_NE(aurora, nullptr);
    WillRender(1);
    ASSERT_NEAR(DrawnOpacity(*aurora), 1, 1e-5);

    int finished = 0;
    aurora->VisibilityChangeFinished = [&] { ++finished; };
    aurora->Hide();
    // Each frame the main surface is drawn again, large on the screen.
    float previous = 1;
    ASSERT_TRUE(FramesUntil([&] {
        if (!aurora->gameObject().activeSelf()) return true;
        WillRender(1);
        const float drawn = DrawnOpacity(*aurora);
        EXPECT_LE(drawn, previous + 1e-6f) << "the hide only ever dims";
        previous = drawn;
        return false;
    }));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(previous, 0, 1e-6) << "the last frame drawn before the aurora went was dark";
    EXPECT_NEAR(DrawnOpacity(*aurora), 0, 1e-6);

    aurora->Show();
    EXPECT_TRUE(aurora->gameObject().activeSelf());
    ASSERT_TRUE(FramesUntil([&] {
        WillRender(1);
        return finished == 2;
    }));
    Frames(1);
    WillRender(1);
    EXPECT_NEAR(DrawnOpacity(*aurora), 1, 1e-5);
}

TEST_F(AuroraSurfaceTest, SeenAboveTheNightSidesPoleTheOvalGlowsGreenAsBrightAsItsOpacity) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    AuroraSurface* aurora = LoadedAurora();
    ASSERT_NE(aurora, nullptr);
    SurfacesTest::GlobeScene scene(512, 512);
    // The Earth 2.2 units ahead, radius 1, its north pole tilted 50 degrees toward the camera,
    // the Sun behind it.
    const auto pole = Engine::Quaternion::AngleAxis(-50, Engine::Vector3(1, 0, 0));
    const Engine::Vector3 centre(0, 0, 2.2f);
    scene.AddGlobe("Earth", centre, 1, pole);
    Engine::Transform& t = body->transform();
    t.SetPosition(centre);
    t.SetRotation(pole);
    t.SetLocalScale(Engine::Vector3(2, 2, 2));
    const auto draw = [&](float size) {
        body->mvp1 = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix() * t.localToWorldMatrix();
        // The model turns on in the frame after a record says the planet is large enough.
        WillRender(size);
        Frames(1);
        WillRender(size);
        scene.Render(Engine::Vector3(0, 0, 1e4));
    };
    // The greenest pixel near points a quarter of the way up the northern curtain, all round the
    // oval (the curtain is a few pixels high), in the mean.
    const Engine::Mesh& mesh = *aurora->Model()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    const auto glow = [&] {
        float green = 0;
        for (int i = 0; i < AuroraModel::Segments; i += AuroraModel::Segments / 8) {
            const Engine::Vector3 foot = mesh.vertices[2 * i], top = mesh.vertices[2 * i + 1];
            const Engine::Vector3 s = scene.camera->WorldToScreenPoint(t.TransformPoint(foot + (top - foot) * 0.25f));
            float best = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const Engine::Color c = scene.target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                    best = std::max(best, c.g - std::max(c.r, c.b));
                }
            green += best / 8;
        }
        return green;
    };
    draw(1);
    Engine::Testing::SavePicture(scene.target, "aurora");
    const float full = glow();
    EXPECT_GT(full, 0.15f) << "a green oval";
    EXPECT_LT(SurfacesTest::GlobeScene::Brightness(scene.At(t.TransformPoint(Engine::Vector3(0, 0.5f, 0)))), 0.05f)
        << "the pole inside the oval stays dark";
    draw(0.275f);
    const float half = glow();
    EXPECT_GT(half, 0.25f * full);
    EXPECT_LT(half, 0.75f * full) << "half the opacity, about half the glow";
}

// An aurora is seen on the night side only: the same oval, seen above the pole, glows with the
// Sun behind the Earth and is not drawn with the Sun behind the camera (the pole in daylight);
// with the Sun off to one side, the half of the oval toward it is dark and the other half glows.
TEST_F(AuroraSurfaceTest, TheOvalGlowsOnlyWhereTheSunIsDownAtItsFoot) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    AuroraSurface* aurora = LoadedAurora();
    ASSERT_NE(aurora, nullptr);
    SurfacesTest::GlobeScene scene(512, 512);
    const auto pole = Engine::Quaternion::AngleAxis(-50, Engine::Vector3(1, 0, 0));
    const Engine::Vector3 centre(0, 0, 2.2f);
    scene.AddGlobe("Earth", centre, 1, pole);
    Engine::Transform& t = body->transform();
    t.SetPosition(centre);
    t.SetRotation(pole);
    t.SetLocalScale(Engine::Vector3(2, 2, 2));
    provider->position = MathLib::Vector3D(centre);
    const Engine::Mesh& mesh = *aurora->Model()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    // The greenest pixel near a point a quarter of the way up the curtain at segment i.
    const auto greenAt = [&](int i) {
        const Engine::Vector3 foot = mesh.vertices[2 * i], top = mesh.vertices[2 * i + 1];
        const Engine::Vector3 s = scene.camera->WorldToScreenPoint(t.TransformPoint(foot + (top - foot) * 0.25f));
        float best = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const Engine::Color c = scene.target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                best = std::max(best, c.g - std::max(c.r, c.b));
            }
        return best;
    };
    struct Case {
        const char* name;
        Engine::Vector3 sun;  // the Sun's direction from the Earth, in the scene
        float leastGlow, mostGlow;
    };
    for (const Case& c : {Case{"Sun behind the Earth", {0, 0, 1}, 0.15f, 1}, Case{"Sun behind the camera", {0, 0, -1}, 0, 0.02f}}) {
        provider->lightPosition = MathLib::Vector3D(centre + c.sun * 1e4f);
        body->mvp1 = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix() * t.localToWorldMatrix();
        WillRender(1);
        Frames(1);
        WillRender(1);
        scene.Render(Engine::Vector3(centre + c.sun * 1e4f));
        float glow = 0;
        for (int i = 0; i < AuroraModel::Segments; i += AuroraModel::Segments / 8) glow += greenAt(i) / 8;
        EXPECT_GE(glow, c.leastGlow) << c.name;
        EXPECT_LE(glow, c.mostGlow) << c.name;
    }
    // The Sun along the scene's +x: the oval's segments whose foot has the Sun more than 15 degrees
    // up are dark, those with it more than 15 degrees down glow.
    const Engine::Vector3 sun(1, 0, 0);
    provider->lightPosition = MathLib::Vector3D(centre + sun * 1e4f);
    WillRender(1);
    Frames(1);
    WillRender(1);
    scene.Render(Engine::Vector3(centre + sun * 1e4f));
    Engine::Testing::SavePicture(scene.target, "auroraHalfLit");
    int day = 0, night = 0;
    for (int i = 0; i < AuroraModel::Segments; i += 4) {
        const Engine::Vector3 up = t.TransformDirection(mesh.vertices[2 * i]).normalized();
        const float sunUp = Engine::Vector3::Dot(up, sun);
        // Only the near side of the oval, not hidden behind the globe.
        if (Engine::Vector3::Dot(up, Engine::Vector3(0, 0, -1)) < 0.2f) continue;
        if (sunUp > 0.26f) {
            ++day;
            EXPECT_LT(greenAt(i), 0.02f) << "segment " << i << " in daylight";
        } else if (sunUp < -0.26f) {
            ++night;
            EXPECT_GT(greenAt(i), 0.05f) << "segment " << i << " at night";
        }
    }
    EXPECT_GT(day, 3);
    EXPECT_GT(night, 3);
}

TEST_F(AuroraSurfaceTest, WithoutAModelAShowOrHideStillFinishes) {
    SurfacesTest::SurfaceHost<AuroraSurface> host(nullptr);
    host.Init();
    int finished = 0;
    host.surface->VisibilityChangeFinished = [&] { ++finished; };
    host.surface->Hide();
    ASSERT_TRUE(FramesUntil([&] { return finished == 1; }));
    EXPECT_FALSE(host.surface->gameObject().activeSelf());
    host.surface->Show();
    ASSERT_TRUE(FramesUntil([&] { return finished == 2; }));
    EXPECT_TRUE(host.surface->gameObject().activeSelf());
    Engine::GameObject::DestroyImmediate(&host.body->gameObject());
}

}  // namespace
}  // namespace Tarq::Sky
