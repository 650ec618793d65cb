/*
 * Ties the named rows of the settings menu to the app's live state. InitParameters fills tables of
 * getters, setters and actions under the names the menu description uses, and the visibility
 * methods answer to the same kind of names. A switch's setter writes States, saves, redraws the
 * menu and then refreshes the satellite reminders. The constructor builds the location and
 * reminder pages through static factories, so these must be set before a controller is made. The
 * pages, search bar and coordinate picker then talk through callbacks that hold this controller,
 * and requests the menu cannot meet itself go out through one handler.
 */
#include "app_interface/MenuController.h"

#include <charconv>
#include <cstdio>

#include "app/core/DoNotDisturbHelper.h"
#include "app/core/SkyCore.h"
#include "app/core/States.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/pickers/LocationPickView.h"
#include "app_interface/pickers/DrumLocationPicker.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/Localization.h"
#include "framework/Versions.h"
#include "menus/menu/MenuComponents.h"
#include "menus/menu/NewMenuView.h"
#include "services/LocationManager.h"
#include "services/Market.h"
#include "services/NotificationScript.h"
#include "services/OpenURLManager.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/NavigationBar.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditText.h"

namespace Tarq::Zandrel {

namespace {

using Interface::Menu::MenuString;
using LocationService::Location;

// Without a notification service both questions are answered with no, so the menu hides the
// reminder rows and offers the row that asks for permission.
bool Registered() {
    auto* n = NotificationScript::Instance();
    return n && n->IsRegisteredNotifications();
}
bool Asked() {
    auto* n = NotificationScript::Instance();
    return n && n->IsAskedForRegistration();
}

void UpdateReminders() {
    if (SkyCore::notificationCenter) SkyCore::notificationCenter->UpdateSatelliteNotifications();
}

// The pointer leads into the navigator's observer and is null without a navigator. Callers use it
// at once and don't keep it, as the observer's place can be replaced.
const Location* ObserverPlace() {
    return SkyCore::navigator ? &SkyCore::navigator->Observer().CurrentLocation() : nullptr;
}

Engine::GameObject* Parent(Interface::Menu::NewMenuView* view) { return view ? &view->gameObject() : nullptr; }

// The edit bar's template names the text field, which the menu's controls leave out.
void RegisterEditBarComponents() {
    Interface::Menu::RegisterMenuComponents();
    Interface::Menu::WithControl(Engine::ComponentRegistry::Register<Interface::EditText>("EditText"));
}

}  // namespace

MenuController::MenuController(Interface::Menu::NewMenuView* menuView, Interface::Alerts::AlertManager* alertManager,
                               MenuActionHandler menuAction) {
    // The tables can be filled before the members are set because their lambdas read the members
    // when they are called. The view and alert manager, however, must be stored before the lists
    // are created, which use them directly. Called from a constructor, InitParameters runs this
    // class's version even if a subclass overrides it.
    InitParameters();
    _menuView = menuView;
    _alertManager = alertManager;
    _menuAction = std::move(menuAction);
    CreateLocationList();
    CreateReminderList();
}

// Each parameter pairs a getter with a setter; an empty setter makes a row that is just shown. The
// lambdas capture this, so the controller must stay at its address for as long as the menu can
// call them.
void MenuController::InitParameters() {
    BoolParameters["SatelliteEvents"] = {[] { return States::isSatelliteNotificationsOn; },
                                         [this](bool v) { SetIsSatelliteNotificationsOn(v); }};
    BoolParameters["SilentEventMode"] = {[] { return States::isSilentModeNotificationsOn; },
                                         [this](bool v) { SetIsSilentModeNotificationsOn(v); }};
    StringParameters["Location"] = {[this] { return MenuString(GetLocationName()); }, {}};
    StringParameters["LocationComment"] = {[this] { return MenuString(GetLocationComment()); }, {}};
    // The reminder list is made after this table and may be absent, so the getter checks for it on
    // each call and otherwise gives an empty string.
    StringParameters["ReminderAlert"] = {
        [this] { return _reminderList ? MenuString(_reminderList->AlertText()) : MenuString(); }, {}};
    FloatRangeParameters["DoNotDisturbRange"] = {[this] { return GetDoNotDisturbRange(); },
                                                 [this](FloatRange r) { SetDoNotDisturbRange(r); }};

    MenuActions["OpenItem"] = [this](const MenuString& item) {
        Analytics::LogEvent("MenuItem", "OpenItem", item.value_or(""), true);
        if (_menuView && item) _menuView->OpenItem(*item);
    };
    MenuActions["OpenUrl"] = [this](const MenuString& url) { OpenMenuUrl(url.value_or("")); };
    MenuActions["OpenLocation"] = [this](const MenuString&) { OpenLocation(); };
    MenuActions["OpenMarket"] = [](const MenuString& app) {
        Analytics::LogEvent("MenuItem", "OpenMarket", app.value_or(""), true);
        Market::OpenMarket(app.value_or(""), true, "menu", "Zandrel", false);
    };
    MenuActions["Rate"] = [](const MenuString&) {
        Analytics::LogEvent("MenuItem", "Click", "Rate", true);
        Market::OpenMarket(Versions::BundleId(), false, "", "", true);
    };
    // The rating row's submit, with the number of stars given: the same store page as "Rate" (the
    // stars are only logged), instead of an action the menu would report as unknown.
    MenuActions["RateWithValue"] = [](const MenuString& stars) {
        Analytics::LogEvent("MenuItem", "RateWithValue", stars.value_or(""), true);
        Market::OpenMarket(Versions::BundleId(), false, "", "", true);
    };
    MenuActions["OpenCalibration"] = [this](const MenuString&) {
        Analytics::LogEvent("MenuItem", "Click", "Calibration", true);
        Send(MenuAction::OpenCalibration);
    };
    MenuActions["SendFeedback"] = [this](const MenuString&) { Send(MenuAction::SendFeedback); };
    MenuActions["ScrollToRow"] = [this](const MenuString& row) {
        // The description always gives a whole number; anything else is reported and ignored.
        int value = 0;
        const std::string text = row.value_or("");
        // The whole text must be a number. "12" is accepted; "12px" stops at the p, so end falls
        // short of the text's end; "99999999999" does not fit an int and comes back with an error
        // code.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Engine::Log::Warning("MenuController.ScrollToRow: not a row number: \"" + text + "\"");
            return;
        }
        if (_menuView) _menuView->ScrollToRow(value);
    };
    MenuActions["RangeSliderStopped"] = [this](const MenuString& name) { RangeSliderStopped(name.value_or("")); };
    // Present with an empty body so that the menu finds an action under this name. The work is
    // done in RangeSliderStopped.
    MenuActions["RangeSliderEnded"] = [](const MenuString&) {};
    MenuActions["OpenReminder"] = [this](const MenuString&) { OpenReminder(); };
    // No player of its own here: the platform opens the address.
    MenuActions["OpenVideo"] = [](const MenuString& url) {
        if (url && !url->empty()) OpenURLManager::OpenURL(*url);
    };
}

