// The tap selection over the main scene's controller and the application's registry: two tracked
// satellites placed by hand in front of (or behind) the sky camera, taps given straight to the
// selection and as fingers through the interface's touch dispatch.
#include "app/selection/SelectionScript.h"

#include <gtest/gtest.h>

#include "app/core/SkyCore.h"
#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/ServiceInitializer.h"
#include "framework/UtilsDisplay.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Zandrel {
namespace {

using namespace AppTest;
using MathLib::Vector3D;
using Sky::SkyObjectType;

constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC, hours after the packaged ISS's epoch
constexpr int Other = 3597;         // tracked besides the ISS
constexpr int Untracked = 694;
constexpr int W = 1000, H = 800;

class SelectionScriptTest : public AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        Engine::Screen::SetSize(W, H);
        Interface::MouseManager::ResetForTesting();
        Sky::Satellite_Appearance::Install();
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return Noon; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(Noon);
        states->url = "";
        objects = std::make_unique<ZandrelObjects>(states);
        ServiceInitializer::RegisterInstance<Sky::IObjects>(objects.get());
        // Satellites stay where the test puts them: the controller moves only those it draws.
        Sky::SolarObject::ExternalAlphaFunction = [](const Sky::SolarObject& o) {
            return o.type() == SkyObjectType::Satellite ? 0.0f : 1.0f;
        };

        auto& camera = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
        camera.farClipPlane = 1e7f;
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &camera;
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && Sat(Other) && Sat(Untracked); }));
        objects->Track(Sat(Other));
        interface = &Interface::InterfaceRoot::Create();
        selection = &SelectionScript::Install(*interface, camera, *core);
        connection = selection->ObjectSelected.Subscribe([this](Sky::SkyObject* o) { announced.push_back(o ? o->id() : -1); });
        Frames(1);
    }
    void TearDown() override {
        connection.reset();
        Sky::SolarObject::ExternalAlphaFunction = nullptr;
        ServiceInitializer::UnregisterInstance<Sky::IObjects>(objects.get());
        SkyCore::ResetForTesting();
        Sky::SkyCoreBase::ResetForTesting();
        Sky::SkyObjectCalculator::SatellitePasses = {};
        Sky::TrajectoryManager::SetInstance(nullptr);
        Interface::MouseManager::ResetForTesting();
        AppTestBase::TearDown();
    }
    std::shared_ptr<Sky::Satellite> Sat(int id) const { return objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, id); }
    // Puts a satellite where it is drawn px, py pixels from the sky view's centre, at a distance
    // (Earth radii; negative: behind the camera).
    void Place(int id, double px, double py, double distance) {
        const auto& viewer = *selection->skyViewer;
        const double half = core->mainCamera->rect.height * H / 2;
        const Vector3D local(px / half * viewer.Tan() * distance, py / half * viewer.Tan() * distance, distance);
        Sat(id)->position = viewer.Position() + viewer.Rotation() * local;
    }
    float Radius(int id) const { return 0.5f * selection->skyViewer->PixelSize(*Sat(id)); }
    // Everything out of the way, far to the side.
    void Clear() {
        for (int id : {Iss, Other, Untracked}) Place(id, 5000, 5000, 3);
    }
    // After a frame: a body's direction from the viewer is worked out once a frame.
    int NearestId(float px, float py) {
        Frames(1);
        auto* o = selection->CalcNearestSatelliteObject(Engine::Vector2(px, py));
        return o ? o->id() : 0;
    }

    std::unique_ptr<ZandrelObjects> objects;
    SkyCore* core = nullptr;
    Interface::InterfaceRoot* interface = nullptr;
    SelectionScript* selection = nullptr;
    Engine::Connection connection;
    std::vector<int> announced;
};

