// One satellite's own presentation: a point unless its model is twice the point's size on screen,
// the fades in and out, and the model preloaded while the satellite is busy; then the packaged
// presentation drawn offscreen: the point, the packaged spacecraft when it is large, each in its
// colour, and the tail behind the satellite while the clock runs faster than real time.
#include "render/surfaces/SatelliteGameObject.h"
#include "render/surfaces/SatelliteModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "render/surfaces/SurfaceComponents.h"
#include "render/trails/testdata/CameraViewer.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "resources/loader/testing/LoaderTest.h"
#include "satellites/Satellite.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "sgp4/Orbit.h"
#include "sky/PathManager.h"
#include "sky/SimpleObjects.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky {
namespace {

// A viewer whose visibility, tracked object and framing field the test sets.
class Viewer : public Trails::Testing::CameraViewer {
public:
    using CameraViewer::CameraViewer;
    const SkyObject* TrackedObject() const override { return tracked; }
    bool IsVisible(const SkyObject&) const override { return visible; }
    double TargetFov(const SkyObject&) const override { return fov; }
    const SkyObject* tracked = nullptr;
    bool visible = true;
    double fov = 1;
};

class SatelliteGameObjectTest : public Trails::Testing::TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        const std::string source = std::getenv("ZANDREL_SOURCE_DIR");
        const Sgp4::Tle tle = SatellitesTest::FindTle(source + "/satellites/testdata/visual-2025-07-20.txt", 25544);
        SetClock(Sgp4::Orbit(tle).Epoch() + 0.1);
        registry.Initialize();
        iss = SatellitesTest::MakeSatellite(tle, registry.Earth());
        iss->position = Vector3D(1.07, 0.2, 0.1);
        viewer.emplace();  // after the engine's reset, which takes every scene object
        viewer->Look(Vector3D(0, 0, -3), Vector3D(0, 0, 0));
        SkyCoreBase::Instance().GetViewer = [this] { return &*viewer; };
        SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
        VisualState::SupportPreloadSelectedObject = [this] { return preload; };
        PathManager::SatelliteModelPathPrefix = [] { return std::string("Satellites"); };

        auto& root = Engine::GameObject::Create("ISS");
        presentation = &root.AddComponent<SatelliteGameObject>();
        auto& p = Engine::GameObject::Create("Point");
        presentation->point = &p.AddComponent<SatellitePointSurface>();
        auto& m = Engine::GameObject::Create("Model");
        modelLoader = &m.AddComponent<PrefabResourceLoaderObject>();
        presentation->model = &m.AddComponent<SatelliteModelSurface>();
        presentation->model->prefabLoader = modelLoader;
        // No model bundle lies in the persistent folder: each load the loader starts fails.
        modelLoader->LoadingFailed = [this](int32_t) { ++modelLoads; };
        presentation->modelDisplayAvailable = true;
        presentation->Create(iss.get());
    }
    void TearDown() override {
        VisualState::SupportPreloadSelectedObject = nullptr;
        PathManager::SatelliteModelPathPrefix = nullptr;
        TrailsTest::TearDown();
    }
    void Frame(float dt = 0.02f) {
        Tick(dt);
        presentation->UpdateVisibility();
    }
    using Vector3D = MathLib::Vector3D;

    Sky::Testing::RegistryDatabase database;
    SimpleObjects registry;
    Trails::Testing::RegisteredObjects registered{registry};
    std::unique_ptr<Satellite> iss;
    std::optional<Viewer> viewer;
    bool preload = false;
    SatelliteGameObject* presentation = nullptr;
    PrefabResourceLoaderObject* modelLoader = nullptr;
    int modelLoads = 0;
    // The model's loader has been asked: a load runs, or one has failed.
    bool ModelAsked() const { return modelLoads > 0 || modelLoader->targetLOD >= 0; }
};

