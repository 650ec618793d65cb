// The interface controller over the Main scene's sky, as the scene builds it: the mode change
// behind its fade, the buttons' guards, the mode-time report, the back key, the passes panel's
// return to the info panel, the menu and search buttons, the Glintor button's place, the place
// label, the reminder toasts, the title of the selection and the introduction that has nothing
// to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/MainScene.h"
#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/AppearanceView.h"
#include "app_interface/CameraFadeScript.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/LocationListPanel.h"
#include "app_interface/InterfaceScript.h"
#include "app_interface/MainInterface.h"
#include "app_interface/Toast.h"
#include "app_interface/TwoStateButton.h"
#include "engine/core/testing/WaitFor.h"
#include "engine/render/testing/Pictures.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Input.h"
#include "engine/platform/NotificationCenter.h"
#include "framework/Device.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/Utils.h"
#include "framework/UtilsDisplay.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/MapControl.h"
#include "app_interface/search/Provider.h"
#include "app/selection/SelectionScript.h"
#include "app/core/ObjectViewerControl.h"
#include "satellites/Satellite.h"
#include "framework/testing/RecordingAnalytics.h"
#include "menus/menu/NewMenuView.h"
#include "app_interface/intro/IntroMultipage.h"
#include "engine/platform/WindowInput.h"
#include "ui/core/MouseManager.h"
#include "services/ApplicationExtensions.h"
#include "ui/core/HardwareInputManager.h"
#include "services/NotificationScript.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "ui/core/PanelManager.h"
#include "ui/search/SearchView.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {
namespace {

using Mode = SkyCore::Mode;
using Interface::Menu::NewMenuView;
constexpr double Noon = 2461373.0;  // 2026-11-28 12:00 UTC
constexpr int W = 540, H = 960;
constexpr double Step = 0.02;

class InterfaceScriptTest : public AppTest::MainSceneTestBase {
protected:
    void SetUp() override {
        MainSceneTestBase::SetUp();
        MainInterface::Install();
        ASSERT_NO_FATAL_FAILURE(InstallEngine(W, H, Noon));
        Dispatcher::Instance()->Ensure();
        Engine::DeviceInfo::SetDpi(20);  // one point to the pixel
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        Engine::NotificationCenter::Reset();
        Engine::NotificationCenter::SetPermission(Engine::NotificationCenter::PermissionStatus::Allowed);
        NotificationScript::ResetStaticsForTesting();
        States::ResetForTesting();
        States::shouldShowGreeting = false;
        InterfaceScript::skipIntro = true;
        analytics = Testing::RecordingAnalytics::Install();
        RegisterObjects();
        AddCore();
        DrawInto(W, H);
        core->Create();
        MainScene::BuildInterface(*core, *camera);
        script = InterfaceScript::Instance();
        ASSERT_NE(script, nullptr);
        ASSERT_NE(script->infoPanel, nullptr);
        ASSERT_NE(script->panelManager, nullptr);
        ASSERT_TRUE(Until([&] { return core->Object() != nullptr && !script->FadeAnimation().Processing(); }));
    }
    void TearDown() override {
        MainInterface::Uninstall();
        InterfaceScript::skipIntro = false;
        InterfaceScript::openAtStart.clear();
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        States::ResetForTesting();
        MainSceneTestBase::TearDown();
    }
    bool Until(const std::function<bool()>& done) {
        return Engine::Testing::WaitFor(done, [&] { Frames(1, Step); });
    }
    void Press(Interface::Button* button) { Interface::Button::Raise(button->OnButtonClick, button); }
    bool Settled() { return Until([&] { return !script->IsAnyAnimating(); }); }
    std::vector<std::string> Labels(const std::string& category) const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Of(category)) out.push_back(e.action + ":" + e.label);
        return out;
    }

    std::shared_ptr<Testing::RecordingAnalytics> analytics;
    InterfaceScript* script = nullptr;
};

