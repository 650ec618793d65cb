// The packaged surface templates make the surfaces they name, with their template values, and
// load without a complaint.
#include "render/surfaces/SurfaceComponents.h"

#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "framework/TestSupport.h"
#include "render/bodies/SurfaceLoader.h"
#include "render/bodies/PointBody.h"
#include "render/bodies/SolarBody.h"
#include "render/effects/SpriteSurface.h"
#include "render/surfaces/AtlasSurface.h"
#include "render/surfaces/CloudsSurface.h"
#include "render/surfaces/HDSurface.h"
#include "render/surfaces/EarthSurface.h"
#include "render/surfaces/MoonSurface.h"
#include "render/surfaces/PrefabSurface.h"
#include "render/surfaces/RingSurface.h"
#include "render/surfaces/SmallSurface.h"
#include "render/surfaces/SolidRingSurface.h"
#include "render/surfaces/testdata/SurfaceHost.h"

namespace Tarq::Sky {
namespace {

// Gives each test reset resources and a reset surface loader, and builds surfaces from packaged
// templates by name. Make reports a problem as a non-fatal failure and returns null, so a test
// that goes on to use the surface must first ASSERT that it is not null.
class SurfaceComponentsTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Resources::ResetForTesting();
        Bodies::SurfaceLoader::ResetForTesting();
        // Takes effect only on the first call in the process. Later tests rely on those
        // registrations still standing after the two resets above.
        RegisterSurfaceComponents();
    }
    // The surface component of the named surface's template, made under a new object.
    template <typename S>
    S* Make(const std::string& name, bool drawsItself = true) {
        auto prefab = Bodies::SurfaceLoader::Instance().GetSurfacePrefab(name);
        EXPECT_NE(prefab, nullptr) << name;
        // The expectation above does not stop the function, and ASSERT_NE cannot be used in a
        // function that returns a value, so the null case needs its own exit before prefab is
        // used.
        if (!prefab) return nullptr;
        Engine::GameObject* made = prefab->Instantiate(&Engine::GameObject::Create("Body"));
        S* s = made ? made->GetComponent<S>() : nullptr;
        EXPECT_NE(s, nullptr) << name;
        // HD, Mission and Missions are requested with drawsItself false, which skips only this
        // renderer check; the component itself is still required.
        if (s && drawsItself) {
            EXPECT_NE(s->meshRenderer.get(), nullptr) << name;
        }
        return s;
    }
};

