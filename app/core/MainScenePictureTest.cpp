// What the main camera draws in Map mode at a pinned time, probed: the ISS's dot (on its trail)
// where its propagated position projects; the Earth at its radius, lit toward ERFA's Sun; in Big,
// the ISS's model, its body and both wings.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <numbers>

#include "app/core/LoadingCamera.h"
#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/ZandrelMissionSurface.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Device.h"
#include "render/bodies/SolarGameObject.h"
#include "render/stars/testdata/SkyDirections.h"
#include "render/trails/LineMesh.h"
#include "render/trails/Trajectory.h"
#include "render/trails/TrajectoryManager.h"
#include "satellites/Satellite.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "engine/core/Application.h"
#include <filesystem>
#include "ui/core/ClippingPanel.h"

namespace Tarq::Zandrel {
namespace {

using MathLib::Vector3D;
using namespace AppTest;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 640, H = 360;

class MainScenePictureTest : public MainSceneTestBase {
protected:
    void SetUp() override {
        MainSceneTestBase::SetUp();
        if (quality >= 0) Device::SetDynamicQuality(quality);
        ASSERT_NO_FATAL_FAILURE(InstallEngine(W, H, Noon));
        ZandrelMissionSurface::Register();
        RegisterObjects();
        AddCore();
        DrawInto(W, H);
        core->earchPixelSize = H;  // as the Main scene sets it: the Earth fills the view's height
        core->Create();
    }
    void TearDown() override {
        MainSceneTestBase::TearDown();
        Device::SetDynamicQuality(-1);
    }
    Engine::Vector3 Screen(const Vector3D& world) const {
        return camera->WorldToScreenPoint(static_cast<Engine::Vector3>(world));
    }
    // The device's quality level, or -1 for this platform's own (the highest).
    int quality = -1;
    void ProbeTheEarthLitTowardTheSun();
};

Vector3D IssByPythonSgp4AtNoon();

TEST_F(MainScenePictureTest, MapShowsTheIssWherePythonSgp4PutsIt) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    // The Earth's surfaces load over some frames.
    for (int i = 0; i < 40; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneMap");
    auto* iss = core->Object();
    ASSERT_EQ(iss->id(), Iss);

    // The ISS's dot: bright within 3 pixels of where python-sgp4 puts it (the packaged elements,
    // testdata/IssAtNoon.py), not where the program's own position says.
    const Engine::Vector3 s = Screen(objects->Earth()->position + IssByPythonSgp4AtNoon());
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

// The ISS at noon from the Earth's centre in world axes, in Earth radii: python-sgp4's TEME
// position (testdata/IssAtNoon.txt) turned to the true equator and equinox by ERFA's equation of
// the equinoxes (eraEe06a), to the GCRS by the transposed bias-precession-nutation matrix
// (eraPnm06a), then into the J2000 ecliptic and world axes (-X, Z, -Y).
Vector3D IssByPythonSgp4AtNoon() {
    std::ifstream in(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/app/core/testdata/IssAtNoon.txt");
    std::string line;
    std::getline(in, line);  // the comment
    double teme[3] = {0, 0, 0};
    in >> teme[0] >> teme[1] >> teme[2];
    EXPECT_TRUE(in) << "testdata/IssAtNoon.txt";
    double tai1, tai2, tt1, tt2;
    eraUtctai(Noon, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    const double ee = eraEe06a(tt1, tt2);
    const double tod[3] = {std::cos(ee) * teme[0] - std::sin(ee) * teme[1], std::sin(ee) * teme[0] + std::cos(ee) * teme[1], teme[2]};
    double npb[3][3], g[3];
    eraPnm06a(tt1, tt2, npb);
    eraTrxp(npb, const_cast<double*>(tod), g);
    const double eps = 0.4090928022894658;
    const double y = std::cos(eps) * g[1] + std::sin(eps) * g[2];
    const double z = -std::sin(eps) * g[1] + std::cos(eps) * g[2];
    constexpr double EarthRadiusKm = 6378.137;
    return Vector3D(-g[0], z, -y) * (1 / EarthRadiusKm);
}

// A place on the Earth (geodetic latitude and longitude, degrees) as a direction from the Earth's
// centre in world axes at a UTC instant: ERFA's terrestrial-to-celestial matrix (eraC2t06a, pole
// offsets zero, UT1 taken as UTC), the GCRS turned into the J2000 ecliptic, then world axes.
Vector3D ErfaPlaceDirection(double jdUtc, double latDeg, double lonDeg) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    double rc2t[3][3];
    eraC2t06a(tt1, tt2, jdUtc, 0, 0, 0, rc2t);
    const double lat = latDeg * std::numbers::pi / 180, lon = lonDeg * std::numbers::pi / 180;
    const double t[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    double g[3];
    for (int i = 0; i < 3; ++i) g[i] = rc2t[0][i] * t[0] + rc2t[1][i] * t[1] + rc2t[2][i] * t[2];  // transposed
    const double eps = 0.4090928022894658;
    const double y = std::cos(eps) * g[1] + std::sin(eps) * g[2];
    const double z = -std::sin(eps) * g[1] + std::cos(eps) * g[2];
    return Vector3D(-g[0], z, -y).normalized();
}

// The mean brightness of the 5 x 5 pixels about (x, y).
float MeanNear(const Engine::RenderTexture& t, int x, int y) {
    float sum = 0;
    for (int py = y - 2; py <= y + 2; ++py)
        for (int px = x - 2; px <= x + 2; ++px) {
            const Engine::Color p = t.GetPixel(px, py);
            sum += (p.r + p.g + p.b) / 3;
        }
    return sum / 25;
}

// How much bluer than red the 5 x 5 pixels about (x, y) are, in the mean.
float BlueOverRedNear(const Engine::RenderTexture& t, int x, int y) {
    float sum = 0;
    for (int py = y - 2; py <= y + 2; ++py)
        for (int px = x - 2; px <= x + 2; ++px) {
            const Engine::Color p = t.GetPixel(px, py);
            sum += p.b - p.r;
        }
    return sum / 25;
}

// The orbit around the turned globe: of a 415 km orbit seen aslant, both arcs cross the Earth's
// disc; the arc behind the Earth is not drawn (the frame there is the same with and without the
// line), the arc in front of it is. Where the arc runs is read from the line's samples; what lies
// behind the Earth is the sight line's meeting with a sphere of radius 1 (positions are in Earth
// radii).
TEST_F(MainScenePictureTest, MapHidesTheOrbitsArcBehindTheEarth) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 40; ++i) Frame();
    // The user turns the globe 50 degrees about the view's horizontal axis.
    core->viewer.userRotation = MathLib::QuaternionD::AngleAxis(50 * std::numbers::pi / 180, core->viewer.baseRotation * Vector3D(1, 0, 0));
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneMapTurned");
    auto* trajectory = Sky::Trails::TrajectoryManager::Instance().GetTrajectory(core->Object()->TrajectoryObject(), core->mainViewer.get());
    ASSERT_NE(trajectory, nullptr);
    Sky::Trails::LineMesh* line = trajectory->LineObject();
    ASSERT_NE(line, nullptr);
    std::vector<Engine::Color> with(W * H), without(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) with[y * W + x] = target->GetPixel(x, y);
    // The trajectory keeps its line's object active: the renderer is switched off instead.
    line->meshRenderer->SetEnabled(false);
    Frame();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) without[y * W + x] = target->GetPixel(x, y);
    line->meshRenderer->SetEnabled(true);
    // The line's change of a pixel's colour, the most within 1 pixel of (x, y).
    auto change = [&](int x, int y) {
        float most = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= W || py >= H) continue;
                const Engine::Color a = with[py * W + px], b = without[py * W + px];
                most = std::max(most, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
            }
        return most;
    };
    const Vector3D earth = objects->Earth()->position;
    const Vector3D eye(camera->transform().position());
    const Vector3D origin(line->transform().position());
    // The drawn window of samples, and the line's fade along it (1 at the satellite, 0 at the ends).
    Engine::Material* m = line->DrawnMaterial();
    ASSERT_NE(m, nullptr);
    const int from = m->GetInt("_From"), first = m->GetInt("_FirstVisible"), last = m->GetInt("_LastVisible");
    int hidden = 0, shown = 0;
    // The samples as drawn (the line's own arrays keep stale entries past the last build).
    const Engine::Mesh& mesh = line->meshFilter->mesh();
    const std::vector<Engine::Vector3>& points = mesh.vertices.get();
    const std::vector<Engine::Vector4>& tangents = mesh.tangents.get();
    ASSERT_EQ(points.size(), tangents.size());
    for (size_t k = 0; k < points.size(); k += 4 * 4) {
        const int index = static_cast<int>(std::lround(tangents[k].w));
        if (index < first || index > last) continue;
        const double fade = index <= from ? double(index - first) / std::max(from - first, 1) : double(last - index) / std::max(last - from, 1);
        const Vector3D p = origin + Vector3D(points[k]);
        const Engine::Vector3 s = Screen(p);
        if (s.z <= 0 || s.x < 4 || s.y < 4 || s.x >= W - 4 || s.y >= H - 4) continue;
        // Where the sight line from the eye to p first meets the Earth, as a fraction of the way.
        const Vector3D d = p - eye, f = eye - earth;
        const double a = Vector3D::Dot(d, d), b = Vector3D::Dot(f, d), c = Vector3D::Dot(f, f) - 1;
        const double disc = b * b - a * c;
        const double t = disc > 0 ? (-b - std::sqrt(disc)) / a : 2;
        // The sight line's closest approach to the Earth's centre, to keep clear of the limb.
        const double miss = (f - d * (Vector3D::Dot(f, d) / a)).magnitude();
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (t > 0.05 && t < 0.95 && miss < 0.9) {
            ++hidden;
            EXPECT_LT(change(x, y), 0.02f) << "the line shows behind the Earth at " << x << ", " << y;
        } else if (t >= 1 && miss < 0.9 && fade > 0.4) {
            // In front of the disc.
            ++shown;
            EXPECT_GT(change(x, y), 0.1f) << "the line in front of the Earth at " << x << ", " << y;
        }
    }
    EXPECT_GT(hidden, 3) << "the far arc crosses the disc";
    EXPECT_GT(shown, 3) << "the near arc crosses the disc";
}

// Points of the Earth's surface (radius 1: positions are in Earth radii) projected into the frame:
// where ERFA's Sun stands high the globe is lit, where it is well below the horizon it is dark; and
// the disc ends at the projected limb of a sphere of radius 1.
void MainScenePictureTest::ProbeTheEarthLitTowardTheSun() {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 40; ++i) Frame();
    // Turned to look straight down from the satellite, world up at the top (Map's own framing
    // tilts the view halfway to the equator, where at noon no night is in view).
    const Vector3D down = core->Object()->position.normalized() * -1.0;
    core->viewer.userRotation =
        MathLib::QuaternionD::LookRotation(down, Vector3D(0, 1, 0)) * core->viewer.baseRotation.Inverse();
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, quality >= 0 ? "MainSceneMapLitLowerDetail" : "MainSceneMapLit");
    const Vector3D earth = objects->Earth()->position;
    const Vector3D eye(camera->transform().position());
    const double D = (eye - earth).magnitude();
    const Vector3D toCamera = (eye - earth).normalized();
    const Vector3D sun = ErfaSunDirection(Noon);
    // The night is probed below 50 degrees of latitude: nearer the poles the full-quality Earth
    // shows the auroral ovals (about 65 to 75 degrees magnetic, the curtains up to 300 km high).
    const Vector3D pole = ErfaPlaceDirection(Noon, 90, 0);
    const double AuroraFreeLatitude = std::sin(50 * std::numbers::pi / 180);
    const Vector3D u = Vector3D::Cross(toCamera, Vector3D(0, 1, 0)).normalized();
    const Vector3D v = Vector3D::Cross(u, toCamera);
    auto onScreen = [](const Engine::Vector3& p, int margin) {
        return p.z > 0 && p.x >= margin && p.y >= margin && p.x < W - margin && p.y < H - margin;
    };
    int lit = 0, dark = 0;
    // Points of the disc seen from the camera's side (up to 65 degrees from its centre).
    const auto probeTheDisc = [&](const Vector3D& toCamera, const Vector3D& u, const Vector3D& v) {
    for (int a = 0; a <= 65; a += 5)
        for (int b = 0; b < (a == 0 ? 1 : 360); b += 15) {
            const double ar = a * std::numbers::pi / 180, br = b * std::numbers::pi / 180;
            const Vector3D n = toCamera * std::cos(ar) + (u * std::cos(br) + v * std::sin(br)) * std::sin(ar);
            const Engine::Vector3 p = Screen(earth + n);
            if (!onScreen(p, 4)) continue;
            const double height = Vector3D::Dot(n, sun);  // the sine of the Sun's altitude there
            const float mean = MeanNear(*target, static_cast<int>(p.x), static_cast<int>(p.y));
            if (height > 0.5) {
                ++lit;
                // The dark blue of the lit ocean is the least of it (about 0.06).
                EXPECT_GT(mean, 0.045f) << "lit at " << p.x << ", " << p.y << " (sun height " << height << ")";
            } else if (height < -0.25 && std::abs(Vector3D::Dot(n, pole)) < AuroraFreeLatitude) {
                ++dark;
                // City lights reach about 0.02.
                EXPECT_LT(mean, 0.03f) << "night at " << p.x << ", " << p.y << " (sun height " << height << ")";
            }
        }
    };
    probeTheDisc(toCamera, u, v);
    EXPECT_GT(lit, 20);
    // The limb of a sphere of radius 1 seen from D: a little inside it the sunlit globe, a little
    // outside the black sky (a globe drawn at half its radius ends far inside).
    const double limb = std::asin(1 / D);
    int limbs = 0;
    for (int b = 0; b < 360; b += 10) {
        const double br = b * std::numbers::pi / 180;
        const Vector3D side = u * std::cos(br) + v * std::sin(br);
        const Vector3D edge = (toCamera * std::sin(limb) + side * std::cos(limb));
        const Engine::Vector3 c = Screen(earth), e = Screen(earth + edge);
        if (!onScreen(e, 30) || Vector3D::Dot(edge, sun) < 0.2) continue;
        ++limbs;
        const double dx = e.x - c.x, dy = e.y - c.y;
        const int ix = static_cast<int>(c.x + dx * 0.93), iy = static_cast<int>(c.y + dy * 0.93);
        const int ox = static_cast<int>(c.x + dx * 1.07), oy = static_cast<int>(c.y + dy * 1.07);
        const float inside = std::max(Engine::Testing::BrightestNear(*target, ix, iy, 2), MeanNear(*target, ix, iy));
        EXPECT_GT(inside, 0.15f) << "inside the limb at " << ix << ", " << iy;
        EXPECT_LT(MeanNear(*target, ox, oy), 0.02f) << "outside the limb at " << ox << ", " << oy;
    }
    EXPECT_GT(limbs, 3) << "some of the sunlit limb must be on screen";

    // The globe's map where ERFA's Earth rotation puts it (a globe mirrored or turned shows ocean
    // where the sand should be): the sunlit Sahara bright and not blue, the sunlit Atlantic blue (dark
    // on the lower-detail Earth, lighter under the full-quality Earth's haze and thin clouds).
    struct Place {
        const char* name;
        double lat, lon;
        bool sand;
    };
    for (const Place& place : {Place{"Sahara, Fezzan", 25, 13, true}, Place{"Sahara, Tanezrouft", 22, 0, true},
                               Place{"Sahara, Western Desert", 25, 27, true}, Place{"North Atlantic", 20, -40, false},
                               Place{"South Atlantic", -10, -20, false}, Place{"Gulf of Guinea", 0, 0, false}}) {
        const Vector3D n = ErfaPlaceDirection(Noon, place.lat, place.lon);
        const Engine::Vector3 p = Screen(earth + n);
        ASSERT_TRUE(onScreen(p, 4) && Vector3D::Dot(n, toCamera) > 0.3) << place.name << " must be in view";
        ASSERT_GT(Vector3D::Dot(n, sun), 0.3) << place.name << " must be sunlit";
        const float mean = MeanNear(*target, static_cast<int>(p.x), static_cast<int>(p.y));
        const float blue = BlueOverRedNear(*target, static_cast<int>(p.x), static_cast<int>(p.y));
        if (place.sand) {
            EXPECT_GT(mean, 0.35f) << place.name << " at " << p.x << ", " << p.y;
            EXPECT_LT(blue, 0.1f) << place.name << " at " << p.x << ", " << p.y;
        } else {
            EXPECT_GT(blue, 0.15f) << place.name << " at " << p.x << ", " << p.y;
        }
    }

    // The night side, seen from above the South Pacific near local midnight: open ocean far from
    // any city's lights is dark where ERFA's Sun is well down (the night of the first view lies
    // near the poles, under the aurora). The orbit's line is not drawn here: it would cross them.
    const Vector3D over = ErfaPlaceDirection(Noon, -10, -140);
    core->viewer.userRotation =
        MathLib::QuaternionD::LookRotation(over * -1.0, Vector3D(0, 1, 0)) * core->viewer.baseRotation.Inverse();
    auto* trajectory = Sky::Trails::TrajectoryManager::Instance().GetTrajectory(core->Object()->TrajectoryObject(), core->mainViewer.get());
    ASSERT_TRUE(trajectory && trajectory->LineObject());
    trajectory->LineObject()->meshRenderer->SetEnabled(false);
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, quality >= 0 ? "MainSceneMapNightLowerDetail" : "MainSceneMapNight");
    const Vector3D toNightCamera = (Vector3D(camera->transform().position()) - earth).normalized();
    for (const auto& [lat, lon] : std::vector<std::pair<double, double>>{
             {0, -130}, {0, -150}, {0, -170}, {-20, -125}, {-25, -160}, {-35, -140}, {-40, -150},
             {10, -130}, {10, -150}, {5, -175}, {-10, -165}, {-30, -135}}) {
        const Vector3D n = ErfaPlaceDirection(Noon, lat, lon);
        const Engine::Vector3 p = Screen(earth + n);
        ASSERT_TRUE(onScreen(p, 4) && Vector3D::Dot(n, toNightCamera) > 0.3) << lat << ", " << lon << " must be in view";
        ASSERT_LT(Vector3D::Dot(n, sun), -0.25) << lat << ", " << lon << " must be in the night";
        const float mean = MeanNear(*target, static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_LT(mean, 0.02f) << "night at " << lat << ", " << lon << " (" << p.x << ", " << p.y << ")";
    }
}

