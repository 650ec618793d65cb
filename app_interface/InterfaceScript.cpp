/*
 * Runs the main screen's interface: it connects the buttons, panels, selection, sky controller,
 * location and reminders, and switches between the three viewing modes. Awake makes the
 * subscriptions and Start the button handlers; Update then drives the fade, the layout, the usage
 * times and the introduction each frame. Panels open one at a time, so requests close the info
 * panel first and go on from its completion callback, or wait in _actionAfterPanelClosed for the
 * panel manager. A change of mode fades out, switches at full cover and fades back in. Most parts
 * of the scene are optional and checked for null.
 */
#include "app_interface/InterfaceScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/core/AppTrackingHelper.h"
#include "app/core/Formatter.h"
#include "app/core/ObjectViewerControl.h"
#include "app/core/States.h"
#include "app/glintor/CalibrationView.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app/selection/SelectionScript.h"
#include "app/views/AltitudeGraphControl.h"
#include "app/views/CamerasEffectsManager.h"
#include "app/views/CaptionsScript.h"
#include "app/views/CardinalLabelsScript.h"
#include "app/views/MapControl.h"
#include "app/views/PointerArrow.h"
#include "app_interface/AppearanceView.h"
#include "app_interface/CameraFadeScript.h"
#include "app_interface/InfoPanel.h"
#include "app_interface/LocationListPanel.h"
#include "app_interface/Toast.h"
#include "app_interface/TwoStateButton.h"
#include "app_interface/intro/IntroMultipage.h"
#include "app_interface/search/Provider.h"
#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/core/LogText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "framework/Analytics.h"
#include "framework/CrashReportHelper.h"
#include "framework/Dispatcher.h"
#include "framework/Localization.h"
#include "framework/AppIdentifier.h"
#include "framework/ServiceInitializer.h"
#include "framework/UtilsDisplay.h"
#include "menus/ads/InterstitialsController.h"
#include "menus/alerts/Alert.h"
#include "menus/alerts/AlertManager.h"
#include "menus/menu/FAQProvider.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/NewMenuView.h"
#include "render/stars/IAudio.h"
#include "services/AlternateIcons.h"
#include "services/ApplicationExtensions.h"
#include "services/ExternalLink.h"
#include "services/LocationManager.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"
#include "services/Sharing.h"
#include "sky/IObjects.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "sky/TimeManager.h"
#include "satellites/Satellite.h"
#include "ui/core/HardwareInputManager.h"
#include "ui/core/PanelManager.h"
#include "ui/core/ListControl.h"
#include "ui/core/UIUtils.h"
#include "ui/search/SearchView.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Switcher.h"

namespace Tarq::Zandrel {

using Interface::Menu::NewMenuView;
using Interface::Menu::LocationListPanel;
using Intro::IntroMultipage;

namespace {

// Does nothing where the platform offers no badge.
void ClearBadge() {
    if (ApplicationBadge::IsAvailable()) ApplicationBadge::SetApplicationBadgeNumber(0);
}

// The control on the object's parent, if any.
const Interface::Control* ParentControl(const Interface::Control& c) {
    Engine::Transform* parent = c.gameObject().transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<Interface::Control>() : nullptr;
}

// Looks at the control's own flag only, so a control under a hidden parent can still count as
// shown.
bool Shown(const Interface::Control* c) { return c != nullptr && c->gameObject().activeSelf(); }

// Sets the flag only when it changes, so repeated calls from the mode switch and the layout cost
// nothing. A null control is accepted because the scene may lack any of the views.
void Show(Interface::Control* c, bool shown) {
    if (c != nullptr && c->gameObject().activeSelf() != shown) c->gameObject().SetActive(shown);
}

}  // namespace

// Defined here, where the types held through unique_ptr are complete, as their destruction
// requires.
InterfaceScript::InterfaceScript() = default;
InterfaceScript::~InterfaceScript() = default;

// The names under which modes are reported to analytics. They differ from the enumerators: Map is
// sent as "Earth" and Big as "Satellite". A value outside the enumeration gives an empty name.
std::string InterfaceScript::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Map: return "Earth";
        case Mode::Big: return "Satellite";
        case Mode::Glintor: return "Glintor";
    }
    return "";
}

bool InterfaceScript::InterstitialsEnabled() {
    // Off unless the setting says so, and only with the ads on at all.
    const std::string value = Engine::Config::Get("InterstitialsEnabled");
    // Only the exact texts "true" and "1" count; an empty setting or "True" leaves them off.
    return (value == "true" || value == "1") && AppTrackingHelper::AdsEnabled();
}

float InterfaceScript::Now() { return Engine::Time::time(); }