TEST_F(InterfaceScriptTest, AViewButtonChangesTheModeBehindAFadeThatCoversAllButTheBar) {
    ASSERT_EQ(core->ViewerMode(), Mode::Map);
    Press(script->viewButtons[1]);
    EXPECT_EQ(Labels("Mode"), std::vector<std::string>{"Satellite:"});
    // Half a second to full cover, at most 0.03 s a step, the mode switching only then.
    int steps = 0;
    while (script->FadeAnimation().current < 1 && steps < 100) {
        EXPECT_EQ(core->ViewerMode(), Mode::Map) << steps;
        Frames(1, 0.1);
        ++steps;
    }
    EXPECT_NEAR(steps, 0.5 / 0.03, 1.5);
    // The frame after full cover ends the fade's first half: the switch.
    Frames(1, Step);
    EXPECT_EQ(core->ViewerMode(), Mode::Big);
    EXPECT_TRUE(script->viewButtons[1]->On());
    EXPECT_FALSE(script->viewButtons[0]->On());
    EXPECT_TRUE(script->altitudeGraph->gameObject().activeSelf());
    EXPECT_FALSE(script->earthMap->gameObject().activeSelf());
    // The fade stops at the info panel's top: the bar stays clear.
    const Engine::Rect r = script->_mainFade->Rect;
    EXPECT_LT(r.height, 1);
    EXPECT_GT(r.height, 0.5f);
    ASSERT_TRUE(Until([&] { return !script->FadeAnimation().Processing(); }));
    EXPECT_EQ(script->FadeAnimation().current, 0);
    EXPECT_FALSE(script->_mainFade->enabled());

    // The mode it is in already: no fade, no report.
    script->ChangeMode(Mode::Big, true);
    EXPECT_FALSE(script->FadeAnimation().Processing());
}

TEST_F(InterfaceScriptTest, AViewButtonWhileTheInfoPanelIsOpenOnlyClosesIt) {
    script->infoPanel->SetOpen(true);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(script->infoPanel->Open());
    // Open: nothing (the buttons wait while anything is open or moves) ...
    script->OnButtonClick(Mode::Big);
    EXPECT_FALSE(script->infoPanel->Open());
    EXPECT_FALSE(script->FadeAnimation().Processing());
    // ... while it closes, a press is ignored and logs nothing ...
    Press(script->viewButtons[1]);
    EXPECT_TRUE(analytics->Of("Mode").empty());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(core->ViewerMode(), Mode::Map);
    // ... and once closed it changes the mode.
    Press(script->viewButtons[1]);
    ASSERT_TRUE(Until([&] { return core->ViewerMode() == Mode::Big; }));
}

TEST_F(InterfaceScriptTest, AStayInAModeIsReportedEveryFiveSecondsAndAPanelRestartsIt) {
    auto stay = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) Frames(1, 0.25);
    };
    analytics->events.clear();
    script->ChangeMode(Mode::Big, false);
    ASSERT_TRUE(Until([&] { return !script->FadeAnimation().Processing(); }));
    analytics->events.clear();
    stay(12);
    EXPECT_EQ(Labels("ModeTime"), (std::vector<std::string>{"Satellite:5", "Satellite:10"}));

    analytics->events.clear();
    script->ChangeMode(Mode::Map, false);
    ASSERT_TRUE(Until([&] { return !script->FadeAnimation().Processing(); }));
    analytics->events.clear();
    stay(7);
    script->panelManager->Open<NewMenuView>();
    ASSERT_TRUE(Settled());
    stay(6);
    script->panelManager->CloseAll();
    ASSERT_TRUE(Settled());
    stay(6);
    EXPECT_EQ(Labels("ModeTime"), (std::vector<std::string>{"Earth:5", "Earth:5"}));
}