// A device whose quality level (4) is too low for the full-quality Earth: the lower-detail Earth,
// without clouds, aurora or atmosphere.
class MainSceneLowEarthPictureTest : public MainScenePictureTest {
protected:
    MainSceneLowEarthPictureTest() { quality = 4; }
};

// This platform's quality: the full-quality Earth, with its clouds, atmosphere and aurora.
TEST_F(MainScenePictureTest, MapShowsTheEarthAtItsRadiusLitTowardTheSun) { ProbeTheEarthLitTowardTheSun(); }

TEST_F(MainSceneLowEarthPictureTest, MapShowsTheLowerDetailEarthAtItsRadiusLitTowardTheSun) {
    ProbeTheEarthLitTowardTheSun();
}

// Big mode: the ISS's packaged model, loaded through the application's model surface, drawn where
// the satellite is (the view's centre), over the black sky.
class MainSceneBigPictureTest : public MainScenePictureTest {
protected:
    // Switches to Big and draws until the ISS's model has loaded and faded in.
    void ShowTheIssModel() {
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
        core->SetViewerMode(SkyCore::Mode::Big);
        ASSERT_EQ(core->SatellitesGameObjects().count(Iss), 1u);
        iss = core->SatellitesGameObjects().at(Iss);
        ASSERT_TRUE(FramesUntil([&] {
            const Sky::Bodies::BaseBody* body = iss->BodyObject();
            return body && body->IsReady() && body->gameObject().activeInHierarchy() && body->opacity() >= 1;
        })) << "the model loads and fades in";
        for (int i = 0; i < 3; ++i) Frame();
        Engine::Testing::SavePicture(*target, "MainSceneBig");
    }
    // The camera held at its distance from the model, looking at it from the direction toCamera
    // (world up at the top), instead of Big's framing along the track.
    void LookAtTheModelFrom(const Vector3D& toCamera) {
        core->holdCamera = true;
        const Vector3D model = iss->solarObject->position;
        const double d = (Vector3D(camera->transform().position()) - model).magnitude();
        camera->transform().SetPositionAndRotation(
            static_cast<Engine::Vector3>(model + toCamera * d),
            static_cast<Engine::Quaternion>(MathLib::QuaternionD::LookRotation(toCamera * -1.0, Vector3D(0, 1, 0))));
    }
    const Sky::Bodies::SolarGameObject* iss = nullptr;
};