// Subscriptions are stored in _connections, because their handlers capture this and must be
// dropped together in OnDestroy. What depends on objects that may be absent is wired only when
// they exist.
void InterfaceScript::Awake() {
    InterfaceRoot::Awake();
    _instance = this;
    // The handlers below post work to the dispatcher, so it has to exist before the first of them
    // can fire.
    Dispatcher::Instance()->Ensure();
    Engine::Application::SetTargetFrameRate(FrameRate);
    InitExternalLaunch();

    // The interface fades in from the fade colour.
    // A picture's run shows it at its first frame, through the same path (the fade colour goes).
    constexpr float AtOnce = 1e-3f;
    // The first two arguments are the target and the starting value: the cover goes from opaque to
    // clear.
    fadeAnimation.StartAnimation(0, 1, MathLib::Curve::NonLinear, showAtOnce ? AtOnce : StartFadeTime);
    if (objectViewer != nullptr)
        objectViewer->StopAnimation = [this] {
            // True during the first quarter of a fade towards clear, while the cover still hides
            // most of the picture.
            return fadeAnimation.Processing() && fadeAnimation.target == 0 && fadeAnimation.PartLeft() > 0.75f;
        };

    if (panelManager != nullptr) {
        panelManager->RegisterPanel<NewMenuView>(MenuPanelPath);
        // CreateMenu takes the menu panel from the manager, so the type must be registered first.
        CreateMenu();
        panelManager->RegisterPanel<Interface::SearchView>(SearchPanelPath);
        panelManager->RegisterPanel<AppearanceView>(PassesPanelPath);
        panelManager->RegisterPanel<CalibrationView>(CalibrationPanelPath);
        _connections.push_back(panelManager->OnPanelDidClose.Subscribe([this](Interface::Panel* p) { OnPanelDidClose(p); }));
        _connections.push_back(panelManager->OnPanelLoaded.Subscribe([this](Interface::Panel* p) { OnPanelLoaded(p); }));
        _connections.push_back(panelManager->OnPanelWillOpen.Subscribe([this](Interface::Panel* p) { OnPanelWillOpen(p); }));
        // The panel manager hands itself to this root as the back key's taker after the back actions.
    }
    if (objectViewer != nullptr) {
        // A touch on the sky closes what is open, unless a panel or an alert holds the screen or
        // something is still moving.
        objectViewer->OnTouch = [this] {
            if (!IsAnyAnimating() && !IsAnyOpened()) CloseAll();
        };
        objectViewer->Clicked = [this](Engine::Vector2 pos) { OnClick(pos); };
    }
    if (infoPanel != nullptr) {
        infoPanel->OnTouch = [this] {
            if (!IsAnyAnimating() && panelManager != nullptr) panelManager->CloseAll();
        };
        // Lets the info panel refuse a tap while another panel or an alert is open or moving.
        infoPanel->AnyAnimationCheck.push_back([this] { return IsAnyAnimating() || IsAnyOpened(); });
        // The check the reminder toggles ask: they act only when it answers true.
        infoPanel->NotificationsCheck.push_back([this] { return OnNotificationCheck(); });
        _connections.push_back(infoPanel->AllPassesClicked.Subscribe([this] { OnAllPassesClicked(); }));
        // Looks at the panel manager alone, so unlike the check above it takes no notice of alerts
        // or of the info panel's own movement.
        infoPanel->CanBeExtended = [this] {
            return panelManager == nullptr || (!panelManager->IsAnyOpened() && !panelManager->IsAnyAnimating());
        };
    }
    if (selection != nullptr) {
        // The selection is ours to apply: the scene's direct hand-off to the core goes.
        selection->sceneSelection = {};
        _connections.push_back(selection->ObjectSelected.Subscribe([this](Sky::SkyObject* o) { SelectionOnObjectSelected(o); }));
    }

    _audioService = ServiceInitializer::Instance<Sky::Stars::IAudio>();
    if (_audioService != nullptr) {
        _audioService->SetIsSoundsOn([] { return true; });
        _audioService->SetIsMusicOn([] { return true; });
    }

    if (skyCore != nullptr) {
        // Update handles the keys 1 to 3 itself, so the core must not switch modes on them a
        // second time. OnDestroy gives them back.
        skyCore->handleModeKeys = false;
        // Clears the earlier listeners before ours is added; the other way round ours would be
        // dropped too.
        skyCore->ObjectChange.Clear();
        _connections.push_back(skyCore->ObjectChange.Subscribe([this](Sky::SolarObject* changed) {
            if (changed == nullptr) return;
            // Only the number is carried into the posted action, because the object behind the
            // pointer may be gone by the time it runs. The satellite is looked up again there.
            const int id = changed->id();
            // The post may run after this controller is gone.
            Dispatcher::Add([this, alive = AliveToken(), id] {
                if (alive.expired() || objectTitle == nullptr) return;
                std::shared_ptr<Sky::Satellite> sat =
                    SkyCore::Objects ? SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, id) : nullptr;
                const std::string title = sat ? sat->Title() : "";
                // Without a satellite or a title the number itself is shown, so the caption is
                // never left blank.
                objectTitle->SetText(title.empty() ? std::to_string(id) : title);
            });
        }));
    }

    if (auto* locations = LocationManager::Instance())
        _connections.push_back(locations->OnError().Subscribe([this](LocationError e) { LocationManager_Error(e); }));
    if (SkyCore::navigator) {
        _connections.push_back(SkyCore::navigator->Observer().LocationChanged.Subscribe([this] { Observer_LocationChanged(); }));
        // The event tells of later changes only; the place already known is shown by this direct
        // call.
        Observer_LocationChanged();
    }
    if (_effectsManager != nullptr)
        _connections.push_back(
            _effectsManager->IsBlurEnabledChanged.Subscribe([this](bool v) { CameraEffectsManager_IsBlurEnabledChanged(v); }));

    // The setting is handed over as a function, so it can be asked anew at each attempt instead of
    // being fixed at start.
    _interstitialsController = std::make_unique<Service::Ads::InterstitialsController>([] { return InterstitialsEnabled(); });
}

// Connects the buttons and brings the views into line with the mode the core already has. The
// index of a view button is the value of its mode, which the cast in the handler and the SetOn in
// ShowViewsFor both rely on.
void InterfaceScript::Start() {
    if (menuButton != nullptr) menuButton->OnButtonClick.push_back([this](Interface::Button*) { OnMenuButton(); });
    if (searchButton != nullptr) searchButton->OnButtonClick.push_back([this](Interface::Button*) { OnSearchButton(); });
    for (int i = 0; i < 3; ++i)
        if (viewButtons[i] != nullptr)
            viewButtons[i]->OnButtonClick.push_back(
                [this, i](Interface::Button*) { ViewButtons_OnButtonClick(static_cast<Mode>(i)); });
    Interface::UIUtils::ChangeStyleRecursively(&gameObject());
    ClearBadge();
    // The overlays are made inactive, and the captions take the registry when they wake: wake them
    // before they make their names (the views of the mode below then show or hide them).
    if (captions != nullptr) {
        Show(captions, true);
        captions->CreateCaptions();
    }
    // The views and the buttons of the mode the scene starts in.
    if (skyCore != nullptr) ShowViewsFor(skyCore->ViewerMode());
}

