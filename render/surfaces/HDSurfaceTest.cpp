// The high-resolution surface on a body host: the tiled sphere made beside the main surface from
// the tile pyramids generated at build time, and the switch between the two.
#include "render/surfaces/HDSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/Pictures.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/hires/Obj6.h"
#include "render/surfaces/CloudsSurface.h"
#include "render/surfaces/EarthSurface.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/trails/testdata/CameraViewer.h"

namespace Tarq::Sky {
namespace {

using MathLib::Vector3D;
using Viewer = Trails::Testing::CameraViewer;

constexpr int Side = 256;

class HDSurfaceTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        Engine::Resources::ResetForTesting();  // the packaged templates
        setenv("ZANDREL_PLUGIN_PATH", ZANDREL_PLUGIN_DIR, 1);
        Engine::RenderPipeline::Install();
        RegisterSurfaceComponents();
        // A phone held upright: half the shorter side is 540 pixels.
        Engine::Screen::SetSize(1080, 1920);
        HiRes::Obj6::SetContentDirectory(std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        viewer = std::make_unique<Viewer>(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        Engine::FrameLoop::Reset();
        viewer.reset();
        HiRes::Obj6::SetContentDirectory("");
        Engine::RenderPipeline::Uninstall();
        BodiesTest::TearDown();
    }
    // The Earth's host with this main surface (a flat-coloured sphere of radius 1 when `drawn`) and the
    // packaged high-resolution surface, shown.
    HDSurface& Host(const std::string& mainSurface, bool drawn) {
        planet = Trails::Testing::CircleBody(3, "earth", nullptr, 100, 365);
        auto& o = Engine::GameObject::Create("body");
        o.SetActive(false);
        body = &o.AddComponent<Bodies::BaseBody>();
        body->mainSurfaceNames = {mainSurface};
        body->surfaceNames = {mainSurface, "HD"};
        auto p = std::make_unique<SurfacesTest::FakeProvider>();
        provider = p.get();
        provider->lightPosition = Vector3D(0, 0, 10);
        provider->pixelSize = 1000;
        body->Init(planet.get(), std::move(p), nullptr);
        o.SetActive(true);
        owner = body->GetSurface(mainSurface);
        if (drawn) {
            owner->gameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(sphereMesh.get());
            owner->meshRenderer = &owner->gameObject().AddComponent<Engine::MeshRenderer>();
            owner->meshRenderer->SetSharedMaterial(&flat);
            owner->transform().SetLocalScale({2, 2, 2});
        }
        auto* hd = dynamic_cast<HDSurface*>(body->AddSurface("HD", true));
        EXPECT_NE(hd, nullptr) << "the packaged template: " << ::testing::PrintToString(log);
        if (hd == nullptr) throw std::runtime_error("no surface");
        return *hd;
    }
    // Every face renderer of every layer is on (drawn) or off.
    static bool FacesRendered(const HiRes::Obj6& sphere, bool drawn) {
        for (const HiRes::Obj6Layer* l : sphere.layers)
            for (const HiRes::Obj* face : l->objArray)
                if (face->meshRenderer()->enabled() != drawn) return false;
        return true;
    }
    Engine::Color Centre() {
        viewer->camera.Render();
        return target.GetPixel(Side / 2, Side / 2);
    }

    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::unique_ptr<Viewer> viewer;
    std::shared_ptr<Engine::Mesh> sphereMesh = Engine::MeshFile::Builtin("builtin:Sphere");
    Engine::Material flat{"Unlit/Color"};
    Bodies::BaseBody* body = nullptr;
    Bodies::BaseSurface* owner = nullptr;
    SurfacesTest::FakeProvider* provider = nullptr;
};

// 1000 pixels on a 1080 × 1920 screen: tiles at draw level 1, once every level-0 image of both
// layers is there; the main surface until then, and again at exactly half the shorter side.
TEST_F(HDSurfaceTest, ALargePlanetSwitchesToItsTilesOnceAllLevelZeroImagesAreLoaded) {
    Bodies::Testing::RegisterTestSurface<CloudsSurface>("Clouds");
    HDSurface& hd = Host("Clouds", true);
    EXPECT_EQ(hd.owner, owner);
    ASSERT_NE(hd.ownerCloudsSurface, nullptr);
    EXPECT_EQ(hd.ownerSolidSurface, owner);
    auto* clouds = dynamic_cast<CloudsSurface*>(owner);
    clouds->SetCloudsOffset({0.25f, 0});
    clouds->SetCloudsColor(Engine::Color(1, 1, 1, 1));
    viewer->Look(Vector3D(0, 0.8, 4).normalized() * 4.5, Vector3D(0, 0, 0));

    Frames(1, 0.02);
    HiRes::Obj6* sphere = hd.sphere();
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(sphere->layers.size(), 2u);
    EXPECT_EQ(hd.cloudsLayer(), 1);
    EXPECT_EQ(sphere->dirName, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage/Earth");
    EXPECT_EQ(sphere->commonDrawLevel, 1);
    // The images are decoded on another thread: none is in yet.
    ASSERT_FALSE(sphere->IsReady());
    EXPECT_TRUE(owner->meshRenderer->enabled());
    EXPECT_TRUE(FacesRendered(*sphere, false));
    // The main surface: one flat colour over the disc.
    const Engine::Color before = Centre();
    Engine::Testing::SavePicture(target, "hd-surface-main");
    const Engine::Color beside = target.GetPixel(Side / 2 + 40, Side / 2 - 30);
    EXPECT_NEAR(beside.r, before.r, 0.02f);
    EXPECT_NEAR(beside.g, before.g, 0.02f);
    EXPECT_NEAR(beside.b, before.b, 0.02f);
    EXPECT_GT(before.r + before.g + before.b, 0.5f);

    ASSERT_TRUE(FramesUntil([&] { return sphere->IsReady(); }, true, 0.02));
    Frames(1, 0.02);
    EXPECT_FALSE(owner->meshRenderer->enabled());
    EXPECT_TRUE(FacesRendered(*sphere, true));
    EXPECT_EQ(sphere->commonDrawLevel, 1);
    // The clouds layer follows the cloud globe's drift and tint.
    EXPECT_FLOAT_EQ(sphere->layers[1]->AngleRot(), 90);
    EXPECT_TRUE(sphere->layers[1]->data->hasColor);
    EXPECT_NEAR(sphere->layers[1]->data->mainColor.r, 0.196f, 1e-4);
    const Engine::Color after = Centre();
    Engine::Testing::SavePicture(target, "hd-surface-tiles");
    // The map (sea, land or cloud), not the main surface's colour.
    EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b), 0.5f);
    const Engine::Color sky = target.GetPixel(2, 2);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.05f);