TEST_F(MainSceneBigPictureTest, BigShowsTheIssModelAtTheSatellite) {
    ASSERT_NO_FATAL_FAILURE(ShowTheIssModel());
    ASSERT_FALSE(iss->solarObject->IsPoint()) << "Big draws the selected satellite's model";
    const Engine::Vector3 s = Screen(iss->solarObject->position);
    ASSERT_NEAR(s.x, W / 2, 2);
    ASSERT_NEAR(s.y, H / 2, 2);
    EXPECT_GT(MeanNear(*target, static_cast<int>(s.x), static_cast<int>(s.y)), 0.04f) << "the model covers its centre";
    // Framed along the track and tilted down: the black sky in a top corner, the Earth below the
    // model.
    EXPECT_LT(MeanNear(*target, 4, H - 5), 0.02f) << "the sky in a top corner";
    EXPECT_GT(MeanNear(*target, W / 2, 8), 0.04f) << "the Earth below the model";
}

// The model's second submesh, its solar-panel wings in their own dark-blue material, is drawn too:
// pixels of the wings' hue (blue well above red and green, where the gold body and the white sky
// points are not) lie on both sides of the body, along the boom.
TEST_F(MainSceneBigPictureTest, BigDrawsTheModelsWingsOnBothSidesOfItsBody) {
    ASSERT_NO_FATAL_FAILURE(ShowTheIssModel());
    const Engine::Vector3 centre = Screen(iss->solarObject->position);
    const auto wing = [](Engine::Color c) {
        const float sum = c.r + c.g + c.b;
        return c.b > 0.03f && c.b > 0.45f * sum;  // the wings' material is (0.12, 0.18, 0.42): 58 % blue
    };
    const auto gold = [](Engine::Color c) {
        const float sum = c.r + c.g + c.b;
        return c.r > 0.03f && c.b < 0.25f * sum;  // the body's foil is (0.83, 0.66, 0.27): 15 % blue
    };
    // The model is framed in a sphere of the satellite's radius: its disc on the screen. A 2-pixel
    // grid over a band along the boom inside it (the Earth's blue sea, below, never enters it): the
    // wings' pixels by side of the centre, the body's anywhere in the band.
    const double d = (Vector3D(camera->transform().position()) - iss->solarObject->position).magnitude();
    const double disc = std::tan(std::asin(iss->solarObject->SurfaceRadiusAtMaximalZoom() / d)) /
                        std::tan(camera->fieldOfView * std::numbers::pi / 360) * (H / 2.0);
    ASSERT_GT(disc, 20);
    int left = 0, right = 0, body = 0, band = 0;
    for (int y = 1; y < H; y += 2)
        for (int x = 1; x < W; x += 2) {
            if (std::abs(y - centre.y) > 0.3 * disc || std::abs(x - centre.x) > disc) continue;
            ++band;
            const Engine::Color c = target->GetPixel(x, y);
            if (gold(c)) ++body;
            if (!wing(c)) continue;
            if (x < centre.x - 0.25 * disc) ++left;
            if (x > centre.x + 0.25 * disc) ++right;
        }
    EXPECT_GT(body, band / 40) << "the body is drawn";
    EXPECT_GT(left, band / 40) << "a wing left of the body";
    EXPECT_GT(right, band / 40) << "a wing right of the body";
    EXPECT_LT(left + right, band / 2) << "the wings are not the whole band";
}

