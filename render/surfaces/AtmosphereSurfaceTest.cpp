// The atmosphere of a planet: the numbers it writes for its two layers from its settings and the
// camera, and the Earth drawn from its packaged templates with its atmosphere, whose limb glows
// while the space beyond stays dark.
#include "render/surfaces/AtmosphereSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/surfaces/EarthSurface.h"
#include "render/surfaces/testdata/GlobeScene.h"
#include "render/surfaces/testdata/PackagedSurfacesTest.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "resources/helpers/Helper.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq::Sky {
namespace {

using Info = Bodies::BaseBody::WillRenderInfo;

Engine::Gradient Flat(Engine::Color c, float alpha) {
    Engine::Gradient g;
    g.SetKeys({{c, 0}, {c, 1}}, {{alpha, 0}, {alpha, 1}});
    return g;
}

// An atmosphere with the default settings on a host whose globe (a plain surface with a unit
// sphere at the origin) can report its loading; the light lies along +z.
class AtmosphereSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hosted.emplace(nullptr);
        globeMaterial = std::make_unique<Engine::Material>(std::string("Sky/Planet"));
        hosted->provider->lightPosition = MathLib::Vector3D(0, 0, 100);
        auto& g = Engine::GameObject::Create("Globe", &hosted->body->gameObject());
        globeFilter = &g.AddComponent<Engine::MeshFilter>();
        globeFilter->SetSharedMesh(&sphere);
        globeRenderer = &g.AddComponent<Engine::MeshRenderer>();
        globeRenderer->SetSharedMaterial(globeMaterial.get());
        globe = &g.AddComponent<Bodies::BaseSurface>();
        globe->meshFilter = globeFilter;
        globe->meshRenderer = globeRenderer;
        atmosphere().LightingBrightness = Flat(Engine::Color(1, 1, 1, 1), 1);
    }
    void TearDown() override {
        Engine::GameObject::DestroyImmediate(&hosted->body->gameObject());
        EngineTest::TearDown();
    }
    AtmosphereSurface& atmosphere() { return *hosted->surface; }
    void Loaded() {
        hosted->Init();
        hosted->body->RaiseMainSurfaceLoadingComplete(0, globe);
    }
    // The main surface about to be drawn for a camera on +z at that distance.
    void WillRender(float localDistance, float verticalScreenSize = 1) {
        Info info;
        info.localDistance = localDistance;
        info.localCameraPosition = info.worldCameraPosition = Engine::Vector3(0, 0, localDistance);
        info.verticalScreenSize = verticalScreenSize;
        info.cameraTan = 0.577f;
        hosted->body->RaiseMainSurfaceWillRender(info);
    }
    Engine::Material& inner() { return *atmosphere().innerMaterial; }
    Engine::Material& outer() { return *atmosphere().outerMaterial; }

    // Made after the engine's reset of the scene.
    std::optional<SurfacesTest::SurfaceHost<AtmosphereSurface>> hosted;
    Engine::Mesh sphere = Engine::Primitives::Sphere(16, 8);
    std::unique_ptr<Engine::Material> globeMaterial;
    Engine::MeshFilter* globeFilter = nullptr;
    Engine::MeshRenderer* globeRenderer = nullptr;
    Bodies::BaseSurface* globe = nullptr;
};