TEST_F(InterfaceScriptTest, OnlyTheNewestBackActionGetsTheKey) {
    script->panelManager->Open<NewMenuView>();
    ASSERT_TRUE(Settled());
    std::vector<std::string> called;
    bool newerDone = false;
    int a = 0, b = 0;
    script->AddBackAction(&a, [&] { called.push_back("older"); return true; });
    script->AddBackAction(&b, [&] { called.push_back("newer"); return newerDone; });
    script->OnBackButtonPressed();
    script->OnBackButtonPressed();
    ASSERT_TRUE(Settled());
    // Answering false, it is asked again; the panel never gets the key.
    EXPECT_EQ(called, (std::vector<std::string>{"newer", "newer"}));
    EXPECT_TRUE(script->panelManager->IsOpen<NewMenuView>());
    newerDone = true;
    script->OnBackButtonPressed();
    script->OnBackButtonPressed();
    EXPECT_EQ(called, (std::vector<std::string>{"newer", "newer", "newer", "older"}));
    // No action left: the open panel takes it.
    script->OnBackButtonPressed();
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(script->panelManager->IsAnyOpened());
}

TEST_F(InterfaceScriptTest, ClosingThePassesReopensTheInfoPanelOnlyWhenItWasOpen) {
    for (bool wasOpen : {true, false}) {
        script->infoPanel->SetOpen(wasOpen);
        ASSERT_TRUE(Settled());
        script->infoPanel->OnAllPassesClicked();
        ASSERT_TRUE(Until([&] { return script->panelManager->IsOpen<AppearanceView>() && !script->IsAnyAnimating(); }))
            << wasOpen;
        EXPECT_FALSE(script->infoPanel->Open());
        script->panelManager->CloseAll();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(script->infoPanel->Open(), wasOpen);
    }
    // With an action waiting, the closing runs it and the info panel stays closed.
    script->infoPanel->SetOpen(true);
    ASSERT_TRUE(Settled());
    script->infoPanel->OnAllPassesClicked();
    ASSERT_TRUE(Until([&] { return script->panelManager->IsOpen<AppearanceView>() && !script->IsAnyAnimating(); }));
    bool ran = false;
    script->CloseAllPanelsAndPerformAction([&] { ran = true; });
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(script->infoPanel->Open());
}

TEST_F(InterfaceScriptTest, TheMenuButtonTogglesTheMenuAndTheSearchButtonAlwaysOpensTheSearch) {
    Press(script->menuButton);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(script->panelManager->IsOpen<NewMenuView>());
    Press(script->menuButton);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(script->panelManager->IsAnyOpened());

    script->panelManager->Open<NewMenuView>();
    ASSERT_TRUE(Settled());
    Press(script->searchButton);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(script->panelManager->IsOpen<NewMenuView>());
    EXPECT_TRUE(script->panelManager->IsOpen<Interface::SearchView>());
    // The search panel got the provider at its load.
    ASSERT_NE(script->SearchProvider(), nullptr);
    Interface::ISearchProvider* provider = script->SearchProvider();
    EXPECT_EQ(script->panelManager->GetPanel<Interface::SearchView>(false)->SearchProvider(), provider);
}

TEST_F(InterfaceScriptTest, WithoutGlintorItsButtonHidesAndTheOtherTwoShareTheStrip) {
    ASSERT_FALSE(SkyCore::IsGlintorAvailable());  // no sensors on this machine without a trace
    EXPECT_FALSE(script->viewButtons[2]->gameObject().activeSelf());
    EXPECT_EQ(script->viewButtons[0]->BorderMin.x, 0);
    EXPECT_EQ(script->viewButtons[1]->BorderMin.x, script->viewButtons[1]->DesignSize.x);
}

TEST_F(InterfaceScriptTest, ThePlaceLabelNamesAUserPlaceWithItsCountryOrShowsItsCoordinates) {
    auto& observer = SkyCore::navigator->Observer();
    observer.SetCurrentLocation(LocationService::Location(2950159, std::string("Berlin"), std::nullopt, std::nullopt,
                                                         std::string("DE"), 52.52, 13.405, 34));
    EXPECT_EQ(script->currentLocation->Text(),
              "Berlin (" + Localization::Localize("iso3166_DE", "iso") + ")");
    const LocationService::Location own(-1, std::string("Somewhere"), std::nullopt, std::nullopt, std::string("DE"), 52.52,
                                        13.405, 34);
    observer.SetCurrentLocation(own);
    EXPECT_EQ(script->currentLocation->Text(), own.ToString());
    observer.SetCurrentLocation(LocationService::Location(0, 0, 0, LocationService::Location::Type::Default));
    EXPECT_EQ(script->currentLocation->Text(), "");
}