TEST_F(SatelliteGameObjectTest, CreateShowsThePointUnderTheObjectNamedAfterTheSatellite) {
    EXPECT_EQ(presentation->gameObject().name(), iss->tag());
    EXPECT_TRUE(presentation->point->gameObject().activeSelf());
    EXPECT_FALSE(presentation->model->gameObject().activeSelf());
    EXPECT_EQ(presentation->point->transform().parent(), &presentation->transform());
    // No objects-database row: the default model under the satellites' prefix.
    EXPECT_EQ(modelLoader->sourcePath, "Satellites/Default");
    EXPECT_EQ(modelLoader->sourceType, ResourceSourceType::LocalAssetBundle);
    EXPECT_EQ(presentation->tailPath.size(), 8u);
}

TEST_F(SatelliteGameObjectTest, AModelSmallerThanTwiceThePointStaysAPoint) {
    // Framed by a wide field the model of 1e-4 Earth radii is far below 16 pixels.
    viewer->fov = 60;
    Frame();
    EXPECT_LT(presentation->model->PixelSize(), 16);
    EXPECT_FLOAT_EQ(iss->PixelSize(), 8);
    EXPECT_FALSE(presentation->model->gameObject().activeSelf());
    EXPECT_FALSE(ModelAsked()) << "no model asked for";
    // Framed closely it is larger: the model is asked for while the point still shows.
    viewer->fov = 0.001;
    Frame();
    EXPECT_GT(presentation->model->PixelSize(), 16);
    EXPECT_TRUE(ModelAsked());
    EXPECT_FLOAT_EQ(iss->PixelSize(), 8);
}

