// The globes' material values as the body's frame writes them: the lookup and lighting
// parameters at loading, the Earth's cloud phases and night colour, the eclipse shadows of the
// Earth and the Moon at true sizes only, the cloud layer's drift and tint.
#include "render/surfaces/NewSolidSurface.h"

#include <gtest/gtest.h>

#include "render/surfaces/testdata/ExpectVector.h"

#include "engine/core/Time.h"
#include "framework/TestSupport.h"
#include "render/surfaces/CloudsSurface.h"
#include "render/surfaces/EarthSurface.h"
#include "render/surfaces/FlowSurface.h"
#include "render/surfaces/MoonSurface.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {
namespace {

using SurfacesTest::ExpectVector;

using MathLib::Vector3D;
using SurfacesTest::SurfaceHost;

// Gives every test a small Sun, Earth and Moon system on one line, a clock set back to zero and a
// switch for the device's cloud support. Tests move the bodies or flip the switch, then call the
// surface's update themselves and read the drawn material.
class NewSolidSurfaceTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The phase and drift tests expect exact values counted from time zero, so time left by
        // another test would shift them.
        Engine::Time::Reset();
        registry.Initialize();
        ASSERT_TRUE(registry.Sun() && registry.Earth() && registry.Moon());
        // Earth radii: the Earth at the origin, the Sun 23 500 out on +x, the Moon 60 toward it.
        registry.Earth()->position = Vector3D(0, 0, 0);
        registry.Sun()->position = Vector3D(23500, 0, 0);
        registry.Moon()->position = Vector3D(60, 0, 0);
        // The lambda reads `hiEarth` at each call, so a test can change the answer halfway by
        // setting the field.
        VisualState::SupportHiEarth = [this] { return hiEarth; };
    }
    void TearDown() override {
        // The static callback captures this fixture and would outlive it if it stayed set.
        VisualState::SupportHiEarth = nullptr;
        EngineTest::TearDown();
    }
    // Copies position, radius and light into the provider. They do not follow the object
    // afterwards, so a test that moves a body calls this again.
    void PlaceOn(SurfacesTest::FakeProvider& p, SolarObject* o) {
        p.position = o->position;
        p.radius = o->baseObject()->Radius();
        p.lightPosition = registry.Sun()->position;
    }

    Sky::Testing::RegistryDatabase database;
    SurfacesTest::SizedObjects registry;
    // Declared after `registry` because it is built from it, and so destroyed before it. The
    // optional lets a test drop the registration early.
    std::optional<Trails::Testing::RegisteredObjects> registered{std::in_place, registry};
    bool hiEarth = true;
};

TEST_F(NewSolidSurfaceTest, LoadingCompleteWritesTheLightingAndTellsTheHost) {
    SurfaceHost<NewSolidSurface> host(registry.Earth());
    host.surface->Power = 4;
    host.surface->RimColor = Engine::Color(0.2f, 0.4f, 1, 0.5f);
    host.Init();
    ASSERT_NE(host.surface->lightingLut, nullptr);
    EXPECT_EQ(host.surface->lightingLut->height(), 64);
    // No level is -1, so this value surviving would mean the event was not raised for this
    // surface.
    int raised = -1;
    auto c = host.body->eventMainSurfaceLoadingComplete.Subscribe([&](int lod, Bodies::BaseSurface* s) {
        if (s == host.surface) raised = lod;
    });
    // Opacity and main colour are set before loading completes, since LoadingComplete is what
    // writes them to the material here.
    host.surface->SetOpacity(0.5f);
    host.surface->mainColor = Engine::Color(1, 0.9f, 0.8f, 0.8f);
    host.surface->LoadingComplete(2);
    EXPECT_EQ(raised, 2);
    Engine::Material& m = host.drawn();
    EXPECT_EQ(m.GetTexture("_LightingLut"), host.surface->lightingLut.get());
    EXPECT_FLOAT_EQ(m.GetFloat("_Power"), 4);
    EXPECT_FLOAT_EQ(m.GetFloat("_Density"), 10);
    EXPECT_FLOAT_EQ(m.GetColor("_RimColor").b, 1);
    // Main colour with alpha x opacity; the light toward the Sun (+x) in the globe's frame.
    EXPECT_FLOAT_EQ(m.GetColor("_Color").g, 0.9f);
    // 0.8 of the main colour times opacity 0.5.
    EXPECT_FLOAT_EQ(m.GetColor("_Color").a, 0.4f);
}