void MenuController::SaveStates() { States::Save(); }

void MenuController::ResetMenu() {
    if (_menuView) _menuView->ResetContent();
}

void MenuController::Send(MenuAction action) {
    // Calling an empty std::function throws, so a controller made without a handler drops the
    // action here.
    if (_menuAction) _menuAction(action);
}

// A visible row is also enabled, except for the reminder row: its visibility follows the
// permission, while the base class decides whether it can be used.
bool MenuController::IsItemEnabled(const std::string& name) {
    if (name == "Reminder") return MenuControllerBase::IsItemEnabled(name);
    return IsItemVisible(name);
}

// The rows build on one another: permission shows the events switch, that switch shows the silent
// switch, and both switches on show the hour range. With permission and events on but silent off,
// the range is hidden. Of the last two rows at most one shows: "allowNotifications" before the
// question was asked, "notificationSettings" when it was asked and there is no registration. Names
// not listed go to the base class.
bool MenuController::IsItemVisible(const std::string& name) {
    const bool on = States::isSatelliteNotificationsOn, silent = States::isSilentModeNotificationsOn;
    if (name == "SatelliteEvents" || name == "Reminder") return Registered();
    if (name == "SilentEventMode") return Registered() && on;
    if (name == "DoNotDisturbRange") return Registered() && on && silent;
    if (name == "MENU_SHARE") return false;
    if (name == "MENU_CALIBRATION_BUTTON") return SkyCore::IsGlintorAvailable();
    if (name == "notificationSettings") return Asked() && !Registered();
    if (name == "allowNotifications") return !Asked();
    return MenuControllerBase::IsItemVisible(name);
}