TEST_F(SatelliteGameObjectTest, AnInactiveSatelliteFadesOutWithinATenthOfASecondAndANewOneFadesInAsAlphaCubed) {
    for (int i = 0; i < 25; ++i) Frame();  // half a second: fully in
    EXPECT_FLOAT_EQ(presentation->alpha, 1);
    viewer->visible = false;
    for (int i = 0; i < 8; ++i) Frame(0.01f);  // the tail's visibility runs out first
    EXPECT_LT(presentation->alpha, 1);
    for (int i = 0; i < 12 && presentation->alpha > 0; ++i) Frame(0.01f);
    EXPECT_FLOAT_EQ(presentation->alpha, 0);
    Frame(0.01f);
    EXPECT_FALSE(presentation->gameObject().activeSelf());

    viewer->visible = true;
    presentation->gameObject().SetActive(true);
    presentation->alpha = 0;
    for (int i = 0; i < 5; ++i) Frame(0.05f);
    EXPECT_NEAR(presentation->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(presentation->spriteColor.a, 0.125f, 1e-4);
}

TEST_F(SatelliteGameObjectTest, WithoutModelDisplayTheModelIsOnlyPreloadedWhileBusy) {
    presentation->modelDisplayAvailable = false;
    viewer->fov = 0.001;
    Frame();
    EXPECT_FALSE(ModelAsked());
    preload = true;
    viewer->tracked = iss.get();
    Frame();
    EXPECT_TRUE(ModelAsked()) << "busy: preloaded";
    EXPECT_FALSE(presentation->model->gameObject().activeSelf()) << "but never shown";
}


// The packaged presentation ("Prefabs/SatelliteObject") of the station, drawn by a camera that
// follows it: `distance` Earth radii away along the line from the Earth's centre (above it, or
// below it between it and the Earth for a negative distance), with the direction of flight up
// the picture. The station's light comes from the Earth's side (its real position is taken
// Earth-centred), so the face the camera sees from below is lit.
class SatelliteTemplateTest : public Tarq::Testing::LoaderTest {
protected:
    using Vector3D = MathLib::Vector3D;

    // What the owner of the presentation does each frame: the clock, the satellite's place, the
    // camera after it, then the presentation.
    class Owner : public Engine::Component {
    public:
        SatelliteTemplateTest* test = nullptr;

    protected:
        void Update() override {
            if (test->presentation) test->Follow();
        }
    };

    void SetUp() override {
        LoaderTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::Resources::SetFolder("");
        Engine::Application::SetStreamingAssetsPath("");
        RegisterSurfaceComponents();
        screenWidth = Engine::Screen::width();
        screenHeight = Engine::Screen::height();
        Engine::Screen::SetSize(target.width(), target.height());
        const std::string source = std::getenv("ZANDREL_SOURCE_DIR");
        const Sgp4::Tle tle = SatellitesTest::FindTle(source + "/satellites/testdata/visual-2025-07-20.txt", 25544);
        nowJD = Sgp4::Orbit(tle).Epoch() + 0.1;
        TimeManager::SetInstance(std::make_unique<TimeManager>([this] { return nowJD; }, [] { return 0.1; }));
        registry.Initialize();
        iss = SatellitesTest::MakeSatellite(tle, registry.Earth());
        viewer.emplace(&target);
        viewer->camera.nearClipPlane = 1e-4f;
        viewer->camera.farClipPlane = 10;
        viewer->fov = viewer->camera.fieldOfView;  // the model's size on screen is its size in the picture
        SkyCoreBase::Instance().GetViewer = [this] { return &*viewer; };
        SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
        SkyCoreBase::Instance().GetProjectionHighQuality = [] { return true; };
        PathManager::SatelliteModelPathPrefix = [] { return std::string("Satellites"); };
        PathManager::SetUseStreamingAssets(true);

        Engine::GameObject::Create("Owner").AddComponent<Owner>().test = this;
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>("Prefabs/SatelliteObject");
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* root = prefab->Instantiate();
        ASSERT_NE(root, nullptr);
        presentation = root->GetComponent<SatelliteGameObject>();
        ASSERT_NE(presentation, nullptr);
        ASSERT_TRUE(presentation->point && presentation->model && presentation->tail) << "set on the template";
        Place();
        presentation->Create(iss.get());
        presentation->UpdateColors(pointColor, tailColor, white);
    }
    void TearDown() override {
        PathManager::SetUseStreamingAssets(false);
        PathManager::SatelliteModelPathPrefix = nullptr;
        SkyCoreBase::ResetForTesting();
        TimeManager::SetInstance(nullptr);
        Engine::Screen::SetSize(screenWidth, screenHeight);
        LoaderTest::TearDown();
    }
    // The station where the clock is, and the camera after it.
    void Place() {
        const double JD = TimeManager::Instance().JD();
        iss->position = iss->GetPosition(JD, Vector3D());
        iss->realPosition = iss->position;
        const Vector3D up = iss->position.normalized();
        const Vector3D flight = (iss->GetPosition(JD + 1e-5, Vector3D()) - iss->position).normalized();
        viewer->Look(iss->position + up * distance, iss->position, flight);
    }
    void Follow() {
        TimeManager::Instance().Update();
        Place();
        presentation->UpdateVisibility();
    }
    // The brightest of each channel within 2 pixels of where a point is seen.
    Engine::Color At(const Vector3D& world) const {
        const Engine::Vector3 s = viewer->camera.WorldToScreenPoint(static_cast<Engine::Vector3>(world));
        Engine::Color best(0, 0, 0, 1);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Engine::Color c = target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                best = Engine::Color(std::max(best.r, c.r), std::max(best.g, c.g), std::max(best.b, c.b), 1);
            }
        return best;
    }
    void Draw(const std::string& picture) {
        viewer->camera.Render();
        Engine::Testing::SavePicture(target, picture);
    }
    // Where the station was `seconds` ago.
    Vector3D Past(double seconds) const { return iss->GetPosition(TimeManager::Instance().JD() - seconds / 86400, Vector3D()); }
    bool ModelShown() const { return presentation->model->gameObject().activeSelf(); }
    bool TailShown() const { return presentation->tail->gameObject().activeSelf(); }
    static float Brightness(Engine::Color c) { return (c.r + c.g + c.b) / 3; }

    Engine::RenderTexture target{256, 256, 24, Engine::RenderTextureFormat::ARGB32};
    int screenWidth = 0, screenHeight = 0;
    double nowJD = 0;
    double distance = 0.5;
    Sky::Testing::RegistryDatabase database;
    SimpleObjects registry;
    Trails::Testing::RegisteredObjects registered{registry};
    std::unique_ptr<Satellite> iss;
    std::optional<Viewer> viewer;
    SatelliteGameObject* presentation = nullptr;
    const Engine::Color pointColor{1, 0.3f, 0.3f, 1}, tailColor{0.2f, 1, 0.2f, 1}, white{1, 1, 1, 1};
};

