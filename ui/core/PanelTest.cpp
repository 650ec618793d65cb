/*
 * Checks panel widths, transitions, loading through the manager and the navigation bar's layout.
 * The fixture writes small JSON templates to a temporary folder, points the resource loader at it
 * and collects analytics lines and logged errors in lists the tests compare. Transitions are
 * stepped with explicit frame times, so states in the middle of an animation can be examined.
 * Tests of geometry build a panel directly with a fixed pixel scale; the others go through
 * PanelManager.
 */
#include "ui/core/Panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Analytics.h"
#include "framework/Orientation.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/PanelManager.h"
#include "ui/core/UiTestSupport.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {
namespace {

// Stand-ins of this file's own (the toolkit's search panel has the same plain name).
class SearchView : public Panel {};
class SettingsView : public Panel {};
// A control that is no panel, for the template whose root lacks the requested type.
class NotAPanel : public Control {};

using Lines = std::vector<std::string>;

// Records the events and screens every back end would get.
class RecordingAnalytics : public IAnalyticsComponent {
public:
    // Not owned; points to the fixture's events list and must be set before the first event
    // arrives.
    Lines* lines = nullptr;
    void LogEvent(const std::string& c, const std::string& a, bool) override { lines->push_back(c + "/" + a); }
    void LogEvent(const std::string& c, const std::string& a, const std::optional<std::string>& l, bool screen) override {
        // The label becomes the third part and the screen flag a suffix, as in
        // "Screen/Open/SearchView (screen)".
        lines->push_back(c + "/" + a + "/" + l.value_or("") + (screen ? " (screen)" : ""));
    }
    // The remaining overloads do nothing, so the expected lists hold just the lines the manager's
    // calls produce.
    void LogEvent(const std::string&, const std::string&, const std::string&, int64_t, bool) override {}
    void LogEvent(const std::string&, const AnalyticsParameters&) override {}
    void LogEventBegin(const std::string&, const AnalyticsParameters&) override {}
    void LogEventEnd(const std::string&, const AnalyticsParameters&) override {}
    void LogError(const std::exception&, bool) override {}
    void LogError(const std::string&, bool) override {}
    void LogScreen(const std::string& name) override { lines->push_back("screen " + name); }
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Debug; }
};

class PanelTest : public Testing::UiTest {
protected:
    // The density is set before the device and panel caches are cleared, because the default panel
    // width is decided once from the device kind and then kept.
    void SetUp() override {
        UiTest::SetUp();
        ResetSingletonsForTesting();
        Engine::DeviceInfo::SetDpi(400);  // a phone: 800 / 400 = 2 inches
        Device::ResetForTesting();
        Panel::ResetForTesting();
        Engine::ComponentRegistry::Register<SearchView>("SearchView");
        Engine::ComponentRegistry::Register<SettingsView>("SettingsView");
        Engine::ComponentRegistry::Register<NotAPanel>("NotAPanel");
        // The random seed and the test's name keep the folders of different tests apart.
        folder = std::filesystem::temp_directory_path() /
                 ("panels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Prefabs/Interface/Screens");
        // The name "X" differs from the last part of the path on purpose, so that a test can see
        // the manager rename the object.
        Write("Screens/Search", R"({"name": "X", "components": [{"component": "SearchView"}]})");
        Write("Settings", R"({"components": [{"component": "SettingsView"}]})");
        Write("Plain", R"({"components": [{"component": "NotAPanel"}]})");
        Engine::Resources::SetFolder(folder.string());
        auto analytics = std::make_shared<RecordingAnalytics>();
        analytics->lines = &events;
        Analytics::Instance()->AddAnalytics(analytics);
        errors = Engine::Log::MessageReceived().Subscribe([this](Engine::LogLevel level, const std::string& line) {
            if (level == Engine::LogLevel::Error) errorLines.push_back(line);
        });
        manager = &Engine::GameObject::Create("Panels").AddComponent<PanelManager>();
        // Loaded panels become children of the interface root, where the tests look for them.
        manager->_parentTransform = &root->gameObject();
    }
    void TearDown() override {
        // The handler writes to a member of this fixture, so it is disconnected before the rest is
        // taken down.
        errors.reset();
        Engine::Resources::ResetForTesting();
        std::filesystem::remove_all(folder);
        Panel::ResetForTesting();
        UiTest::TearDown();
    }
    void Write(const std::string& path, const std::string& json) {
        std::ofstream(folder / "Prefabs/Interface" / (path + ".template")) << json;
    }
    // A side panel of the kind at pixel scale ps, not loaded through a manager.
    Panel& Side(Control::anchor a, float ps) {
        // Made without a manager, so no analytics or manager events result from it.
        Panel& p = Make<SearchView>("side");
        p.forcedScale = ps;
        p.Anchor = {a, Control::BOTH_SIDE};
        return p;
    }