TEST_F(NewSolidSurfaceTest, TheEarthsCloudPhasesFollowTheRunningTimeWhenTheDeviceSupportsThem) {
    SurfaceHost<EarthSurface> host(registry.Earth());
    PlaceOn(*host.provider, registry.Earth());
    host.Init();
    host.surface->UpdateMaterial();
    // At time zero the first two phases are half a cycle apart and the third value is at 1.
    ExpectVector(host.drawn().GetVector("_AnimPhase"), 0, 0.5f, 1, 0);
    Engine::Time::Advance(2.5f);
    host.surface->UpdateMaterial();
    // After 2.5 seconds both phases have moved on by 0.25, still half a cycle apart, while the
    // third value has fallen from 1 to 0.5.
    ExpectVector(host.drawn().GetVector("_AnimPhase"), 0.25f, 0.75f, 0.5f, 0);

    // Uses a new host, because the first one's material already holds the vector and could not
    // show that it is left unwritten.
    hiEarth = false;
    SurfaceHost<EarthSurface> plain(registry.Earth());
    plain.Init();
    plain.surface->UpdateMaterial();
    EXPECT_FALSE(plain.drawn().HasVector("_AnimPhase"));
    // The gas planet's bands run whatever the device.
    SurfaceHost<FlowSurface> flow(registry.Earth());
    flow.surface->cloudsIntensity = 0.7f;
    flow.Init();
    flow.surface->UpdateMaterial();
    // The clock still stands at 2.5 and `hiEarth` is still false, so the same phases as the
    // Earth's show that this surface does not depend on the switch.
    ExpectVector(flow.drawn().GetVector("_AnimPhase"), 0.25f, 0.75f, 0.5f, 0);
    EXPECT_FLOAT_EQ(flow.drawn().GetFloat("_CloudsIntensity"), 0.7f);
}

TEST_F(NewSolidSurfaceTest, TheEarthsNightSideFadesInWithItsApparentSize) {
    SurfaceHost<EarthSurface> host(registry.Earth());
    host.Init();
    Bodies::BaseBody::WillRenderInfo info;
    // Each row is apparent size, expected red and expected alpha. The middle row shows that the
    // two do not rise together: red is already 4 while alpha is only 0.125.
    for (auto [size, r, a] : {std::tuple{0.1f, 0.0f, 0.0f}, {0.14375f, 4.0f, 0.125f}, {0.6f, 4.0f, 1.0f}}) {
        info.verticalScreenSize = size;
        host.body->RaiseMainSurfaceWillRender(info);
        EXPECT_NEAR(host.drawn().GetVector("_NightColor").x, r, 1e-5) << size;
        EXPECT_NEAR(host.drawn().GetVector("_NightColor").w, a, 1e-5) << size;
    }
    // A disabled Earth no longer listens.
    host.surface->gameObject().SetActive(false);
    // Size 0.1 gave alpha 0 in the first row, so the 1 left by the last row can only remain if the
    // handler did not run.
    info.verticalScreenSize = 0.1f;
    host.body->RaiseMainSurfaceWillRender(info);
    EXPECT_NEAR(host.drawn().GetVector("_NightColor").w, 1, 1e-5);
}