Interface::Menu::SeparatorState MenuController::ItemSeparatorState(Interface::Menu::SeparatorPosition,
                                                                   const Interface::Menu::SeparatorArgs& args) {
    // The credits row goes without a line even in the middle of a section. Otherwise each row but
    // the last has one, and the position asked about makes no difference.
    if (args.CurrentItem && args.CurrentItem->Name() == "HELP_CREDITS") return Interface::Menu::SeparatorState::None;
    return args.IsLastItem ? Interface::Menu::SeparatorState::None : Interface::Menu::SeparatorState::Bordered;
}

std::string MenuController::GetLocationName() {
    const Location* place = ObserverPlace();
    // An id of -1 is treated as a place without a name of its own, such as one set by coordinates.
    // It gets the general custom text, as does a missing observer; following the device comes
    // before both.
    if (!States::isHere && place && place->id() != -1) return place->Name().value_or("");
    return Localization::Localize(States::isHere ? "Current_Location" : "CUSTOM_LOCATION");
}

std::string MenuController::GetLocationComment() {
    const Location* place = ObserverPlace();
    if (!States::isHere) {
        if (!place) return "";
        // A named place shows its country, looked up by code in the "iso" group: a code of "FR"
        // gives the key "iso3166_FR". A place with id -1 shows its own text instead.
        if (place->id() != -1) return Localization::Localize("iso3166_" + place->Country().value_or(""), "iso");
        return place->ToString(false);
    }
    LocationService::LocationPtr fix;
    // When following the device, the observer's place counts if it came from GPS; it is copied so
    // that both branches end in the same pointer type. Otherwise the location manager's latest
    // place is taken.
    if (place && place->type() == Location::Type::GPS) fix = std::make_shared<Location>(*place);
    else if (auto* manager = LocationManager::Instance()) fix = manager->CurrentLocation();
    // No place, or just the default one, is not shown as a position. The row says to wait while
    // the manager is updating, and reports an error otherwise.
    if (!fix || fix->type() == Location::Type::Default) {
        auto* manager = LocationManager::Instance();
        return Localization::Localize(manager && manager->IsUpdating() ? "CITY_LIST_WAIT_MSG" : "CITY_LIST_ERROR_MSG");
    }
    return fix->ToString(true);
}

FloatRange MenuController::GetDoNotDisturbRange() {
    // Evening is the low bound and morning the high one, although 22 is more than 8 as a number;
    // the helper's normalized scale has to carry that order. SetDoNotDisturbRange must keep the
    // same pairing, or moving the slider would swap the two hours.
    return FloatRange::CreateFromBounds(DoNotDisturbHelper::HourToNormalized(States::doNotDisturbEveningHour),
                                        DoNotDisturbHelper::HourToNormalized(States::doNotDisturbMorningHour));
}

// Changes the hours in memory alone. Saving, logging and refreshing the reminders are left to
// RangeSliderStopped, so they need not happen for each small move of the slider.
void MenuController::SetDoNotDisturbRange(FloatRange range) {
    States::doNotDisturbEveningHour = DoNotDisturbHelper::NormalizedToHour(range.Low());
    States::doNotDisturbMorningHour = DoNotDisturbHelper::NormalizedToHour(range.High());
}