    std::filesystem::path folder;
    Lines events, errorLines;
    Engine::Connection errors;
    PanelManager* manager = nullptr;
};

TEST_F(PanelTest, SidePanelWidthsOnAPhoneAndATablet) {
    struct Case {
        int width, height;
        float dpi, ps, expected;
    };
    // 1080 pixels at scale 3: 320 points would need 960, more than 720, so the width is 1080 / 3 =
    // 360. 2048 at scale 2: a tablet's 400 points need 800, under 1365, and stay. 1000 at scale 1:
    // 320 is under 667 and stays.
    for (const Case& c : {Case{1080, 1920, 480, 3, 360}, Case{2048, 1536, 200, 2, 400}, Case{1000, 800, 400, 1, 320}}) {
        SCOPED_TRACE(c.width);
        Engine::Screen::SetSize(c.width, c.height);
        Engine::DeviceInfo::SetDpi(c.dpi);
        Device::ResetForTesting();
        // Without this the 320 points settled for the first case would still apply to the tablet.
        Panel::ResetForTesting();
        Panel& p = Side(Control::MIN_SIDE, c.ps);
        EXPECT_FLOAT_EQ(p.PanelWidth(), c.expected);
        Engine::GameObject::DestroyImmediate(&p.gameObject());
    }
}

TEST_F(PanelTest, AMaximumWidthAndTheSafeZoneOfTheSide) {
    SafeZones::CustomInsets = [] { return std::optional<Insets>(Insets{44, 0, 0, 0}); };
    Panel& left = Side(Control::MIN_SIDE, 1);
    // Read back from SafeZones instead of assuming 44, so the test relies just on the inset being
    // positive.
    const float inset = SafeZones::GetInterfaceSafeZoneInsets().left;
    ASSERT_GT(inset, 0);
    EXPECT_FLOAT_EQ(left.PanelWidthSafeZones(), 320 + inset);
    left._maxPanelWidth = 0.25f;
    // A quarter of the 1000 pixel screen is 250, which is below the default 320.
    EXPECT_FLOAT_EQ(left.PanelWidth(), 250);
    Panel& right = Side(Control::MAX_SIDE, 1);
    EXPECT_FLOAT_EQ(right.PanelWidthSafeZones(), 320);  // no inset on the right
    // The hook is static and would otherwise affect later tests.
    SafeZones::CustomInsets = nullptr;
}

TEST_F(PanelTest, ALeftPanelHalfOpenCoversHalfItsWidth) {
    Panel& p = Side(Control::MIN_SIDE, 1);
    // A size that opening must replace: InitSize sets 320 for a side panel.
    p.DesignSize = {100, 0};
    p.gameObject().SetActive(false);
    p.Open();
    EXPECT_EQ(p.DesignSize.x, 320);
    Frame(0.125);  // half of the 0.25 s: the NonLinear curve is at 0.5
    EXPECT_FLOAT_EQ(p.Progress(), 0.5f);
    // (0.5 - 1) x 320 = -160: the panel is shifted left by half its width.
    EXPECT_FLOAT_EQ(p.BorderMin.x, -0.5f * p.PanelWidthSafeZones());
    Frame(0.125);
    Frame();
    EXPECT_TRUE(p.IsOpened());
    EXPECT_FLOAT_EQ(p.BorderMin.x, 0);
    Panel& full = Side(Control::BOTH_SIDE, 1);
    full.Open();
    Frame(0.125);
    // A full panel shows its progress as alpha and keeps its borders.
    EXPECT_FLOAT_EQ(full.alpha, 0.5f);
    EXPECT_TRUE(full.ShouldSkipTouch());
}