// Works as a toggle: a press with the menu open closes it. Otherwise the info panel closes first
// and the menu opens from its completion.
void InterfaceScript::OnMenuButton() {
    if (IsAnyAnimating() || panelManager == nullptr) return;
    // This must come before the other branch, which would close the menu with CloseAll and open it
    // again.
    if (panelManager->IsOpen<NewMenuView>()) {
        panelManager->Close<NewMenuView>();
        return;
    }
    CloseInfoPanelFirst([this] {
        panelManager->CloseAll();
        panelManager->Open<NewMenuView>();
    });
}

// Unlike the menu button this is no toggle; it closes whatever is open and opens the search.
void InterfaceScript::OnSearchButton() {
    if (IsAnyAnimating() || panelManager == nullptr) return;
    CloseInfoPanelFirst([this] {
        panelManager->CloseAll();
        panelManager->Open<Interface::SearchView>();
    });
}

// Runs the action once the info panel is closed, or at once when there is no info panel. A panel
// that is already closed reports its completion straight from SetOpen, so callers must expect the
// action to run before this returns. A second call replaces an action still waiting, since there
// is one completion slot.
void InterfaceScript::CloseInfoPanelFirst(std::function<void()> action) {
    if (infoPanel == nullptr) {
        action();
        return;
    }
    infoPanel->OpenCompletion = [this, action = std::move(action)](bool open) {
        // The callback clears itself: keep the action alive past that.
        auto run = action;
        infoPanel->OpenCompletion = nullptr;
        // If the panel ends up open after all, the action is dropped.
        if (!open) run();
    };
    // Called after the completion is set, since a closed panel answers inside this very call.
    infoPanel->SetOpen(false);
}

// Reminder changes are followed only while the interface is enabled: OnDisable drops the
// subscription and each enabling makes it again. If the notification centre does not exist yet,
// there is none until the next enabling.
void InterfaceScript::OnEnable() {
    InterfaceRoot::OnEnable();
    if (SkyCore::notificationCenter)
        _subscription = SkyCore::notificationCenter->SubscriptionChanged.Subscribe(
            [this](SatelliteNotificationCenter*, int id, const Sky::Appearance&, double fire, bool subscription, bool manual) {
                SubscriptionChanged(id, fire, subscription, manual);
            });
}

void InterfaceScript::OnDisable() {
    _subscription = {};
    InterfaceRoot::OnDisable();
}

// Subscriptions go before the objects their handlers use, so no event can reach a half-destroyed
// interface. The base class comes last.
void InterfaceScript::OnDestroy() {
    DeinitExternalLaunch();
    _connections.clear();
    _subscription = {};
    if (_interstitialsController) _interstitialsController->Destroy();
    _interstitialsController.reset();
    // The core may have been destroyed before this object. Comparing with the static instance
    // avoids writing through a pointer to a dead one.
    if (skyCore != nullptr && SkyCore::Instance == skyCore) skyCore->handleModeKeys = true;
    _menuController.reset();
    _searchProvider.reset();
    // Another interface may already have registered itself in Awake; its registration is left
    // alone.
    if (_instance == this) _instance = nullptr;
    InterfaceRoot::OnDestroy();
}

void InterfaceScript::Update() {
    UpdateCameraAndInput();
    // The window's keys 1-3 press the view buttons.
    constexpr Engine::KeyCode keys[3] = {Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2, Engine::KeyCode::Alpha3};
    // Raises the button's own handlers, so a key does exactly what a tap does. The check of the
    // whole parent chain makes key 3 silent while the Glintor button is hidden.
    for (int i = 0; i < 3; ++i)
        if (Engine::Input::GetKeyDown(keys[i]) && viewButtons[i] != nullptr && viewButtons[i]->gameObject().activeInHierarchy())
            Interface::Button::Raise(viewButtons[i]->OnButtonClick, viewButtons[i]);
    if (_firstUpdate) {
        // Asks for the place once, in the first frame, and only if the location service is already
        // allowed.
        if (auto* locations = LocationManager::Instance(); locations && locations->IsLocationServiceAllowed())
            locations->RequestLocation(false);
        _firstUpdate = false;
    }
    if (fadeAnimation.Processing()) {
        // The step is capped, so one long frame, such as the one that loads the scene, cannot
        // swallow the whole fade.
        const float value = fadeAnimation.Update(std::min(Engine::Time::deltaTime(), MaxFadeStep));
        if (_mainFade != nullptr) {
            Engine::Color c = _mainFade->color;
            c.a = value;
            _mainFade->color = c;
            // The cover is switched on for any alpha above zero and off at exactly zero, so an
            // invisible cover costs no drawing.
            if (value > 0 && !_mainFade->enabled()) _mainFade->SetEnabled(true);
            if (value == 0 && _mainFade->enabled()) _mainFade->SetEnabled(false);
        }
    }
    if (currentTime != nullptr) currentTime->SetText(Formatter::FormatTime(Sky::TimeManager::Instance().JD(), true, false));
    Layout(nullptr);
    UpdateModeTime();
    ShowIntro();
    // A panel asked for at start opens at the first frame in which nothing animates, as a tap would.
    if (!openAtStart.empty() && !IsAnyAnimating() && !fadeAnimation.Processing()) {
        // The request is emptied before it is carried out, so a name that fails is reported once
        // and not in every frame.
        const std::string name = std::exchange(openAtStart, {});
        if (!OpenByName(name)) Engine::Log::Error("InterfaceScript: no panel named " + Engine::LogText::Excerpt(name));
    }
}

// Tells whether the picture has come to rest. The panel, alert and fade checks come first because
// they are cheap; the searches for switches and lists go through the whole scene.
bool InterfaceScript::IsSettled() const {
    if (!openAtStart.empty() || IsAnyAnimating() || fadeAnimation.Processing()) return false;
    // The menu's pages still sliding, or a switch's thumb still on its way to the new end.
    if (_menuView != nullptr && _menuView->IsListAnimating()) return false;
    for (const Interface::Switcher* s : Engine::GameObject::FindObjectsOfType<Interface::Switcher>())
        if (s->switcherAnimation.Processing()) return false;
    // A list still gliding after a drag, or springing back from beyond an end.
    for (Interface::ListControl* l : Engine::GameObject::FindObjectsOfType<Interface::ListControl>())
        if (l->IsMoving()) return false;
    // A missing toast counts as being at rest.
    return _toast == nullptr || !_toast->IsAnimating();
}