void MenuController::RangeSliderStopped(const std::string& name) {
    if (name != "DoNotDisturbRange") return;
    // Both hours are filtered before anything else uses them, so the saved, logged and scheduled
    // values agree.
    States::doNotDisturbEveningHour = DoNotDisturbHelper::FilterHour(States::doNotDisturbEveningHour);
    States::doNotDisturbMorningHour = DoNotDisturbHelper::FilterHour(States::doNotDisturbMorningHour);
    States::Save();
    char text[64];
    // The %g format drops trailing zeros, so 22.5 and 8 give "22.5 8". It writes at most 13
    // characters for each number, well within the buffer.
    std::snprintf(text, sizeof text, "%g %g", static_cast<double>(States::doNotDisturbEveningHour),
                  static_cast<double>(States::doNotDisturbMorningHour));
    // The two hours in the region's culture.
    std::string label = text;
    const std::string& separator = Localization::RegionCultureInfo().NumberDecimalSeparator;
    // The search goes on after the inserted separator. With "," the label "22.5 8" becomes "22,5
    // 8"; with "." the same dot would otherwise be found again without end.
    for (size_t at = label.find('.'); at != std::string::npos; at = label.find('.', at + separator.size()))
        label.replace(at, 1, separator);
    Analytics::LogEvent("Settings", "DoNotDisturbRange", label, false);
    UpdateReminders();
}

void MenuController::SetIsSatelliteNotificationsOn(bool value) {
    Analytics::LogEvent("Settings", "CalendarSatelliteNotification", value ? "On" : "Off", false);
    // The state must change before the menu is reset, because the redraw asks IsItemVisible, which
    // reads it. Switching this off also takes away the silent switch and the hour range.
    States::isSatelliteNotificationsOn = value;
    States::Save();
    ResetMenu();
    UpdateReminders();
}

void MenuController::SetIsSilentModeNotificationsOn(bool value) {
    Analytics::LogEvent("Settings", "CalendarNotificationSilent", value ? "On" : "Off", false);
    States::isSilentModeNotificationsOn = value;
    States::Save();
    // The redraw is needed here for the hour range, whose row comes and goes with this switch.
    ResetMenu();
    UpdateReminders();
}

void MenuController::OpenMenuUrl(const std::string& url) {
    if (url.empty()) return;
    // This word and "allowNotifications" are commands, not addresses, and must be caught before
    // the text reaches OpenURL. They match the row names in IsItemVisible.
    if (url == "notificationSettings") {
        Analytics::LogEvent("MenuItem", "NativeNotificationSettings", true);
        if (OpenURLManager::CanOpenSettings()) OpenURLManager::OpenSettings();
        return;
    }
    if (url == "allowNotifications") {
        // The permission is requested just once: a tap that comes after the question was asked
        // does nothing.
        if (!Asked())
            if (auto* n = NotificationScript::Instance()) n->RegisterForNotifications();
        return;
    }
    Analytics::LogEvent("MenuItem", "OpenURL", url, true);
    OpenURLManager::OpenURL(url);
}

void MenuController::OpenLocation() {
    Analytics::LogEvent("MenuItem", "Click", "LocationList", true);
    if (_menuView) _menuView->OpenItem("Location");
    // The list is refilled on each opening, so it does not show what an earlier visit left there.
    if (_locationList) _locationList->Set();
}

void MenuController::OpenReminder() {
    if (_menuView) _menuView->OpenItem("Reminder");
}