// Big frames the model by a sphere of the satellite's radius (the camera's distance fits it into
// about half the view's height): the whole model lies inside that sphere, so no part of it reaches
// the altitude graph above the view, however the view is turned. Turned so that a wing points
// straight up (the camera below the station looking out to space, the wings' faces toward it),
// every pixel of the model is within the sphere's disc, and the wing reaches near its rim. (The
// packaged model once spanned four times the sphere: its upper wing ran under the graph.)
TEST_F(MainSceneBigPictureTest, BigKeepsTheWholeModelInsideItsFramedSphere) {
    ASSERT_NO_FATAL_FAILURE(ShowTheIssModel());
    const Engine::MeshRenderer* model = nullptr;
    const std::function<void(const Engine::GameObject&)> find = [&](const Engine::GameObject& o) {
        if (const auto* r = o.GetComponent<Engine::MeshRenderer>(); r && o.activeInHierarchy()) model = r;
        for (const Engine::GameObject* child : o.children()) find(*child);
    };
    find(iss->BodyObject()->gameObject());
    ASSERT_NE(model, nullptr) << "the model's renderer";
    const Engine::Transform& t = model->transform();
    const Vector3D wingAxis = Vector3D(t.TransformDirection(Engine::Vector3(1, 0, 0))).normalized();
    const Vector3D faces = Vector3D(t.TransformDirection(Engine::Vector3(0, 1, 0))).normalized();
    const Vector3D centre = iss->solarObject->position;
    const Vector3D below = Vector3D::Dot(faces, centre) > 0 ? faces * -1.0 : faces;  // toward the Earth
    const double d = (Vector3D(camera->transform().position()) - centre).magnitude();
    core->holdCamera = true;
    camera->transform().SetPositionAndRotation(
        static_cast<Engine::Vector3>(centre + below * d),
        static_cast<Engine::Quaternion>(MathLib::QuaternionD::LookRotation(below * -1.0, wingAxis)));
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneBigWingUp");
    // The framed sphere's disc on the screen.
    const double radius = iss->solarObject->SurfaceRadiusAtMaximalZoom();
    const double halfFov = camera->fieldOfView * std::numbers::pi / 360;
    const double disc = std::tan(std::asin(radius / d)) / std::tan(halfFov) * (H / 2.0);
    ASSERT_LT(disc, 0.5 * H / 2) << "the sphere fills about half the view's height";
    const Engine::Vector3 c = Screen(centre);
    const auto drawn = [](Engine::Color p) {
        const float sum = p.r + p.g + p.b;
        return (p.r > 0.03f && p.b < 0.25f * sum) || (p.b > 0.03f && p.b > 0.45f * sum);  // foil or cells
    };
    double farthest = 0, up = 0;
    int outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!drawn(target->GetPixel(x, y))) continue;
            const double r = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            farthest = std::max(farthest, r);
            up = std::max(up, y + 0.5 - c.y);
            if (r > disc + 2) ++outside;
        }
    EXPECT_EQ(outside, 0) << "model pixels beyond the framed disc of " << disc << " px (farthest " << farthest << ")";
    EXPECT_GT(up, 0.6 * disc) << "the wing points up";
}