// Reports the time spent in a mode in steps of five seconds, not counting time under an open
// panel. While one is open the start moves along with the clock, so counting begins anew when it
// closes. The frame after a new start only copies it into _lastLoggedModeTime.
void InterfaceScript::UpdateModeTime() {
    const float now = Now();
    if ((infoPanel != nullptr && infoPanel->Open()) || (panelManager != nullptr && panelManager->IsAnyOpened())) {
        _modeTime = now;
    } else if (_lastLoggedModeTime < _modeTime) {
        _lastLoggedModeTime = _modeTime;
    } else {
        // After 12.7 seconds the cast gives 12, and the whole-number division makes it 10. The
        // next line lets it through only if the last report was for 5, so each step is sent once.
        const int elapsed = static_cast<int>(now - _modeTime) / 5 * 5;
        if (_modeTime + static_cast<float>(elapsed) > _lastLoggedModeTime) {
            _lastLoggedModeTime = _modeTime + static_cast<float>(elapsed);
            Analytics::LogEvent("ModeTime", ModeName(skyCore ? skyCore->ViewerMode() : Mode::Map), std::to_string(elapsed), true);
        }
    }
}

void InterfaceScript::OnApplicationPause(bool paused) {
    InterfaceRoot::OnApplicationPause(paused);
    // Requires a pause before the resume, so a call with false at start does not clear anything
    // here; Start does that.
    if (applicationWasPaused && !paused) ClearBadge();
    applicationWasPaused = paused;
    // Restarted on the pause and on the resume, so time in the background is not counted as use of
    // the mode.
    _modeTime = Now();
}

// Asking for the present mode changes nothing. With animation the switch itself waits until the
// cover is opaque; without it the switch happens in this call.
void InterfaceScript::ChangeMode(Mode mode, bool animated) {
    if (skyCore == nullptr || mode == skyCore->ViewerMode()) return;
    _modeTime = Now();
    if (_mainFade != nullptr && infoPanel != nullptr && interfaceCamera != nullptr) {
        const Interface::Control* parent = ParentControl(*infoPanel);
        const float parentTop = parent != nullptr ? parent->BorderMax.y : 0;
        // At least 1, because the next line divides by it.
        const float height = static_cast<float>(std::max(1, interfaceCamera->pixelHeight()));
        // Limits the cover to the area below the info panel's top edge, as a share of the camera's
        // height. An edge 100 points down at scale 2 on 2000 pixels leaves 1 - 200 / 2000 = 0.9,
        // and the top bar stays visible during the fade.
        _mainFade->Rect = {0, 0, 1, 1 - (infoPanel->BorderMax.y + parentTop) * PixelScale() / height};
    }
    if (!animated) {
        SwitchMode(mode);
        return;
    }
    // A second mode chosen during the fade replaces this callback, so the last choice is the one
    // that gets applied.
    fadeAnimation.OnFinish = [this, mode] { SwitchMode(mode); };
    // Starts from the present alpha, so a fade that interrupts another one does not jump.
    fadeAnimation.StartAnimation(1, fadeAnimation.current, MathLib::Curve::NonLinear, ModeFadeTime);
}

// Shows exactly the views that belong to the mode and hides the rest, whatever was shown before.
// Used at start and at each switch, so both give the same picture.
void InterfaceScript::ShowViewsFor(Mode mode) {
    Show(earthMap, mode == Mode::Map);
    Show(altitudeGraph, mode == Mode::Big);
    Show(cardinalLabels, mode == Mode::Glintor);
    Show(pointerArrows, mode == Mode::Glintor);
    Show(captions, mode == Mode::Glintor);
    for (int i = 0; i < 3; ++i)
        if (viewButtons[i] != nullptr) viewButtons[i]->SetOn(i == static_cast<int>(mode));
}

// Called only through ChangeMode, which has checked the core for null.
void InterfaceScript::SwitchMode(Mode mode) {
    skyCore->SetViewerMode(mode);
    ShowViewsFor(mode);
    // The screen stays awake in Glintor mode; the other modes give the system's own setting back.
    Engine::Screen::SetSleepTimeout(mode == Mode::Glintor ? Engine::Screen::NeverSleep : Engine::Screen::SystemSetting);
    // Without this the end of the fade back to clear would run the switch again and start yet
    // another fade.
    fadeAnimation.OnFinish = nullptr;
    fadeAnimation.StartAnimation(0, fadeAnimation.current, MathLib::Curve::NonLinear, ModeFadeTime);
}