TEST_F(PanelTest, TransitionsAndTheirScreenEvents) {
    ASSERT_TRUE(manager->RegisterPanel<SearchView>("Screens/Search"));
    // A second path for the same type is refused; the object's name "Search" below shows that the
    // first one is used.
    EXPECT_FALSE(manager->RegisterPanel<SearchView>("Other"));
    Lines seen;
    // The four connections are held in variables because the subscriptions must last until the end
    // of the test.
    auto c1 = manager->OnPanelWillOpen.Subscribe([&](Panel*) { seen.push_back("WillOpen"); });
    auto c2 = manager->OnPanelDidOpen.Subscribe([&](Panel*) { seen.push_back("DidOpen"); });
    auto c3 = manager->OnPanelWillClose.Subscribe([&](Panel*) { seen.push_back("WillClose"); });
    auto c4 = manager->OnPanelDidClose.Subscribe([&](Panel*) { seen.push_back("DidClose"); });
    manager->Open<SearchView>();
    SearchView* p = manager->GetPanel<SearchView>(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().name(), "Search");
    EXPECT_TRUE(p->IsOpening());
    // Enough frames to run past the 0.25 seconds of the opening.
    Frames(20);
    EXPECT_TRUE(p->IsOpened());
    manager->Close<SearchView>();
    // 0.1 of 0.25 seconds, so the close is under way but not finished.
    Frame(0.1);
    EXPECT_TRUE(p->IsClosing());
    manager->Open<SearchView>();  // reverses mid-way: the close never ends
    EXPECT_TRUE(p->IsOpening());
    // The progress at the moment of reversal; the reopened panel must rise from here and not start
    // again at 0.
    const float from = p->Progress();
    Frame(0.1);
    EXPECT_GT(p->Progress(), from);
    Frames(20);
    EXPECT_TRUE(p->IsOpened());
    // No "DidClose" between "WillClose" and the second "WillOpen": the reversal replaced the
    // callback that would have reported it.
    EXPECT_EQ(seen, (Lines{"WillOpen", "DidOpen", "WillClose", "WillOpen", "DidOpen"}));
    // Opening gives two lines, the event and the screen; closing gives the event alone, and the
    // ends of transitions give none.
    EXPECT_EQ(events, (Lines{"Screen/Open/SearchView (screen)", "screen SearchView", "Screen/Close/SearchView (screen)",
                             "Screen/Open/SearchView (screen)", "screen SearchView"}));
    manager->Close<SearchView>();
    Frames(20);
    EXPECT_TRUE(p->IsClosed());
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(seen.back(), "DidClose");
}

TEST_F(PanelTest, CloseLoadsAClosedPanelAndTheBackKeyClosesEveryOpenOne) {
    manager->RegisterPanel<SearchView>("Screens/Search");
    manager->RegisterPanel<SettingsView>("Settings");
    // Closing goes through a loading GetPanel, so the panel now exists, but Close does nothing to
    // a panel that is already closed.
    manager->Close<SettingsView>();
    SettingsView* settings = manager->GetPanel<SettingsView>(false);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsClosed());
    EXPECT_FALSE(settings->gameObject().activeSelf());
    // Both panels are registered and one is loaded, but none is opened, so the key is not
    // consumed.
    EXPECT_FALSE(manager->OnBackButtonPressed());
    manager->Open<SearchView>();
    Frames(20);
    EXPECT_TRUE(manager->IsOpen<SearchView>());
    // SearchView is the one open panel: leaving it out finds nothing, leaving out SettingsView
    // finds it.
    EXPECT_FALSE(manager->IsAnyOpenExceptOne<SearchView>());
    EXPECT_TRUE(manager->IsAnyOpenExceptOne<SettingsView>());
    manager->Open<SettingsView>();
    Frames(20);
    // The manager installed this callback on the interface root when it woke, so the key takes the
    // same route here as through the interface.
    ASSERT_TRUE(root->PanelsBack);
    EXPECT_TRUE(root->PanelsBack());
    // One key press starts the closing of both panels, not just the one opened last.
    EXPECT_TRUE(manager->GetPanel<SearchView>(false)->IsClosing());
    EXPECT_TRUE(settings->IsClosing());
    EXPECT_TRUE(manager->IsAnyAnimating());
    Frames(20);
    EXPECT_FALSE(manager->IsAnyOpened());
}

TEST_F(PanelTest, AMissingTemplateOrOneWithoutThePanelIsLoggedAndNothingIsKept) {
    // No file is written for "Nowhere", while "Plain" exists but holds a NotAPanel: the two ways a
    // load can fail.
    manager->RegisterPanel<SearchView>("Nowhere");
    manager->RegisterPanel<SettingsView>("Plain");
    manager->Open<SearchView>();
    manager->Close<SettingsView>();
    // Asked without loading, so these checks add no further errors to the two counted below.
    EXPECT_EQ(manager->GetPanel<SearchView>(false), nullptr);
    EXPECT_EQ(manager->GetPanel<SettingsView>(false), nullptr);
    EXPECT_TRUE(manager->Panels().empty());
    // An assertion that stops the test, since the next lines index both entries.
    ASSERT_EQ(errorLines.size(), 2u);
    EXPECT_NE(errorLines[0].find("PanelManager.LoadPanel: no panel template \"Prefabs/Interface/Nowhere\""),
              std::string::npos);
    EXPECT_NE(errorLines[1].find("has no"), std::string::npos);
    EXPECT_EQ(root->gameObject().FindDescendant("Plain"), nullptr);  // the stray object is gone
    EXPECT_TRUE(events.empty());
}