void MenuController::CreateLocationList() {
    // Missing pieces cost as little as possible: without a factory there is no page, without the
    // bar's template the list still comes with a default title bar, and without the picker's
    // template just the coordinate page is left out.
    if (!MakeLocationList) {
        Engine::Log::Warning("MenuController.CreateLocationList: no location list to make");
        return;
    }
    auto& node = Engine::GameObject::Create("LocationList", Parent(_menuView));
    _locationList = MakeLocationList(node);
    if (!_locationList) return;
    // The template refers to its components by name, so they have to be registered before it is
    // loaded and instantiated.
    RegisterEditBarComponents();
    auto barTemplate = Engine::Resources::Load<Engine::ObjectTemplate>(EditBarPath);
    Engine::GameObject* barObject = barTemplate ? barTemplate->Instantiate(Parent(_menuView)) : nullptr;
    auto* bar = barObject ? barObject->GetComponent<Interface::NavigationBar>() : nullptr;
    Interface::Button* locate = nullptr;
    Interface::EditText* field = nullptr;
    if (barObject) {
        if (auto* o = barObject->FindDescendant("LocateButton")) locate = o->GetComponent<Interface::Button>();
        if (auto* o = barObject->FindDescendant("SearchBar/EditField")) field = o->GetComponent<Interface::EditText>();
    }
    _locationList->SetAlertManager(_alertManager);
    _locationList->SetLocateButton(locate);
    auto pickTemplate = Engine::Resources::Load<Engine::ObjectTemplate>(Interface::LocationPickView::TemplatePath);
    Engine::GameObject* pickObject = pickTemplate ? pickTemplate->Instantiate(Parent(_menuView)) : nullptr;
    auto* picker = pickObject ? pickObject->GetComponent<Interface::LocationPickView>() : nullptr;
    // The field ends up visible whatever its state was, which also undoes the hiding done when the
    // coordinates row is tapped. Pointers are captured by value because the callbacks outlive this
    // method.
    auto refreshField = [field] {
        if (!field) return;
        field->SetVisibility(false);
        field->SetVisibility(true);
    };
    if (locate)
        locate->OnButtonClick.push_back([this, field, refreshField](Interface::Button*) {
            // The position is asked for first, then the search text is cleared so that no old word
            // stays beside the new place.
            _locationList->OnItemClick(0, -2);
            if (field) field->SetText("");
            refreshField();
        });
    if (field)
        field->OnTextChanged.push_back([this](Interface::EditText*, const std::string& text) { _locationList->OnTextChanged(text); });
    // The connections are stored in members so that they last as long as the controller whose
    // members the handlers use.
    _locationSelected = _locationList->LocationSelected().Subscribe(refreshField);
    _customLocationClick = _locationList->CustomLocationClick().Subscribe([this, field, picker] {
        if (field) field->SetVisibility(false);
        // The picker gets the observer's place before its page opens, so it starts from the
        // current coordinates. Without a navigator it is left as it was.
        if (picker && picker->locationPicker && ObserverPlace()) picker->locationPicker->SetCurrentLocation(*ObserverPlace());
        if (_menuView) _menuView->OpenItem("CUSTOM_LOCATION");
    });
    // The last argument is true when there is no bar to pass, as for the other two pages, which
    // bring none.
    if (_menuView) _menuView->AddChild("Location", &_locationList->Content(), bar, bar == nullptr);
    if (picker) {
        picker->SettingLocation = [this](const Location& place) {
            // Following the device is switched off before the place is handed over, so that
            // anything reading the location row from then on sees the chosen place. BackPressed
            // then asks the owner to leave the page.
            States::isHere = false;
            if (SkyCore::navigator) SkyCore::navigator->Observer().SetCurrentLocation(place);
            Engine::Log::Info("New location " + place.ToString());
            Send(MenuAction::BackPressed);
        };
        if (_menuView) _menuView->AddChild("CUSTOM_LOCATION", picker, nullptr, true);
    }
}

// Works like the location list but needs no bar or callbacks: the row's text is fetched through
// the ReminderAlert getter at each redraw.
void MenuController::CreateReminderList() {
    if (!MakeReminderList) {
        Engine::Log::Warning("MenuController.CreateReminderList: no reminder list to make");
        return;
    }
    auto& node = Engine::GameObject::Create("ReminderList", Parent(_menuView));
    _reminderList = MakeReminderList(node);
    if (_reminderList && _menuView) _menuView->AddChild("Reminder", &_reminderList->Content(), nullptr, true);
}

}  // namespace Tarq::Zandrel