// Works out, from top to bottom, the bands under the info panel, the room left for the object
// viewer and the pixel size and shift the core needs to centre its picture in that room. Runs with
// each layout, and later steps use the margins set by earlier ones.
void InterfaceScript::OnLayout() {
    if (topPanel != nullptr && topPanelSafeZoneControl != nullptr)
        topPanel->DesignSize.y = topPanelSafeZoneControl->DesignSize.y + topPanelSafeZoneControl->BorderMax.y;
    // Rounded to whole pixels, since the bands below hang from this edge and a fraction would
    // leave a seam.
    if (infoPanel != nullptr) infoPanel->HeightWhenClosed = WholePixel(infoPanel->InitialSize.y);
    const float scale = PixelScale();
    const float points = size().y / scale;
    // The bands grow with the screen: at 1.2 times the reference height a band designed 200 points
    // high becomes 240.
    const float k = points / ReferenceHeight;
    auto hang = [&](Interface::Control* band) {
        if (!Shown(band) || infoPanel == nullptr) return;
        band->DesignSize.y = WholePixel(k * band->InitialSize.y);
        // Uses the closed height and not the present one, so the band stays in place and the
        // opening panel slides over it.
        band->BorderMax.y = infoPanel->BorderMax.y + infoPanel->HeightWhenClosed;
    };
    hang(earthMap);
    hang(altitudeGraph);
    float top = 0;
    if (const Interface::Control* parent = earthMap != nullptr ? ParentControl(*earthMap) : nullptr) top = parent->BorderMax.y;
    const Mode mode = skyCore != nullptr ? skyCore->ViewerMode() : Mode::Map;
    // Only the band of the present mode takes room from the viewer. In Glintor mode neither is
    // added, and the viewer starts at the parent's own margin.
    if (mode == Mode::Map && earthMap != nullptr) top += earthMap->BorderMax.y + earthMap->DesignSize.y;
    if (mode == Mode::Big && altitudeGraph != nullptr) top += altitudeGraph->BorderMax.y + altitudeGraph->DesignSize.y;
    if (objectViewer != nullptr) {
        objectViewer->BorderMax.y = top;
        objectViewer->DesignSize.y = points - top;
    }
    float bottom = 0;
    if (viewButtons[0] != nullptr) {
        bottom = viewButtons[0]->DesignSize.y;
        if (const Interface::Control* parent = ParentControl(*viewButtons[0])) bottom += parent->BorderMin.y;
    }
    if (skyCore != nullptr) {
        // The height in pixels between the bands. With 1920 pixels, scale 2, 300 points above and
        // 60 below, 1920 - 720 = 1200 remain.
        skyCore->earchPixelSize = static_cast<float>(Engine::Screen::height()) - (top + bottom) * scale;
        // Moves the picture's centre into the middle of the free part: with 300 above and 60 below
        // the difference is 240 points, or 480 pixels at scale 2. Glintor mode fills the screen
        // and is not moved vertically.
        const float shift = mode == Mode::Glintor ? 0 : top - bottom;
        skyCore->Shift(-(content != nullptr ? content->BorderMin.x : 0) * scale, shift * scale);
    }
    const bool glintor = SkyCore::IsGlintorAvailable();
    // The optional is empty before the first layout, so the buttons are placed then in either
    // case, and afterwards only when availability changes.
    if (viewButtons[2] != nullptr && (!_glintorShown || *_glintorShown != glintor)) {
        _glintorShown = glintor;
        Show(viewButtons[2], glintor);
        if (viewButtons[0] != nullptr && viewButtons[1] != nullptr) {
            if (glintor) {
                // With buttons 60 points wide the first goes to -60 and the second to 0, which
                // makes room for the third. Without Glintor they stand at 0 and 60.
                viewButtons[0]->BorderMin.x = -(viewButtons[0]->DesignSize.x + viewButtons[1]->DesignSize.x) / 2;
                viewButtons[1]->BorderMin.x = 0;
            } else {
                viewButtons[0]->BorderMin.x = 0;
                viewButtons[1]->BorderMin.x = viewButtons[1]->DesignSize.x;
            }
        }
    }
}

// Selection ------------------------------------------------------------------------------------

void InterfaceScript::SelectSatellite(int identifier) {
    // Where Glintor is available this also clears the screen and goes there without a fade.
    // Elsewhere only the satellite changes and the present mode stays.
    if (SkyCore::IsGlintorAvailable()) {
        CloseAll();
        // CloseAll can return early when the introduction's back function takes the call, so the
        // info panel is checked separately.
        if (infoPanel != nullptr && infoPanel->Open()) infoPanel->SetOpen(false);
        ChangeMode(Mode::Glintor, false);
    }
    if (skyCore != nullptr) skyCore->SetSatellite(identifier);
}

// Used for a choice made by the user in the sky or in the search list: the panels close and the
// mode stays. An empty tag skips the analytics event, and a null satellite is ignored.
void InterfaceScript::SelectSatellite(const std::shared_ptr<Sky::Satellite>& satellite, const std::string& analyticsTag) {
    if (satellite == nullptr) return;
    if (SkyCore::Instance != nullptr) SkyCore::Instance->SetSatellite(satellite->id());
    CloseAll();
    if (!analyticsTag.empty()) Analytics::LogEvent(analyticsTag, "SelectSatelliteName", std::to_string(satellite->id()), true);
}

void InterfaceScript::SelectionOnObjectSelected(Sky::SkyObject* skyObject) {
    auto* satellite = dynamic_cast<Sky::Satellite*>(skyObject);
    if (satellite != nullptr && SkyCore::Objects != nullptr) {
        // The selection hands over a plain pointer; the shared one is fetched from the registry by
        // its number.
        if (auto shared = SkyCore::Objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, satellite->id())) {
            SelectSatellite(shared, "Sky");
            return;
        }
    }
    // Reached for a tap on nothing, on another kind of object, or on a satellite the registry does
    // not hold. Minus one drops the present choice.
    if (SkyCore::Instance != nullptr) SkyCore::Instance->SetSatellite(-1);
}

void InterfaceScript::SearchProviderOnObjectSelected(const std::shared_ptr<Sky::Satellite>& satellite) {
    if (satellite != nullptr) SelectSatellite(satellite, "SatelliteList");
}

void InterfaceScript::SearchProviderOnTrackedLimitReached() {
    // A notice is not stacked on another alert. With one open or moving, this one is left out, not
    // queued.
    if (alertManager == nullptr || alertManager->IsAnyOpened() || alertManager->IsAnyAnimating()) return;
    alertManager->ShowAlertOk("TrackedLimit", Localization::Localize("TRACKED_LIMIT_REACHED_TITLE"),
                              Localization::Localize("TRACKED_LIMIT_REACHED_TEXT"), nullptr);
}

// Panels ---------------------------------------------------------------------------------------

void InterfaceScript::CloseAll() {
    // A running introduction may take the call for itself, and then nothing here is closed.
    if (backButtonIntroFunc && backButtonIntroFunc()) return;
    if (panelManager != nullptr) panelManager->CloseAll();
    if (infoPanel != nullptr) infoPanel->SetOpen(false);
}