TEST_F(SurfaceComponentsTest, TheGlobeTemplatesMakeTheirSurfaces) {
    // Must exist before the first Make, or errors logged while the templates load would be missed
    // by the check at the end.
    Tarq::Testing::LogCapture log;
    EarthSurface* earth = Make<EarthSurface>("Earth");
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->keywordsOn, (std::vector<std::string>{"NIGHT_ON", "CLOUDS_ON"}));
    EXPECT_FLOAT_EQ(earth->cloudsSpeed, 10);
    EXPECT_EQ(earth->texturePath, "Planets");
    // Night below a cosine of about -0.1, daylight above 0.3.
    EXPECT_LT(earth->lightingColor.Evaluate(0.4f).r, 0.01f);
    // If positions map to cosines as 2t - 1, the samples 0.4 and 0.7 stand for -0.2 and 0.4, each
    // 0.1 beyond the limits named above, so small changes to the gradient's edges do not fail the
    // test.
    EXPECT_GT(earth->lightingColor.Evaluate(0.7f).r, 0.95f);
    // The loader is looked up on the surface's own object, so the template has to put both
    // components on the same one.
    auto* loader = earth->gameObject().GetComponent<LodResourceLoaderObject>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->shaders, (std::vector<std::string>{"Sky/Planet"}));
    EXPECT_NE(Make<MoonSurface>("Moon"), nullptr);
    EXPECT_NE(Make<FlowSurface>("Flow"), nullptr);
    EXPECT_NE(Make<NewSolidSurface>("Solid"), nullptr);
    EXPECT_NE(Make<CloudsSurface>("BumpCloud"), nullptr);
    EXPECT_NE(Make<SmallSurface>("Small"), nullptr);
    EXPECT_NE(Make<CometSurface>("Comet"), nullptr);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SurfaceComponentsTest, TheHighResolutionAndAtlasTemplatesMakeTheirSurfaces) {
    Tarq::Testing::LogCapture log;
    EXPECT_NE(Make<HDSurface>("HD", false), nullptr);
    AtlasSurface* atlas = Make<AtlasSurface>("Atlas");
    ASSERT_NE(atlas, nullptr);
    // Reaches the surface through the "fontSize" field registered for AtlasSurface, so this covers
    // the binding as well as the template's value.
    EXPECT_EQ(atlas->fontSize, 24);
    ASSERT_NE(atlas->SharedMaterial(), nullptr);
    EXPECT_EQ(atlas->SharedMaterial()->shader(), Engine::Shader::Find("Sky/AtlasLabel"));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SurfaceComponentsTest, SaturnsGlobeAndRingTemplatesCarryTheRingData) {
    Tarq::Testing::LogCapture log;
    FlowRingSurface* saturn = Make<FlowRingSurface>("Saturn");
    ASSERT_NE(saturn, nullptr);
    EXPECT_NE(saturn->shadowTexture, nullptr) << "the generated ring profile";
    // Compares only the ratio, about 0.546, so the template is free to give both radii in whatever
    // unit suits the globe mesh.
    EXPECT_FLOAT_EQ(saturn->minRingRadius / saturn->maxRingRadius, 1.239f / 2.269f);
    RingSurface* ring = Make<RingSurface>("Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->RenderQueueOffset, 5);
    auto* loader = ring->gameObject().GetComponent<LodResourceLoaderObject>();
    ASSERT_NE(loader, nullptr);
    // The same folder as in the mesh path loaded below, which is written out by hand: moving the
    // ring meshes means changing the template and this test together.
    EXPECT_EQ(loader->meshPath, "Planets");
    EXPECT_EQ(loader->texturesPath, "PlanetRings");
    // The ring mesh the build made for Saturn.
    EXPECT_NE(Engine::Resources::Load<Engine::Mesh>("Planets/SaturnRings00"), nullptr);
    MissionSurface* mission = Make<MissionSurface>("Mission", false);
    ASSERT_NE(mission, nullptr);
    // Non-null only if the "prefabLoader" setter found a PrefabResourceLoaderObject on the object
    // the template names.
    EXPECT_NE(mission->prefabLoader.get(), nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Every packaged body template makes its kind of host, and every surface it lists has a packaged
// template; the point bodies draw sprites, Uranus's globe carries its rings' shadow.
TEST_F(SurfaceComponentsTest, EveryBodyTemplateMakesItsHostWithSurfacesThatAllHaveTemplates) {
    Tarq::Testing::LogCapture log;
    struct Case {
        const char* body;
        bool point;
    };
    // Kept by hand: a body template that is not listed here is not covered, and one added to the
    // package needs its own row.
    const Case cases[] = {
        {"Point", true}, {"SunPoint", true}, {"SatellitePoint", true}, {"CometPoint", true}, {"MissionPoint", true},
        {"Sun", false}, {"SunLow", false}, {"Mercury", false}, {"Venus", false}, {"Earth", false},
        {"EarthLow", false}, {"Moon", false}, {"Mars", false}, {"Jupiter", false}, {"Saturn", false},
        {"Uranus", false}, {"Neptune", false}, {"PlanetBody", false}, {"Asteroid", false}, {"Comet", false},
        {"Dwarf", false}, {"Mission", false}, {"LandingMission", false},
    };
    for (const Case& c : cases) {
        // Adds the body's name to any failure in this pass. A failed ASSERT leaves the whole test,
        // so the bodies after it are not examined.
        SCOPED_TRACE(c.body);
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(std::string("Prefabs/Solar/") + c.body);
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* made = prefab->Instantiate(nullptr);
        ASSERT_NE(made, nullptr);
        auto* host = made->GetComponent<Bodies::BaseBody>();
        ASSERT_NE(host, nullptr);
        // Checks both directions: a point template must make a PointBody, and any other template
        // must not.
        EXPECT_EQ(dynamic_cast<Bodies::PointBody*>(host) != nullptr, c.point);
        EXPECT_FALSE(host->surfaceNames.empty());
        for (const std::string& name : host->surfaceNames) {
            auto surface = Bodies::SurfaceLoader::Instance().GetSurfacePrefab(name);
            ASSERT_NE(surface, nullptr) << name;
            // For the other hosts it is enough that the surface template exists; only point bodies
            // have theirs instantiated, under the host, to look for the sprite component.
            if (c.point) {
                Engine::GameObject* s = surface->Instantiate(made);
                EXPECT_NE(s->GetComponent<SpriteSurface>(), nullptr) << name << " is a sprite";
            }
        }
        Engine::GameObject::DestroyImmediate(made);
    }
    SolidRingSurface* uranus = Make<SolidRingSurface>("Uranus");
    ASSERT_NE(uranus, nullptr);
    EXPECT_NE(uranus->shadowTexture, nullptr);
    EXPECT_GT(uranus->minRingRadius, 0.5f) << "the rings lie outside the globe (radius 0.5)";
    EXPECT_NE(Make<MissionsSurface>("Missions", false), nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The giant planets are drawn flattened along their poles, as their radii are (IAU WGCCRE 2015):
// Saturn's polar radius is 0.902 of its equatorial one; the Earth's globe stays a sphere.
TEST_F(SurfaceComponentsTest, TheGiantPlanetsAreFlattenedAlongTheirPoles) {
    // The decimal points matter: 54364 / 60268 in integers would be 0, and the listed pairs must
    // all have the same type. The expected ratios are about 0.9020 for Saturn and 0.9351 for
    // Jupiter.
    for (const auto& [name, polarOverEquatorial] :
         {std::pair{"Saturn", 54364.0 / 60268}, std::pair{"Jupiter", 66854.0 / 71492}, std::pair{"Earth", 1.0}}) {
        SCOPED_TRACE(name);
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(std::string("Prefabs/Solar/") + name);
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* made = prefab->Instantiate(nullptr);
        auto* body = made->GetComponent<Bodies::SolarBody>();
        ASSERT_NE(body, nullptr);
        auto provider = std::make_unique<SurfacesTest::FakeProvider>();
        // Set before the move below, which hands the provider to the body and leaves this pointer
        // empty.
        provider->surfaceRadius = 3;
        body->bodyObject = std::move(provider);
        // Called directly, without initialising the body, so the scale depends only on the
        // template and the provider's radius.
        body->UpdateScale();
        const Engine::Vector3 scale = made->transform().localScale();
        // The globe meshes are of radius 0.5: a radius of 3 is a scale of 6.
        EXPECT_FLOAT_EQ(scale.x, 6);
        EXPECT_FLOAT_EQ(scale.z, 6);
        // The local y axis is the polar one. With x at 6, Saturn's y should be about 5.412 and
        // Jupiter's about 5.611; the tolerance on the ratio allows roughly 0.0006 either way in y.
        EXPECT_NEAR(scale.y / scale.x, polarOverEquatorial, 1e-4);
        Engine::GameObject::DestroyImmediate(made);
    }
}

}  // namespace
}  // namespace Tarq::Sky