TEST_F(SatelliteTemplateTest, SmallOnScreenItIsAPointInItsColourAndLargeThePackagedModelInItsColour) {
    for (int i = 0; i < 10; ++i) Frames(1);  // a second: faded in
    EXPECT_FALSE(ModelShown());
    EXPECT_FALSE(presentation->tail->gameObject().activeSelf()) << "the clock runs at real time";
    Draw("satellite-point");
    const Engine::Color dot = At(iss->position);
    EXPECT_NEAR(dot.r, pointColor.r, 0.05f);
    EXPECT_NEAR(dot.g, pointColor.g, 0.05f);
    EXPECT_NEAR(dot.b, pointColor.b, 0.05f);
    // The dot is some 8 pixels across: 12 pixels beside it the sky is dark.
    const Vector3D beside = iss->position + Vector3D::Cross(iss->position, Past(-1) - iss->position).normalized() *
                                                (12 * viewer->Tan() * distance / 128);
    EXPECT_LT(Brightness(At(beside)), 0.02f);

    // From below, the model fills much of the picture (13 km below a model 5 km across, at the size
    // of its proportions, the packaged model being shrunk to fit its sphere: distance and probes
    // shrink with it): it is loaded from the packaged bundle, then shown instead of the point.
    const double k = SatelliteModel::Shrink();
    distance = -2e-3 * k;
    ASSERT_TRUE(FramesUntil([&] { return ModelShown(); })) << "the packaged spacecraft";
    EXPECT_FALSE(presentation->point->gameObject().activeSelf());
    Frames(1);
    Draw("satellite-model");
    // The body at the centre between the wings, lit from the camera's side, in the model colour
    // (the style's colour takes the place of the parts' own): white, then red.
    const Vector3D wingAxis = Vector3D::Cross(iss->position, Past(-1) - iss->position).normalized();
    const std::vector<Vector3D> parts = {iss->position, iss->position + wingAxis * (2.6e-4 * k), iss->position - wingAxis * (2.6e-4 * k)};
    for (const Vector3D& part : parts) EXPECT_GT(Brightness(At(part)), 0.5f);
    EXPECT_LT(Brightness(At(iss->position + wingAxis * (5e-4 * k))), 0.02f) << "beyond the wings";
    presentation->UpdateColors(pointColor, tailColor, Engine::Color(1, 0, 0, 1));
    Frames(1);
    Draw("satellite-model-red");
    for (const Vector3D& part : parts) {
        const Engine::Color c = At(part);
        EXPECT_GT(c.r, 0.5f);
        EXPECT_LT(std::max(c.g, c.b), 0.02f);
    }
}

TEST_F(SatelliteTemplateTest, WhileTheClockRunsFasterThanRealTimeATailFollowsTheSatellite) {
    Frames(10);  // faded in at real time
    EXPECT_FALSE(TailShown());
    // A minute a second, 6 s a frame: after ten frames the ring of eight positions holds the
    // station's last 42 s.
    TimeManager::Instance().SetJDspeed(60 * TimeManager::NowSpeed);
    Frames(10);
    ASSERT_TRUE(TailShown());
    Draw("satellite-tail");
    // The tail runs back from the station in its colour, fading toward its end; nothing lies
    // ahead of the station or beyond the tail's end.
    const Engine::Color near = At(Past(12)), far = At(Past(30));
    for (const Engine::Color& c : {near, far}) {
        EXPECT_GT(c.g, 0.15f);
        EXPECT_NEAR(c.r / c.g, tailColor.r / tailColor.g, 0.1f);
    }
    EXPECT_GT(near.g, far.g + 0.1f) << "fading toward the end";
    EXPECT_LT(Brightness(At(Past(-24))), 0.02f) << "ahead";
    EXPECT_LT(Brightness(At(Past(60))), 0.02f) << "beyond the end";

    // Back at real time the tail goes at once.
    TimeManager::Instance().SetNowMode(true);
    Frames(1);
    EXPECT_FALSE(TailShown());
    Draw("satellite-tail-at-real-time");
    for (double seconds : {12.0, 30.0}) EXPECT_LT(Brightness(At(Past(seconds))), 0.02f) << seconds << " s back";
    EXPECT_GT(At(iss->position).r, 0.9f) << "the dot stays";
}

}  // namespace
}  // namespace Tarq::Sky
