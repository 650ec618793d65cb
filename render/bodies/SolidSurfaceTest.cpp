/*
 * Drives a SolidSurface through a body built from a hand-made template and checks what reaches its
 * loader, its materials and its mesh filter. SetUp registers the template and fixes the values
 * that the surface reads from outside itself: the viewer, the external alpha and the screen size.
 * Tests on materials call the update methods directly, while the mesh test runs whole frames so
 * that the surface's own per-frame update makes the choice. A test that needs another planet
 * replaces the shared one before it makes the body.
 */
#include "render/bodies/SolidSurface.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/MeshFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/surfaces/GlobeDetail.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "sky/testdata/TestSky.h"

namespace Tarq::Sky::Bodies {
namespace {

using Testing::BodiesTest;

// A solid surface with a mesh-and-material loader and a renderer, as its template makes it.
class SolidSurfaceTest : public BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        // GetSurfacePrefab looks in prefabs before it turns to a resource path, so this entry is
        // used and no packaged template is loaded. The lambda captures the fixture for its
        // material and is usable only while the fixture lives.
        SurfaceLoader::Instance().prefabs["Solid"] =
            std::make_shared<Engine::ObjectTemplate>("Solid", [this](Engine::GameObject& parent) {
                auto& o = Engine::GameObject::Create("Solid", &parent);
                // The renderer is made first because both the loader and the surface are given a
                // pointer to it.
                auto& renderer = o.AddComponent<Engine::MeshRenderer>();
                renderer.SetSharedMaterial(&material);
                auto& loader = o.AddComponent<LodResourceLoaderObject>();
                loader.meshRenderer = &renderer;
                auto& s = o.AddComponent<SolidSurface>();
                s.meshRenderer = &renderer;
                s.texturePath = "Planets";
                return &o;
            });
        SkyCoreBase::Instance().GetViewer = [this] { return &viewer; };
        // A constant other than 1, so that the colour test can see whether the factor was applied.
        SolarObject::ExternalAlphaFunction = [](const SolarObject&) { return 0.5f; };
        Engine::Screen::SetSize(1000, 500);  // the info screen gap is 3
    }
    void TearDown() override {
        // The function is static and would otherwise stay in force for tests that run after this
        // fixture.
        SolarObject::ExternalAlphaFunction = nullptr;
        BodiesTest::TearDown();
    }
    // Precondition: the body was made with "Solid" from the template above, since the cast result
    // is dereferenced at once.
    SolidSurface& Surface(BaseBody& body) { return *dynamic_cast<SolidSurface*>(body.GetSurface("Solid")); }

    Engine::Material material{"Unlit/Color"};
    Sky::Testing::TestViewer viewer;
    // Holds each planet that a test replaces, so that assigning a new one does not release the old
    // one in the middle of the test.
    std::vector<std::shared_ptr<SolarObject>> kept;
};

TEST_F(SolidSurfaceTest, TheLoaderLooksForTheBodysMeshAndTexturesByTag) {
    struct Case {
        bool moon;
        ModelType model;
        const char* textures;
        const char* mesh;
    };
    // Moon and model type are crossed in full. The textures folder depends on the moon flag alone,
    // while a default model takes "Planets/Default" even for a moon.
    for (const Case& c : {Case{false, ModelType::Default, "Planets/Mars", "Planets/Default"},
                          Case{false, ModelType::Custom, "Planets/Mars", "Planets/Mars"},
                          Case{true, ModelType::Default, "Moons/Mars", "Planets/Default"},
                          Case{true, ModelType::Custom, "Moons/Mars", "Moons/Mars"}}) {
        if (planet) kept.push_back(planet);
        planet = Trails::Testing::CircleBody(4, "Mars", nullptr, 100, 687, c.moon);
        // The model type is set before MakeBody because the loader's paths are expected to follow
        // from it.
        planet->ObjectModelType = c.model;
        BaseBody& body = MakeBody({"Solid"});
        LodResourceLoaderObject* loader = Surface(body).lodLoader();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->texturesPath, c.textures);
        EXPECT_EQ(loader->meshPath, c.mesh);
        // A body's own model is the one case where mesh and material have to be synced; the
        // default sphere does not tie them together.
        EXPECT_EQ(loader->meshAndMaterialAreNotSynced, c.model != ModelType::Custom);
        ASSERT_TRUE(loader->NeededLOD);
        EXPECT_EQ(loader->NeededLOD(), 0);  // the host has no provider
    }
}

