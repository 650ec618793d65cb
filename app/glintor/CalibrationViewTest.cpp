// The compass calibration panel: its heading label, the accuracy line, the switcher and compass
// it holds while open, and its rose: marks generated as laid down, north at the top at heading 0
// and at the left when the device faces east, fading in with the panel.
#include "app/glintor/CalibrationView.h"

#include <gtest/gtest.h>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/GlintorSwitcher.h"
#include "app/glintor/Horizon.h"
#include "app/glintor/testdata/SensorTraces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LocationSource.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Localization.h"
#include "framework/ServiceInitializer.h"
#include "framework/SupportedLanguages.h"
#include "framework/Singleton.h"
#include "services/LocationManager.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Zandrel {
namespace {

using namespace GlintorTest;
using Glintor::GlintorSwitcher;
using Glintor::Sensors::ARGyroCompass;

// For -0.4 the sum is |179.6| + 180 = 359.6, which rounds to 360; for -90 it is 90 + 180 = 270.
// Headings from 0 up are only rounded.
TEST(CalibrationViewTextTest, TheHeadingIsShownInWholeDegreesFromZeroTo360) {
    EXPECT_EQ(CalibrationView::AngleText(0.4f), "0°");
    EXPECT_EQ(CalibrationView::AngleText(-0.4f), "360°");
    EXPECT_EQ(CalibrationView::AngleText(-180), "180°");
    EXPECT_EQ(CalibrationView::AngleText(-90), "270°");
    EXPECT_EQ(CalibrationView::AngleText(89.6f), "90°");
}

// Runs the panel against a real compass and switcher fed by sensor traces. Both are registered as
// services before a view is made, because the view looks them up in Awake.
class CalibrationViewTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();  // a fresh location manager
        Localization::SetSupportedLanguagesHolder(
            [] { return std::optional(SupportedLanguages::supportedLanguages); });
        ResetSensors();
        ServiceInitializer::RegisterInstance(&compass);
        switcher = &Engine::GameObject::Create("GlintorSwitcher").AddComponent<GlintorSwitcher>();
        ServiceInitializer::RegisterInstance(switcher);
        // A fixed place, so that no test depends on a fix from the location service.
        CalibrationView::ObserverPlace = [] { return CalibrationView::Place{2.35, 48.85, 35}; };
    }
    void TearDown() override {
        // ObserverPlace is static and would otherwise carry over into other tests.
        CalibrationView::ObserverPlace = nullptr;
        ServiceInitializer::UnregisterInstance(switcher);
        // The compass is a member of the fixture, so its registration has to go before the object
        // does.
        ServiceInitializer::UnregisterInstance(&compass);
        ResetSensors();
        TextTest::TearDown();
        ResetSingletonsForTesting();
    }
    void UseTrace(const std::string& text) {
        // The macro returns on a fatal failure, so the compass does not start on a trace that
        // failed to load.
        ASSERT_NO_FATAL_FAILURE(GlintorTest::UseTrace(text));
        compass.Start();
    }
    // The panel over the whole screen with its heading label, accuracy texts and rose host.
    CalibrationView& MakeView() {
        auto& node = Engine::GameObject::Create("CalibrationView", &root->gameObject());
        // Kept inactive until the scene fields are filled, since Awake already uses them;
        // SetActive(true) below lets the view start.
        node.SetActive(false);
        auto& view = node.AddComponent<CalibrationView>();
        view.forcedScale = 1;
        view.Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        angle = &MakeText("angle", {200, 40}, Fixed());
        label = &MakeText("label", {200, 40}, Fixed(), 10, {-400, -300});
        value = &MakeText("value", {200, 40}, Fixed(), 10, {-100, -300});
        auto& roseHost = Engine::GameObject::Create("compassRoot", &node);
        // BuildRose copies this layer to the rose, and the picture test's camera draws that layer
        // alone.
        roseHost.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        auto& host = roseHost.AddComponent<Interface::Control>();
        host.forcedScale = 1;
        host.Anchor = {Interface::Control::CENTER, Interface::Control::CENTER};
        view._angle = angle;
        view._sensorLabel = label;
        view._sensorValue = value;
        view._compassRoot = &host;
        node.SetActive(true);
        return view;
    }

    ARGyroCompass compass;
    GlintorSwitcher* switcher = nullptr;
    Interface::SpriteText *angle = nullptr, *label = nullptr, *value = nullptr;
};