// Runs the action at once when no panel is open or moving. Otherwise it is stored, the panels are
// told to close and OnPanelDidClose runs it. There is one slot, so a later call replaces an action
// still waiting.
void InterfaceScript::CloseAllPanelsAndPerformAction(std::function<void()> action) {
    const bool busy = panelManager != nullptr && (panelManager->IsAnyOpened() || panelManager->IsAnyAnimating());
    if (!busy && action) {
        action();
        return;
    }
    _actionAfterPanelClosed = std::move(action);
    if (panelManager != nullptr) panelManager->CloseAll();
}

void InterfaceScript::OnButtonClick(Mode mode) {
    if (panelManager != nullptr) panelManager->CloseAll();
    // With the info panel open a mode button only closes it; a second press changes the mode.
    if (infoPanel != nullptr && infoPanel->Open()) {
        infoPanel->SetOpen(false);
        return;
    }
    ChangeMode(mode, true);
}

void InterfaceScript::ViewButtons_OnButtonClick(Mode mode) {
    if (IsAnyAnimating() || IsAnyOpened()) return;
    // Sent before the press is handled, so it also counts presses that only close the info panel.
    Analytics::LogEvent("Mode", ModeName(mode), true);
    OnButtonClick(mode);
    if (_interstitialsController) _interstitialsController->TryToShowInterstitial("Main");
}

bool InterfaceScript::IsAnyAnimating() const {
    return (panelManager != nullptr && panelManager->IsAnyAnimating()) ||
           (alertManager != nullptr && alertManager->IsAnyAnimating()) || (infoPanel != nullptr && infoPanel->IsAnimating());
}

// The info panel is left out on purpose of the callers: it may stay open while they act, and those
// that care, such as OnClick, ask it separately.
bool InterfaceScript::IsAnyOpened() const {
    return (panelManager != nullptr && panelManager->IsAnyOpened()) || (alertManager != nullptr && alertManager->IsAnyOpened());
}

// A tap picks an object only when nothing lies over the sky.
void InterfaceScript::OnClick(Engine::Vector2 pos) {
    if (IsAnyOpened() || (infoPanel != nullptr && infoPanel->Open())) return;
    if (selection != nullptr) selection->OnClick(pos);
}

void InterfaceScript::OnBegin(Engine::Vector2) {
    if (!IsAnyAnimating() && !IsAnyOpened()) CloseAll();
}

void InterfaceScript::OnBackButtonPressed() { InterfaceRoot::OnBackPressed(); }

void InterfaceScript::MenuAction(MenuController::MenuAction action) {
    switch (action) {
        case MenuController::MenuAction::OpenCalibration: OpenCalibration(); return;
        case MenuController::MenuAction::SendFeedback: SendFeedback(""); return;
        case MenuController::MenuAction::BackPressed: OnBackButtonPressed(); return;
    }
    // The switch names each action and returns from it, so only a value outside the enumeration
    // gets here.
    throw std::out_of_range("InterfaceScript.MenuAction: no such action");
}

void InterfaceScript::OpenCalibration() {
    if (IsAnyAnimating()) return;
    // Two steps in order: the info panel closes, then the panels, among them the menu the request
    // may have come from. Calibration opens only when both are done.
    CloseInfoPanelFirst([this] {
        CloseAllPanelsAndPerformAction([this] {
            if (panelManager != nullptr) panelManager->Open<CalibrationView>();
        });
    });
}

void InterfaceScript::SendFeedback(const std::string& msg) {
    Analytics::LogEvent("MenuItem", "Click", "Feedback", true);
    if (Sharing* sharing = Sharing::Instance()) sharing->SendFeedback(std::nullopt, msg, "");
}

void InterfaceScript::OnPanelWillOpen(Interface::Panel* panel) {
    // Records the panel that is opening, so a crash report names the panel in use. OnPanelDidClose
    // empties it.
    CrashReportHelper::SetCustomKey("Panel", panel != nullptr ? panel->gameObject().name() : "");
}

void InterfaceScript::OnPanelDidClose(Interface::Panel* panel) {
    CrashReportHelper::SetCustomKey("Panel", "");
    // When the list of passes closes, the info panel opens again if it was open when the list was
    // asked for. A waiting action takes precedence, since it wants the screen clear.
    if (dynamic_cast<AppearanceView*>(panel) != nullptr && !_actionAfterPanelClosed && _infoWasOpened) {
        _infoWasOpened = false;
        if (infoPanel != nullptr) infoPanel->SetOpen(true);
        return;
    }
    if (_actionAfterPanelClosed) {
        // Moved out and cleared before it runs, because the action may itself store a new one
        // through CloseAllPanelsAndPerformAction. Clearing afterwards would lose that one, and a
        // moved-from function has no defined content.
        auto action = std::move(_actionAfterPanelClosed);
        _actionAfterPanelClosed = nullptr;
        action();
    }
}

// The search view gets its provider when it is first loaded; other panels pass through untouched.
void InterfaceScript::OnPanelLoaded(Interface::Panel* panel) {
    auto* view = dynamic_cast<Interface::SearchView*>(panel);
    if (view == nullptr) return;
    InitSearchProvider();
    _searchProvider->SearchView = view;
    view->SetSearchProvider(_searchProvider.get());
}

void InterfaceScript::InitSearchProvider() {
    // Made once. A second provider would also add a second pair of subscriptions.
    if (_searchProvider) return;
    _searchProvider = std::make_unique<Search::Provider>();
    _connections.push_back(_searchProvider->TrackedLimitReached.Subscribe([this] { SearchProviderOnTrackedLimitReached(); }));
    _connections.push_back(_searchProvider->ObjectSelected.Subscribe(
        [this](const std::shared_ptr<Sky::Satellite>& s) { SearchProviderOnObjectSelected(s); }));
}

void InterfaceScript::OnAllPassesClicked() {
    if (panelManager == nullptr || panelManager->IsAnyOpened() || panelManager->IsAnyAnimating()) return;
    // Noted before the panel is told to close, since afterwards the answer would be no.
    // OnPanelDidClose uses it to bring the panel back.
    _infoWasOpened = infoPanel != nullptr && infoPanel->Open();
    CloseInfoPanelFirst([this] {
        auto* view = panelManager->GetPanel<AppearanceView>(true);
        if (view == nullptr) return;
        view->SetNotificationChecked([this] { return OnNotificationCheck(); });
        // The list is filled for the current satellite, or for the station when there is no core,
        // before the view opens.
        view->Init(SkyCore::Instance != nullptr ? SkyCore::Instance->satelliteID : SkyCore::IssId);
        view->Open();
    });
}