TEST_F(InterfaceScriptTest, AReminderSetOrRemovedByHandShowsAToastAndAnAutomaticOneDoesNot) {
    ASSERT_TRUE(SkyCore::notificationCenter);
    ASSERT_NE(script->_toast, nullptr);
    const Sky::Appearance pass{};
    SkyCore::notificationCenter->SubscriptionChanged.Raise(nullptr, SkyCore::IssId, pass, Noon + 0.1, true, false);
    Frames(1, Step);
    EXPECT_TRUE(script->_toast->IsClosed());
    SkyCore::notificationCenter->SubscriptionChanged.Raise(nullptr, SkyCore::IssId, pass, Noon + 0.1, true, true);
    EXPECT_FALSE(script->_toast->IsClosed());
    const std::string text = script->_toast->Text().value_or("");
    EXPECT_EQ(text.find("%{RT_DATE_TIME}"), std::string::npos) << text;
    EXPECT_NE(text.find("\xC2\xA0"), std::string::npos) << "the time's spaces are no-break spaces: " << text;
}

// A tap in the sky that picked a tracked satellite selects it and, through the dispatcher, puts
// its title in the bar; anything else selects nothing.
TEST_F(InterfaceScriptTest, ASatellitePickedInTheSkyIsSelectedAndTitled) {
    ASSERT_TRUE(Until([&] { return script->objectTitle->Text() == core->Object()->Title(); }));
    constexpr int Other = 3597;
    std::shared_ptr<Sky::Satellite> other;
    ASSERT_TRUE(Until([&] { return (other = objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, Other)) != nullptr; }));
    objects->Track(other);
    script->selection->ObjectSelected.Raise(other.get());
    EXPECT_EQ(core->satelliteID, Other);
    EXPECT_EQ(Labels("Sky"), std::vector<std::string>{"SelectSatelliteName:3597"});
    ASSERT_TRUE(Until([&] { return script->objectTitle->Text() == other->Title(); }));
    EXPECT_NE(other->Title(), "");
    script->selection->ObjectSelected.Raise(nullptr);
    EXPECT_EQ(core->satelliteID, Other);
}

TEST_F(InterfaceScriptTest, AGreetingWithNothingToShowIsSettledAndClosesNothing) {
    // The place is known and the reminders were asked for: no page of the introduction is due.
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(
        2950159, std::string("Berlin"), std::nullopt, std::nullopt, std::string("DE"), 52.52, 13.405, 34));
    NotificationScript::Instance()->RegisterForNotifications();
    InterfaceScript::skipIntro = false;
    States::shouldShowGreeting = true;
    script->infoPanel->SetOpen(true);
    for (int i = 0; i < 40; ++i) Frames(1, Step);
    EXPECT_TRUE(script->infoPanel->Open()) << "the info panel stays open";
    EXPECT_FALSE(States::shouldShowGreeting);
    States::Load();
    EXPECT_FALSE(States::shouldShowGreeting) << "stored";
}

TEST_F(InterfaceScriptTest, AMenuActionOutsideTheKnownOnesIsAProgrammingError) {
    EXPECT_THROW(script->MenuAction(static_cast<MenuController::MenuAction>(7)), std::out_of_range);
}

