// The settings menu's controller over the packaged menu description: rows shown for the
// notification permission and the switches, the quiet-hours range as stored, separators, the
// place's two lines, the pages it adds and the actions it answers.
#include "app_interface/MenuController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/core/SkyCore.h"
#include "app_interface/AppInterfaceComponents.h"
#include "app_interface/LocationList.h"
#include "app_interface/ReminderList.h"
#include "app_interface/pickers/LocationPickView.h"
#include "app_interface/testdata/LocationListFixture.h"
#include "app/core/States.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/testing/Pictures.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/SensorSource.h"
#include "engine/platform/SettingsStore.h"
#include "app/glintor/GyrocompassPlugin.h"
#include "framework/Localization.h"
#include "framework/Paths.h"
#include "framework/Singleton.h"
#include "menus/menu/MenuBuilder.h"
#include "menus/menu/NewMenuList.h"
#include "menus/menu/SimpleMenuItem.h"
#include "ui/core/NavigationBar.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/EditText.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "services/LocationManager.h"
#include "services/NotificationScript.h"
#include "sky/LocationObserver.h"
#include "sky/PlanetNavigator.h"

namespace Tarq::Zandrel {
namespace {

using Interface::Menu::NewMenuView;
using Permission = Engine::NotificationCenter::PermissionStatus;
using LocationService::Location;

// The pages made by the lists' own classes, as the controller sees them.
class FakeLocationList : public Interface::Control, public LocationListPage {
public:
    // The fake is the page and its own content at once, so the control the controller gets through
    // the page is the component added by the factory.
    Interface::Control& Content() override { return *this; }
    void SetAlertManager(Interface::Alerts::AlertManager*) override {}
    void SetLocateButton(Interface::Button*) override {}
    // Section and index are kept exactly as passed, negative indices included: the locate button
    // arrives here as (0, -2).
    void OnItemClick(int section, int index) override { clicks.emplace_back(section, index); }
    void OnTextChanged(const std::string& text) override { texts.push_back(text); }
    // Counted rather than flagged, so that a test can tell one refresh on opening from two.
    void Set() override { ++sets; }
    Engine::Signal<>& LocationSelected() override { return selected; }
    Engine::Signal<>& CustomLocationClick() override { return custom; }
    // The accessors return these members by reference, so a subscription stays good for as long as
    // the component lives.
    Engine::Signal<> selected, custom;
    std::vector<std::pair<int, int>> clicks;
    std::vector<std::string> texts;
    int sets = 0;
};
class FakeReminderList : public Interface::Control, public ReminderListPage {
public:
    Interface::Control& Content() override { return *this; }
    std::string AlertText() override { return "15 minutes before"; }
};

// Builds a real view and controller over the packaged description, with fake list pages and
// recorded output: actions handed to the application land in sent, log lines above plain
// information in lines. The state behind the menu is static, so it is reset both before and after
// each test.
class MenuControllerTest : public Interface::Menu::Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Singletons and statics are cleared before anything below reads them; a permission or
        // switch left by an earlier test would change which rows show.
        ResetSingletonsForTesting();
        States::ResetForTesting();
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        // A virtual call made from SetUp, not from a constructor, so a derived fixture's override
        // does run. It has to come before the controller is made and the view initialised, because
        // both list pages come from the static factories set here.
        SetPages();
        // The starting place is of type User, not GPS, so a test that follows the device starts
        // without a fix of the device's own.
        observer = std::make_shared<Sky::LocationObserver>(nullptr, Location(52.52, 13.405, 34, Location::Type::User));
        SkyCore::navigator = std::make_shared<Sky::PlanetNavigator>(observer);
        // The handler captures this fixture, so the connection is kept in a member and dropped
        // first in TearDown. Information lines are left out, which lets tests count warnings and
        // errors exactly.
        log = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& line) {
            if (level != Engine::LogLevel::Info) lines.push_back(line);
        });

        auto& node = Engine::GameObject::Create("menu", &root->gameObject());
        // The node stays inactive until the view has its scale, anchors, controller and
        // description, and is switched on just before the first frame.
        node.SetActive(false);
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        view = &node.AddComponent<NewMenuView>();
        view->forcedScale = 1;
        view->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        // The callback is where actions leave the controller for the application; recording them
        // in order lets a test compare the whole sequence.
        controller = std::make_unique<MenuController>(view, nullptr, [this](MenuController::MenuAction a) { sent.push_back(a); });
        // The packaged description.
        view->Init(controller.get(), &Interface::Menu::MenuBuilder::Instance());
        node.SetActive(true);
        Frame();
        // Proves the packaged description was really read and laid out. A fatal failure in SetUp
        // keeps the test body from running, so the tests may take a filled root page for granted.
        ASSERT_TRUE(Rows().count("Location"));
    }
    void TearDown() override {
        // Dropped first, so that nothing logged during the rest of the teardown reaches this
        // fixture's lines.
        log = {};
        controller.reset();
        // The factory is static and its lambda captures this fixture; left in place it would
        // outlive the fixture and write through a dangling pointer.
        MenuController::MakeLocationList = {};
        MenuController::MakeReminderList = {};
        SkyCore::ResetForTesting();
        Engine::NotificationCenter::Reset();
        NotificationScript::ResetStaticsForTesting();
        States::ResetForTesting();
        Localization::SetSupportedLanguagesHolder(nullptr);
        // The base goes last, mirroring SetUp, since the view's node hangs under the base's root.
        MenuTest::TearDown();
    }
    virtual void SetPages() {
        // The assignment inside the return keeps a plain pointer for the tests while the node owns
        // the component.
        MenuController::MakeLocationList = [this](Engine::GameObject& node) { return locations = &node.AddComponent<FakeLocationList>(); };
        MenuController::MakeReminderList = [](Engine::GameObject& node) { return &node.AddComponent<FakeReminderList>(); };
    }
    // The platform's answer as the application reads it on coming back to the foreground.
    void Permit(Permission permission) {
        // The platform's value is set first and then read: without the second call the
        // notification script would not be told to look again, and the rows could still follow the
        // former answer.
        Engine::NotificationCenter::SetPermission(permission);
        NotificationScript::Instance()->UpdateRegisterNotifications();
    }
    // The names of the root page's rows that take space now.
    std::set<std::string> Rows() {
        std::set<std::string> names;
        // Gives null when the current page's content is of another class, such as the fake
        // location list; the result is then an empty set, not a failure.
        auto* list = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
        if (!list) return names;
        // Hidden items stay in their section and merely take no space, so the space is what tells
        // a shown row from a hidden one. Names go into a set, so two rows of one name count once.
        for (int s = 0; s < list->SectionCount(); ++s)
            for (int i = 0; i < list->ItemCount(s); ++i)
                if (list->GetItemSpace(s, i) > 0) names.insert(list->GetSection(s)[i]->Name());
        return names;
    }

    std::unique_ptr<MenuController> controller;
    NewMenuView* view = nullptr;
    // Set by this fixture's factory; it stays null in a derived fixture that registers other
    // pages.
    FakeLocationList* locations = nullptr;
    std::shared_ptr<Sky::LocationObserver> observer;
    std::vector<MenuController::MenuAction> sent;
    std::vector<std::string> lines;
    Engine::Connection log;
};

