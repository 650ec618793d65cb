// The world map as the interface camera draws it at pinned times, probed: the ISS's track across
// the date line, its marker where the propagator puts it, day and night where ERFA puts the Sun.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/MainScene.h"
#include "app/core/testdata/AppFixture.h"
#include "app/views/MapControl.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "app/views/SkyViews.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/ServiceInitializer.h"
#include "framework/Styles.h"
#include "render/bodies/TransparentSorter.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"
#include "ui/core/InterfaceScript.h"

namespace Tarq::Zandrel {
namespace {

using namespace AppTest;
using MathLib::Vector3D;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr double Pi = std::numbers::pi;
constexpr double Deg = 180 / Pi;
// A square screen: the map band is its top half, twice as wide as high, so it shows 360 degrees
// at 2 pixels a degree.
constexpr int W = 720, H = 720;
constexpr double PixelsPerDegree = 2;
constexpr double MapCentreY = H - H / 4.0;  // from the bottom

double Wrap180(double deg) { return std::remainder(deg, 360.0); }

// The ISS's subpoint by the pass search's propagator: TEME position, GMST (IAU 1982) for the
// Earth's turn, geocentric latitude.
struct Subpoint {
    double lon, lat;
};
Subpoint IssSubpoint(Sky::Satellite& iss, double jd) {
    auto orbit = Sky::Satellite_Appearance::CreateSatellite(iss, jd);
    const auto p = orbit->Position(orbit->MinutesPastEpoch(jd));
    const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {Wrap180((std::atan2(p.y, p.x) - eraGmst82(jd, 0)) * Deg), std::asin(p.z / r) * Deg};
}

// The subsolar point by ERFA: the Sun's geocentric direction (eraEpv00) in the true equator and
// equinox of date (eraPnm06a), less the Greenwich apparent sidereal time (eraGst06a; UT1 = UTC).
Subpoint ErfaSubsolar(double jdUtc) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    double pvh[2][3], pvb[2][3], rnpb[3][3], v[3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    eraPnm06a(tt1, tt2, rnpb);
    eraRxp(rnpb, sun, v);
    double ra = 0, dec = 0;
    eraC2s(v, &ra, &dec);
    return {Wrap180((ra - eraGst06a(jdUtc, 0, tt1, tt2)) * Deg), dec * Deg};
}

class MapControlPictureTest : public AppTestBase {
protected:
    void Start(double jd) {
        ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
        Engine::Screen::SetSize(W, H);
        MainScene::InstallEngineParts(ZANDREL_PLUGIN_DIR, std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([jd] { return jd; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(jd);
        states->url = "";
        objects = std::make_unique<ZandrelObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
        target = std::make_unique<Engine::RenderTexture>(W, H, 24, Engine::RenderTextureFormat::Default);
        camera = &Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera->farClipPlane = 1e7f;
        auto& sorter = camera->gameObject().AddComponent<Sky::Bodies::TransparentSorter>();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = camera;
        core->planets = &Engine::GameObject::Create("planets");
        core->transparentSorter = &sorter;
        core->JDspeed = 0;
        core->Create();
        interface = &Interface::InterfaceScript::Create();
        interface->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        interface->interfaceCamera->targetTexture = target.get();
        interface->interfaceCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
        interface->interfaceCamera->backgroundColor = Engine::Color(0, 0, 0, 1);
        views = &SkyViews::Create(interface->gameObject(), *core);
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && views->map->lineMesh != nullptr; }));
        for (int i = 0; i < 3; ++i) Frame();
    }
    void TearDown() override {
        if (objects) ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
        SkyCore::ResetForTesting();
        Sky::SkyCoreBase::ResetForTesting();
        Sky::TrajectoryManager::SetInstance(nullptr);
        AppTestBase::TearDown();
    }
    void Frame() {
        Frames(1);
        interface->interfaceCamera->Render();
        Engine::GraphicsDevice::Finish();
    }
    // The map pixel of a place (x from the left, y from the bottom).
    std::pair<int, int> Pixel(double lon, double lat) const {
        const double dx = Wrap180(lon - views->map->mapShift);
        return {static_cast<int>(std::lround(W / 2.0 + dx * PixelsPerDegree)),
                static_cast<int>(std::lround(MapCentreY + lat * PixelsPerDegree))};
    }
    Engine::Color Mean(int x, int y, int r = 2) const {
        Engine::Color sum(0, 0, 0, 0);
        for (int py = y - r; py <= y + r; ++py)
            for (int px = x - r; px <= x + r; ++px) {
                const Engine::Color c = target->GetPixel(px, py);
                sum = Engine::Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 0);
            }
        const float n = static_cast<float>((2 * r + 1) * (2 * r + 1));
        return Engine::Color(sum.r / n, sum.g / n, sum.b / n, 1);
    }
    // Whether a pixel within r of (x, y) has nearly the colour c.
    bool ColourNear(int x, int y, int r, Engine::Color c, float tolerance) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Engine::Color p = target->GetPixel(x + dx, y + dy);
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < tolerance) return true;
            }
        return false;
    }

    std::unique_ptr<ZandrelObjects> objects;
    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    SkyCore* core = nullptr;
    Interface::InterfaceScript* interface = nullptr;
    SkyViews* views = nullptr;
};

