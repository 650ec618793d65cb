/*
 * Checks the body host through small scenes: a body is made with named test surfaces, driven by
 * direct calls or by simulated frames, and the state that reaches its surfaces is compared. The
 * first tests cover creation, colour keys, opacity and the queries over several surfaces; later
 * ones cover shader keyword lists and event relays. The last replaces the provider with one of
 * fixed answers, to follow radius, rotation and matrix into the scene transform and the surfaces.
 */
#include "render/bodies/BaseBody.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/Time.h"
#include "render/bodies/PointBody.h"
#include "render/bodies/SolarBody.h"
#include "render/bodies/testdata/BodiesTestSupport.h"

namespace Tarq::Sky::Bodies {
namespace {

using Testing::BodiesTest;
using Testing::RegisterTestSurface;
using Testing::TestSurface;

class BaseBodyTest : public BodiesTest {
protected:
    // The base set-up runs first, then the templates are registered; a name without a template
    // would give a body no surface.
    void SetUp() override {
        BodiesTest::SetUp();
        for (const char* name : {"Solid", "BumpCloud", "Atlas"}) RegisterTestSurface(name);
    }
};

TEST_F(BaseBodyTest, InitMakesTheMainSurfacesActiveUnderTheBodyWithItsColourAndOpacity) {
    // The hook must be in place before the body is made, because Init reads the colour and hands
    // it to the surfaces as they are created.
    VisualState::GetColorByKey = [](const std::string& key, const std::string& fallback) {
        return key == "objectColorMars" ? Engine::Color(1, 0.5f, 0, 1) : Engine::Color(0, 0, 0, 1);
    };
    BaseBody& body = MakeBody({"Solid", "BumpCloud"}, {"Atlas"});
    ASSERT_EQ(body.surfacesList.size(), 2u);
    for (const char* name : {"Solid", "BumpCloud"}) {
        BaseSurface* s = body.GetSurface(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->gameObject().parent(), &body.gameObject());
        EXPECT_TRUE(s->gameObject().activeSelf());
        EXPECT_EQ(s->baseBody, &body);
        EXPECT_EQ(s->mainColor, Engine::Color(1, 0.5f, 0, 1));
        EXPECT_EQ(s->opacity(), 1);
    }
    EXPECT_FALSE(body.HasSurface("Atlas"));
    // Interior counts as main although this body does not list it; Atlas has a template but is not
    // a main surface, so Init did not make it.
    EXPECT_TRUE(body.IsMainSurface("Interior"));
    EXPECT_FALSE(body.IsMainSurface("Atlas"));

    // A style change reaches every surface.
    VisualState::GetColorByKey = [](const std::string&, const std::string&) { return Engine::Color(0, 1, 0, 1); };
    // Reaches the body through the subscription made in Awake, with no direct call to
    // ColorModeChanged.
    VisualState::StyleChanged();
    EXPECT_EQ(body.GetSurface("Solid")->mainColor, Engine::Color(0, 1, 0, 1));
}

TEST_F(BaseBodyTest, AMissingSurfaceTemplateIsLoggedAtEveryLookUpAndSkipped) {
    BaseBody& body = MakeBody({"Solid", "NoSuchSurface"});
    EXPECT_EQ(body.surfacesList.size(), 1u);
    body.EnableSurface("NoSuchSurface", false);
    // One message comes from Init and one from EnableSurface, as a failed look-up is not
    // remembered. EnableSurface then returns before queuing, hence the count of 0 below.
    EXPECT_EQ(CountLogged("NULL is NoSuchSurface"), 2);
    EXPECT_EQ(body.actionQueue->Count(), 0);
}

TEST_F(BaseBodyTest, ColourKeysFollowTheObjectType) {
    BaseBody& body = MakeBody({});
    EXPECT_EQ(body.GetColorName(), "objectColorMars");
    std::string asked, fallback;
    // Replaced after Init, so the recorded key and fallback come from the direct call below.
    VisualState::GetColorByKey = [&](const std::string& key, const std::string& def) {
        asked = key;
        fallback = def;
        return Engine::Color();
    };
    body.ColorModeChanged();
    EXPECT_EQ(asked, "objectColorMars");
    EXPECT_EQ(fallback, "objectColorDefault");
}

TEST_F(BaseBodyTest, SettingTheCurrentOpacityAgainLeavesTheSurfacesAlone) {
    BaseBody& body = MakeBody({"Solid"});
    BaseSurface* s = body.GetSurface("Solid");
    // Changes the surface behind the body's back. The body still holds 1, so setting 1 returns
    // early and 0.3 survives; 0.6 differs and is copied down.
    s->SetOpacity(0.3f);
    body.SetOpacity(1);
    EXPECT_FLOAT_EQ(s->opacity(), 0.3f);
    body.SetOpacity(0.6f);
    EXPECT_FLOAT_EQ(s->opacity(), 0.6f);
}

TEST_F(BaseBodyTest, OpacityStateFadesOverHalfASecond) {
    BaseBody& body = MakeBody({"Solid"});
    EXPECT_FALSE(body.OpacityState());  // never animated
    body.SetOpacityState(false);
    EXPECT_TRUE(body.OpacityState());  // starts from the present opacity 1
    // Three frames make 0.3 s of the 0.5 s fade, so the value is still between the ends; three
    // more make 0.6 s and finish it.
    Frames(3, 0.1);
    EXPECT_GT(body.opacity(), 0);
    EXPECT_LT(body.opacity(), 1);
    Frames(3, 0.1);
    EXPECT_EQ(body.opacity(), 0);
    EXPECT_FALSE(body.OpacityState());
    EXPECT_EQ(body.GetSurface("Solid")->opacity(), 0);

    // While the info view animates, a fade takes 0.05 s.
    InfoState::IsAnimating = true;
    body.SetOpacityState(true);
    // Two frames make 0.08 s, past the short fade's 0.05 s but far from the usual 0.5 s, so
    // reaching 1 proves which one was used.
    Frames(2, 0.04);
    EXPECT_EQ(body.opacity(), 1);
}

TEST_F(BaseBodyTest, AggregatesOverTheSurfaces) {
    BaseBody& body = MakeBody({"Solid", "BumpCloud"});
    EXPECT_TRUE(body.IsReady());
    body.GetSurface("BumpCloud")->SetIsReady(false);
    EXPECT_FALSE(body.IsReady());

    EXPECT_FALSE(body.EnabledFadeColor());
    body.SetEnabledFadeColor(true);
    EXPECT_TRUE(body.EnabledFadeColor());
    // One surface without the fade colour is enough to make the whole body answer false.
    body.GetSurface("Solid")->SetEnabledFadeColor(false);
    EXPECT_FALSE(body.EnabledFadeColor());

    // With no surfaces both questions are true, so an empty body never blocks its own queue.
    BaseBody& bare = MakeBody({});
    EXPECT_TRUE(bare.IsReady());
    EXPECT_TRUE(bare.EnabledFadeColor());
}

TEST_F(BaseBodyTest, KeywordListsSwitchOnceAndOnlyWhatWasOn) {
    BaseBody& body = MakeBody({"Solid"});
    auto* s = dynamic_cast<TestSurface*>(body.GetSurface("Solid"));
    // Switching off a keyword that was never on leaves no trace in either list.
    s->DisableKeyword("NEVER_ON");
    EXPECT_TRUE(s->keywordsOn.empty());
    EXPECT_TRUE(s->keywordsOff.empty());
    s->EnableKeyword("A");
    // The repeat must not add a second entry.
    s->EnableKeyword("A");
    EXPECT_EQ(s->keywordsOn, std::vector<std::string>{"A"});

    s->SetEnabledFadeColor(false);  // never switched on: not put into keywordsOff
    EXPECT_FALSE(s->EnabledFadeColor());
    EXPECT_TRUE(s->keywordsOff.empty());
    s->SetEnabledFadeColor(true);
    s->SetEnabledFadeColor(false);
    EXPECT_FALSE(s->EnabledFadeColor());
    // Only now is the keyword listed as off, since it had been on; switching it on again takes it
    // out of that list.
    EXPECT_EQ(s->keywordsOff, std::vector<std::string>{"COLOR_POST_EFFECT_ON"});
    s->SetEnabledFadeColor(true);
    EXPECT_TRUE(s->keywordsOff.empty());
}

TEST_F(BaseBodyTest, EventsReachTheirSubscribers) {
    BaseBody& body = MakeBody({"Solid"});
    // Start values differ from those sent below, so an event that never arrives fails the test.
    float size = 0;
    int lod = -1;
    int order = -1;
    // The connections are kept in locals so that the subscriptions last until the events are
    // raised.
    auto a = body.eventMainSurfaceWillRender.Subscribe([&](const BaseBody::WillRenderInfo& i) { size = i.verticalScreenSize; });
    auto b = body.eventMainSurfaceLoadingComplete.Subscribe([&](int l, BaseSurface*) { lod = l; });
    auto c = body.eventTransparentSort.Subscribe([&](TransparentOrderInfo i) { order = i.order; });
    BaseBody::WillRenderInfo info;
    info.verticalScreenSize = 0.25f;
    body.RaiseMainSurfaceWillRender(info);
    body.RaiseMainSurfaceLoadingComplete(2, body.GetSurface("Solid"));
    body.OnTransparentSort({3});
    EXPECT_EQ(size, 0.25f);
    EXPECT_EQ(lod, 2);
    EXPECT_EQ(order, 3);
}

// A provider that answers fixed values.
class FixedProvider : public IBodyProvider {
public:
    // Public and changeable, so a test can resize the body after the provider has been handed
    // over.
    double radius = 2;
    int LODNumber() const override { return 2; }
    void CalculateMatrix(Engine::Matrix4x4& m, const Engine::Transform&) const override {
        // Unlike the identity a body's mvp1 starts with, so a surface holding it must have got it
        // from here.
        m = Engine::Matrix4x4::Scale({2, 2, 2});
        ++matrices;
    }
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::AngleAxis(std::numbers::pi / 2, {0, 1, 0}); }
    MathLib::Vector3D LightPosition() const override { return {}; }
    MathLib::Vector3D LightDirection() const override { return {1, 0, 0}; }
    float PixelSize() const override { return 10; }
    double SurfaceRadius() const override { return radius; }
    double Radius() const override { return 1; }
    float CurrentRadiusScale() const override { return 1; }
    bool UseFakeDistance() const override { return true; }
    // Mutable because the counting happens in a const method.
    mutable int matrices = 0;
};

TEST_F(BaseBodyTest, HostsPlaceThemselvesFromTheProviderAndHandItsMatrixToTheSurfaces) {
    auto& o = Engine::GameObject::Create("solar");
    auto& solar = o.AddComponent<SolarBody>();
    solar.mainSurfaceNames = {"Solid"};
    auto provider = std::make_unique<FixedProvider>();
    // Kept before the move: the body owns the provider from Init on, and this pointer is good only
    // while the body keeps it.
    FixedProvider* p = provider.get();
    // This test does not go through MakeBody, so the planet may still have to be made.
    if (!planet) planet = Trails::Testing::CircleBody(4, "Mars", nullptr, 100, 687);
    solar.Init(planet.get(), std::move(provider), nullptr);
    EXPECT_EQ(solar.LODNumber(), 2);
    Frames(1);
    // The globe meshes are of radius 0.5: the provider's radius 2 is drawn at a scale of 4.
    EXPECT_EQ(o.transform().localScale(), Engine::Vector3(4, 4, 4));
    // The provider's quarter turn is given in radians, pi / 2, and read back in degrees.
    EXPECT_NEAR(o.transform().localRotation().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(solar.GetSurface("Solid")->mvp1, Engine::Matrix4x4::Scale({2, 2, 2}));
    EXPECT_GE(p->matrices, 1);

    auto& po = Engine::GameObject::Create("point");
    auto& point = po.AddComponent<PointBody>();
    auto pointProvider = std::make_unique<FixedProvider>();
    FixedProvider* pp = pointProvider.get();
    point.Init(planet.get(), std::move(pointProvider), nullptr);
    Frames(1);
    EXPECT_EQ(po.transform().localScale(), Engine::Vector3(4, 4, 4));
    // A scale the provider would never give, 5 instead of 2 / 0.5 = 4, serves as a marker: it
    // would be overwritten if the point body placed itself again.
    po.transform().SetLocalScale({5, 5, 5});
    Frames(1);  // the same radius: the transform is left as it is
    EXPECT_EQ(po.transform().localScale(), Engine::Vector3(5, 5, 5));
    // A new radius makes the body place itself again: 3 / 0.5 = 6 replaces the marker.
    pp->radius = 3;
    Frames(1);
    EXPECT_EQ(po.transform().localScale(), Engine::Vector3(6, 6, 6));
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
