// The orbit line of the International Space Station as a person sees it: drawn offscreen from
// space above the orbit, it passes through the station's projected positions, brightest at the
// station and fading toward both ends, with nothing drawn where the orbit is not. The Sun, the
// Earth and the Moon are the object registry's, built from the packaged planet rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "render/trails/OrbitTrajectoryObject.h"
#include "render/trails/TrajectoryManager.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "sky/SimpleObjects.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky::Trails {
namespace {

using MathLib::Vector3D;

class OrbitLineTest : public Testing::TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        const std::string source = std::getenv("ZANDREL_SOURCE_DIR");
        tle = SatellitesTest::FindTle(source + "/satellites/testdata/visual-2025-07-20.txt", 25544);
        epoch = Sgp4::Orbit(tle).Epoch();
        SetClock(epoch + 0.1);
        registry.Initialize();
        ASSERT_NE(registry.Earth(), nullptr);
        // Made after the manager's installation: the satellite's trail source is an orbit source,
        // drawn about the registry's Earth.
        iss = SatellitesTest::MakeSatellite(tle, registry.Earth());
        ASSERT_NE(dynamic_cast<OrbitTrajectoryObject*>(iss->TrajectoryObject()), nullptr);
        ASSERT_EQ(iss->TrajectoryObject()->TrajectoryParent(), registry.Earth()->baseObject());
        auto& scene = Engine::GameObject::Create("Sky").AddComponent<Testing::SkyScene>();
        scene.earth = registry.Earth();
        scene.objects = {registry.Sun(), registry.Earth(), registry.Moon(), iss.get()};
        period = iss->TrajectoryObject()->TrajectoryPeriod(nowJD);
    }
    // The station's position relative to the Earth (the scene's origin) at a date.
    Vector3D At(double JD) { return iss->TrajectoryObject()->TrajectoryPosition(JD, false); }
    // The brightest channel of the brightest pixel within 2 pixels of where the point is seen.
    float Brightness(const Engine::Camera& camera, const Engine::RenderTexture& target, const Vector3D& p) {
        const Engine::Vector3 s = camera.WorldToScreenPoint(static_cast<Engine::Vector3>(p));
        return Engine::Testing::BrightestNear(target, static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Sky::Testing::RegistryDatabase database;
    SimpleObjects registry;
    Testing::RegisteredObjects registered{registry};
    Sgp4::Tle tle;
    double epoch = 0;
    double period = 0;
    std::unique_ptr<Satellite> iss;
};

TEST_F(OrbitLineTest, TheRibbonPassesThroughTheStationAndItsPastFades) {
    Engine::RenderTexture target(256, 256, 24, Engine::RenderTextureFormat::ARGB32);
    Testing::CameraViewer viewer(&target);
    // Above the orbit plane, six Earth radii out, looking at the Earth's centre.
    const Vector3D normal = Vector3D::Cross(At(nowJD), At(nowJD + 0.01)).normalized();
    viewer.Look(normal * 6.0, Vector3D::zero, Vector3D::Cross(normal, Vector3D::right).normalized());
    const Engine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    TrajectoryManager::Instance().ShowTrajectory(iss->TrajectoryObject(), &viewer, "ISS", 0.75, green, red);
    for (int i = 0; i < 15; ++i) Engine::FrameLoop::Step(0.1);  // past the one-second fade-in
    viewer.camera.Render();
    Engine::Testing::SavePicture(target, "iss-orbit-line");

    const Trajectory* line = TrajectoryManager::Instance().GetTrajectory(iss->TrajectoryObject(), &viewer);
    ASSERT_NE(line, nullptr);
    ASSERT_GT(line->Positions().Count(), 30);
    // Where the station is, was and will be shortly the line is drawn, as bright as its fade: 1
    // at the station, falling to 0 a quarter of a period ahead and three quarters behind.
    for (double dt : {0.0, 0.03, 0.1, -0.03, -0.25, -0.5}) {
        const double fade = dt >= 0 ? 1 - dt / 0.25 : 1 + dt / 0.75;
        EXPECT_NEAR(Brightness(viewer.camera, target, At(nowJD + dt * period)), fade, 0.15) << dt << " periods";
    }
    const float present = Brightness(viewer.camera, target, At(nowJD - 0.02 * period));
    const float past = Brightness(viewer.camera, target, At(nowJD - 0.7 * period));
    EXPECT_GT(present, 0.8f);
    EXPECT_LT(past, 0.5f * present);
    // Where the ends meet (a quarter of a period ahead is three quarters behind) both have faded
    // out; nothing is drawn at the orbit's centre.
    EXPECT_LT(Brightness(viewer.camera, target, At(nowJD + 0.25 * period)), 0.1f);
    EXPECT_LT(Brightness(viewer.camera, target, Vector3D::zero), 0.02f);
}

TEST_F(OrbitLineTest, FromTheGroundBelowTheStationTheLineCrossesTheSkyThroughIt) {
    Engine::RenderTexture target(256, 256, 24, Engine::RenderTextureFormat::ARGB32);
    Testing::CameraViewer viewer(&target);
    viewer.camera.fieldOfView = 100;
    // On the ground under the station, looking straight up at it: most of the orbit runs behind
    // the camera and below the horizon, and the line must be cut where it passes the camera.
    const Vector3D station = At(nowJD);
    const Vector3D velocity = At(nowJD + 1e-4) - station;
    viewer.Look(station.normalized(), station, velocity.normalized());
    const Engine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
    TrajectoryManager::Instance().ShowTrajectory(iss->TrajectoryObject(), &viewer, "ISS", 0.75, green, red);
    for (int i = 0; i < 15; ++i) Engine::FrameLoop::Step(0.1);
    viewer.camera.Render();
    Engine::Testing::SavePicture(target, "iss-orbit-line-overhead");

    EXPECT_GT(Brightness(viewer.camera, target, station), 0.9f);  // at the centre of the picture
    // Half a minute either way the station is some 20 degrees from the zenith, on the line.
    for (double seconds : {-30.0, 30.0})
        EXPECT_GT(Brightness(viewer.camera, target, At(nowJD + seconds / 86400)), 0.8f) << seconds;
    // Across the path, and in the corners, the sky stays dark.
    const Vector3D across = Vector3D::Cross(station.normalized(), velocity.normalized());
    EXPECT_LT(Brightness(viewer.camera, target, station + across * 0.03), 0.02f);
    for (auto [x, y] : {std::pair{4, 4}, {251, 4}, {4, 251}, {251, 251}}) {
        const Engine::Color corner = target.GetPixel(x, y);
        EXPECT_LT(std::max({corner.r, corner.g, corner.b}), 0.02f) << x << ", " << y;
    }
}

}  // namespace
}  // namespace Tarq::Sky::Trails