// True means that the name was known and the request passed on, not that the panel is open: the
// button handlers still ignore it while something animates. False stands for an unknown name, or
// for a missing info panel that the first two names need.
bool InterfaceScript::OpenByName(const std::string& name) {
    if (name == "info") {
        if (infoPanel == nullptr) return false;
        infoPanel->SetOpen(true);
        return true;
    }
    if (name == "passes") {
        if (infoPanel == nullptr) return false;
        OnAllPassesClicked();
        return true;
    }
    if (name == "search") {
        OnSearchButton();
        return true;
    }
    if (name == "menu") {
        OnMenuButton();
        return true;
    }
    return false;
}

// Menu -----------------------------------------------------------------------------------------

void InterfaceScript::CreateMenu() {
    Interface::Menu::FAQProvider::PrepareFAQ(FaqPrefix);
    if (panelManager == nullptr) return;
    _menuView = panelManager->GetPanel<NewMenuView>(true);
    if (_menuView == nullptr) return;
    // The controller is owned here and the view gets a plain pointer to it, so it has to be made
    // before Init.
    _menuController = std::make_unique<MenuController>(_menuView, alertManager,
                                                       [this](MenuController::MenuAction a) { MenuAction(a); });
    // The packaged menu description ("menu.json").
    _menuView->Init(_menuController.get(), &Interface::Menu::MenuBuilder::Instance());
}

void InterfaceScript::ResetMenu() {
    if (panelManager == nullptr) return;
    // False asks only for a menu that already exists; there is nothing to rebuild before it has
    // been made.
    NewMenuView* view = panelManager->GetPanel<NewMenuView>(false);
    if (view == nullptr) return;
    view->ResetContent();
    auto* parent = view->gameObject().transform().parent();
    // Laid out at once against its parent, so the new content has its sizes before it is next
    // drawn.
    view->Layout(parent ? parent->gameObject().GetComponent<Interface::Control>() : nullptr);
}

// Reminders ------------------------------------------------------------------------------------

std::optional<bool> InterfaceScript::OnNotificationCheck() {
    // Gives true only when the user has been asked before and notifications are registered. After
    // a refusal it offers the way to the settings.
    NotificationScript* notifications = NotificationScript::Instance();
    if (notifications == nullptr) return false;
    if (notifications->IsAskedForRegistration()) {
        if (notifications->IsRegisteredNotifications()) return true;
        if (alertManager != nullptr)
            alertManager->ShowSettingsAlert("NotificationError", Localization::Localize("menuNotifications"),
                                            Localization::Localize("NotificationErrorMessage"), nullptr);
        return false;
    }
    // The first request only starts the system's question and its outcome is not known here, so
    // the answer is no and the reminder is set by a later tap.
    notifications->RegisterForNotifications();
    return false;
}

void InterfaceScript::SubscriptionChanged(int, double realFireDate, bool subscription, bool manual) {
    // Reminders changed by the program itself stay silent; only the user's own change is
    // confirmed.
    if (!manual || _toast == nullptr) return;
    const std::string text = Localization::Localize(subscription ? "NotificationSet" : "NotificationRemove");
    std::string time;
    if (subscription) {
        // Spaces become no-break spaces in UTF-8, so a time such as "9:41 PM" is not split over
        // two lines of the toast.
        for (char c : Formatter::FormatTime(realFireDate, true, false)) {
            if (c == ' ') time += "\xC2\xA0";
            else time += c;
        }
    }
    std::string shown = text;
    const std::string tag = "%{RT_DATE_TIME}";
    // The search goes on behind the inserted time, so inserted text is not searched again. When a
    // reminder is removed the time is empty and the tag simply disappears.
    for (size_t at = shown.find(tag); at != std::string::npos; at = shown.find(tag, at + time.size()))
        shown.replace(at, tag.size(), time);
    _toast->SetText(shown);
    _toast->Open();
}

// Place ----------------------------------------------------------------------------------------

void InterfaceScript::Observer_LocationChanged() {
    if (currentLocation == nullptr || !SkyCore::navigator) return;
    const LocationService::Location& location = SkyCore::navigator->Observer().CurrentLocation();
    std::string text;
    switch (location.type()) {
        case LocationService::Location::Type::Default: break;
        case LocationService::Location::Type::GPS: {
            LocationManager* manager = LocationManager::Instance();
            // The words for the current place are used only with a real fix and while the user is
            // at that place. Otherwise a GPS place shows its own text.
            const bool fix = manager != nullptr && manager->CurrentLocation() != nullptr;
            text = fix && States::isHere ? Localization::Localize("Current_Location") : location.ToString();
            break;
        }
        case LocationService::Location::Type::User:
            // A place from the list has a number and is shown as name and country, as in "Paris
            // (France)". Minus one marks a place without an entry, which shows its own text.
            if (location.id() != -1) {
                text = location.Name().value_or("") + " (" +
                       Localization::Localize("iso3166_" + location.Country().value_or(""), "iso") + ")";
            } else {
                text = location.ToString();
            }
            break;
    }
    currentLocation->SetText(text);
}

void InterfaceScript::LocationManager_Error(LocationError error) {
    // Other errors leave the caption and the screen as they are.
    if (error != LocationError::PermissionDenied) return;
    if (currentLocation != nullptr && SkyCore::navigator) {
        const auto& location = SkyCore::navigator->Observer().CurrentLocation();
        // Without permission the words for the current place no longer apply, so a GPS place goes
        // back to its own text. A place the user chose keeps its name.
        if (location.type() == LocationService::Location::Type::GPS) currentLocation->SetText(location.ToString());
    }
    if (alertManager != nullptr)
        alertManager->ShowSettingsAlert("LocationError", std::nullopt, Localization::Localize("LocationPermissionDeniedText"),
                                        Localization::Localize("menuOptions"), Localization::Localize("COMMON_CANCEL", "common"),
                                        nullptr);
}