// The apparent radius p as a fraction of half the view: s = clamp(3p − 1, 0, 1) × 0.3 + 0.2.
TEST_F(SolidSurfaceTest, ShadowIntensityGrowsWithTheApparentSize) {
    BaseBody& body = MakeBody({"Solid"});
    SolidSurface& s = Surface(body);
    BaseSolarObject& model = *planet->baseObject();
    const MathLib::Vector3D at = model.GetPosition(TimeManager::Instance().JD(), viewer.ZeroPoint());
    const double r = model.Radius();
    struct Case {
        double p;
        float shadow;
    };
    // 1/3 and 2/3 are the two ends of the ramp. At 0.25 the term 3p − 1 is −0.25 and clamps to 0,
    // giving 0.2; at 0.5 it is 0.5, giving 0.5 × 0.3 + 0.2 = 0.35; at 2 it clamps to 1, giving
    // 0.5.
    for (const Case& c : {Case{0.25, 0.2f}, Case{1 / 3.0, 0.2f}, Case{0.5, 0.35f}, Case{2 / 3.0, 0.5f}, Case{2, 0.5f}}) {
        // The observer stands r / p from the centre, so radius over distance is p: for p = 0.5 it
        // is two radii away, for p = 2 it is inside the body.
        s.UpdateShadowIntensity(model, at + MathLib::Vector3D(r / c.p, 0, 0));
        EXPECT_NEAR(s.Shadow(), c.shadow, 1e-5) << c.p;
        const Engine::Vector4 v = s.OwnMaterial()->GetVector("_ShadowIntensity");
        EXPECT_NEAR(v.x, c.shadow, 1e-5);
        EXPECT_NEAR(v.y, 1 - c.shadow, 1e-5);
    }
}

TEST_F(SolidSurfaceTest, TheColourCarriesOpacityAndTheExternalAlphaUnlessAMissionOfTheInfoViewStandsThere) {
    BaseBody& body = MakeBody({"Solid"});
    SolidSurface& s = Surface(body);
    s.mainColor = Engine::Color(1, 0.5f, 0.25f, 0.8f);
    body.SetOpacity(0.5f);
    s.UpdateMaterial();
    // 0.8 from the main colour × 0.5 opacity × 0.5 external alpha = 0.2.
    EXPECT_NEAR(s.OwnMaterial()->GetColor("_Color").a, 0.8f * 0.5f * 0.5f, 1e-6);
    // The colour channels are not scaled by either factor, so the value must come through exactly.
    EXPECT_EQ(s.OwnMaterial()->GetColor("_Color").g, 0.5f);
}

TEST_F(SolidSurfaceTest, TheLightDirectionIsWrittenInTheSurfacesOwnFrame) {
    BaseBody& body = MakeBody({"Solid"});
    body.transform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
    SolidSurface& s = Surface(body);
    s.UpdateLightDir({1, 0, 0});
    const Engine::Vector4 l = s.OwnMaterial()->GetVector("_LightDir");
    // A frame turned 90 degrees about y has its +z along world +x.
    EXPECT_NEAR(l.x, 0, 1e-5);
    // Written without the change of frame, the vector would have x = 1 and z = 0, so these checks
    // tell local from world space.
    EXPECT_NEAR(l.z, 1, 1e-5);
    EXPECT_EQ(l.w, 0);
}