TEST_F(MapControlPictureTest, TheTrackRunsOnAcrossTheDateLineAndTheMarkerSitsAtTheSubpoint) {
    // A moment from noon when the ISS is 20 to 40 degrees west of the date line, heading east:
    // its track crosses the line on the map's right half.
    Start(Noon);
    Sky::Satellite* iss = core->Object();
    ASSERT_NE(iss, nullptr);
    double jd = Noon;
    for (int minute = 0; minute < 200; ++minute, jd += 1.0 / 1440) {
        const double lon = IssSubpoint(*iss, jd).lon;
        if (lon > 140 && lon < 160) break;
    }
    ASSERT_LT(jd, Noon + 200.0 / 1440) << "the ISS reaches the Pacific within two orbits";
    Sky::TimeManager::Instance().SetJD(jd);
    core->SetSatellite(Iss, false);
    for (int i = 0; i < 5; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MapSeam");

    // The map's centre is the ISS's longitude, the marker at its latitude.
    const Subpoint now = IssSubpoint(*iss, jd);
    EXPECT_NEAR(Wrap180(views->map->mapShift - now.lon), 0, 0.5);
    Engine::Color dot(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("dotSelectedColor", dot));
    const auto [mx, my] = Pixel(now.lon, now.lat);
    EXPECT_EQ(mx, W / 2);
    EXPECT_TRUE(ColourNear(W / 2, my, 2, dot, 0.2f)) << "the marker at " << W / 2 << ", " << my;

    // Where the track meets the date line (the propagator's subpoint as it passes 180 degrees):
    // the line on both sides of it, at the crossing's latitude.
    double t = jd, lat = 0;
    for (; t < jd + 0.05; t += 5.0 / 86400) {
        const Subpoint a = IssSubpoint(*iss, t), b = IssSubpoint(*iss, t + 5.0 / 86400);
        if (a.lon > 0 && b.lon < 0) {
            lat = (a.lat + b.lat) / 2;
            break;
        }
    }
    ASSERT_LT(t, jd + 0.05);
    Engine::Color line(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("lineSelectedColor", line));
    const auto [sx, sy] = Pixel(180, lat);
    EXPECT_GT(sx, W / 2 + 30);
    for (const int side : {-3, 3})
        EXPECT_TRUE(ColourNear(sx + side, sy, 4, line, 0.35f)) << "the track at " << sx + side << ", " << sy;
    // And one line: the mesh's longitudes run on without a turn's jump.
    const auto* mesh = views->map->lineMesh;
    for (size_t k = 4; k < mesh->vertices.size(); k += 4)
        ASSERT_LT(std::abs(mesh->vertices[k].x - mesh->vertices[k - 4].x), 30) << "sample " << k / 4;
}

TEST_F(MapControlPictureTest, TheDaySideIsWhereErfaPutsTheSun) {
    Start(Noon);
    Engine::Testing::SavePicture(*target, "MapDayNight");
    const Subpoint sun = ErfaSubsolar(Noon);
    auto day = MapControl::DayTexture();
    ASSERT_NE(day, nullptr);
    auto texel = [&](double lon, double lat) {
        return day->GetPixelBilinear(static_cast<float>((lon + 180) / 360), static_cast<float>((lat + 90) / 180));
    };
    auto brightness = [](Engine::Color c) { return (c.r + c.g + c.b) / 3; };
    // At the subsolar point: the day map's own colour.
    {
        const auto [x, y] = Pixel(sun.lon, sun.lat);
        const Engine::Color seen = Mean(x, y, 0), expected = texel(sun.lon, sun.lat);
        EXPECT_NEAR(seen.r, expected.r, 0.08) << x << ", " << y;
        EXPECT_NEAR(seen.g, expected.g, 0.08) << x << ", " << y;
        EXPECT_NEAR(seen.b, expected.b, 0.08) << x << ", " << y;
    }
    // At the antisolar point: dark.
    {
        const auto [x, y] = Pixel(sun.lon + 180, -sun.lat);
        EXPECT_LT(brightness(Mean(x, y)), 0.06f) << x << ", " << y;
    }
    // The terminator 90 degrees from the Sun: on the equator 80 degrees east and west of the
    // subsolar meridian the Sun stands cos(dec) cos(80) above the horizon (lit, as by day), 100
    // degrees away as far below (dark).
    for (const double east : {-1.0, 1.0}) {
        const double lit = sun.lon + east * 80, dark = sun.lon + east * 100;
        const auto [lx, ly] = Pixel(lit, 0);
        const auto [dx, dy] = Pixel(dark, 0);
        const Engine::Color litSeen = Mean(lx, ly, 0), litDay = texel(lit, 0);
        EXPECT_NEAR(brightness(litSeen), brightness(litDay), 0.06) << "lit at " << lx << ", " << ly;
        EXPECT_LT(brightness(Mean(dx, dy)), 0.06f) << "dark at " << dx << ", " << dy;
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