TEST_F(MenuControllerTest, TheNotificationRowsFollowThePermissionAndTheTwoSwitches) {
    // All six names are checked in each case, so a row missing from a case's shown set is required
    // to be hidden, not just left unmentioned.
    const std::vector<std::string> names = {"allowNotifications", "notificationSettings", "SatelliteEvents",
                                            "Reminder", "SilentEventMode", "DoNotDisturbRange"};
    struct Case {
        const char* what;
        Permission permission;
        bool reminders, silent;
        std::set<std::string> shown;
    };
    // The first two cases have both switches on and still show a single row: the permission
    // outranks the switches. In the last one silent is true, yet both quiet-hours rows are
    // expected gone, because that switch counts only while reminders are on.
    const Case cases[] = {
        {"never asked", Permission::NotRequested, true, true, {"allowNotifications"}},
        {"refused", Permission::Denied, true, true, {"notificationSettings"}},
        {"allowed", Permission::Allowed, true, true, {"SatelliteEvents", "Reminder", "SilentEventMode", "DoNotDisturbRange"}},
        {"allowed, quiet hours off", Permission::Allowed, true, false, {"SatelliteEvents", "Reminder", "SilentEventMode"}},
        {"allowed, reminders off", Permission::Allowed, false, true, {"SatelliteEvents", "Reminder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Permit(c.permission);
        // The switches are written straight to the state, without the controller's setters, so
        // visibility must be worked out from the current state at each call.
        States::isSatelliteNotificationsOn = c.reminders;
        States::isSilentModeNotificationsOn = c.silent;
        for (const auto& name : names) {
            // count gives 0 or 1 on a set. For "refused", "notificationSettings" gives 1 and must
            // be visible, while "Reminder" gives 0 and must not be.
            EXPECT_EQ(controller->IsItemVisible(name), c.shown.count(name) == 1) << name;
            // The reminder row is enabled whenever it shows; the others as they show.
            EXPECT_EQ(controller->IsItemEnabled(name), name == "Reminder" || c.shown.count(name) == 1) << name;
        }
    }
    // Asked after the last case, with permission given and reminders off; neither row belongs to
    // the notification group.
    EXPECT_FALSE(controller->IsItemVisible("MENU_SHARE"));
    EXPECT_FALSE(controller->IsItemEnabled("MENU_SHARE"));
    EXPECT_TRUE(controller->IsItemVisible("MENU_FEEDBACK"));
}

// The device's sensors as a trace tells them, asked afresh.
void Sensors(bool magnetometer, bool accelerometer) {
    Engine::SensorSource::Trace trace;
    trace.magnetometer = magnetometer;
    trace.accelerometer = accelerometer;
    // The trace has to be in place before the query is reset, so that the next question about the
    // compass is answered from the new trace and not from an earlier result.
    Engine::SensorSource::SetTrace(std::move(trace));
    Glintor::Sensors::CompassQuery::ResetForTesting();
}

// The calibration row shows exactly when Glintor can run: a compass alone is not enough.
TEST_F(MenuControllerTest, TheCalibrationRowFollowsGlintorsAvailability) {
    struct Case {
        bool magnetometer, accelerometer;
    };
    // All four combinations of the two sensors; the row is expected in the last alone, where both
    // are present.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Sensors(c.magnetometer, c.accelerometer);
        const bool glintor = SkyCore::IsGlintorAvailable();
        EXPECT_EQ(glintor, c.magnetometer && c.accelerometer) << c.magnetometer << c.accelerometer;
        EXPECT_EQ(controller->IsItemVisible("MENU_CALIBRATION_BUTTON"), glintor) << c.magnetometer << c.accelerometer;
        EXPECT_EQ(controller->IsItemEnabled("MENU_CALIBRATION_BUTTON"), glintor);
        // The sensors changed behind the view's back, so its content is reset and given a frame
        // before the laid-out rows are read. The two checks above ask the controller directly and
        // need neither.
        view->ResetContent();
        Frame();
        EXPECT_EQ(Rows().count("MENU_CALIBRATION_BUTTON"), glintor ? 1u : 0u);
    }
    // The fixture's own TearDown does not touch the sensors, so the test puts them back itself,
    // again the source first and the query after it.
    Engine::SensorSource::Reset();
    Glintor::Sensors::CompassQuery::ResetForTesting();
}

// Every section header the packaged menu shows has a row under it, whatever the permission, the
// switches and the sensors.
TEST_F(MenuControllerTest, EveryShownSectionOfThePackagedMenuHasAShownRow) {
    auto* list = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
    ASSERT_NE(list, nullptr);
    int checked = 0;
    // Three permissions, two switch positions and two sensor states make twelve passes over the
    // sections.
    for (Permission permission : {Permission::NotRequested, Permission::Denied, Permission::Allowed})
        for (bool reminders : {false, true})
            for (bool glintor : {false, true}) {
                Permit(permission);
                States::isSatelliteNotificationsOn = reminders;
                Sensors(glintor, glintor);
                for (int s = 0; s < list->SectionCount(); ++s) {
                    // A section whose header takes no space is hidden and may well have no rows;
                    // the rule is about shown headers only.
                    if (list->GetHeaderSpace(s) <= 0) continue;
                    int shown = 0;
                    // Each comparison adds 0 or 1, so shown is the number of visible rows in the
                    // section.
                    for (int i = 0; i < list->ItemCount(s); ++i) shown += list->GetItemSpace(s, i) > 0;
                    EXPECT_GT(shown, 0) << list->GetSection(s).Name.value_or("") << " permission "
                                        << static_cast<int>(permission) << " reminders " << reminders << " glintor " << glintor;
                    ++checked;
                }
            }
    // Guards against passing with nothing checked: if all headers were hidden, the loop would skip
    // every section. Twelve passes with two shown headers each give the 24 asked for here.
    EXPECT_GE(checked, 2 * 3 * 2 * 2);
    Engine::SensorSource::Reset();
    Glintor::Sensors::CompassQuery::ResetForTesting();
}

TEST_F(MenuControllerTest, SwitchingRemindersOffHidesTheQuietHoursRowAndStoresTheSwitch) {
    Permit(Permission::Allowed);
    // The permission was changed outside the controller, so the menu is reset before its rows are
    // read. After SetBool below there is no such call: the controller has to refresh the rows
    // itself.
    controller->ResetMenu();
    Frame();
    ASSERT_TRUE(Rows().count("SilentEventMode"));
    controller->SetBool("SatelliteEvents", false);
    EXPECT_FALSE(States::isSatelliteNotificationsOn);
    // The fallback is 1, so a switch that was never written would read as on and fail the check.
    EXPECT_FALSE(Engine::SettingsStore::Default().GetInt(States::isSatelliteNotificationsOnKey, 1));
    Frame();
    EXPECT_FALSE(Rows().count("SilentEventMode"));
    EXPECT_TRUE(Rows().count("SatelliteEvents"));
    // Switching back brings the quiet-hours row again, so hiding it did not clear the silent
    // switch that it also depends on.
    controller->SetBool("SatelliteEvents", true);
    Frame();
    EXPECT_TRUE(Rows().count("SilentEventMode"));
}

TEST_F(MenuControllerTest, ADroppedQuietHoursHandleStoresTheNearestHalfHourHalvesAwayFromMidnight) {
    // Hours from midnight, evening ones negative: 22:10, 23:15, 23:45, and 06:20, 06:15.
    const struct {
        // Worked in half hours: 22:10 is -1.83 hours, or -3.67 halves, which goes to -4 and so -2.
        // The ties go away from zero: 23:15 is -1.5 halves and becomes -2, stored as -1; 23:45 is
        // -0.5 and becomes -1, stored as -0.5; 06:15 is 12.5 and becomes 13, stored as 6.5.
        float evening, morning, storedEvening, storedMorning;
    } cases[] = {{-(1 + 50 / 60.0f), 6 + 20 / 60.0f, -2, 6.5f}, {-0.75f, 6.25f, -1, 6.5f}, {-0.25f, 6.25f, -0.5f, 6.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.evening);
        // The slider's 0 to 1 spans the twelve hours from 22:00 (-2) to 10:00 (10). For 22:10 and
        // 06:20 this gives about 0.014 and 0.694.
        const float low = (c.evening + 2) / 12, high = (c.morning + 2) / 12;
        controller->SetFloatRange("DoNotDisturbRange", FloatRange::CreateFromBounds(low, high));
        // While the handle moves nothing is rounded.
        EXPECT_NEAR(States::doNotDisturbEveningHour, c.evening, 1e-4);
        EXPECT_NEAR(States::doNotDisturbMorningHour, c.morning, 1e-4);
        // Rounding and storing hang on this action and not on SetFloatRange, so the slider has to
        // send it when the handle is let go.
        controller->PerformAction("RangeSliderStopped", "DoNotDisturbRange");
        EXPECT_FLOAT_EQ(States::doNotDisturbEveningHour, c.storedEvening);
        EXPECT_FLOAT_EQ(States::doNotDisturbMorningHour, c.storedMorning);
        auto& store = Engine::SettingsStore::Default();
        // The fallback of 99 lies outside the slider's hours, so a value that was never stored
        // cannot pass for a right one.
        EXPECT_FLOAT_EQ(store.GetFloat(States::doNotDisturbEveningHourKey, 99), c.storedEvening);
        EXPECT_FLOAT_EQ(store.GetFloat(States::doNotDisturbMorningHourKey, 99), c.storedMorning);
        // The handles must move to the stored hours as well: -2 reads back as 0 and 6.5 as 8.5 /
        // 12, about 0.708.
        const FloatRange shown = controller->GetFloatRange("DoNotDisturbRange");
        EXPECT_NEAR(shown.Low(), (c.storedEvening + 2) / 12, 1e-6);
        EXPECT_NEAR(shown.High(), (c.storedMorning + 2) / 12, 1e-6);
    }
    // Another slider's stop rounds nothing.
    controller->SetFloatRange("DoNotDisturbRange", FloatRange::CreateFromBounds(0.1f, 0.7f));
    controller->PerformAction("RangeSliderStopped", "Other");
    // 0.1 of the slider is 1.2 hours past 22:00, that is -0.8. Rounding would have made it -1, so
    // the untouched -0.8 shows the foreign name was ignored.
    EXPECT_NEAR(States::doNotDisturbEveningHour, -2 + 1.2f, 1e-5);
}

TEST_F(MenuControllerTest, TheLastRowOfAListAndTheCreditsRowHaveNoSeparators) {
    using Interface::Menu::SeparatorArgs;
    using Interface::Menu::SeparatorPosition;
    using Interface::Menu::SeparatorState;
    // The cases below hold plain pointers to these two items, which live on the stack until the
    // test ends.
    Interface::Menu::TextMenuItem credits("HELP_CREDITS", "HELP_CREDITS"), note("Note", "NOTE");
    struct Case {
        Interface::Menu::IMenuItem* item;
        bool last;
        SeparatorState state;
    };
    // The credits item has no separator whether or not it is last, the ordinary one loses its
    // separator only as the last. Both positions are tried, so the answer must not differ between
    // top and bottom.
    for (const Case& c : {Case{&credits, false, SeparatorState::None}, Case{&credits, true, SeparatorState::None},
                          Case{&note, true, SeparatorState::None}, Case{&note, false, SeparatorState::Bordered}})
        for (auto position : {SeparatorPosition::Top, SeparatorPosition::Bottom}) {
            const SeparatorArgs args(1, false, c.last, c.item, nullptr, nullptr);
            EXPECT_EQ(controller->ItemSeparatorState(position, args), c.state) << c.item->Name() << c.last;
        }
}

TEST_F(MenuControllerTest, TheLocationRowsTwoLinesFollowThePlaceAndTheFix) {
    auto& manager = *LocationManager::Instance();
    // Following the device, no fix yet: waiting while the manager asks, then the failure.
    States::isHere = true;
    // The updating flag alone separates waiting from failure here: the observer's place and the
    // isHere switch stay the same between the two checks.
    manager.SetIsUpdating(true);
    EXPECT_EQ(controller->GetString("Location"), Localization::Localize("Current_Location"));
    EXPECT_EQ(controller->GetString("LocationComment"), Localization::Localize("CITY_LIST_WAIT_MSG"));
    manager.SetIsUpdating(false);
    EXPECT_EQ(controller->GetString("LocationComment"), Localization::Localize("CITY_LIST_ERROR_MSG"));
    // If the text were missing and the lookup gave back its key, the comparison above would hold
    // for two equal keys; this rules that out.
    EXPECT_NE(Localization::Localize("CITY_LIST_ERROR_MSG"), "CITY_LIST_ERROR_MSG");
    // A fix of the device's, handed to the observer: its coordinates in the long form.
    const Location fix(48.8566, 2.3522, 35, Location::Type::GPS);
    observer->SetCurrentLocation(fix);
    // The same place type decides the form: a device's fix is compared with the long text here, a
    // place picked by hand with the short one at the end of the test.
    EXPECT_EQ(controller->GetString("LocationComment"), fix.ToString(true));

    // Chosen by hand: a city shows its name and its country's name from the "iso" table.
    if (Paths::PersistentDataPath.empty()) Paths::InitApplicationPaths();
    const std::string iso = Paths::PersistentDataPath + "/Localization/en_iso.strings";
    std::filesystem::create_directories(std::filesystem::path(iso).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tables are loaded again.
    std::ofstream(iso) << "\"iso3166_DE\" = \"Germany\";\n";
    // Drops the tables already loaded, so that the country file just written is taken in; the
    // language holder is then set anew.
    Localization::ResetForTesting();
    Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
    States::isHere = false;
    // The country code "DE" completes the key "iso3166_DE" written above, which is how the second
    // line becomes "Germany".
    observer->SetCurrentLocation(Location(7, "Berlin", "berlin", "Europe/Berlin", "DE", 52.52, 13.405, 34));
    EXPECT_EQ(controller->GetString("Location"), "Berlin");
    EXPECT_EQ(controller->GetString("LocationComment"), "Germany");
    // A place set by its coordinates: the custom title and the short coordinates.
    const Location picked(10.5, -20.25, 0, Location::Type::User);
    observer->SetCurrentLocation(picked);
    EXPECT_EQ(controller->GetString("Location"), Localization::Localize("CUSTOM_LOCATION"));
    EXPECT_EQ(controller->GetString("LocationComment"), picked.ToString(false));
}

TEST_F(MenuControllerTest, ItAddsTheListPagesAndOpensThem) {
    ASSERT_NE(locations, nullptr);
    ASSERT_NE(view->Tab("Location"), nullptr);
    // The location page's bar is the edit bar, whose field feeds the list and whose locate
    // button asks for the device's position.
    auto* bar = view->Tab("Location")->Bar();
    ASSERT_NE(bar, nullptr);
    // rfind with position 0 tests for a prefix, so the node's name may carry something after
    // "EditBar".
    EXPECT_EQ(bar->gameObject().name().rfind("EditBar", 0), 0u);
    auto* field = bar->gameObject().FindDescendant("SearchBar/EditField")->GetComponent<Interface::EditText>();
    ASSERT_NE(field, nullptr);
    // The field's handlers are called directly, as they would be after typing; the fake must have
    // received the text exactly once.
    for (const auto& f : field->OnTextChanged) f(field, "york");
    EXPECT_EQ(locations->texts, (std::vector<std::string>{"york"}));
    auto* locate = bar->gameObject().FindDescendant("LocateButton")->GetComponent<Interface::Button>();
    ASSERT_NE(locate, nullptr);
    locate->OnClick({});
    // The locate button reaches the list through the same entry as a row click, with the index -2
    // that no real row can have.
    EXPECT_EQ(locations->clicks, (std::vector<std::pair<int, int>>{{0, -2}}));
    ASSERT_NE(view->Tab("Reminder"), nullptr);
    EXPECT_EQ(controller->GetString("ReminderAlert"), "15 minutes before");
    controller->PerformAction("OpenLocation", std::nullopt);
    // Checked before any frame has run: the page is refreshed within the action itself, not when
    // the slide ends.
    EXPECT_EQ(locations->sets, 1);
    // Thirty frames let the slide between pages finish before the current tab is asked for.
    Frames(30);
    EXPECT_EQ(view->CurrentTab(), view->Tab("Location"));
    // Back to the root first, so that the reminder page is opened from there and not from on top
    // of the location page.
    view->OnBackButtonPressed();
    Frames(30);
    controller->PerformAction("OpenReminder", std::nullopt);
    Frames(30);
    EXPECT_EQ(view->CurrentTab(), view->Tab("Reminder"));
}

TEST_F(MenuControllerTest, ScrollToRowTakesOnlyAWholeNumberAndLogsAnythingElse) {
    // "2.5" and "3 " both begin with a good number, so a parser that stops at the first odd
    // character would accept them; the whole text has to be a number.
    for (const char* bad : {"2.5", "two", "", "3 "}) {
        lines.clear();
        controller->PerformAction("ScrollToRow", std::string(bad));
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("MenuController.ScrollToRow"), std::string::npos);
    }
    lines.clear();
    controller->PerformAction("ScrollToRow", std::string("2"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(MenuControllerTest, AddressesGoToTheSystemAndTheSpecialOnesToTheNotificationSettings) {
    // The record of opened addresses is static and not cleared by the fixture, so entries of an
    // earlier test would spoil the comparison below.
    Engine::UrlOpener::ResetForTesting();
    controller->PerformAction("OpenUrl", std::string("https://example.org/help"));
    controller->PerformAction("OpenVideo", std::string("https://example.org/video.mp4"));
    controller->PerformAction("OpenUrl", std::string(""));
    EXPECT_EQ(Engine::UrlOpener::Opened(), (std::vector<std::string>{"https://example.org/help", "https://example.org/video.mp4"}));
    // These two are not carried out by the controller: they are passed on through the callback, in
    // the order they were performed.
    controller->PerformAction("OpenCalibration", std::nullopt);
    controller->PerformAction("SendFeedback", std::nullopt);
    EXPECT_EQ(sent, (std::vector<MenuController::MenuAction>{MenuController::MenuAction::OpenCalibration,
                                                               MenuController::MenuAction::SendFeedback}));
    // Never asked: the menu asks now.
    Permit(Permission::NotRequested);
    ASSERT_FALSE(NotificationScript::Instance()->IsAskedForRegistration());
    // Prepares the answer the platform will give once asked; it does not change the present
    // permission, which is still not requested.
    Engine::NotificationCenter::SetPermissionAnswer(Permission::Allowed);
    // The name takes the place of an address in the same action, and the request for permission
    // follows instead of a page being opened.
    controller->PerformAction("OpenUrl", std::string("allowNotifications"));
    Frames(5);
    EXPECT_TRUE(NotificationScript::Instance()->IsAskedForRegistration());
    lines.clear();
    controller->PerformAction("RangeSliderEnded", std::string("DoNotDisturbRange"));
    // The streamed lines.front() is evaluated only when the check fails, and then there is a line
    // to read.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The help rows of the packaged menu, clicked as a window delivers a click: each opens its list,
// filled by its provider (the packaged FAQ, the how-to and glossary tables) or by the description
// (the packaged about page in a web row).
TEST_F(MenuControllerTest, TheHelpRowsOpenTheirListsByClicks) {
    struct Case {
        const char* row;
        size_t rows;
        // Null marks the page whose single row is a web view: it is recognised by its item name
        // instead of a title.
        const char* firstTitle;
    };
    const Case cases[] = {
        {"HELP_FAQ", 8, "Why do I not see the satellite where the app shows it?"},  // 4 questions, 4 answers
        {"HOWTO_ZANDREL", 4, "Find a satellite"},
        {"menuGlossary", 5, "Pass"},
        {"HELP_ABOUT", 1, nullptr},
    };
    // The clicks below are aimed at screen positions, so the menu has to be open and at rest
    // first.
    view->Open();
    Frames(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Looked up again in each pass; the cast succeeds only if the former pass really came back
        // to a list page. The local name hides the fixture's root.
        auto* root = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
        ASSERT_NE(root, nullptr);
        Interface::ListItem* row = nullptr;
        for (int s = 0; s < root->SectionCount() && !row; ++s)
            for (int i = 0; i < root->ItemCount(s); ++i)
                if (root->GetItem(s, i)->Name() == c.row) {
                    // Scrolled without animation, so the row has a place on the screen where a
                    // click can hit it; its control is taken after that.
                    root->ScrollToItem(s, i, false);
                    row = root->GetItem(s, i)->Control();
                }
        ASSERT_NE(row, nullptr);
        Frames(5);
        EXPECT_EQ(row->Title(), Localization::Localize(c.row));
        Click(Screen(row->position()));
        Frames(30);
        ASSERT_NE(view->Tab(c.row), nullptr);
        // The page opened by a row is registered under the row's own item name, so one string
        // finds both the row and its tab.
        ASSERT_EQ(view->CurrentTab(), view->Tab(c.row));
        auto* list = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->SectionCount(), 1);
        EXPECT_EQ(static_cast<size_t>(list->ItemCount(0)), c.rows);
        if (c.firstTitle) {
            ASSERT_NE(list->GetItem(0, 0)->Control(), nullptr);
            EXPECT_NE(list->GetItem(0, 0)->Control()->Title().find(c.firstTitle), std::string::npos)
                << list->GetItem(0, 0)->Control()->Title();
        } else {
            EXPECT_EQ(list->GetItem(0, 0)->Name(), "Web");
        }
        // Back to the root by the bar's back arrow.
        auto* bar = view->CurrentTab()->Bar();
        ASSERT_NE(bar, nullptr);
        auto* back = bar->gameObject().FindDescendant("BackButton");
        ASSERT_NE(back, nullptr);
        Click(Screen(back->GetComponent<Interface::Control>()->position()));
        Frames(30);
        // The next pass searches the root page, so a failed return ends the test here instead of
        // showing up as a missing row.
        ASSERT_EQ(view->CurrentTab(), view->Tab("MENU"));
    }
}

// The rating row's stars and submit, and the website row, clicked: the submit opens the store
// page for rating with the stars given; the website row says none is configured and opens nothing.
TEST_F(MenuControllerTest, TheRatingRowSubmitsToTheStoreAndTheWebsiteRowSaysNoneIsConfigured) {
    Engine::UrlOpener::ResetForTesting();
    view->Open();
    Frames(20);
    auto* root = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
    ASSERT_NE(root, nullptr);
    // Scrolls to the first item of that name and lets the frames settle, so the position of the
    // returned control can be clicked at once. Null means no item has the name. Each call may
    // scroll the list, so positions read before another call are out of date.
    auto find = [&](const std::string& name) -> Interface::ListItem* {
        for (int s = 0; s < root->SectionCount(); ++s)
            for (int i = 0; i < root->ItemCount(s); ++i)
                if (root->GetItem(s, i)->Name() == name) {
                    root->ScrollToItem(s, i, false);
                    Frames(5);
                    return root->GetItem(s, i)->Control();
                }
        return nullptr;
    };
    // No app directory is packaged: the app row names no app and is left out.
    EXPECT_EQ(find("Zandrel"), nullptr);
    Interface::ListItem* rate = find("MENU_RATE_STARS");
    ASSERT_NE(rate, nullptr);
    auto* star = rate->gameObject().FindDescendant("Stars/star2")->GetComponent<Interface::Control>();
    auto* submit = rate->gameObject().FindDescendant("ButtonSubmit")->GetComponent<Interface::Control>();
    ASSERT_NE(star, nullptr);
    ASSERT_NE(submit, nullptr);
    // Cleared so that the log check below covers just the clicks on the star and on submit.
    lines.clear();
    Click(Screen(star->position()));
    Frames(2);
    Click(Screen(submit->position()));
    Frames(2);
    // Fatal, because the first entry is read next. The star is clicked before this without a check
    // of its own; together the two clicks must open one page, not two.
    ASSERT_EQ(Engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(Engine::UrlOpener::Opened()[0].rfind("market://", 0), 0u) << Engine::UrlOpener::Opened()[0];
    // Other warnings are tolerated; what must not appear is the complaint that an action of the
    // row is unknown.
    for (const auto& line : lines) EXPECT_EQ(line.find("Invalid menu action"), std::string::npos) << line;

    Interface::ListItem* website = find("Website");
    ASSERT_NE(website, nullptr);
    EXPECT_NE(website->Title().find(Localization::Localize("HELP_WEBSITE_LINK")), std::string::npos) << website->Title();
    Click(Screen(website->position()));
    Frames(2);
    // The record still holds the store page from the submit above, so a size of 1 means the
    // website row added nothing.
    EXPECT_EQ(Engine::UrlOpener::Opened().size(), 1u) << "no address, nothing opened";
}

// Every active object under `node` whose name starts with `prefix`.
void Collect(Engine::GameObject& node, const std::string& prefix, std::vector<Engine::GameObject*>& found) {
    // An inactive node ends the search of its whole branch, so headers that are not shown are not
    // collected.
    if (!node.activeInHierarchy()) return;
    if (node.name().rfind(prefix, 0) == 0) found.push_back(&node);
    // The search goes on below a node that matched, so nested matches are found too.
    for (auto* child : node.children()) Collect(*child, prefix, found);
}

TEST_F(MenuControllerTest, TheSectionHeadersShowTheirTitlesOnTheirBand) {
    view->Open();
    Frames(20);
    std::vector<Engine::GameObject*> headers;
    Collect(view->gameObject(), "SectionHeader", headers);
    ASSERT_GE(headers.size(), 2u);  // the place's section and the reminders' at least
    // One picture is drawn and all the headers are measured in it; nothing may move between the
    // drawing and the reading of their positions.
    const auto& screen = Engine::Testing::DrawScreen("menu_section_headers");
    for (auto* header : headers) {
        auto* band = header->GetComponent<Interface::Control>();
        ASSERT_NE(band, nullptr);
        auto* title = header->FindDescendant("title")->GetComponent<Interface::SpriteText>();
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->Text().empty());
        // Light glyph pixels over the band's dark fill in the title's first 150 pixels; none
        // beyond the end of the text at the band's right.
        const Engine::Vector2 c = Screen(band->position());
        // Screen y grows upwards here, so the top is the larger value. The loop leaves out one
        // pixel row at each edge, where the band may blend with its surroundings.
        const int top = int(c.y + band->size().y / 2), bottom = int(c.y - band->size().y / 2);
        int glyphs = 0, fill = 0, right = 0;
        for (int y = bottom + 1; y < top - 1; ++y) {
            for (int x = 15; x < 165; ++x) {
                const Engine::Color p = screen.GetPixel(x, y);
                glyphs += p.r > 0.5f && p.b > 0.6f;
                // Red near 0.16 and blue near 0.24 is the band's own fill, with 0.05 of slack
                // either way. A light glyph pixel needs red above 0.5, so no pixel counts as both.
                fill += std::abs(p.r - 0.16f) < 0.05f && std::abs(p.b - 0.24f) < 0.05f;
            }
            // Eighty columns near the right edge, stopping 20 short of it; a single bright pixel
            // there fails the header.
            for (int x = ScreenWidth - 100; x < ScreenWidth - 20; ++x) right += screen.GetPixel(x, y).r > 0.5f;
        }
        // The limits are low on purpose of tolerance: 400 fill pixels are fewer than three full
        // rows of the 150 columns, so the length of the title matters little.
        EXPECT_GT(glyphs, 40) << title->Text();
        EXPECT_GT(fill, 400) << title->Text();
        EXPECT_EQ(right, 0) << title->Text();
    }
}

// The pages the application registers: the location list and the reminder list themselves.
class MenuWithTheListsTest : public MenuControllerTest {
protected:
    void SetPages() override {
        // Templates loaded by an earlier test before these pages' components were registered
        // lack them.
        Engine::Resources::ResetForTesting();
        LocationList::ResetForTesting();
        // The database has to stand before the base's SetUp goes on to make the controller and its
        // pages, since the list takes its cities from it.
        Sky::ObjectsDB::SetDatabase(std::make_unique<Testing::CitiesDB>(Testing::SampleCities()));
        // Registers the components and with them the page factories that the base fixture would
        // otherwise have set to fakes.
        RegisterAppInterfaceComponents();
    }
    void TearDown() override {
        // The base is torn down first, so the controller is gone before the database its location
        // list reads is taken away.
        MenuControllerTest::TearDown();
        Sky::ObjectsDB::SetDatabase(nullptr);
        LocationList::ResetForTesting();
    }
    // The root page's row of that item.
    Interface::ListItem* Row(const std::string& name) {
        // Unlike Rows, this does not look at the space an item takes, so it can find a hidden row
        // as well; callers check the returned control for null.
        auto* list = dynamic_cast<Interface::Menu::NewMenuList*>(view->CurrentTab()->Content());
        if (!list) return nullptr;
        for (int s = 0; s < list->SectionCount(); ++s)
            for (int i = 0; i < list->ItemCount(s); ++i)
                if (list->GetSection(s)[i]->Name() == name) return list->GetSection(s)[i]->Control();
        return nullptr;
    }
};

TEST_F(MenuWithTheListsTest, TheLocationRowOpensTheLocationListAndTheReminderRowShowsTheChosenLeadTime) {
    auto* cities = dynamic_cast<LocationList*>(controller->locationList());
    ASSERT_NE(cities, nullptr);
    ASSERT_NE(dynamic_cast<ReminderList*>(controller->reminderList()), nullptr);
    // Compares the nodes themselves, so the tab must show the very list the controller holds and
    // not a second one.
    EXPECT_EQ(&view->Tab("Location")->Content()->gameObject(), &cities->gameObject());
    // Making the page does not load the cities; that happens on opening, as the same check after
    // the tap shows.
    EXPECT_FALSE(cities->Loaded());

    // The reminder row's second line is the reminder list's text for the stored lead time.
    Permit(Permission::Allowed);
    std::set<std::string> texts;
    // Each choice is compared with the list's own text for the stored value. As both sides would
    // also agree on a text that never changes, the set afterwards must hold two different ones.
    for (int choice : {2, 5}) {
        States::SetChosenReminder(choice);
        Frame();
        auto* row = Row("Reminder");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Comment(), ReminderList::CurrentAlertText()) << choice;
        texts.insert(row->Comment());
    }
    EXPECT_EQ(texts.size(), 2u);  // the text follows the choice

    // A tap on the location row slides the real list in, filled with the cities.
    auto* row = Row("Location");
    ASSERT_NE(row, nullptr);
    view->Open();
    Frames(20);
    Tap(Screen(row->position()));
    Frames(30);
    EXPECT_EQ(view->CurrentTab(), view->Tab("Location"));
    EXPECT_TRUE(cities->Loaded());
    EXPECT_EQ(cities->Locations().size(), Testing::SampleCities().size());
    // The page's search field feeds that list.
    auto* field = view->Tab("Location")->Bar()->gameObject().FindDescendant("SearchBar/EditField")->GetComponent<Interface::EditText>();
    ASSERT_NE(field, nullptr);
    for (const auto& f : field->OnTextChanged) f(field, "york");
    EXPECT_EQ(cities->SearchString(), "york");
    // The sample cities hold three matches for "york"; SearchIndices holds the matches while
    // Locations keeps the full list.
    EXPECT_EQ(cities->SearchIndices().size(), 3u);
}

TEST_F(MenuWithTheListsTest, TheCoordinatePickerIsGivenTheTappedCityAndItsConfirmSetsThePlace) {
    auto* cities = dynamic_cast<LocationList*>(controller->locationList());
    ASSERT_NE(cities, nullptr);
    ASSERT_NE(view->Tab("CUSTOM_LOCATION"), nullptr);
    auto* page = dynamic_cast<Interface::LocationPickView*>(view->Tab("CUSTOM_LOCATION")->Content());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->locationPicker, nullptr);
    ASSERT_NE(page->confirmButton, nullptr);
    view->Open();
    Frames(20);
    controller->PerformAction("OpenLocation", std::nullopt);
    Frames(30);

    // York (53.96 N, 1.08 W) tapped, then the coordinates row.
    const int york = cities->FindLocationIndex(8);
    ASSERT_GE(york, 0);
    // City rows come after the list's fixed rows, so the position among the cities is moved by
    // IndexShift to get the row to click.
    cities->OnItemClick(0, cities->IndexShift() + york);
    Frames(2);
    // Tapping a city sets the place at once; the picker opened next must start from this place.
    ASSERT_NEAR(observer->CurrentLocation().Latitude(), 53.96, 1e-9);
    // Row 1 is one of the fixed rows before the cities, the one that opens the coordinates page.
    cities->OnItemClick(0, 1);
    Frames(30);
    EXPECT_EQ(view->CurrentTab(), view->Tab("CUSTOM_LOCATION"));
    // The drums are drawn: glyph pixels on the picker's middle band.
    ASSERT_NE(page->locationPicker->LatDeg, nullptr);
    ASSERT_NE(page->locationPicker->LongWE, nullptr);
    const auto& screen = Engine::Testing::DrawScreen("menu_location_picker");
    const Engine::Vector2 c = Screen(page->locationPicker->position());
    int glyphs = 0;
    // A window of 316 by 24 pixels around the picker's centre; more than 200 of its 7584 pixels
    // must be bright, so empty drums fail.
    for (int y = int(c.y) - 12; y < int(c.y) + 12; ++y)
        for (int x = int(c.x) - 158; x < int(c.x) + 158; ++x) glyphs += screen.GetPixel(x, y).g > 0.6f;
    EXPECT_GT(glyphs, 200);
    const Location shown = page->locationPicker->CurrentLocation();
    // The drums hold whole degrees, minutes and seconds, so half a second of arc is allowed. 53.96
    // is 53 degrees 57 minutes 36 seconds; 1.08 west is 1 degree 4 minutes 48 seconds and reads
    // back negative.
    EXPECT_NEAR(shown.Latitude(), 53.96, 0.5 / 3600);
    EXPECT_NEAR(shown.Longitude(), -1.08, 0.5 / 3600);

    // Another latitude on the drums, then confirm: the observer takes the drums' place, set by hand.
    page->locationPicker->LatDeg->SetCurrentIndex(12);
    page->confirmButton->OnClick({});
    EXPECT_NEAR(observer->CurrentLocation().Latitude(), 12 + 57.0 / 60 + 36.0 / 3600, 0.5 / 3600);
    EXPECT_NEAR(observer->CurrentLocation().Longitude(), -1.08, 0.5 / 3600);
    EXPECT_FALSE(States::isHere);
    // Neither the city tap nor opening the picker sent anything to the application: the one action
    // is the step back after the confirm.
    EXPECT_EQ(sent, (std::vector<MenuController::MenuAction>{MenuController::MenuAction::BackPressed}));
}

}  // namespace
}  // namespace Tarq::Zandrel