TEST_F(SelectionScriptTest, TheNearestDiscUnderTheTapWinsAndBesideItOnlyWithinReach) {
    ASSERT_EQ(core->satelliteID, Iss);
    EXPECT_EQ(selection->SelectedObjectType(), SkyObjectType::Satellite);
    Clear();
    // Both under the tap: the nearer is taken, in either order of the tracked map.
    Place(Iss, 0, 0, 3);
    Place(Other, 0, 0, 2);
    EXPECT_EQ(NearestId(0, 0), Other);
    Place(Other, 0, 0, 4);
    EXPECT_EQ(NearestId(0, 0), Iss);
    // A disc under the tap beats a nearer one beside it.
    Place(Other, 0, 0, 1);
    Place(Other, Radius(Other) + 3, 0, 1);
    EXPECT_EQ(NearestId(0, 0), Iss);

    Clear();
    const float reach = SelectionScript::ReachInLargePixels * UtilsDisplay::PixelScale(1);
    Place(Other, 100, 40, 2);
    const float edge = 100 + Radius(Other);
    EXPECT_EQ(NearestId(edge + reach - 1, 40), Other);
    EXPECT_EQ(NearestId(edge + reach + 1, 40), 0);
    // Behind the camera, or not tracked: never.
    Clear();
    Place(Other, 0, 0, -2);
    Place(Untracked, 0, 0, 2);
    EXPECT_EQ(NearestId(0, 0), 0);
}

TEST_F(SelectionScriptTest, ATapIsMeasuredFromTheCentreOfAShorterSkyViewport) {
    core->Shift(0, 0.2f * H);  // the sky camera covers the lower 80 %
    ASSERT_FLOAT_EQ(core->mainCamera->rect.height, 0.8f);
    Clear();
    Place(Other, 0, 0, 2);
    Frames(1);
    selection->OnClick(Engine::Vector2(W / 2.0f, 0.4f * H));
    EXPECT_EQ(announced, std::vector<int>{Other});
    // At the screen's own centre the tap is 80 pixels above it: out of reach.
    announced.clear();
    selection->OnClick(Engine::Vector2(W / 2.0f, H / 2.0f));
    EXPECT_TRUE(announced.empty());
}

TEST_F(SelectionScriptTest, ATapOnTheSelectedSatelliteOrOnEmptySkyAnnouncesNothing) {
    Clear();
    Place(Iss, 0, 0, 2);
    Frames(1);
    selection->OnClick(Engine::Vector2(W / 2.0f, H / 2.0f));
    selection->OnClick(Engine::Vector2(W / 2.0f + 300, H / 2.0f));
    EXPECT_TRUE(announced.empty());
}

// A finger on the sky goes through the touch dispatch to the selection, and the controller shows
// the satellite: first the other tracked one, then the ISS again.
TEST_F(SelectionScriptTest, AFingerOnATrackedSatelliteSelectsIt) {
    auto finger = [&](float px, float py) {
        for (auto phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Stationary, Engine::TouchPhase::Ended}) {
            Engine::Touch t;
            t.position = Engine::Vector2(W / 2.0f + px, H / 2.0f + py);
            t.phase = phase;
            t.deltaTime = 0.1f;
            Engine::InputFrame f;
            f.touches = {t};
            Engine::Input::Apply(f);
            Frames(1);
        }
    };
    struct Tap {
        int selected;
        float px, py, distance;
    };
    std::vector<int> expected;
    for (const Tap& tap : {Tap{Other, -150, 100, 2}, Tap{Iss, 200, -120, 3}}) {
        // A new selection turns the sky view toward it and fades the old one out, which the
        // controller keeps moving meanwhile: placed once it stays where it is put.
        Clear();
        ASSERT_TRUE(FramesUntil([&] {
            Place(tap.selected, tap.px, tap.py, tap.distance);
            return NearestId(tap.px, tap.py) == tap.selected;
        }));
        finger(tap.px, tap.py);
        expected.push_back(tap.selected);
        EXPECT_EQ(announced, expected);
        EXPECT_EQ(core->satelliteID, tap.selected);
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