// The model is lit by the Sun: seen from a side across the Sun's direction (ERFA's), the half of
// the model toward the Sun is much brighter than the half away from it.
TEST_F(MainSceneBigPictureTest, BigLightsTheModelFromErfasSun) {
    ASSERT_NO_FATAL_FAILURE(ShowTheIssModel());
    const Vector3D sun = ErfaSunDirection(Noon);
    // The camera looks at the station square to the Sun's direction, the Sun to one side.
    const Vector3D toCamera = Vector3D::Cross(sun, Vector3D(0, 1, 0)).normalized();
    LookAtTheModelFrom(toCamera);
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneBigSideLit");
    const Engine::Vector3 c = Screen(iss->solarObject->position);
    const Engine::Vector3 toward = Screen(iss->solarObject->position + sun * 1e-6);
    double ux = toward.x - c.x, uy = toward.y - c.y;
    const double norm = std::hypot(ux, uy);
    ASSERT_GT(norm, 0);
    ux /= norm, uy /= norm;
    ASSERT_GT(std::abs(ux), 0.9) << "the Sun is to a side (" << ux << ", " << uy << ")";
    // The gold body's pixels by side of its centre.
    double sunSide = 0, farSide = 0;
    int sunCount = 0, farCount = 0;
    for (int y = 1; y < H; y += 2)
        for (int x = 1; x < W; x += 2) {
            const Engine::Color p = target->GetPixel(x, y);
            const float sum = p.r + p.g + p.b;
            if (!(p.r > 0.03f && p.b < 0.25f * sum)) continue;
            const double side = (x - c.x) * ux + (y - c.y) * uy;
            if (side > 3) sunSide += sum, ++sunCount;
            if (side < -3) farSide += sum, ++farCount;
        }
    ASSERT_GT(sunCount, 50);
    ASSERT_GT(farCount, 50);
    EXPECT_GT(sunSide / sunCount, 2 * (farSide / farCount)) << "the half toward the Sun is the lit one";
}

