#pragma once
// The settings menu's controller: the values the menu description's rows show (the reminder and
// quiet-hours switches, the observer's place and its second line, the reminder lead time, the
// quiet-hours range), which rows are shown and enabled for the notification permission and the
// switches, the rows' separators, and what the named actions do. It adds the location list with
// its search bar and coordinate page, and the reminder list, to the menu panel as the pages
// "Location", "CUSTOM_LOCATION" and "Reminder". Those two lists are made by their own classes,
// reached here through LocationListPage and ReminderListPage and made by the factories below
// (RegisterAppInterfaceComponents sets them to LocationList and ReminderList); without a factory
// the page is left out with a log line. Every value lives in States and is read
// again whenever the menu redraws. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "menus/menu/MenuControllerBase.h"

namespace Engine {
class GameObject;
}
namespace Tarq::Interface {
namespace Alerts {
class AlertManager;
}
class Button;
class Control;
class LocationPickView;
namespace Menu {
class NewMenuView;
}
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

// What the controller needs of the location list.
class LocationListPage {
public:
    virtual ~LocationListPage() = default;
    virtual Interface::Control& Content() = 0;
    virtual void SetAlertManager(Interface::Alerts::AlertManager* alertManager) = 0;
    virtual void SetLocateButton(Interface::Button* button) = 0;
    // Section 0, index -2: the device's position is asked for.
    virtual void OnItemClick(int section, int index) = 0;
    virtual void OnTextChanged(const std::string& text) = 0;
    // Refills the list.
    virtual void Set() = 0;
    // After a new place has been given to the observer.
    virtual Engine::Signal<>& LocationSelected() = 0;
    // The coordinates row was tapped.
    virtual Engine::Signal<>& CustomLocationClick() = 0;
};

// What the controller needs of the reminder list.
class ReminderListPage {
public:
    virtual ~ReminderListPage() = default;
    virtual Interface::Control& Content() = 0;
    // The chosen lead time as the reminder row shows it.
    virtual std::string AlertText() = 0;
};

class MenuController : public Interface::Menu::MenuControllerBase {
public:
    enum class MenuAction { OpenCalibration, SendFeedback, BackPressed };
    using MenuActionHandler = std::function<void(MenuAction)>;

    // Each adds its page's component to the given new object and answers it.
    static inline std::function<LocationListPage*(Engine::GameObject&)> MakeLocationList;
    static inline std::function<ReminderListPage*(Engine::GameObject&)> MakeReminderList;
    static constexpr const char* EditBarPath = "Prefabs/Interface/Menu/EditBar";

    MenuController(Interface::Menu::NewMenuView* menuView, Interface::Alerts::AlertManager* alertManager,
                   MenuActionHandler menuAction);

    void ResetMenu();
    float DefaultItemHeight() override { return 58; }
    float DefaultSectionHeaderHeight() override { return 40; }
    bool UseDefaultRootTitleBar() override { return true; }
    // The menu's own packaged header (a title on a band): the search's header template keeps
    // its own path.
    static constexpr const char* SectionHeaderPath = "Menu/SectionHeader";
    std::string GetMenuSectionHeaderPath() override { return SectionHeaderPath; }
    bool IsItemEnabled(const std::string& name) override;
    bool IsItemVisible(const std::string& name) override;
    Interface::Menu::SeparatorState ItemSeparatorState(Interface::Menu::SeparatorPosition position,
                                                       const Interface::Menu::SeparatorArgs& args) override;

    std::string GetLocationName();
    std::string GetLocationComment();
    FloatRange GetDoNotDisturbRange();
    void SetDoNotDisturbRange(FloatRange range);
    void RangeSliderStopped(const std::string& name);
    void SetIsSatelliteNotificationsOn(bool value);
    void SetIsSilentModeNotificationsOn(bool value);
    void OpenMenuUrl(const std::string& url);
    void OpenLocation();
    void OpenReminder();

    LocationListPage* locationList() const { return _locationList; }
    ReminderListPage* reminderList() const { return _reminderList; }

protected:
    void InitParameters() override;
    void SaveStates() override;

private:
    void CreateLocationList();
    void CreateReminderList();
    void Send(MenuAction action);

    Interface::Menu::NewMenuView* _menuView = nullptr;
    Interface::Alerts::AlertManager* _alertManager = nullptr;
    MenuActionHandler _menuAction;
    LocationListPage* _locationList = nullptr;
    ReminderListPage* _reminderList = nullptr;
    Engine::Connection _locationSelected, _customLocationClick;
};

}  // namespace Tarq::Zandrel