    // Two layers: one refinement pass takes 42 frames.
    ASSERT_TRUE(FramesUntil([&] { return !sphere->objectsUpdating; }, true, 0.02));
    Frames(1, 0.02);
    ASSERT_TRUE(sphere->objectsUpdating);
    const long start = Engine::FrameLoop::frameCount();
    ASSERT_TRUE(FramesUntil([&] { return !sphere->objectsUpdating; }, true, 0.02));
    EXPECT_EQ(Engine::FrameLoop::frameCount() - start, 42);

    // Exactly half the shorter side: back to the main surface (strictly larger is needed).
    provider->pixelSize = 540;
    Frames(1, 0.02);
    EXPECT_TRUE(owner->meshRenderer->enabled());
    EXPECT_TRUE(FacesRendered(*sphere, false));
    EXPECT_EQ(sphere->commonDrawLevel, 1);
    provider->pixelSize = 541;
    Frames(1, 0.02);
    EXPECT_FALSE(owner->meshRenderer->enabled());

    // Hidden: the main surface is drawn again and the sphere keeps only its roots.
    hd.gameObject().SetActive(false);
    EXPECT_TRUE(owner->meshRenderer->enabled());
    for (const HiRes::Obj6Layer* l : sphere->layers)
        for (const HiRes::Obj* face : l->objArray) EXPECT_EQ(face->tileList.size(), 1u);
}