TEST_F(AtmosphereSurfaceTest, TheDefaultsGiveTheRadiiScaleAndWavelengthsOfTheScatteringModel) {
    Loaded();
    EXPECT_FLOAT_EQ(atmosphere().MiddleRadius(), 1.05f);
    EXPECT_FLOAT_EQ(atmosphere().OuterRadius(), 1.1f);
    EXPECT_FLOAT_EQ(atmosphere().transform().localScale().x, 1.03f);
    ASSERT_TRUE(atmosphere().innerMaterial && atmosphere().outerMaterial);
    EXPECT_EQ(inner().shader()->name, "Tarq/AtmosphereInner");
    EXPECT_EQ(outer().shader()->name, "Tarq/AtmosphereOuter");

    WillRender(1.075f);
    EXPECT_NEAR(inner().GetFloat("_Scale"), 10, 1e-4);
    EXPECT_NEAR(inner().GetFloat("_ScaleOverScaleDepth"), 40, 1e-3);
    EXPECT_NEAR(inner().GetFloat("_OuterRadius"), 1.1, 1e-6);
    EXPECT_NEAR(inner().GetFloat("_OuterRadius2"), 1.21, 1e-5);
    EXPECT_NEAR(inner().GetFloat("_InnerRadius"), 1, 1e-6);
    EXPECT_NEAR(inner().GetFloat("_CameraHeight2"), 1.075 * 1.075, 1e-5);
    EXPECT_NEAR(inner().GetVector("_CameraPos").z, 1.075, 1e-5);
    const Engine::Vector4 w = inner().GetVector("_InvWaveLength");
    EXPECT_NEAR(w.x, 5.60, 0.01);
    EXPECT_NEAR(w.y, 9.47, 0.01);
    EXPECT_NEAR(w.z, 19.64, 0.01);
    EXPECT_EQ(w.w, 1);
    EXPECT_NEAR(inner().GetFloat("_KrESun"), 0.0375, 1e-6);
    EXPECT_NEAR(inner().GetFloat("_KmESun"), 0.0225, 1e-6);
    EXPECT_NEAR(inner().GetFloat("_Kr4PI"), 0.0314159, 1e-6);
    EXPECT_NEAR(inner().GetFloat("_ScaleDepth"), 0.25, 1e-6);
    // Halfway between the middle height and the top, the day side full (l = 1): u = altitude.
    EXPECT_NEAR(outer().GetFloat("_Power"), 0 + 3 * 0.5, 1e-5);
    // The shell is drawn with the globe's mesh, in the globe's depth.
    EXPECT_EQ(atmosphere().outerMeshFilter->sharedMesh(), &sphere);
}

TEST_F(AtmosphereSurfaceTest, TheFallOffExponentFollowsAltitudeAndTheLightBehindTheView) {
    struct Case {
        float distance, lightingAlpha, power;
    } cases[] = {
        {1.075f, 1, 1.5f},  // halfway up, day: u = a
        {1.3f, 0, 3},       // above the top: the outer power
        {1.0f, 1, 0},       // below the middle height, day: the middle power
        {1.0f, 0, 3},       // below the middle height, night: the outer power
        {1.0f, 0.25f, 2.25f},
    };
    Loaded();
    for (const Case& c : cases) {
        atmosphere().LightingBrightness = Flat(Engine::Color(1, 1, 1, 1), c.lightingAlpha);
        WillRender(c.distance);
        EXPECT_NEAR(outer().GetFloat("_Power"), c.power, 1e-5) << c.distance << " " << c.lightingAlpha;
    }
}

TEST_F(AtmosphereSurfaceTest, TheShellFadesInWithTheApparentSizeAndHidesWhenSmall) {
    struct Case {
        float size, fade;
        bool drawn;
    } cases[] = {{0.05f, 0, false}, {0.1f, 0, false}, {0.275f, 0.5f, true}, {0.45f, 1, true}, {3, 1, true}};
    Loaded();
    for (const Case& c : cases) {
        WillRender(2, c.size);
        EXPECT_NEAR(outer().GetFloat("_DistanceFade"), c.fade, 1e-5) << c.size;
        Frames(1);
        EXPECT_EQ(atmosphere().outerRenderer->enabled(), c.drawn) << c.size;
    }
}

TEST_F(AtmosphereSurfaceTest, TheOutsideKeywordIsOnOnlyAboveTheTopOfTheAtmosphere) {
    Loaded();
    WillRender(3);
    EXPECT_TRUE(outer().IsKeywordEnabled(AtmosphereSurface::OutsideKeyword));
    WillRender(1.05f);
    EXPECT_FALSE(outer().IsKeywordEnabled(AtmosphereSurface::OutsideKeyword));
    WillRender(1.2f);
    EXPECT_TRUE(outer().IsKeywordEnabled(AtmosphereSurface::OutsideKeyword));
    // The inner layer takes the surface's keyword set with the next material update.
    atmosphere().UpdateMaterial();
    EXPECT_TRUE(inner().IsKeywordEnabled(AtmosphereSurface::OutsideKeyword));
}

TEST_F(AtmosphereSurfaceTest, TheHorizonLengthIsTheLongestChordThatMissesTheGroundShortenedByFog) {
    Loaded();
    // From far away the horizon ray crosses the whole shell: 2 √(1 - (1 / 1.1)²) in outer radii.
    const float chord = 2 * std::sqrt(1 - 1 / (1.1f * 1.1f));
    WillRender(50);
    EXPECT_NEAR(outer().GetFloat("_HorizonLengthRecip"), 1 / chord, 1e-4);
    atmosphere().Fog = 0.5f;
    WillRender(50);
    EXPECT_NEAR(outer().GetFloat("_HorizonLengthRecip"), 2 / chord, 1e-4);
    // On the ground the way to the horizon is only the top half of the chord.
    atmosphere().Fog = 0;
    WillRender(1);
    EXPECT_NEAR(outer().GetFloat("_HorizonLengthRecip"), 2 / chord, 1e-3);
}

