// The Sun's globe made from its packaged template on a body host: the crown's placement numbers,
// its fade and its colour, the detail textures by level, and the Sun drawn offscreen as a bright
// disc centred where it is projected, dark just outside.
#include "render/surfaces/SunSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "framework/Dispatcher.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/surfaces/NewStarSurface.h"
#include "render/surfaces/StarSurface.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/trails/testdata/CameraViewer.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;
using MathLib::Vector3D;

constexpr int Side = 256;

TEST(SunSurfacePlacementTest, TheGlowCoversTheVisibleDiscOfTheSphere) {
    auto& glow = Engine::GameObject::Create("glow");
    const Vector3 base(1, 2, 3);
    // D = 10 from a sphere of radius 1, shift 0: the rim's plane 0.1 toward the camera, its
    // radius sqrt(1 - 0.01).
    SunSurface::PlaceObjectBeforeCamera(1, 0, base + Vector3(0, 0, 10), 10, base, glow.transform());
    EXPECT_NEAR(glow.transform().localScale().x, std::sqrt(0.99f), 1e-5);
    EXPECT_NEAR(glow.transform().localScale().x, 0.995f, 5e-4);
    EXPECT_NEAR((glow.transform().position() - (base + Vector3(0, 0, 0.1f))).magnitude(), 0, 1e-5);
    // The glow's plane (its local xz plane) faces the camera.
    const Vector3 normal = glow.transform().rotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(std::abs(normal.z), 1, 1e-5);
    EXPECT_NEAR((glow.transform().rotation() * Vector3(1, 0, 0)).z, 0, 1e-5);

    // A shift moves it on toward the camera and shrinks it as the rim seen through that point.
    SunSurface::PlaceObjectBeforeCamera(1, 2, base + Vector3(0, 0, 10), 10, base, glow.transform());
    EXPECT_NEAR(glow.transform().position().z, 3 + 2.1f, 1e-5);
    EXPECT_NEAR(glow.transform().localScale().y, 7.9f * std::sqrt(0.99f) / 9.9f, 1e-5);
    Engine::GameObject::DestroyImmediate(&glow);
}

TEST(SunSurfacePlacementTest, ACameraInsideTheSphereLogsTheErrorAndMovesNothing) {
    Tarq::Testing::LogCapture log;
    auto& glow = Engine::GameObject::Create("Crown");
    glow.transform().SetPosition(Vector3(5, 5, 5));
    glow.transform().SetLocalScale(Vector3(2, 2, 2));
    SunSurface::PlaceObjectBeforeCamera(1, 0, Vector3(0, 0, 0.5f), 0.5f, Vector3(0, 0, 0), glow.transform());
    EXPECT_TRUE(log.HasError("PlaceObjectBeforeCamera error (Crown)"));
    // No distance at all: not even an error.
    SunSurface::PlaceObjectBeforeCamera(1, 0, Vector3(0, 0, 0), 0, Vector3(0, 0, 0), glow.transform());
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(glow.transform().position(), Vector3(5, 5, 5));
    EXPECT_EQ(glow.transform().localScale(), Vector3(2, 2, 2));
    Engine::GameObject::DestroyImmediate(&glow);
}

TEST(StarDetailTexturesTest, EachLevelNamesItsPackagedBundleUpToLevelTwo) {
    for (auto [lod, suffix] : {std::pair{0, "00"}, {1, "01"}, {2, "02"}, {5, "02"}}) {
        const auto slots = StarSurface::DetailTextureParams(lod);
        ASSERT_EQ(slots.size(), 2u);
        for (const char* side : {"L", "R"}) {
            const auto& params = slots.at(std::string("Detail") + side);
            ASSERT_TRUE(params->CustomFullName);
            const std::filesystem::path path(*params->CustomFullName);
            EXPECT_EQ(path.filename().string(), std::string("StarDetail") + side + suffix + ".engine3d") << lod;
            EXPECT_EQ(path.parent_path().filename().string(), "Detail");
            EXPECT_TRUE(std::filesystem::exists(path)) << path << ": made at build time";
        }
    }
}

// The body draws its surfaces with the camera's matrix, as the application's provider does.
struct CameraProvider : SurfacesTest::FakeProvider {
    const Engine::Camera* camera = nullptr;
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const override {
        mvp1 = camera->projectionMatrix() * camera->worldToCameraMatrix() * transform.localToWorldMatrix();
    }
};

class SunSurfaceTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        Dispatcher::Instance()->Ensure();  // the loader hands its results back through it
        SurfacesTest::ResetLoaders();
        Engine::Resources::ResetForTesting();  // the packaged templates
        Engine::RenderPipeline::Install();
        RegisterSurfaceComponents();
        Engine::Screen::SetSize(Side, Side);
        viewer = std::make_unique<Trails::Testing::CameraViewer>(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
        SunSurface::sunIntensity = 0;
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        Engine::FrameLoop::Reset();
        viewer.reset();
        Engine::RenderPipeline::Uninstall();
        SurfacesTest::ResetLoaders();
        BodiesTest::TearDown();
    }
    // The Sun's host at `position` with the packaged surface `name` (radius 1), seen from 10 units
    // along -z, loading.
    Bodies::BaseSurface& Host(const std::string& name, Vector3 position) {
        sun = Trails::Testing::CircleBody(0, "Sun", nullptr, 1, 365);
        auto& o = Engine::GameObject::Create("body");
        o.SetActive(false);
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(Vector3(2, 2, 2));  // the sphere mesh's radius is 0.5
        body = &o.AddComponent<Bodies::BaseBody>();
        body->mainSurfaceNames = {name};
        body->surfaceNames = {name};
        auto p = std::make_unique<CameraProvider>();
        provider = p.get();
        provider->camera = &viewer->camera;
        provider->position = Vector3D(position);
        provider->surfaceRadius = 1;
        provider->pixelSize = 30;
        body->Init(sun.get(), std::move(p), nullptr);
        o.SetActive(true);
        viewer->Look(Vector3D(0, 0, -10), Vector3D(0, 0, 0));
        Bodies::BaseSurface* s = body->GetSurface(name);
        if (s == nullptr) throw std::runtime_error("no surface " + name + ": " + ::testing::PrintToString(log));
        body->LoadResources();
        return *s;
    }
    SunSurface& Sun(Vector3 position) {
        auto* s = dynamic_cast<SunSurface*>(&Host("Sun", position));
        if (s == nullptr) throw std::runtime_error("the Sun's surface is no SunSurface");
        return *s;
    }
    float Brightness(int x, int y) const {
        const Engine::Color c = target.GetPixel(x, y);
        return (c.r + c.g + c.b) / 3;
    }

    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::unique_ptr<Trails::Testing::CameraViewer> viewer;
    std::shared_ptr<SolarObject> sun;
    Bodies::BaseBody* body = nullptr;
    CameraProvider* provider = nullptr;
};

TEST_F(SunSurfaceTest, TheTemplateLoadsTheGradientTheDetailTexturesAndTheCrown) {
    SunSurface& s = Sun(Vector3(0, 0, 0));
    ASSERT_NE(s.gradientTexture, nullptr) << "Textures/Gradient, made at build time";
    ASSERT_NE(s.glowTransform, nullptr);
    EXPECT_EQ(s.glowTransform->gameObject().name(), "Crown");
    auto* loader = s.lodLoader();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->materialTextureNameParams);
    EXPECT_TRUE(loader->materialTextureNameParams(1).at("DetailR")->CustomFullName->ends_with("StarDetailR01.engine3d"));
    ASSERT_TRUE(FramesUntil([&] { return s.IsReady(); }));
    Engine::Material* m = s.OwnMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->GetTexture("_DetailLTex"), nullptr);
    EXPECT_NE(m->GetTexture("_DetailRTex"), nullptr);
    EXPECT_NE(m->GetTexture("_DetailLTex"), m->GetTexture("_DetailRTex"));
    EXPECT_EQ(m->GetTexture("_LightTex"), s.gradientTexture.get());
}

TEST_F(SunSurfaceTest, TheCloseStarsTemplateMakesItsSurfaceOnTheStarShader) {
    Tarq::Testing::LogCapture errors;
    auto prefab = Bodies::SurfaceLoader::Instance().GetSurfacePrefab("Sun2");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* made = prefab->Instantiate(&Engine::GameObject::Create("Body"));
    ASSERT_NE(made, nullptr);
    auto* star = made->GetComponent<NewStarSurface>();
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star->meshRenderer.get(), nullptr);
    auto* loader = made->GetComponent<LodResourceLoaderObject>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->shaders, (std::vector<std::string>{"Sky/Star"}));
    EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
}

TEST_F(SunSurfaceTest, TheCloseStarIsDrawnAsALimbDarkenedDisc) {
    Bodies::BaseSurface& star = Host("Sun2", Vector3(0, 0, 0));
    ASSERT_TRUE(FramesUntil([&] { return star.IsReady(); })) << ::testing::PrintToString(log);
    // The colours of a yellow star, as the star-colour code writes them.
    auto& surface = dynamic_cast<NewStarSurface&>(star);
    surface.detailColor = Vector3(1, 0.8f, 0.4f);
    surface.detail2Color = Vector3(1, 0.55f, 0.15f);
    surface.activityColor = Vector3(1, 1, 0.85f);
    surface.UpdateColors();
    Frames(2);
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "close-star");
    const Engine::Color centre = target.GetPixel(Side / 2, Side / 2);
    EXPECT_GT(centre.r, centre.b + 0.2f) << "the detail colours";
    const Vector3 c = viewer->camera.WorldToScreenPoint(Vector3(0, 0, 0));
    // A sphere of radius 1 at 10 units under a 30 degree view: about 47 pixels across half.
    EXPECT_GT(Brightness(static_cast<int>(c.x), static_cast<int>(c.y)), 0.3f);
    EXPECT_LT(Brightness(static_cast<int>(c.x + 42), static_cast<int>(c.y)), Brightness(static_cast<int>(c.x), static_cast<int>(c.y)));
    EXPECT_LT(Brightness(static_cast<int>(c.x + 60), static_cast<int>(c.y)), 0.02f);
}