// A main surface that is neither a cloud globe nor a solid one: one layer, shadow 0.2, no cloud
// matrix; below 512 pixels the draw level is 0.
TEST_F(HDSurfaceTest, AnOtherMainSurfaceGivesOneLayerAndTheDefaultShadow) {
    Bodies::Testing::RegisterTestSurface<>("Plain");
    const Engine::Matrix4x4 untouched = Engine::Matrix4x4::Scale({3, 3, 3});
    Engine::Shader::SetGlobalMatrix("mvp1_global_cloud", untouched);
    HDSurface& hd = Host("Plain", false);
    EXPECT_EQ(hd.ownerCloudsSurface, nullptr);
    EXPECT_EQ(hd.ownerSolidSurface, nullptr);
    provider->pixelSize = 511;
    Frames(2, 0.02);
    ASSERT_NE(hd.sphere(), nullptr);
    EXPECT_EQ(hd.sphere()->layers.size(), 1u);
    EXPECT_EQ(hd.sphere()->commonDrawLevel, 0);
    const Engine::Vector4 shadow = Engine::Shader::GetGlobalVector("_ShadowIntensityHD");
    EXPECT_FLOAT_EQ(shadow.x, 0.2f);
    EXPECT_FLOAT_EQ(shadow.y, 0.8f);
    EXPECT_EQ(Engine::Shader::GetGlobalMatrix("mvp1_global_cloud"), untouched);
    EXPECT_TRUE(hd.IsReady());
}

// The packaged Earth globe draws its own clouds: its tiles get a clouds layer. Close up, past the
// deepest level of the packaged pyramid (draw level 4 from 2048 pixels, images to level 3, clouds
// to level 1), the tiles still show the map that the coarse tiles show, not the decoder's grey, and
// the clouds are white.
TEST_F(HDSurfaceTest, ACloseEarthShowsTheMapsColoursWithWhiteCloudsPastThePyramidsDepth) {
    // The screen is the picture: the tiles' visibility is judged on it.
    Engine::Screen::SetSize(Side, Side);
    HDSurface& hd = Host("Earth", false);
    ASSERT_NE(dynamic_cast<EarthSurface*>(owner), nullptr);
    EXPECT_TRUE(hd.ownerDrawsClouds);
    viewer->Look(Vector3D(0.3, 0.5, 2.2), Vector3D(0, 0, 0));
    provider->pixelSize = 600;  // draw level 1: both layers have their own images
    Frames(1, 0.02);
    HiRes::Obj6* sphere = hd.sphere();
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(sphere->layers.size(), 2u);
    EXPECT_EQ(sphere->commonDrawLevelLimiter, 3);
    auto settle = [&] {
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_TRUE(FramesUntil([&] { return !sphere->objectsUpdating; }, true, 0.02));
            Frames(1, 0.02);
        }
        // Every image asked for is in: no tile waits for its own.
        ASSERT_TRUE(FramesUntil([&] {
            for (const HiRes::Obj6Layer* l : sphere->layers)
                for (const HiRes::Obj* face : l->objArray)
                    for (const HiRes::ObjTile* t : face->tileList)
                        if (!t->MaterialReady()) return false;
            return true;
        }, true, 0.02));
        Frames(1, 0.02);
        ASSERT_TRUE(FacesRendered(*sphere, true));
        viewer->camera.Render();
    };
    settle();
    Engine::Testing::SavePicture(target, "hd-earth-level1");
    // Probes over the disc, 5 x 5 pixels each.
    auto probe = [&](int x, int y) {
        Engine::Color sum(0, 0, 0, 0);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Engine::Color c = target.GetPixel(x + dx, y + dy);
                sum = Engine::Color(sum.r + c.r / 25, sum.g + c.g / 25, sum.b + c.b / 25, 1);
            }
        return sum;
    };
    std::vector<Engine::Color> coarse;
    for (int y = 48; y <= 208; y += 32)
        for (int x = 48; x <= 208; x += 32) coarse.push_back(probe(x, y));

    provider->pixelSize = 2100;
    Frames(1, 0.02);
    EXPECT_EQ(sphere->commonDrawLevel, 3);
    settle();
    Engine::Testing::SavePicture(target, "hd-earth-close");
    int sea = 0, i = 0;
    float spread = 0;
    for (int y = 48; y <= 208; y += 32)
        for (int x = 48; x <= 208; x += 32) {
            const Engine::Color a = coarse[static_cast<size_t>(i++)], b = probe(x, y);
            SCOPED_TRACE(::testing::Message() << "probe " << x << ", " << y);
            // The same map, a finer image of it.
            EXPECT_NEAR(b.r, a.r, 0.12f);
            EXPECT_NEAR(b.g, a.g, 0.12f);
            EXPECT_NEAR(b.b, a.b, 0.12f);
            spread = std::max(spread, std::abs(b.r - coarse.front().r) + std::abs(b.b - coarse.front().b));
            if (b.b > b.r + 0.1f) ++sea;
        }
    EXPECT_GT(spread, 0.2f) << "not one flat colour";
    EXPECT_GT(sea, 0) << "blue sea at some probe";

    // The clouds layer alone over black: where the cover is thick the clouds are bright and white.
    for (HiRes::Obj* face : sphere->layers[0]->objArray) face->SetMeshRendererActive(false);
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "hd-earth-clouds");
    float brightest = 0;
    for (int y = 16; y <= 240; y += 16)
        for (int x = 16; x <= 240; x += 16) {
            const Engine::Color c = probe(x, y);
            const float v = (c.r + c.g + c.b) / 3;
            brightest = std::max(brightest, v);
            if (v > 0.25f) {
                EXPECT_LT(std::abs(c.r - c.b), 0.1f * v / 0.25f) << "a neutral white at " << x << ", " << y;
            }
        }
    EXPECT_GT(brightest, 0.6f) << "thick cloud somewhere is bright";
}