// The marks stand 5° apart, each a quad of four vertices and six indices. Mark 0 is north with
// kind 0, the other multiples of 18 (90°, 180°, 270°) have kind 1, the odd multiples of 9 tried
// here (45°, 135°) kind 2, and the two plain marks kind 3.
TEST_F(CalibrationViewTest, TheRoseMeshHasSeventyTwoMarksOfTheirKinds) {
    Engine::Mesh mesh;
    Horizon::GenerateMesh(mesh);
    ASSERT_EQ(mesh.vertexCount(), 4 * Horizon::Marks);
    ASSERT_EQ(mesh.triangles.size(), 6u * Horizon::Marks);
    struct Case {
        int mark;
        float kind;
    };
    for (const auto c : {Case{0, 0}, Case{18, 1}, Case{36, 1}, Case{54, 1}, Case{9, 2}, Case{27, 2}, Case{1, 3}, Case{71, 3}}) {
        const auto& p = mesh.vertices[static_cast<size_t>(4 * c.mark)];
        // The quad's last vertex carries the mark's direction scaled to 0.95 in its tangent, with
        // the kind in w. For mark 18 the angle is 90°, so p.x is 1 and t.x is 0.95.
        const auto& t = mesh.tangents[static_cast<size_t>(4 * c.mark + 3)];
        const double a = 5.0 * c.mark * Deg;
        EXPECT_NEAR(p.x, std::sin(a), 1e-6) << c.mark;
        EXPECT_NEAR(p.z, std::cos(a), 1e-6) << c.mark;
        EXPECT_NEAR(t.x, 0.95 * std::sin(a), 1e-6) << c.mark;
        EXPECT_EQ(t.w, c.kind) << c.mark;
    }
    EXPECT_EQ(mesh.uv[1].x, -1);
    EXPECT_EQ(mesh.uv[1].y, 1);
    // The second quad: its indices start at 4, because the first mark uses vertices 0 to 3, and
    // its two triangles share the edge 5-6.
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin() + 6, mesh.triangles.begin() + 12),
              (std::vector<int>{4, 5, 6, 6, 5, 7}));
}

// A bare Horizon component has no mesh, so it generates one while it is being added and logs an
// error. The list must match exactly: a second message would fail the test too.
TEST_F(CalibrationViewTest, ARoseWithoutAMeshIsRepairedAndSaysSo) {
    std::vector<std::string> errors;
    auto seen = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel level, const std::string& m) {
        if (level == Engine::LogLevel::Error) errors.push_back(m);
    });
    auto& rose = Engine::GameObject::Create("rose").AddComponent<Horizon>();
    EXPECT_EQ(errors, (std::vector<std::string>{"HorizonMarks generate mesh"}));
    EXPECT_EQ(rose.meshHolder->mesh().vertexCount(), 4 * Horizon::Marks);
    // The packaged rose comes with its mesh: no error.
    errors.clear();
    Horizon::MakeRose(nullptr);
    EXPECT_TRUE(errors.empty());
}

// Writes a different value behind the rose's back to tell a skipped write from a repeated one: had
// SetAlpha(0.25) written again, the material would read 0.25 and not 0.9.
TEST_F(CalibrationViewTest, TheRosesAlphaReachesItsMaterialAndIgnoresAnEqualValue) {
    Horizon& rose = Horizon::MakeRose(nullptr);
    Engine::Material* m = rose.meshRenderer->sharedMaterial();
    rose.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.25f);
    m->SetFloat("_Alpha", 0.9f);  // someone else's value stays while the alpha does not change
    rose.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.9f);
}

// Runs with the switcher off and then on beforehand, since a panel that simply switched it off on
// closing would pass the first case alone.
TEST_F(CalibrationViewTest, OpeningHoldsTheSwitcherAndTheCompassAndClosingRestoresThem) {
    UseTrace(TraceOf(Attitude{}));
    // Creates the location manager. The view attaches its listener only when an instance already
    // exists, so without this line there would be no observer to find.
    LocationManager::Instance();
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "on before" : "off before");
        switcher->SetOn(before);
        auto& view = MakeView();
        view.Open();
        // Gives the opening time to finish before the state is read; the same wait after Close
        // lets DidClose run.
        Frames(20);
        EXPECT_TRUE(switcher->On());
        EXPECT_TRUE(LocationManager::Instance()->HasCompassObservers());
        view.Close();
        Frames(20);
        EXPECT_EQ(switcher->On(), before);
        EXPECT_FALSE(LocationManager::Instance()->HasCompassObservers());
        // Each round needs a new view that reads the switcher's earlier state afresh.
        Engine::GameObject::DestroyImmediate(&view.gameObject());
    }
}

TEST_F(CalibrationViewTest, TheCompassKeepsRunningWhileThePanelIsOpen) {
    // Forty seconds with the panel open (the fusion runs with glintorOn false): the compass is
    // not released, and the heading follows it when the device turns.
    std::string trace = TraceOf(Attitude{0, 0, 0});
    trace += SamplesOf(Attitude{0, 0, 0}, 35);  // the gyroscope drifts: the compass holds
    // Only the magnetic field changes at 38 s, so a heading that moves afterwards must have taken
    // it from the compass.
    trace = trace + "38 magnetic " + Attitude{0, 0, 0}.Magnetic(-30) + "\n";
    UseTrace(trace);
    LocationManager::Instance();
    auto& view = MakeView();
    view.Open();
    // At 0.02 s a frame this ends two seconds after the field has turned. The filter is still on
    // its way then, so the check below asks for a movement past 0.5 and not for 30.
    Frames(2000);  // 40 s
    EXPECT_TRUE(Engine::LocationSource::CompassEnabled());
    // The field turned by 30° at 38 s: the heading moves towards +30 through the filter.
    EXPECT_GT(compass.Heading(), 0.5f);
}