TEST_F(SunSurfaceTest, TheCrownFadesInOverHalfASecondAndSitsBetweenTheSunAndTheCamera) {
    SunSurface& s = Sun(Vector3(0, 0, 0));
    ASSERT_TRUE(FramesUntil([&] { return s.IsReady(); })) << ::testing::PrintToString(log);
    // Starting at 0, it reaches 1 half a second after the Sun starts updating.
    Frames(10, 0.02);
    const float part = s.crownVisibility.current;
    EXPECT_GT(part, 0);
    EXPECT_LT(part, 1);
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(s.crownVisibility.current, 1);
    Engine::Material* crown = s.glowTransform->gameObject().GetComponent<Engine::MeshRenderer>()->material();
    EXPECT_FLOAT_EQ(crown->GetColor("_Color").a, 1);
    // Radius 0.925, shift 0.4 of the surface radius: toward the camera by e + shift.
    const float e = 0.925f * 0.925f / 10;
    EXPECT_NEAR(s.glowTransform->position().z, -(e + 0.4f), 1e-4);
    // A bright Sun fades it out again.
    SunSurface::sunIntensity = 1;
    Frames(30, 0.02);
    EXPECT_FLOAT_EQ(s.crownVisibility.current, 0);
    EXPECT_FLOAT_EQ(crown->GetColor("_Color").a, 0);
    SunSurface::sunIntensity = 0;
}

TEST_F(SunSurfaceTest, TheSunIsABrightDiscCentredOnItsProjectedPosition) {
    const Vector3 centre(0.8f, -0.5f, 0);  // off the frame's centre, the glow inside the frame
    SunSurface& s = Sun(centre);
    ASSERT_TRUE(FramesUntil([&] { return s.IsReady(); })) << ::testing::PrintToString(log);
    Frames(12, 0.05);  // the crown in full
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "sun-disc");
    // The rim's smoothing for a Sun of 30 pixels in a frame 256 high.
    EXPECT_FLOAT_EQ(s.OwnMaterial()->GetFloat("_AAFactor"), 1 + 5 * 30.0f / Side);

    const Vector3 projected = viewer->camera.WorldToScreenPoint(centre);
    // The disc's radius on screen: a sphere of radius 1 seen from about 10 units.
    const float distance = (centre - Vector3(0, 0, -10)).magnitude();
    const float radiusPx = std::tan(std::asin(1 / distance)) / std::tan(15 * 3.14159265f / 180) * Side / 2;
    const auto brightness = [&](int x, int y) { return Brightness(x, y); };
    EXPECT_GT(brightness(static_cast<int>(projected.x), static_cast<int>(projected.y)), 0.8f);
    // Just outside the disc, beyond the crown's glow, the sky is dark on every side.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int x = static_cast<int>(projected.x + dx * 1.45f * radiusPx);
        const int y = static_cast<int>(projected.y + dy * 1.45f * radiusPx);
        EXPECT_LT(brightness(x, y), 0.05f) << dx << "," << dy;
    }
    // The bright pixels form the disc around the projection, and the brightest one is on it.
    double sx = 0, sy = 0, count = 0, best = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const float b = brightness(x, y);
            if (b > best) best = b, bestX = x, bestY = y;
            if (b < 0.5f) continue;
            sx += x + 0.5;
            sy += y + 0.5;
            ++count;
        }
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sx / count, projected.x, 1.5);
    EXPECT_NEAR(sy / count, projected.y, 1.5);
    EXPECT_NEAR(count, 3.14159265 * radiusPx * radiusPx, 0.15 * 3.14159265 * radiusPx * radiusPx);
    EXPECT_LT(std::hypot(bestX - projected.x, bestY - projected.y), radiusPx);
    // Darker at the limb than at the centre.
    EXPECT_LT(brightness(static_cast<int>(projected.x + 0.9f * radiusPx), static_cast<int>(projected.y)),
              brightness(static_cast<int>(projected.x), static_cast<int>(projected.y)));
}

}  // namespace
}  // namespace Tarq::Sky