void InterfaceScript::CameraEffectsManager_IsBlurEnabledChanged(bool value) {
    if (skyContent == nullptr) return;
    // With blur on, the sky's controls move under the content control; with blur off, or without
    // that control, they hang directly under the root.
    Engine::GameObject* parent = value && content != nullptr ? &content->gameObject() : &gameObject();
    skyContent->gameObject().transform().SetParent(&parent->transform());
}

// Introduction ---------------------------------------------------------------------------------

void InterfaceScript::ShowIntro() {
    // Called from each Update, so every way out below has to be cheap or settle the matter for
    // good.
    if (skipIntro) return;
    if (panelManager == nullptr || panelManager->IsAnyAnimating() || panelManager->IsAnyOpened()) return;
    // Someone who has seen the greeting but has no known place gets a shorter one, for the place
    // alone. The registration flag keeps this from coming back in the same run.
    if (!_introIsRegistered && !States::shouldShowGreeting && !Intro::BaseIntro::IsLocationDetermined()) {
        States::shouldShowGreeting = true;
        _locationOnlyGreeting = true;
    }
    if (States::shouldShowGreeting) {
        if (!_introIsRegistered) RegisterIntro();
        IntroMultipage* intro = panelManager->GetPanel<IntroMultipage>(true);
        // Told before the next check, because the reduced set of pages decides whether there is
        // anything to show.
        if (intro != nullptr && _locationOnlyGreeting) intro->ShowLocationOnly();
        if (intro == nullptr || !intro->IsBlocksAvailable()) {
            // Nothing to show: the greeting is settled as its closing would settle it, and
            // nothing is closed (closing every frame would keep every panel shut).
            States::shouldShowGreeting = false;
            _locationOnlyGreeting = false;
            States::Save();
            return;
        }
        CloseAll();
        intro->Open();
        return;
    }
    // The tracking question waits until no greeting is due and no panel is open, so the two never
    // compete for the screen.
    if (!AppTrackingHelper::IsAppTrackingAsked()) AppTrackingHelper::InitAppTracking(nullptr);
}

void InterfaceScript::RegisterIntro() {
    if (panelManager == nullptr || _introIsRegistered) return;
    panelManager->RegisterPanel<IntroMultipage>(IntroPanelPath);
    _introMultiPage = panelManager->GetPanel<IntroMultipage>(true);
    // The place list must exist before it is handed to the introduction below.
    RegisterIntroWhioutPage();
    if (_introMultiPage != nullptr) {
        // The handler already set is kept and called first, so the introduction's own step is
        // extended, not replaced.
        auto previous = _introMultiPage->OpenPickLocationPanel;
        _introMultiPage->OpenPickLocationPanel = [this, previous] {
            if (previous) previous();
            if (_locationListPanel != nullptr) _locationListPanel->Open();
        };
        _introMultiPage->locationPickPanel = _locationListPanel;
    }
    _introIsRegistered = true;
}

void InterfaceScript::RegisterIntroWhioutPage() {
    // The list is also available without the introduction, so it has a guard of its own and is
    // made once, whichever caller comes first.
    if (panelManager == nullptr || _locationListPanel != nullptr) return;
    panelManager->RegisterPanel<LocationListPanel>(LocationListPanelPath);
    _locationListPanel = panelManager->GetPanel<LocationListPanel>(true);
    if (_locationListPanel != nullptr) _locationListPanel->AlertManager = alertManager;
}

void InterfaceScript::AgreePolicy() {
    // Does nothing once the policy is accepted, or while another alert is open or moving.
    if (States::agreePolicy || alertManager == nullptr || alertManager->IsAnyOpened() || alertManager->IsAnyAnimating()) return;
    Interface::Alerts::Alert* alert = alertManager->ShowCustomAlert(
        "privacyPolicy", "Prefabs/Interface/AlertPolicy", [](const std::string& button) {
            // Acceptance is saved at once, so it survives an abrupt end of the app. Any other
            // button quits.
            if (button == "ButtonOk") {
                States::agreePolicy = true;
                States::Save();
            } else {
                ApplicationExtensions::Quit();
            }
        });
    if (alert == nullptr) return;
    alert->SetTitle(ProductNameIdentifier::ReplaceAppName(Localization::Localize("POLICY_ALERT_TITLE", "alert")));
    alert->SetText(Localization::Localize("POLICY_ALERT_MESSAGE", "alert"));
    if (alert->buttonOkCaption != nullptr) alert->buttonOkCaption->SetText(Localization::Localize("POLICY_ALERT_BUTTON_OK", "alert"));
    if (alert->buttonCancelCaption != nullptr)
        alert->buttonCancelCaption->SetText(Localization::Localize("POLICY_ALERT_BUTTON_CANCEL", "alert"));
    if (alert->alertText != nullptr) {
        // The links in the text carry numbers: "0" opens the terms of use, any other whole number
        // the privacy policy. The subscription is kept in a member because the alert outlives this
        // call.
        _policyHref = alert->alertText->OpenHref.Subscribe([](Interface::SpriteText*, const Interface::OpenHrefEventsArg& args) {
            int n = 0;
            const char* end = args.Href.data() + args.Href.size();
            const auto [ptr, ec] = std::from_chars(args.Href.data(), end, n);
            // The whole text must be a number, so "1x" and an empty link are ignored.
            if (ec != std::errc() || ptr != end) return;
            // The tables can be downloaded: their links pass the same check as the server's.
            Service::ExternalLink::Open(
                Localization::Localize(n == 0 ? "POLICY_ALERT_TERMS_OF_USE_URL" : "POLICY_ALERT_PRIVACY_POLICY_URL", "alert"),
                "InterfaceScript.AgreePolicy");
        });
    }
    // Opened last, when the title, the text and the captions are filled in.
    alert->Open();
}

void InterfaceScript::ResetAppBadgeIcon() { ClearBadge(); }

}  // namespace Tarq::Zandrel