// What a person sees while the mode changes, the whole screen drawn: below the info panel's top
// the picture darkens towards the fade colour; the bar above it stays as it was.
TEST_F(InterfaceScriptTest, MidModeChangeThePictureDarkensBelowTheBarAndTheBarStays) {
    camera->targetTexture = nullptr;
    auto mean = [](const Engine::RenderTexture& s, int x0, int y0, int x1, int y1) {
        float sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                const Engine::Color c = s.GetPixel(x, y);
                sum += c.r + c.g + c.b;
                ++n;
            }
        return sum / static_cast<float>(3 * n);
    };
    // Rows from the bottom: the bar at the screen's top, the closed info panel below it.
    const float scale = script->PixelScale();
    const int barTop = H - 2, barBottom = H - static_cast<int>(script->topPanel->size().y) + 2;
    const int panelBottom =
        H - static_cast<int>((script->infoPanel->BorderMax.y + script->infoPanel->HeightWhenClosed) * scale) - 2;
    const Engine::RenderTexture& rest = Engine::Testing::DrawScreen("InterfaceAtRest");
    const float barAtRest = mean(rest, 0, barBottom, W, barTop);
    const float belowAtRest = mean(rest, 0, panelBottom - 300, W, panelBottom);
    ASSERT_GT(belowAtRest, 0.03f) << "the map and the globe are drawn under the panel";

    Press(script->viewButtons[1]);
    ASSERT_TRUE(Until([&] { return script->FadeAnimation().current > 0.8f; }));
    const Engine::RenderTexture& mid = Engine::Testing::DrawScreen("InterfaceMidModeChange");
    EXPECT_LT(mean(mid, 0, panelBottom - 300, W, panelBottom), 0.5f * belowAtRest);
    EXPECT_NEAR(mean(mid, 0, barBottom, W, barTop), barAtRest, 0.02f);
}

// The tracked satellite's dot in the view area, where its position projects through the sky
// camera's viewport below the map band.
TEST_F(InterfaceScriptTest, TheIssDotIsWhereItsPositionProjectsBelowTheMap) {
    camera->targetTexture = nullptr;
    // The Earth's surfaces load over some frames.
    Frames(40, Step);
    const Engine::RenderTexture& screen = Engine::Testing::DrawScreen("InterfaceMapIss");
    const Engine::Vector3 at = camera->WorldToScreenPoint(static_cast<Engine::Vector3>(core->Object()->position));
    ASSERT_GT(at.z, 0);
    // Under the map band, above the view buttons.
    const float mapBottom = static_cast<float>(H) - (script->objectViewer->BorderMax.y * script->PixelScale());
    EXPECT_LT(at.y, mapBottom);
    EXPECT_GT(at.y, script->viewButtons[0]->DesignSize.y * script->PixelScale());
    EXPECT_GT(Engine::Testing::BrightestNear(screen, static_cast<int>(at.x), static_cast<int>(at.y), 3), 0.5f)
        << "at " << at.x << ", " << at.y;
}

// A first run: the place unknown, the introduction opens over the sky at its place page, and the
// back key there asks to quit (the can-quit check refuses and counts it).
TEST_F(InterfaceScriptTest, AFirstRunShowsTheIntroductionAndBackOnItsPlacePageQuits) {
    int quits = 0;
    ApplicationExtensions::AddCanQuitCheck(this, "test", [&] {
        ++quits;
        return false;
    });
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(0, 0, 0, LocationService::Location::Type::Default));
    InterfaceScript::skipIntro = false;
    States::shouldShowGreeting = true;
    ASSERT_TRUE(Until([&] { return script->IntroPanel() != nullptr && script->IntroPanel()->IsOpened(); }));
    EXPECT_TRUE(script->IntroIsRegistered());
    EXPECT_NE(script->LocationPanel(), nullptr);
    EXPECT_EQ(script->IntroPanel()->locationPickPanel, static_cast<Interface::Panel*>(script->LocationPanel()));
    Interface::HardwareInputManager::BackPressed().Raise();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(script->IntroPanel()->IsOpened());
    ApplicationExtensions::RemoveCanQuitCheck(this, "test");
}