TEST_F(NewSolidSurfaceTest, EclipseShadowsOnlyAtTrueSizes) {
    SurfaceHost<EarthSurface> earth(registry.Earth());
    PlaceOn(*earth.provider, registry.Earth());
    earth.Init();
    SurfaceHost<MoonSurface> moon(registry.Moon());
    PlaceOn(*moon.provider, registry.Moon());
    moon.Init();
    ASSERT_NE(earth.surface->shadowLut, nullptr);
    // Row 63 is the last of the 64, the end where the shadow's colours run out into white.
    EXPECT_EQ(earth.surface->shadowLut->GetPixel(0, 63).r, 1);

    // The Moon between the Sun and the Earth: its shadow on the Earth; the Earth behind the Moon
    // casts nothing on it.
    earth.surface->UpdateMaterial();
    // With the Sun at 23500, the Moon at 60 and the Earth at 0 on one axis, only the Earth has a
    // body between it and the light.
    moon.surface->UpdateMaterial();
    EXPECT_TRUE(earth.drawn().IsKeywordEnabled("SHADOW_1"));
    EXPECT_EQ(earth.drawn().GetTexture("_Shadow1Texture"), earth.surface->shadowLut.get());
    // An x of 1 puts the shadow's normal along the line joining the three bodies.
    EXPECT_NEAR(earth.drawn().GetVector("_Shadow1SPNormal").x, 1, 1e-5);
    EXPECT_FALSE(moon.drawn().IsKeywordEnabled("SHADOW_1"));

    // Full moon: the Earth's shadow on the Moon.
    registry.Moon()->position = Vector3D(-60, 0, 0);
    // The provider still holds the Moon's old place at +60, so it is filled again before the
    // update.
    PlaceOn(*moon.provider, registry.Moon());
    moon.surface->UpdateMaterial();
    EXPECT_TRUE(moon.drawn().IsKeywordEnabled("SHADOW_1"));

    // Exaggerated sizes switch both off.
    registry.progress = 0.3f;
    // Both keywords are on at this point, the Earth's from its first update and the Moon's from
    // the last one, so the checks below see them being switched off.
    earth.surface->UpdateMaterial();
    moon.surface->UpdateMaterial();
    EXPECT_FALSE(earth.drawn().IsKeywordEnabled("SHADOW_1"));
    EXPECT_FALSE(moon.drawn().IsKeywordEnabled("SHADOW_1"));
}

TEST_F(NewSolidSurfaceTest, WithoutARegistryThatTellsTheSizesTheEarthHasNoShadow) {
    // Ends the fixture's registration before `plain` is registered in its place.
    registered.reset();
    SimpleObjects plain;
    Trails::Testing::RegisteredObjects registeredPlain(plain);
    plain.Initialize();
    plain.Sun()->position = Vector3D(23500, 0, 0);
    plain.Moon()->position = Vector3D(60, 0, 0);
    SurfaceHost<EarthSurface> earth(plain.Earth());
    // PlaceOn takes the light from the fixture's `registry`, whose Sun stands at the same 23500 as
    // the one in `plain`.
    PlaceOn(*earth.provider, plain.Earth());
    earth.Init();
    // Switched on by hand, so the check proves that the update turns the shadow off and not merely
    // that nothing turned it on.
    earth.drawn().EnableKeyword("SHADOW_1");
    earth.surface->UpdateMaterial();
    EXPECT_FALSE(earth.drawn().IsKeywordEnabled("SHADOW_1"));
}

TEST_F(NewSolidSurfaceTest, TheCloudLayerDriftsAndTakesTheBodyTint) {
    SurfaceHost<CloudsSurface> host(registry.Earth(), "Sky/Clouds");
    host.Init();
    host.surface->UpdateColors(Engine::Color(1, 1, 1, 1));
    // The tint is white, so the values read here are the layer's own colour, unchanged by the
    // body.
    EXPECT_FLOAT_EQ(host.surface->CloudsColor().g, 0.156f);
    EXPECT_FLOAT_EQ(host.drawn().GetColor("_CloudsColor").r, 0.196f);
    host.surface->UpdateMaterial();
    EXPECT_FLOAT_EQ(host.drawn().GetTextureOffset("_CloudsTex").x, 0);
    for (int i = 0; i < 200; ++i) Engine::Time::Advance(1);
    host.surface->UpdateMaterial();
    // 200 seconds move the texture by -0.3, which is 0.0015 a second toward negative x.
    EXPECT_NEAR(host.drawn().GetTextureOffset("_CloudsTex").x, -0.3f, 1e-4);
}

}  // namespace
}  // namespace Tarq::Sky
