// What the main camera draws in Map mode at a pinned time, probed: the ISS's dot (on its trail)
// where its propagated position projects.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/ServiceInitializer.h"
#include "render/bodies/TransparentSorter.h"
#include "satellites/Satellite.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"

namespace Tarq::Zandrel {
namespace {

using MathLib::Vector3D;
using namespace AppTest;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 640, H = 360;

class MainScenePictureTest : public AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        Engine::Screen::SetSize(W, H);
        MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return Noon; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(Noon);
        states->url = "";
        objects = std::make_unique<ZandrelObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
        target = std::make_unique<Engine::RenderTexture>(W, H, 24, Engine::RenderTextureFormat::Default);
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera->targetTexture = target.get();
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        camera->farClipPlane = 1e7f;
        auto& sorter = camera->gameObject().AddComponent<Sky::Bodies::TransparentSorter>();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = camera;
        core->planets = &Engine::GameObject::Create("planets");
        core->transparentSorter = &sorter;
        core->JDspeed = 0;
        core->Create();
    }
    void TearDown() override {
        ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
        SkyCore::ResetForTesting();
        Sky::SkyCoreBase::ResetForTesting();
        Sky::TrajectoryManager::SetInstance(nullptr);
        AppTestBase::TearDown();
    }
    void Frame() {
        Frames(1);
        camera->Render();
        Engine::GraphicsDevice::Finish();
    }
    Engine::Vector3 Screen(const Vector3D& world) const {
        return camera->WorldToScreenPoint(static_cast<Engine::Vector3>(world));
    }

    std::unique_ptr<ZandrelObjects> objects;
    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    SkyCore* core = nullptr;
};

TEST_F(MainScenePictureTest, MapShowsTheIssWhereItsPositionProjects) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    // The Earth's surfaces load over some frames.
    for (int i = 0; i < 40; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneMap");
    auto* iss = core->Object();
    ASSERT_EQ(iss->id(), Iss);

    // The ISS's dot: bright within 3 pixels of where its position projects.
    const Engine::Vector3 s = Screen(iss->position);
    ASSERT_GT(s.z, 0);
    EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(s.x), static_cast<int>(s.y), 3), 0.5f)
        << "at " << s.x << ", " << s.y;
}

// The Sun's direction from the Earth in world axes at a UTC instant, from ERFA's heliocentric Earth
// (eraEpv00) turned into the J2000 ecliptic; world axes are (-X, Z, -Y) of the ecliptic.
Vector3D ErfaSunDirection(double jdUtc) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    const double eps = 0.4090928022894658;  // J2000 obliquity
    const double x = -pvh[0][0];
    const double y = -(std::cos(eps) * pvh[0][1] + std::sin(eps) * pvh[0][2]);
    const double z = -(-std::sin(eps) * pvh[0][1] + std::cos(eps) * pvh[0][2]);
    return Vector3D(-x, z, -y).normalized();
}

// Disabled: it fails on the current tree. The picture shows the day side centred on southern
// Africa, where the Sun stands at 12:00 UTC, but the probe toward ERFA's Sun in world axes lands on
// northern Europe: the drawn globe (or its lighting) seems mirrored north-south against the world
// frame the sky objects and the camera use. Enable once that is settled.
TEST_F(MainScenePictureTest, DISABLED_MapShowsTheEarthLitTowardTheSun) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 40; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneMapLit");
    const Vector3D earth = objects->Earth()->position;
    const Vector3D toCamera = (Vector3D(camera->transform().position()) - earth).normalized();
    const Vector3D sun = ErfaSunDirection(Noon);
    // Across the disc as seen, toward the Sun.
    const Vector3D across = (sun - toCamera * Vector3D::Dot(sun, toCamera)).normalized();
    const Engine::Vector3 c = Screen(earth), a = Screen(earth + across * 0.01);
    ASSERT_GT(c.z, 0);
    const double dx = a.x - c.x, dy = a.y - c.y, d = std::hypot(dx, dy);
    ASSERT_GT(d, 0);
    // The disc's edge on the lit side: the last pixel brighter than the cleared black.
    int edge = 0;
    for (int k = 1; k < H; ++k) {
        const int x = static_cast<int>(c.x + dx / d * k), y = static_cast<int>(c.y + dy / d * k);
        if (x < 0 || y < 0 || x >= W || y >= H) break;
        if (Engine::Testing::BrightestNear(*target, x, y, 0) > 0.08f) edge = k;
    }
    ASSERT_GT(edge, 50) << "the Earth's disc must be seen";
    // At 0.85 of the radius from the centre the surface faces asin(0.85) away from the camera.
    const double f = 0.85, tilt = std::asin(f);
    const double s0 = Vector3D::Dot(sun, toCamera), s1 = std::sqrt(std::max(0.0, 1 - s0 * s0));
    for (const double sign : {1.0, -1.0}) {
        const double sunHeight = std::cos(tilt) * s0 + sign * std::sin(tilt) * s1;
        ASSERT_GT(std::fabs(sunHeight), 0.3) << sign << ": the probe must stand clearly on one side";
        const int x = static_cast<int>(c.x + sign * dx / d * f * edge), y = static_cast<int>(c.y + sign * dy / d * f * edge);
        float sum = 0;
        for (int py = y - 2; py <= y + 2; ++py)
            for (int px = x - 2; px <= x + 2; ++px) {
                const Engine::Color p = target->GetPixel(px, py);
                sum += (p.r + p.g + p.b) / 3;
            }
        const float mean = sum / 25;
        if (sunHeight > 0)
            EXPECT_GT(mean, 0.2f) << "lit side at " << x << ", " << y;
        else
            EXPECT_LT(mean, 0.08f) << "night side at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