TEST_F(AtmosphereSurfaceTest, TheInnerLayerJoinsTheGlobeOnceAndLeavesWithTheSurface) {
    hosted->Init();
    EXPECT_FALSE(atmosphere().IsReady());
    hosted->body->RaiseMainSurfaceLoadingComplete(0, globe);
    hosted->body->RaiseMainSurfaceLoadingComplete(1, globe);
    EXPECT_TRUE(atmosphere().IsReady());
    ASSERT_EQ(globeRenderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(globeRenderer->sharedMaterials()[1], atmosphere().innerMaterial.get());

    Engine::GameObject::DestroyImmediate(&atmosphere().gameObject());
    ASSERT_EQ(globeRenderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(globeRenderer->sharedMaterials()[0], globeMaterial.get());
}

TEST_F(AtmosphereSurfaceTest, BothLayersFollowTheTransparentOrderAndTheFadeColour) {
    Loaded();
    hosted->body->OnTransparentSort({3});
    EXPECT_EQ(inner().renderQueue(), 2032);
    EXPECT_EQ(outer().renderQueue(), 2030);
    atmosphere().UpdateFadeColor(Engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(inner().GetColor("_FadeColor"), Engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(outer().GetColor("_FadeColor"), Engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
}

TEST_F(AtmosphereSurfaceTest, TheLightingTableIsTheProductOfBrightnessAndColourWithItsLuminance) {
    Engine::Gradient brightness;
    brightness.SetKeys({{Engine::Color(1, 1, 1, 1), 0}, {Engine::Color(0, 0, 0, 1), 1}}, {{1, 0}, {1, 1}});
    atmosphere().LightingBrightness = brightness;
    atmosphere().LightingColor = Flat(Engine::Color(1, 0.5f, 0.25f, 1), 1);
    Loaded();
    const Engine::Texture2D& lut = *atmosphere().lightingLut;
    ASSERT_EQ(lut.width(), 1);
    ASSERT_EQ(lut.height(), 64);
    EXPECT_EQ(lut.wrapMode, Engine::TextureWrapMode::Clamp);
    struct Row {
        int i;
        float r, g, b;
    } rows[] = {{0, 1, 0.5f, 0.25f}, {32, 0.5f, 0.25f, 0.125f}, {48, 0.25f, 0.125f, 0.0625f}};
    for (const Row& row : rows) {
        const Engine::Color p = lut.GetPixel(0, row.i);
        EXPECT_NEAR(p.r, row.r, 1.0 / 255) << row.i;
        EXPECT_NEAR(p.g, row.g, 1.0 / 255) << row.i;
        EXPECT_NEAR(p.b, row.b, 1.0 / 255) << row.i;
        EXPECT_NEAR(p.a, 0.299f * row.r + 0.587f * row.g + 0.114f * row.b, 1.0 / 255) << row.i;
    }
    // The outer shell reads both tables.
    EXPECT_EQ(outer().GetTexture("_LightingLut"), atmosphere().lightingLut.get());
    EXPECT_EQ(outer().GetTexture("_AtmosphereLut"), atmosphere().atmosphereLut.get());
}

// The packaged atmospheres: the top of each atmosphere lies inside the shell drawn with the
// planet's mesh 3 % larger, and the outer shader's unit sphere is that top.
TEST_F(AtmosphereSurfaceTest, ThePackagedAtmospheresFitInsideTheirShell) {
    Bodies::SurfaceLoader::ResetForTesting();
    for (const char* name : {"EarthAtmosphere", "MarsAtmosphere"}) {
        auto prefab = Bodies::SurfaceLoader::Instance().GetSurfacePrefab(name);
        ASSERT_NE(prefab, nullptr) << name;
        Engine::GameObject* made = prefab->Instantiate(&hosted->body->gameObject());
        auto* air = made ? made->GetComponent<AtmosphereSurface>() : nullptr;
        ASSERT_NE(air, nullptr) << name;
        EXPECT_NE(air->meshRenderer.get(), nullptr) << name;
        const float planet = 0.5f;  // the packaged sphere's radius
        EXPECT_EQ(air->InnerMeshRadius, planet) << name;
        EXPECT_LE(air->OuterRadius(), planet * AtmosphereSurface::ShellScale + 1e-6f) << name;
        EXPECT_FLOAT_EQ(air->OuterMeshRadius, AtmosphereSurface::ShellScale) << name;
        EXPECT_GT(air->DensityColor.Evaluate(1).a, 0) << name;
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The Earth as the sky view makes it, from its packaged surface templates, with the textures
// through the level-of-detail loader from the packaged texture files.
using EarthAtmospherePictureTest = SurfacesTest::PackagedSurfacesTest;

TEST_F(EarthAtmospherePictureTest, LitFromBehindTheCameraTheLimbGlowsAndSpaceBeyondStaysDark) {
    RegisterSurfaceComponents();
    SurfacesTest::GlobeScene scene(512, 512);
    auto& o = Engine::GameObject::Create("Earth body");
    o.SetActive(false);
    auto& body = o.AddComponent<Bodies::BaseBody>();
    body.surfaceNames = {"Earth", "EarthAtmosphere"};
    auto provider = std::make_unique<SurfacesTest::FakeProvider>();
    SurfacesTest::FakeProvider* placed = provider.get();
    body.Init(registry.Earth(), std::move(provider), nullptr);
    o.SetActive(true);
    auto* earth = dynamic_cast<EarthSurface*>(body.GetSurface("Earth"));
    auto* air = dynamic_cast<AtmosphereSurface*>(body.GetSurface("EarthAtmosphere"));
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(air, nullptr) << "the packaged Earth atmosphere template";
    body.LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return body.IsReady(); })) << "the globe loads and the atmosphere hears it";

    // The Earth 2.6 units ahead, radius 1 (the mesh's radius is 0.5); the Sun behind the camera.
    constexpr float Distance = 2.6f;
    o.transform().SetPosition(Engine::Vector3(0, 0, Distance));
    o.transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    placed->position = MathLib::Vector3D(0, 0, Distance);
    placed->lightPosition = MathLib::Vector3D(0, 0, -1e4);
    Frames(1);
    body.OnTransparentSort({0});
    const auto draw = [&] {
        const Engine::Matrix4x4 vp = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
        for (auto& s : body.surfacesList) {
            s->UpdateTransformation(vp * o.transform().localToWorldMatrix());
            s->UpdateMaterial();
        }
        scene.camera->Render();
    };
    // Two draws: the first will-render record switches the shell on for the next.
    draw();
    Frames(1);
    draw();
    ASSERT_TRUE(air->outerRenderer->enabled());
    Engine::Testing::SavePicture(scene.target, "earth-atmosphere");

    // The disc's edge on the screen's middle row (the Earth seen under asin(1 / distance)); the
    // top of the atmosphere (1.03 radii) lies about 6 pixels further out.
    const float half = scene.target.width() / 2.0f;
    const float edge = half * std::tan(std::asin(1.0f / Distance)) / std::tan(30 * 0.017453292f);
    const auto at = [&](float dx) {
        Engine::Color sum(0, 0, 0, 0);
        for (int dy = -1; dy <= 1; ++dy) {
            const Engine::Color c = scene.target.GetPixel(static_cast<int>(half + dx), static_cast<int>(half) + dy);
            sum = Engine::Color(sum.r + c.r / 3, sum.g + c.g / 3, sum.b + c.b / 3, 1);
        }
        return sum;
    };
    const float probes[] = {0, edge - 4, edge + 2.5f, 1.25f * edge};
    Engine::Color with[4], without[4];
    for (int i = 0; i < 4; ++i) with[i] = at(probes[i]);

    Helper::RemoveMaterial(earth->meshRenderer.get(), air->innerMaterial.get());
    air->gameObject().SetActive(false);
    draw();
    Engine::Testing::SavePicture(scene.target, "earth-without-atmosphere");
    for (int i = 0; i < 4; ++i) without[i] = at(probes[i]);

    const auto gain = [&](int i) {
        return SurfacesTest::GlobeScene::Brightness(with[i]) - SurfacesTest::GlobeScene::Brightness(without[i]);
    };
    const float centre = gain(0), inside = gain(1), outside = gain(2);
    EXPECT_GE(centre, 0.0f) << "the haze adds light over the disc's centre";
    EXPECT_GT(inside, centre + 0.05f) << "just inside the limb the air is thicker than over the centre";
    EXPECT_GT(outside, centre + 0.1f) << "just outside the limb the shell glows";
    EXPECT_GT(with[2].b, with[2].r) << "the Earth's limb glows blue";
    EXPECT_LT(without[2].b, 0.02f) << "without its atmosphere the Earth has no glow beyond its disc";
    EXPECT_LT(SurfacesTest::GlobeScene::Brightness(with[3]), 0.02f) << "space well outside the shell stays dark";
}

}  // namespace
}  // namespace Tarq::Sky