TEST_F(SolidSurfaceTest, KeywordsGoToTheSharedMaterialAndTheMatrixToTheOwnOne) {
    BaseBody& body = MakeBody({"Solid"});
    SolidSurface& s = Surface(body);
    // The switch is set first and UpdateMaterial called after it, before the keyword is looked for
    // on the shared material.
    s.SetEnabledFadeColor(true);
    s.UpdateMaterial();
    EXPECT_TRUE(s.SharedMaterial()->IsKeywordEnabled("COLOR_POST_EFFECT_ON"));
    const Engine::Matrix4x4 m = Engine::Matrix4x4::Translate({1, 2, 3});
    s.UpdateTransformation(m);
    EXPECT_EQ(s.OwnMaterial()->GetMatrix("mvp1"), m);
    EXPECT_FALSE(s.IsReady());  // nothing loaded yet
    EXPECT_FALSE(body.IsReady());
}

// A provider whose body is drawn `pixels` across.
class SizedProvider : public IBodyProvider {
public:
    // Changed between frames by the test; the surface reads it through PixelSize.
    float pixels = 0;
    int LODNumber() const override { return 1; }
    void CalculateMatrix(Engine::Matrix4x4&, const Engine::Transform&) const override {}
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return {}; }
    MathLib::Vector3D LightPosition() const override { return {}; }
    MathLib::Vector3D LightDirection() const override { return {1, 0, 0}; }
    float PixelSize() const override { return pixels; }
    double SurfaceRadius() const override { return 1; }
    double Radius() const override { return 1; }
    float CurrentRadiusScale() const override { return 1; }
    bool UseFakeDistance() const override { return false; }
};

// The packaged default sphere stands in for what the loader shows; a body's own model is not a
// sphere to swap.
TEST_F(SolidSurfaceTest, TheDefaultSphereIsDrawnAtTheLevelTheBodysPixelSizeAsks) {
    // Declared outside the loops because the filters are handed its address.
    const Engine::Mesh loaded = Engine::Primitives::Sphere(64, 32, true);
    for (ModelType model : {ModelType::Default, ModelType::Custom}) {
        if (planet) kept.push_back(planet);
        planet = Trails::Testing::CircleBody(4, "Mars", nullptr, 100, 687);
        planet->ObjectModelType = model;
        BaseBody& body = MakeBody({"Solid"});
        auto provider = std::make_unique<SizedProvider>();
        // Taken before the move; the provider itself stays where it is, so the reference remains
        // good once the body owns it.
        SizedProvider& sized = *provider;
        body.bodyObject = std::move(provider);
        auto& filter = Surface(body).gameObject().AddComponent<Engine::MeshFilter>();
        Frames(1);
        EXPECT_EQ(filter.sharedMesh(), nullptr) << "nothing shown, nothing swapped";

        struct Case {
            float diameter;
            int segments;
        };
        // The sizes climb through the levels, then infinity must settle on the finest one, and the
        // last case returns to 20 to show that the level also goes down again.
        for (const Case& c : {Case{20, 16}, Case{100, 32}, Case{400, 64}, Case{900, 96}, Case{2000, 128},
                              Case{std::numeric_limits<float>::infinity(), 128}, Case{20, 16}}) {
            // Puts the loaded mesh back before each frame, as if the loader had just shown it, so
            // every case starts from the same state.
            filter.SetSharedMesh(const_cast<Engine::Mesh*>(&loaded));
            sized.pixels = c.diameter;
            Frames(1);
            ASSERT_NE(filter.sharedMesh(), nullptr);
            if (model == ModelType::Custom) {
                EXPECT_EQ(filter.sharedMesh(), &loaded) << c.diameter;
                continue;
            }
            // A sphere of n segments has n / 2 rings of n quads with two triangles each, which
            // makes n × n triangles. For n = 16 that is 256 triangles and 17 × 9 = 153 vertices,
            // the seam column and both pole rows included.
            EXPECT_EQ(filter.sharedMesh()->GetIndices(0).size() / 3, static_cast<size_t>(c.segments * c.segments))
                << c.diameter;
            EXPECT_EQ(filter.sharedMesh()->vertices.get().size(), static_cast<size_t>((c.segments + 1) * (c.segments / 2 + 1)));
            // Same shape and mapping as the packaged sphere: the first vertex on the -x meridian's pole.
            EXPECT_EQ(filter.sharedMesh()->vertices.get().front(), loaded.vertices.get().front());
        }
    }
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
