// One satellite's own presentation: a point unless its model is twice the point's size on screen,
// the fades in and out, and the model preloaded while the satellite is busy.
#include "render/surfaces/SatelliteGameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/GameObject.h"
#include "render/trails/testdata/CameraViewer.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "satellites/Satellite.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "sgp4/Orbit.h"
#include "sky/PathManager.h"
#include "sky/SimpleObjects.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky {
namespace {

// A viewer whose visibility, tracked object and framing field the test sets.
class Viewer : public Trails::Testing::CameraViewer {
public:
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

}  // namespace
}  // namespace Tarq::Sky