// Seen from its shaded side (25 degrees from the side away from ERFA's Sun, as Big's first view
// shows the station at noon), the model's faces still show its shape (a fill from the eye), not
// one flat colour.
TEST_F(MainSceneBigPictureTest, BigShowsTheShapeOfTheModelsShadedSide) {
    ASSERT_NO_FATAL_FAILURE(ShowTheIssModel());
    const Vector3D sun = ErfaSunDirection(Noon);
    const Vector3D toCamera = MathLib::QuaternionD::AngleAxis(25 * std::numbers::pi / 180, Vector3D(0, 1, 0)) * (sun * -1.0);
    LookAtTheModelFrom(toCamera);
    for (int i = 0; i < 3; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneBigShaded");
    std::vector<float> body;
    for (int y = 1; y < H; y += 2)
        for (int x = 1; x < W; x += 2) {
            const Engine::Color p = target->GetPixel(x, y);
            const float sum = p.r + p.g + p.b;
            if (p.r > 0.03f && p.b < 0.25f * sum) body.push_back(sum);
        }
    ASSERT_GT(body.size(), 200u) << "the gold body is in view";
    // Faces are areas of one brightness: at least two brightnesses (steps of a tenth of the
    // brightest) each cover a twentieth of the body (the soft edges between them do not).
    const float brightest = *std::max_element(body.begin(), body.end());
    std::vector<size_t> bins(11);
    for (const float b : body) ++bins[static_cast<size_t>(std::lround(10 * b / brightest))];
    const auto faces = std::count_if(bins.begin(), bins.end(), [&](size_t n) { return n >= body.size() / 20; });
    EXPECT_GE(faces, 2) << "the body's faces differ in brightness";
}

// Glintor, as a desktop without sensors shows it: the camera stands at the observer looking along
// the horizon. The scene as the application builds it (its star field and horizon line), drawn
// offscreen; the observer's zenith and the stars from ERFA.
class GlintorPictureTest : public MainSceneTestBase {
protected:
    void SetUp() override {
        MainSceneTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(InstallEngine(W, H, Noon));
        if (packagedCatalogue) {
            // As the application opens it at start (a working copy in a folder of this test's own).
            const std::string working = Engine::Application::temporaryCachePath() + "/catalogue";
            std::filesystem::create_directories(working);
            Sky::ObjectsDB::SetDatabase(std::make_unique<Sky::SQLiteObjectsDB>(Sky::SQLiteObjectsDB::Options{
                working, std::string(ZANDREL_GENERATED_DATA_DIR) + "/catalogs/objects.sqlite", [] { return false; }, {}}));
        }
        RegisterObjects();
        core = MainScene::Build({SkyCore::Mode::Glintor, Noon});
        camera = core->mainCamera;
        target = std::make_unique<Engine::RenderTexture>(W, H, 24, Engine::RenderTextureFormat::Default);
        camera->targetTexture = target.get();
    }
    void TearDown() override {
        MainSceneTestBase::TearDown();
        if (packagedCatalogue) Sky::ObjectsDB::SetDatabase(nullptr);
    }
    Engine::Vector3 ScreenOfDirection(const Vector3D& d) const {
        const Vector3D eye(camera->transform().position());
        return camera->WorldToScreenPoint(static_cast<Engine::Vector3>(eye + d * 1000.0));
    }
    // The packaged objects catalogue opened before the registry fills (else the test's own, which
    // has no small bodies).
    bool packagedCatalogue = false;
};

class GlintorCataloguePictureTest : public GlintorPictureTest {
protected:
    GlintorCataloguePictureTest() { packagedCatalogue = true; }
};

TEST_F(GlintorPictureTest, TheHorizonLineLiesAtZeroAltitudeAndBrightStarsWhereErfaPutsThem) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 10; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneGlintor");
    const Vector3D zenith = Sky::Stars::Testing::Zenith(55, 83, Noon);
    const Vector3D forward(camera->transform().forward());
    const Vector3D level = (forward - zenith * Vector3D::Dot(forward, zenith)).normalized();
    const Vector3D side = Vector3D::Cross(zenith, level).normalized();
    // Along the horizon across the view: the line at 0 degrees, the sky clear of it 4 degrees up.
    int probes = 0;
    for (int deg = -20; deg <= 20; deg += 5) {
        const double a = deg * std::numbers::pi / 180, up = 4 * std::numbers::pi / 180;
        const Vector3D onHorizon = level * std::cos(a) + side * std::sin(a);
        const Engine::Vector3 p = ScreenOfDirection(onHorizon);
        const Engine::Vector3 q = ScreenOfDirection((onHorizon * std::cos(up) + zenith * std::sin(up)).normalized());
        ASSERT_GT(p.z, 0);
        if (p.x < 3 || p.x >= W - 3) continue;
        ++probes;
        EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(p.x), static_cast<int>(p.y), 2), 0.5f)
            << "the horizon at " << deg << " degrees: " << p.x << ", " << p.y;
        EXPECT_LT(MeanNear(*target, static_cast<int>(q.x), static_cast<int>(q.y)), 0.1f)
            << "4 degrees up at " << deg << " degrees: " << q.x << ", " << q.y;
    }
    EXPECT_GT(probes, 5);
    // The catalogue's bright stars (brighter than magnitude 2) in the view and above the horizon
    // shine where ERFA puts their catalogue places.
    int stars = 0;
    for (const auto& [hip, star] : Sky::Stars::Testing::ReadCatalogue(ZANDREL_OBJECTS_DB)) {
        if (star.magnitude > 2) continue;
        const Vector3D d = Sky::Stars::Testing::SceneDirection(star.raHours, star.decDeg);
        if (Vector3D::Dot(d, zenith) < std::sin(3 * std::numbers::pi / 180)) continue;
        const Engine::Vector3 p = ScreenOfDirection(d);
        if (p.z <= 0 || p.x < 5 || p.y < 5 || p.x >= W - 5 || p.y >= H - 5) continue;
        ++stars;
        EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(p.x), static_cast<int>(p.y), 3), 0.4f)
            << "HIP " << hip << " (magnitude " << star.magnitude << ") at " << p.x << ", " << p.y;
    }
    EXPECT_GE(stars, 1) << "a bright star must be in the view";
}

