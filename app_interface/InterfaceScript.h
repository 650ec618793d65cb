#pragma once
// The controller of the Main scene's interface: the top bar (the selected satellite's title, the
// observer's place, the clock), the three view-mode buttons, the menu and search buttons, the info
// panel, the map, graph and view area below it, and the panels over everything (settings, search,
// all passes, compass calibration, introduction, location list). It routes touches and the back
// key, changes the view mode behind a fade, lays the bar, map, graph and view area out for the
// screen every frame, selects satellites tapped in the sky or chosen in the search, shows the
// introduction when it is due, and answers the reminder toggles' permission question. It also
// takes the links, pushes and reminder taps that open the application at a satellite
// (InterfaceScriptExternalLaunch.cpp). One instance, on the object "Interface"; its fields are
// the scene data, set before it is first active. Main thread.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/SkyCore.h"
#include "app_interface/MenuController.h"
#include "engine/core/Signal.h"
#include "math/AnimatedEntity.h"
#include "ui/core/InterfaceRoot.h"

namespace Engine {
class Camera;
}

namespace Tarq {
class CameraFadeScript;
class NotificationEventArgs;
class NotificationScript;
enum class LocationError;
namespace Service::Ads {
class InterstitialsController;
}
namespace Interface {
class Button;
class Panel;
class PanelManager;
class SpriteText;
namespace Alerts {
class AlertManager;
}
namespace Menu {
class LocationListPanel;
class NewMenuView;
}
}  // namespace Interface
namespace Sky {
class Satellite;
class SkyObject;
namespace Stars {
class IAudio;
}
}  // namespace Sky
}  // namespace Tarq

namespace Tarq::Zandrel {

class AltitudeGraphControl;
class CamerasEffectsManager;
class CaptionsScript;
class CardinalLabelsScript;
class InfoPanel;
class MapControlWithLine;
class ObjectViewerControl;
class PointerArrow;
class SelectionScript;
class Toast;
class TwoStateButton;
namespace Search {
class Provider;
}
namespace Intro {
class IntroMultipage;
}

class InterfaceScript : public Interface::InterfaceRoot {
public:
    using Mode = SkyCore::Mode;
    using Predicate = std::function<bool()>;

    // Seconds of the start-up fade, of each half of a mode change, and the longest fade step.
    static constexpr float StartFadeTime = 3;
    static constexpr float ModeFadeTime = 0.5f;
    static constexpr float MaxFadeStep = 0.03f;
    // The reference height of the interface's design units.
    static constexpr float ReferenceHeight = 667;
    static constexpr const char* MenuPanelPath = "Menu/MenuView";
    static constexpr const char* SearchPanelPath = "Search/SearchView";
    static constexpr const char* PassesPanelPath = "Passes/AppearanceView";
    static constexpr const char* CalibrationPanelPath = "Calibration/CalibrationView";
    static constexpr const char* IntroPanelPath = "Intro/IntroMultipage";
    static constexpr const char* LocationListPanelPath = "LocationListPanel";
    static constexpr const char* FaqPrefix = "Zandrel/v2/";

    // The one instance while it lives.
    static InterfaceScript* Instance() { return _instance; }
    // The analytics name of a mode: "Earth", "Satellite", "Glintor", else empty.
    static std::string ModeName(Mode mode);
    // The application setting "InterstitialsEnabled" (Engine::Config; false unless "true" or "1"),
    // and only with the ads on at all.
    static bool InterstitialsEnabled();

    // Scene data.
    Interface::Menu::NewMenuView* _menuView = nullptr;
    SkyCore* skyCore = nullptr;
    Interface::Control* content = nullptr;
    ObjectViewerControl* objectViewer = nullptr;
    Interface::Control* topPanel = nullptr;
    Interface::Control* topPanelSafeZoneControl = nullptr;
    InfoPanel* infoPanel = nullptr;
    MapControlWithLine* earthMap = nullptr;
    AltitudeGraphControl* altitudeGraph = nullptr;
    Interface::PanelManager* panelManager = nullptr;
    Interface::Alerts::AlertManager* alertManager = nullptr;
    CameraFadeScript* _mainFade = nullptr;
    Interface::SpriteText* objectTitle = nullptr;
    Interface::SpriteText* currentLocation = nullptr;
    Interface::SpriteText* currentTime = nullptr;
    Interface::Button* menuButton = nullptr;
    Interface::Button* searchButton = nullptr;
    std::array<TwoStateButton*, 3> viewButtons{};
    Interface::Control* skyContent = nullptr;
    CardinalLabelsScript* cardinalLabels = nullptr;
    PointerArrow* pointerArrows = nullptr;
    CaptionsScript* captions = nullptr;
    SelectionScript* selection = nullptr;
    Toast* _toast = nullptr;
    CamerasEffectsManager* _effectsManager = nullptr;

    // The introduction's hook: while set and answering true, CloseAll does nothing.
    Predicate backButtonIntroFunc;

