// The main interface's tree as the Main scene builds it, laid out by its controller on a phone held
// upright: the bar at the top, the closed info panel right under it, the map (or the altitude
// graph) hanging under the panel, the sky between that and the view buttons, the two buttons left
// without Glintor centred, and the starting mode's view and button shown from the first frame.
#include <gtest/gtest.h>

#include "app/core/MainScene.h"
#include "app/core/ObjectViewerControl.h"
#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/MapControl.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterface.h"
#include "app_interface/MainInterfaceTemplates.h"
#include "app_interface/TwoStateButton.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/WindowInput.h"
#include "ui/core/MouseManager.h"
#include "menus/alerts/AlertManager.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Utils.h"
#include "services/NotificationScript.h"
#include "ui/core/SafeZoneControl.h"

namespace Tarq::Zandrel {
namespace {

using Mode = SkyCore::Mode;
constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 1080, H = 1920;

class MainInterfaceLayoutTest : public AppTest::MainSceneTestBase {
protected:
    void SetUp() override {
        MainSceneTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(InstallEngine(W, H, Noon));
        Dispatcher::Instance()->Ensure();
        Engine::DeviceInfo::SetDpi(420);  // a phone's
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        States::ResetForTesting();
        States::shouldShowGreeting = false;
        InterfaceScript::skipIntro = true;
        RegisterObjects();
        AddCore();
        DrawInto(W, H);
    }
    void Start(Mode mode) {
        core->SetViewerModeAtStart(mode);
        core->Create();
        MainInterface::Install();
        MainScene::BuildInterface(*core, *camera);
        script = InterfaceScript::Instance();
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(Engine::Testing::WaitFor([&] { return core->Object() != nullptr && !script->FadeAnimation().Processing(); },
                                             [&] { Frames(1, 0.05); }));
        Frames(2);
    }
    void TearDown() override {
        MainInterface::Uninstall();
        InterfaceScript::skipIntro = false;
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        States::ResetForTesting();
        MainSceneTestBase::TearDown();
    }
    static float Top(Interface::Control& c) { return c.position().y + c.size().y / 2; }
    static float Bottom(Interface::Control& c) { return c.position().y - c.size().y / 2; }

    InterfaceScript* script = nullptr;
};

struct StartCase {
    Mode mode;
    const char* name;
};

class MainInterfaceLayoutModeTest : public MainInterfaceLayoutTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MainInterfaceLayoutModeTest, TheStartingModesBandHangsUnderTheClosedPanelAndTheSkyFillsTheRest) {
    const Mode mode = GetParam().mode;
    ASSERT_NO_FATAL_FAILURE(Start(mode));
    const float ps = script->PixelScale();
    Interface::Control* band = mode == Mode::Map ? static_cast<Interface::Control*>(script->earthMap)
                                                 : static_cast<Interface::Control*>(script->altitudeGraph);
    Interface::Control* other = mode == Mode::Map ? static_cast<Interface::Control*>(script->altitudeGraph)
                                                  : static_cast<Interface::Control*>(script->earthMap);
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(script->viewButtons[static_cast<size_t>(i)]->On(), i == static_cast<int>(mode)) << i;

    EXPECT_NEAR(Top(*script->topPanel), H / 2.0f, 1);
    EXPECT_NEAR(script->topPanel->size().y, MainInterfaceTemplates::BarHeight * ps, 1);
    EXPECT_NEAR(Top(*script->infoPanel), Bottom(*script->topPanel), 1);
    EXPECT_NEAR(Top(*band), Bottom(*script->infoPanel), 1.5f);
    EXPECT_GT(band->size().y, 100);
    // The view area starts under the band; the sky's height ends at the buttons' tops.
    EXPECT_NEAR(Top(*script->objectViewer), Bottom(*band), 1.5f);
    EXPECT_NEAR(core->earchPixelSize, Bottom(*band) - Top(*script->viewButtons[0]), 2);

    // The alerts know the panels (they follow their closings).
    ASSERT_NE(script->alertManager, nullptr);
    EXPECT_EQ(script->alertManager->_panelManager, script->panelManager);

    // No sensors: Glintor's button hidden, the other two centred at the bottom.
    EXPECT_FALSE(script->viewButtons[2]->gameObject().activeSelf());
    const float w = MainInterfaceTemplates::ViewButtonSize.x * ps;
    EXPECT_NEAR(script->viewButtons[0]->position().x, -w / 2, 1.5f);
    EXPECT_NEAR(script->viewButtons[1]->position().x, w / 2, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainInterfaceLayoutModeTest,
                         ::testing::Values(StartCase{Mode::Map, "Map"}, StartCase{Mode::Big, "Big"}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The view buttons under a person's mouse: a quick click (pressed and released between two
// frames, as the window delivers it) on a button's middle changes the mode, through the touch
// dispatch like any click.
TEST_F(MainInterfaceLayoutTest, AQuickClickOnAViewButtonChangesTheMode) {
    ASSERT_NO_FATAL_FAILURE(Start(Mode::Map));
    Engine::WindowInput window;
    Interface::Control* hit = nullptr;
    auto watch = Interface::MouseManager::MouseBegin().Subscribe([&](Engine::Vector2, Interface::Control* c) { hit = c; });
    auto click = [&](Interface::Control& c) {
        const Engine::Vector2 at = c.position() + Engine::Vector2(W / 2.0f, H / 2.0f);
        for (auto e : {Engine::WindowInput::MouseMove(at), Engine::WindowInput::MouseDown(at), Engine::WindowInput::MouseUp(at)})
            window.Push(e);
        for (int i = 0; i < 3; ++i) {
            Engine::Input::Apply(window.NextFrame(0.05f));
            Frames(1, 0.05);
        }
    };
    for (Mode to : {Mode::Big, Mode::Map}) {
        TwoStateButton& button = *script->viewButtons[static_cast<size_t>(to)];
        click(button);
        EXPECT_EQ(hit, &button) << (hit ? hit->gameObject().name() : "nothing");
        ASSERT_TRUE(Engine::Testing::WaitFor([&] { return core->ViewerMode() == to && !script->FadeAnimation().Processing(); },
                                             [&] { Frames(1, 0.05); }));
        EXPECT_TRUE(button.On());
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