TEST_F(PanelTest, APanelBuiltInCodeIsLoadedWhereNoTemplateIsPackaged) {
    int built = 0;
    // Stands for a path with no packaged file, so the loader has to fall back to this builder.
    SearchTemplates::Register("Prefabs/Interface/Code/Settings", [&built](Engine::GameObject& parent) {
        ++built;
        auto& o = Engine::GameObject::Create("Made", &parent);
        o.AddComponent<SettingsView>();
        return &o;
    });
    // A packaged file of the path wins over the one built in code.
    SearchTemplates::Register("Prefabs/Interface/Screens/Search", [&built](Engine::GameObject& parent) {
        ++built;
        // Has no SearchView on it: if this builder were used by mistake, the load would fail and
        // log an error.
        return &Engine::GameObject::Create("Made", &parent);
    });
    manager->RegisterPanel<SettingsView>("Code/Settings");
    manager->RegisterPanel<SearchView>("Screens/Search");
    manager->Close<SettingsView>();
    manager->Close<SearchView>();
    SettingsView* settings = manager->GetPanel<SettingsView>(false);
    ASSERT_NE(settings, nullptr);
    // Objects built in code are renamed from their path too: "Made" becomes "Settings".
    EXPECT_EQ(settings->gameObject().name(), "Settings");
    EXPECT_NE(manager->GetPanel<SearchView>(false), nullptr);
    // One builder ran, for SettingsView; SearchView came from its file.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(errorLines.empty());
}

TEST_F(PanelTest, ATurnOfTheScreenResizesTheOpenPanels) {
    manager->RegisterPanel<SearchView>("Screens/Search");
    manager->Open<SearchView>();
    SearchView* p = manager->GetPanel<SearchView>(false);
    // Makes it a left panel, since InitSize leaves DesignSize alone for full and custom kinds.
    p->Anchor[0] = Control::MIN_SIDE;
    Frames(20);
    Engine::Screen::SetSize(400, 800);  // 320 > 2/3 of 400: the whole width
    // The frame lets the orientation change reach the manager, whose UpdatePanels sizes the open
    // panel again.
    Frame();
    EXPECT_FLOAT_EQ(p->DesignSize.x, std::trunc(400 / p->PixelScale()));
}

TEST_F(PanelTest, ANavigationBarKeepsACentredTitleCentred) {
    auto left = std::make_shared<Engine::ObjectTemplate>("Back", [](Engine::GameObject& parent) {
        // Carries the "(Clone)" suffix so the bar's renaming can be checked.
        auto& o = Engine::GameObject::Create("Back(Clone)", &parent);
        Control& c = o.AddComponent<Control>();
        c.forcedScale = 1;
        c.DesignSize = {40, 30};
        c.BorderMin = {5, 0};
        return &o;
    });
    auto title = std::make_shared<Engine::ObjectTemplate>("Title", [](Engine::GameObject& parent) {
        auto& o = Engine::GameObject::Create("Title", &parent);
        auto& t = o.AddComponent<SpriteText>();
        t.forcedScale = 1;
        t.horizontalAlignment = HorizontalAlignment::Center;
        t.BorderMin = {3, 0};
        t.BorderMax = {7, 0};
        return &o;
    });
    auto& node = Engine::GameObject::Create("Bar", &root->gameObject());
    // Kept inactive while the templates are set, because waking the bar makes its elements once;
    // woken earlier, it would find no templates and not try again.
    node.SetActive(false);
    NavigationBar& bar = node.AddComponent<NavigationBar>();
    bar.forcedScale = 1;
    bar.leftObject = left;
    bar.centerObject = title;
    bar.leftSpace = 8;
    node.SetActive(true);
    ASSERT_NE(bar.LeftControl, nullptr);
    EXPECT_EQ(bar.LeftControl->gameObject().name(), "Back");
    EXPECT_TRUE(bar.isCenterText);
    bar.Layout(bar.parent());
    // Left reservation: 40 + 5 + 0 + 8 = 53; + the title's own 3 = 56 against its right 7.
    EXPECT_FLOAT_EQ(bar.centerMinBorder, 53);
    EXPECT_FLOAT_EQ(bar.CenterControl->BorderMin.x, 56);
    // No right element exists, so the right side is 0 + 7. A centred text takes the larger of 56
    // and 7 on both sides, which keeps its middle on the bar's middle.
    EXPECT_FLOAT_EQ(bar.CenterControl->BorderMax.x, 56);
    EXPECT_EQ(bar.CenterControl->Anchor[0], Control::BOTH_SIDE);
    // A switched-off side is skipped by the layout, so its reservation is neither recomputed nor
    // cleared.
    bar.LeftControl->gameObject().SetActive(false);
    bar.Layout(bar.parent());
    EXPECT_FLOAT_EQ(bar.centerMinBorder, 53);  // kept from the last pass it was shown
}

}  // namespace
}  // namespace Tarq::Interface