    void SelectSatellite(int identifier);
    void SelectSatellite(const std::shared_ptr<Sky::Satellite>& satellite, const std::string& analyticsTag);
    void ChangeMode(Mode mode, bool animated);
    void CloseAll();
    void CloseAllPanelsAndPerformAction(std::function<void()> action);
    void OnButtonClick(Mode mode);
    void ViewButtons_OnButtonClick(Mode mode);
    // The back key (the hardware key and the menu's action): the newest back action
    // (AddBackAction) alone when there is one, else the open panels, else the guarded quit.
    void OnBackButtonPressed();
    bool IsAnyAnimating() const;
    bool IsAnyOpened() const;
    void MenuAction(MenuController::MenuAction action);
    void OpenCalibration();
    void SendFeedback(const std::string& msg);
    void CreateMenu();
    void ResetMenu();
    std::optional<bool> OnNotificationCheck();
    void ShowIntro();
    void RegisterIntro();
    void RegisterIntroWhioutPage();
    void AgreePolicy();
    void ResetAppBadgeIcon();
    Interface::Alerts::AlertManager* AlertManager() const { return alertManager; }

    // The menu button's and search button's presses.
    void OnMenuButton();
    void OnSearchButton();
    // Opens a panel as a tap would: "info", "passes", "search" or "menu"; false for another name.
    bool OpenByName(const std::string& name);
    // For a picture or a demonstration: the panel to open once nothing animates, and no
    // introduction this run (nothing is stored).
    static inline std::string openAtStart;
    static inline bool skipIntro = false;
    // The start's fade-in takes a moment instead of StartFadeTime (a picture's run).
    static inline bool showAtOnce = false;
    // Nothing animates (no menu page slides, no switch's thumb moves either) and nothing waits to
    // open: what a picture of the interface waits for.
    bool IsSettled() const;

    // Links, pushes and reminder taps.
    void InitExternalLaunch();
    void DeinitExternalLaunch();
    bool OpenedByURL(const std::string& url);
    // The link without its "from" parameter, and that parameter's value.
    static std::pair<std::string, std::string> ExtractUrlParameters(const std::string& url);
    void SelectByURL(const std::string& parameters);
    void SelectExternalSatellite(int identifier);
    void NotificationScript_RemoteReceive(NotificationScript* sender, const NotificationEventArgs& args);
    void NotificationScript_LocalReceive(NotificationScript* sender, const NotificationEventArgs& args);
    void NotificationScript_OnRegisterNotificationStateChanged();

    // The state a test or a picture reads.
    const MathLib::AnimatedFloat& FadeAnimation() const { return fadeAnimation; }
    bool IntroIsRegistered() const { return _introIsRegistered; }
    Intro::IntroMultipage* IntroPanel() const { return _introMultiPage; }
    Interface::Menu::LocationListPanel* LocationPanel() const { return _locationListPanel; }
    Search::Provider* SearchProvider() const { return _searchProvider.get(); }
    Service::Ads::InterstitialsController* Interstitials() const { return _interstitialsController.get(); }

    InterfaceScript();
    ~InterfaceScript() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

private:
    void CloseInfoPanelFirst(std::function<void()> action);
    void SwitchMode(Mode mode);
    // The map, the graph and the Glintor overlays of a mode, and the buttons' states.
    void ShowViewsFor(Mode mode);
    void OnPanelWillOpen(Interface::Panel* panel);
    void OnPanelDidClose(Interface::Panel* panel);
    void OnPanelLoaded(Interface::Panel* panel);
    void OnAllPassesClicked();
    void SelectionOnObjectSelected(Sky::SkyObject* skyObject);
    void SearchProviderOnObjectSelected(const std::shared_ptr<Sky::Satellite>& satellite);
    void SearchProviderOnTrackedLimitReached();
    void SubscriptionChanged(int satelliteId, double realFireDate, bool subscription, bool manual);
    void Observer_LocationChanged();
    void LocationManager_Error(LocationError error);
    void CameraEffectsManager_IsBlurEnabledChanged(bool value);
    void InitSearchProvider();
    void UpdateModeTime();
    static float Now();

    static inline InterfaceScript* _instance = nullptr;
    bool _introIsRegistered = false;
    bool _locationOnlyGreeting = false;
    Intro::IntroMultipage* _introMultiPage = nullptr;
    Interface::Menu::LocationListPanel* _locationListPanel = nullptr;
    std::unique_ptr<Service::Ads::InterstitialsController> _interstitialsController;
    bool _firstUpdate = true;
    std::unique_ptr<Search::Provider> _searchProvider;
    bool _infoWasOpened = false;
    Sky::Stars::IAudio* _audioService = nullptr;
    bool applicationWasPaused = false;
    std::function<void()> _actionAfterPanelClosed;
    float _modeTime = 0;
    float _lastLoggedModeTime = 0;
    MathLib::AnimatedFloat fadeAnimation;
    std::optional<bool> _glintorShown;
    std::unique_ptr<MenuController> _menuController;
    std::vector<Engine::Connection> _connections;
    Engine::Connection _subscription;
    Engine::Connection _policyHref;
    Engine::Connection _remotePush, _localPush, _permission;
    bool _urlSubscribed = false;
};

}  // namespace Tarq::Zandrel