// The window's keys: 2 presses the Big button (the mode changes behind the fade, as a tap's
// would), 3 the hidden Glintor button does nothing, Escape is back (here: the open menu closes).
TEST_F(InterfaceScriptTest, TheWindowsKeysPressTheViewButtonsAndEscapeIsBack) {
    auto key = [&](Engine::KeyCode k) {
        Engine::InputFrame down;
        down.keysPressed = {k};
        down.keysHeld = {k};
        Engine::Input::Apply(down);
        Frames(1, Step);
        Engine::InputFrame up;
        up.keysReleased = {k};
        Engine::Input::Apply(up);
        Frames(1, Step);
        Engine::Input::Apply(Engine::InputFrame{});
    };
    key(Engine::KeyCode::Alpha2);
    ASSERT_TRUE(Until([&] { return core->ViewerMode() == Mode::Big && !script->FadeAnimation().Processing(); }));
    EXPECT_EQ(Labels("Mode"), std::vector<std::string>{"Satellite:"});
    key(Engine::KeyCode::Alpha3);
    Frames(40, Step);
    EXPECT_EQ(core->ViewerMode(), Mode::Big);
    script->panelManager->Open<NewMenuView>();
    ASSERT_TRUE(Settled());
    key(Engine::KeyCode::Escape);
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(script->panelManager->IsAnyOpened());
}

// A finger through the touch dispatch: on the menu button the menu opens.
TEST_F(InterfaceScriptTest, AFingerOnTheMenuButtonOpensTheMenu) {
    auto finger = [&](Engine::Vector2 centred) {
        for (auto phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Stationary, Engine::TouchPhase::Ended}) {
            Engine::Touch t;
            t.position = Engine::Vector2(centred.x + W / 2.0f, centred.y + H / 2.0f);
            t.phase = phase;
            t.deltaTime = static_cast<float>(Step);
            Engine::InputFrame f;
            f.touches = {t};
            Engine::Input::Apply(f);
            Frames(1, Step);
        }
        Engine::Input::Apply(Engine::InputFrame{});
    };
    finger(script->menuButton->position());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(script->panelManager->IsOpen<NewMenuView>());
}

// A first run as a person meets it: a click on "Pick a place" opens the place list over the
// introduction, and the next click in the list belongs to the list, not to the introduction under
// it (whose tap closes the list).
TEST_F(InterfaceScriptTest, OnTheIntroductionsPlacePageAClickOpensThePlaceListAndTheListTakesTheNextClick) {
    auto click = [&](Engine::Vector2 centred) {
        const Engine::Vector2 at(centred.x + W / 2.0f, centred.y + H / 2.0f);
        Engine::WindowInput window;
        for (const auto& e : {Engine::WindowInput::MouseMove(at), Engine::WindowInput::MouseDown(at), Engine::WindowInput::MouseUp(at)})
            window.Push(e);
        do {
            Engine::Input::Apply(window.NextFrame(static_cast<float>(Step)));
            Frames(1, Step);
        } while (window.pending() > 0);
        Engine::Input::Apply(window.NextFrame(static_cast<float>(Step)));
        Frames(1, Step);
        Engine::Input::Apply(Engine::InputFrame{});
    };
    SkyCore::navigator->Observer().SetCurrentLocation(LocationService::Location(0, 0, 0, LocationService::Location::Type::Default));
    InterfaceScript::skipIntro = false;
    States::shouldShowGreeting = true;
    ASSERT_TRUE(Until([&] { return script->IntroPanel() != nullptr && script->IntroPanel()->IsOpened(); }));
    ASSERT_TRUE(Settled());
    auto* list = script->LocationPanel();
    ASSERT_NE(list, nullptr);
    click(script->IntroPanel()->setCustomLocationButton->position());
    ASSERT_TRUE(Until([&] { return list->IsOpened(); }));
    ASSERT_TRUE(Settled());

    Interface::Control* hit = nullptr;
    auto seen = Interface::MouseManager::MouseBegin().Subscribe([&](Engine::Vector2, Interface::Control* c) { hit = c; });
    click({0, -H / 4.0f});  // low in the list, clear of its bar
    ASSERT_NE(hit, nullptr);
    bool inList = false;
    for (const Engine::Transform* t = &hit->transform(); t != nullptr && !inList; t = t->parent()) inList = t == &list->transform();
    EXPECT_TRUE(inList) << hit->gameObject().name();
    // Either the list is still open, or a row was chosen: never closed with the place still open.
    Frames(5, Step);
    EXPECT_TRUE(list->IsOpened() || Intro::BaseIntro::IsLocationDetermined());
}

}  // namespace
}  // namespace Tarq::Zandrel