TEST_F(CalibrationViewTest, TheAccuracyLineWaitsForTheFirstFrameAndNamesTheLevel) {
    // The trace reports -1 first and 2 from one second on; the panel must show these as Undefined
    // and Medium.
    UseTrace(TraceOf(Attitude{10, 0, 0}) + "0 accuracy -1\n1 accuracy 2\n");
    auto& view = MakeView();
    // Awake has called UpdateText without a reading, which hides the value.
    EXPECT_FALSE(value->gameObject().activeSelf());
    view.Open();
    Frames(1);
    EXPECT_TRUE(value->gameObject().activeSelf());
    EXPECT_EQ(value->colorTag, "AccuracyUndefinedColor");
    // The localized word for the Undefined level; the colour tag above keeps the level's own name.
    EXPECT_EQ(value->Text(), "unknown");
    // Together with the first frame this makes 61 frames, or 1.22 s, just past the second reading.
    Frames(60);
    EXPECT_EQ(value->colorTag, "AccuracyMediumColor");
    EXPECT_EQ(angle->Text(), "10°");
}

// Renders the panel offscreen and reads one pixel on the north mark and one on the opposite mark,
// for two directions of the device. At azimuth 90 the rose has turned by a quarter, so north is
// expected left of the centre.
TEST_F(CalibrationViewTest, TheRoseShowsNorthWhereItLiesAndFadesInWithThePanel) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    struct Case {
        const char* what;
        double azimuth;
        int dx, dy;  // where the north mark lies from the centre, in units of the rose's radius
    };
    for (const Case c : {Case{"facing north", 0, 0, 1}, Case{"facing east", 90, -1, 0}}) {
        SCOPED_TRACE(c.what);
        // Lying flat, face up, its top towards the azimuth: the compass view's way of holding it.
        UseTrace(TraceOf(Attitude{c.azimuth, -90, 0}));
        auto& view = MakeView();
        auto target = std::make_unique<Engine::RenderTexture>(ScreenWidth, ScreenHeight, 24, Engine::RenderTextureFormat::Default);
        auto& camera = Engine::Testing::MakePixelCamera(target.get(), ScreenWidth, ScreenHeight);
        camera.transform().SetPosition(Engine::Vector3(0, 0, -100));  // interface pixels: the origin at the centre
        camera.cullingMask = 1 << Engine::LayerMask::NameToLayer("UI");
        view.Open();
        // One frame is enough for Update to build the rose, but not for the panel to open fully.
        Frames(1);
        camera.Render();
        Engine::GraphicsDevice::Finish();
        ASSERT_NE(view.Rose(), nullptr);
        EXPECT_LT(view.Rose()->Alpha(), 0.5f) << "fading in";
        Frames(60);
        camera.Render();
        Engine::GraphicsDevice::Finish();
        Engine::Testing::SavePicture(*target, std::string("CalibrationRose") + std::to_string(int(c.azimuth)));
        EXPECT_FLOAT_EQ(view.Rose()->Alpha(), 1);
        const float r = view.CompassObject()->transform().localScale().x;
        // The marks span 0.95 to 1 of the radius, so at 50 pixels they are only 2.5 pixels deep. A
        // smaller rose would make the single-pixel reads below unreliable.
        ASSERT_GT(r, 50);
        const int cx = ScreenWidth / 2, cy = ScreenHeight / 2;
        auto at = [&](int dx, int dy) {
            // 0.975 is the middle of a mark's depth between 0.95 and 1. With a radius of 200 the
            // north pixel at heading 0 lies 195 above the centre.
            return target->GetPixel(cx + static_cast<int>(0.975f * r * static_cast<float>(dx)),
                                    cy + static_cast<int>(0.975f * r * static_cast<float>(dy)));
        };
        const Engine::Color north = at(c.dx, c.dy), south = at(-c.dx, -c.dy);
        EXPECT_GT(north.r, 0.7f);
        EXPECT_LT(north.g, 0.4f) << "the north mark has its own colour";
        EXPECT_GT(south.g, 0.7f) << "south is an ordinary cardinal mark";
        // The camera draws into target, which ends with this pass of the loop, so the camera has
        // to go first.
        Engine::GameObject::DestroyImmediate(&camera.gameObject());
        Engine::GameObject::DestroyImmediate(&view.gameObject());
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