// The sky camera draws the sky alone: a layer named once the scene is built (as the interface's
// clipping panels name theirs, the info panel's pass rows among them, and the boot splash and the
// camera picture theirs) is drawn by its own camera only. Drawn by the sky camera too, the info
// panel's row separators showed as two long parallel lines across Glintor's sky.
TEST_F(GlintorPictureTest, TheSkyCameraDrawsNoLayerNamedForAnotherCamera) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    const int later = Interface::ClippingPanel::LayerOf("TestPanelClipping");
    ASSERT_GE(later, 8);
    for (const int layer : {later, Engine::LayerMask::NameToLayer("UI"), Interface::ClippingPanel::LayerOf(LoadingCamera::LayerName)})
        EXPECT_EQ((camera->cullingMask >> layer) & 1, 0) << "layer " << layer << " drawn by the sky camera";
    EXPECT_EQ(camera->cullingMask & 1, 1) << "the sky's own layer";
}

// A planet too small to show its surface is a point in its body's colour, as the style table
// gives it (data/styles.json, from the planet's B-V through testdata/PlanetColours.py), not the
// default white: Jupiter's disc at noon, 55 N 83 E, looking north.
TEST_F(GlintorPictureTest, APlanetsPointIsDrawnInItsColour) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 10; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MainSceneGlintorPlanetColours");
    Sky::Bodies::SolarGameObject* jupiter = nullptr;
    for (auto* made : core->SolarGameObjects())
        if (made && made->solarObject && made->solarObject->name() == "Jupiter") jupiter = made;
    ASSERT_NE(jupiter, nullptr);
    ASSERT_TRUE(jupiter->solarObject->IsPoint());
    const Engine::Vector3 p = camera->WorldToScreenPoint(jupiter->transform().position());
    ASSERT_GT(p.z, 0);
    ASSERT_TRUE(p.x >= 5 && p.y >= 5 && p.x < W - 5 && p.y < H - 5) << p.x << ", " << p.y;
    const Engine::Color c = target->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    // (255, 232, 212): B-V 0.83, a colour temperature of 5190 K.
    EXPECT_NEAR(c.r, 1.0f, 0.06f);
    EXPECT_NEAR(c.g, 232 / 255.0f, 0.06f);
    EXPECT_NEAR(c.b, 212 / 255.0f, 0.06f);
    EXPECT_GT(c.r - c.b, 0.08f) << "a warm white, never the default white";
}