// The tiles stand in for the lit globe: with the Sun along +x, the surface and cloud tiles are lit
// on the half toward it, through the main surface's lighting lookup, and dark on the other half
// (the tiles show no city lights).
TEST_F(HDSurfaceTest, TheTilesAreLitOnTheSunsSideAndDarkOnTheNightSide) {
    Engine::Screen::SetSize(Side, Side);
    HDSurface& hd = Host("Earth", false);
    // Far enough to see the whole disc; the size that picks the tiles is the provider's.
    viewer->Look(Vector3D(0, 0, 6), Vector3D(0, 0, 0));
    provider->lightPosition = Vector3D(10, 0, 0);
    provider->pixelSize = 600;
    Frames(1, 0.02);
    HiRes::Obj6* sphere = hd.sphere();
    ASSERT_NE(sphere, nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(FramesUntil([&] { return !sphere->objectsUpdating; }, true, 0.02));
        Frames(1, 0.02);
    }
    ASSERT_TRUE(FramesUntil([&] {
        for (const HiRes::Obj6Layer* l : sphere->layers)
            for (const HiRes::Obj* face : l->objArray)
                for (const HiRes::ObjTile* t : face->tileList)
                    if (!t->MaterialReady()) return false;
        return true;
    }, true, 0.02));
    Frames(1, 0.02);
    ASSERT_TRUE(FacesRendered(*sphere, true));
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "hd-earth-half-lit");
    // Points of the sphere (radius 1) facing the camera, by the sine of the Sun's altitude there.
    int lit = 0, dark = 0;
    for (double y = -0.6; y <= 0.61; y += 0.3)
        for (double x = -0.8; x <= 0.81; x += 0.2) {
            if (x * x + y * y > 0.8) continue;
            const Vector3D n(x, y, std::sqrt(1 - x * x - y * y));
            const Engine::Vector3 s = viewer->camera.WorldToScreenPoint(static_cast<Engine::Vector3>(n));
            if (s.z <= 0 || s.x < 3 || s.y < 3 || s.x >= Side - 3 || s.y >= Side - 3) continue;
            float mean = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const Engine::Color c = target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                    mean += (c.r + c.g + c.b) / 75;
                }
            if (n.x > 0.3) {
                ++lit;
                EXPECT_GT(mean, 0.06f) << "lit at " << x << ", " << y;
            } else if (n.x < -0.2) {
                ++dark;
                EXPECT_LT(mean, 0.01f) << "night at " << x << ", " << y;
            }
        }
    EXPECT_GT(lit, 5);
    EXPECT_GT(dark, 5);
}

}  // namespace
}  // namespace Tarq::Sky