// The packaged small planets (asteroids and dwarf planets) are points of the sky where PyEphem
// puts them (testdata/SmallPlanets.py: their element sets propagated about the Sun), at noon from
// 55 N 83 E: the camera turned toward each one above the horizon sees its point within a few
// pixels of PyEphem's place, and the point is gone with the body's point surface switched off
// (no star is taken for it).
TEST_F(GlintorCataloguePictureTest, TheSmallPlanetsArePointsWherePyEphemPutsThem) {
    ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr; }));
    for (int i = 0; i < 10; ++i) Frame();
    std::ifstream in(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/app/core/testdata/SmallPlanetsAtNoon.txt");
    std::string line;
    std::getline(in, line);  // the comment
    const Vector3D zenith = Sky::Stars::Testing::Zenith(55, 83, Noon);
    int seen = 0, rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int id = 0;
        std::string name;
        double ra = 0, dec = 0, altitude = 0;
        ASSERT_TRUE(fields >> id >> name >> ra >> dec >> altitude) << line;
        ++rows;
        const Vector3D d = Sky::Stars::Testing::SceneDirection(ra, dec);
        Sky::Bodies::SolarGameObject* body = nullptr;
        for (auto* made : core->SolarGameObjects())
            if (made && made->solarObject && made->solarObject->id() == id) body = made;
        ASSERT_NE(body, nullptr) << name << " is in the scene";
        ASSERT_TRUE(body->solarObject->IsPoint()) << name;
        if (Vector3D::Dot(d, zenith) < std::sin(5 * std::numbers::pi / 180)) continue;
        ++seen;
        // Each frame places the camera again: turned after the frame's steps, before the drawing.
        const auto drawToward = [&](bool point) {
            Frames(1);
            if (body->pointBody) body->pointBody->gameObject().SetActive(point);
            camera->transform().SetRotation(Engine::Quaternion::LookRotation(static_cast<Engine::Vector3>(d),
                                                                             static_cast<Engine::Vector3>(zenith)));
            // The point's matrix again, for the turned camera.
            if (body->pointBody) body->pointBody->UpdateTransformation();
            camera->Render();
            Engine::GraphicsDevice::Finish();
        };
        drawToward(true);
        Engine::Testing::SavePicture(*target, "MainSceneGlintor" + name);
        const Engine::Vector3 p = ScreenOfDirection(d);
        ASSERT_GT(p.z, 0);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const float with = Engine::Testing::BrightestNear(*target, x, y, 3);
        EXPECT_GT(with, 0.3f) << name << " at " << p.x << ", " << p.y;
        drawToward(false);
        EXPECT_LT(Engine::Testing::BrightestNear(*target, x, y, 3), 0.5f * with) << name << " without its point";
    }
    EXPECT_GE(rows, 3) << "Ceres, Vesta and Eros";
    EXPECT_GE(seen, 1) << "a small planet must be above the horizon";
}

}  // namespace
}  // namespace Tarq::Zandrel
