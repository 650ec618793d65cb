// The info panel over the running Main-scene controller and the packaged catalogue at a pinned
// place and time: the countdown's numbers, the pass rows, the crew rows from a crew file served on
// 127.0.0.1, the links into the sibling apps, the reminder toggles, and the pictures (1080 x 1920).
#include "app_interface/InfoPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/core/Formatter.h"
#include "app/core/SkyCore.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/AppearanceItem.h"
#include "app_interface/InfoItems.h"
#include "app_interface/InfoPanelTemplates.h"
#include "app_interface/PeopleItem.h"
#include "app_interface/SatellitePeople.h"
#include "app_interface/TwoStateButton.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Input.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/Styles.h"
#include "framework/Utils.h"
#include "math/TimeUtils.h"
#include "satellites/SatelliteAppearance.h"
#include "services/AppIds.h"
#include "services/NotificationScript.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyObjectCalculator.h"
#include "sky/TimeManager.h"
#include "sky/TrajectoryManager.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {
namespace {

using Sky::Appearance;
// Julian dates count days, so an offset in seconds is multiplied by this before it is added to
// one.
constexpr double Second = 1.0 / 86400;
// With the root's forced scale of 1 these are points as well as pixels, which lets the picture
// tests use template sizes directly as pixel positions.
constexpr int W = 1080, H = 1920;

// Builds the sky controller first, waits until it has an object and a pass list, and then
// instantiates the panel under a root of its own. The tests feed the panel through Passes, which
// writes the controller's static list, index and clock, and they read the result back from the
// controls. The future passes of the station are sorted into visible and hidden ones, so a test
// can compose a list of either kind without knowing the catalogue's dates.
class InfoPanelTest : public AppTest::SkyCoreTestBase<> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        Sky::Satellite_Appearance::Install();
        // The clock function returns one constant, so nothing in a test depends on the day it
        // runs.
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return SearchTest::Now; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(SearchTest::Now);
        RegisterObjects();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        core->NowMode = false;
        core->JDspeed = 0;  // the clock stands still
        core->mainCamera->depth = -1;  // the sky first, the interface over it
        core->mainCamera->clearFlags = Engine::CameraClearFlags::SolidColor;
        core->mainCamera->backgroundColor = Engine::Color(0, 0, 0, 1);
        // An empty mask selects no layer, so this camera contributes only its black clear colour
        // behind the interface.
        core->mainCamera->cullingMask = 0;
        Engine::NotificationCenter::Reset();
        Engine::NotificationCenter::SetPermission(Engine::NotificationCenter::PermissionStatus::Allowed);
        // The notification centre has a clock of its own. Pinned to the same instant, it sees the
        // passes gathered below as still to come, which a reminder for them needs.
        Engine::NotificationCenter::SetClock([] { return TimeUtils::JDToUTC(SearchTest::Now); });
        NotificationScript::ResetStaticsForTesting();
        core->Create();
        // The object and the pass list appear while frames run, not inside Create, so the set-up
        // waits for both before it reads them.
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && SkyCore::appearances.has_value(); }));
        iss = objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, AppTest::Iss);
        ASSERT_NE(iss, nullptr);
        ASSERT_EQ(core->satelliteID, AppTest::Iss);
        for (const Appearance& a : *SkyCore::appearances) {
            // A pass that has already risen is left out, so each countdown test can move the clock
            // back from a rise that lies ahead of the pinned time.
            if (a.rise <= SearchTest::Now) continue;
            (core->IsAppearanceVisible(*iss, a) ? visible : hidden).push_back(a);
        }
        // The tests take front() of both lists unchecked. A catalogue without a pass of either
        // kind must therefore stop the set-up here.
        ASSERT_FALSE(visible.empty());
        ASSERT_FALSE(hidden.empty());

        Engine::Screen::SetSize(W, H);
        Engine::DeviceInfo::SetDpi(20);  // one point to the pixel
        // The resets come after the new size and density and before the root is made, so no value
        // worked out for an earlier screen is used for this one.
        Device::ResetForTesting();
        Utils::ResetPixelScale();
        root = &Interface::InterfaceRoot::Create();
        root->forcedScale = 1;
        root->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        Engine::GameObject* made = InfoPanelTemplates::Load(InfoPanelTemplates::Panel)->Instantiate(&root->gameObject());
        ASSERT_NE(made, nullptr);
        panel = made->GetComponent<InfoPanel>();
        ASSERT_NE(panel, nullptr);
        panel->SetForcedScaleRecursive(1);
        items = panel->infoItems;
        Frames(1, 0.02);
        // The tests pin their own pass lists: the controller's own upkeep of the list stays off
        // unless a test asks for it.
        core->SetEnabled(false);
    }
    // The centre, the opener and the pass function are process-wide, so they are put back before
    // the base fixture takes its objects down.
    void TearDown() override {
        Engine::NotificationCenter::Reset();
        Engine::UrlOpener::ResetForTesting();
        Sky::SkyObjectCalculator::SatellitePasses = {};
        SkyCoreTestBase::TearDown();
    }
    // The pass list the panel reads, the clock pinned, and the rows rebuilt.
    void Passes(std::vector<Appearance> list, int index, double jd) {
        // The clock, the list and the index are all in place before the event is raised, since its
        // listeners read them at once. Raising it earlier would build the rows from the previous
        // test step.
        Sky::TimeManager::Instance().SetJD(jd);
        SkyCore::appearances = std::move(list);
        SkyCore::appearanceIndex = index;
        SkyCore::AppearanceChanged().Raise();
    }
    // Joined in the order of the panel's digit array, so two hours, three minutes and four seconds
    // read "020304", without the colons.
    std::string Digits() const {
        std::string s;
        for (auto* d : panel->digits) s += d->Text();
        return s;
    }
    // Looks at the whole parent chain: a control whose own flag is set still counts as inactive
    // under a hidden parent. A null control counts as inactive too.
    bool Active(const Interface::Control* c) const { return c && c->gameObject().activeInHierarchy(); }
    void LayOut() { root->Layout(nullptr); }

    SkyCore* core = nullptr;
    std::shared_ptr<Sky::Satellite> iss;
    std::vector<Appearance> visible, hidden;
    Interface::Control* root = nullptr;
    InfoPanel* panel = nullptr;
    InfoItems* items = nullptr;
};

// Each case sets the clock a known time before the rise. The extra half second keeps the remainder
// away from a whole second, where rounding of the date arithmetic could change the last digit:
// 7384.5 seconds left must read as 7384, which is 020304.
TEST_F(InfoPanelTest, TheCountdownShowsHoursMinutesAndSecondsToTheRiseOrTheSet) {
    const Appearance v = visible.front();
    struct Case {
        double left;  // days before the rise (negative: into the pass)
        const char* digits;
        bool hours, shown;
        const char* key;
    } cases[] = {
        {(2 * 3600 + 3 * 60 + 4 + 0.5) * Second, "020304", true, true, "NextAppearanceIn"},
        {(45 * 60 + 9 + 0.5) * Second, "004509", false, true, "NextAppearanceIn"},
        {(71 * 3600 + 59 * 60 + 59 + 0.5) * Second, "715959", true, true, "NextAppearanceIn"},
        {(72 * 3600 + 0.5) * Second, nullptr, false, false, "SATELLITE_NOT_VISIBLE_72H"},
    };
    // The last two cases stand on both sides of the limit: 71:59:59 is still counted down, while
    // 72 hours give the message and no digits.
    for (const Case& c : cases) {
        Passes({v}, 0, v.rise - c.left);
        panel->Refresh();
        LayOut();
        EXPECT_EQ(Active(panel->digitsContainer), c.shown) << c.key << " " << c.left;
        if (c.digits) {
            EXPECT_EQ(Digits(), c.digits);
        }
        // The hours part is checked only when the digits are shown, because under a hidden
        // container it would be inactive whatever its own flag says.
        if (c.shown) {
            EXPECT_EQ(Active(panel->hoursContainer), c.hours) << c.digits;
        }
        EXPECT_EQ(panel->LabelText(), Localization::Localize(c.key)) << c.left;
    }
    // Into the pass: counted to the set.
    const double during = v.set - (3 * 60 + 7 + 0.5) * Second;
    // The pass must last longer than the 3 minutes 7.5 seconds taken off its end, or the clock
    // would stand before the rise and the other caption would apply.
    ASSERT_GT(during, v.rise);
    Passes({v}, 0, during);
    panel->Refresh();
    LayOut();
    EXPECT_EQ(Digits(), "000307");
    EXPECT_EQ(panel->LabelText(), Localization::Localize("EndAppearanceIn"));
    // The caption ends before the digit band, the hours part left out when hidden.
    EXPECT_FLOAT_EQ(panel->label->BorderMax.x, panel->digitsContainer->DesignSize.x + panel->digitsContainer->BorderMax.x -
                                                   panel->hoursContainer->DesignSize.x);
}

// A list that holds only a hidden pass still offers the full list, where that pass can be seen. An
// empty list, given with index -1, has nothing to offer, so the button goes.
TEST_F(InfoPanelTest, WithoutAVisiblePassItSaysSoAndOffersAllPassesOnlyWhenPassesExist) {
    Passes({hidden.front()}, 0, SearchTest::Now);
    panel->Refresh();
    LayOut();
    EXPECT_EQ(panel->LabelText(), Localization::Localize("NoAppearances"));
    EXPECT_FALSE(Active(panel->digitsContainer));
    EXPECT_TRUE(Active(panel->allPassesButton));
    int asked = 0;
    // The subscription lives as long as this local, so it has to be kept until both clicks are
    // made.
    auto c = panel->AllPassesClicked.Subscribe([&] { ++asked; });
    panel->allPassesButton->OnClick({});
    items->allPassesButton->OnClick({});
    EXPECT_EQ(asked, 2);  // the contents' button passes up through the panel
    Passes({}, -1, SearchTest::Now);
    panel->Refresh();
    EXPECT_FALSE(Active(panel->allPassesButton));
}

// With the clock stopped, a new pass list (another satellite selected) still updates the digits.
TEST_F(InfoPanelTest, AStoppedClockStillFollowsANewPassListAndSelection) {
    const Appearance v = visible.front();
    Passes({v}, 0, v.rise - (2 * 3600 + 3 * 60 + 4 + 0.5) * Second);
    panel->Refresh();
    ASSERT_EQ(Digits(), "020304");
    Passes({v}, 0, v.rise - (2 * 3600 + 3 * 60 + 4 + 0.5) * Second);  // the same list again: same digits
    panel->Refresh();
    EXPECT_EQ(Digits(), "020304");
    // Another satellite whose countdown differs, chosen from the catalogue, selected: its digits show.
    const double jd = Sky::TimeManager::Instance().JD();
    // Takes the first satellite that has a visible pass within a day and whose rise differs from
    // the first one's by at least 0.01 day, about 14 minutes. A closer rise could leave the digits
    // too much alike to prove a change.
    for (const auto& s : objects->SkyObjects<Sky::Satellite>(Sky::SkyObjectType::Satellite)) {
        if (s->id() == AppTest::Iss) continue;
        auto next = core->NearestVisibleAppearance(*s, jd, jd + 1);
        if (!next || std::abs(next->rise - v.rise) < 0.01) continue;
        // SetUp switched the controller off. Here its own upkeep has to produce the new
        // satellite's list, so it is enabled again and given one frame.
        core->SetEnabled(true);
        ASSERT_TRUE(core->SetSatellite(s->id(), false));
        Frames(1, 0.02);
        ASSERT_TRUE(SkyCore::appearances);
        // The expected numbers come from the panel's own static calculation over the new list,
        // with visibility judged for the new satellite and not for the station.
        const auto expected = InfoPanel::CountdownAt(*SkyCore::appearances, jd, [&](const Appearance& a) {
            return core->IsAppearanceVisible(*s, a);
        });
        ASSERT_GE(expected.index, 0);
        EXPECT_NE(Digits(), "020304") << s->name();
        // Beyond 71 hours the digits are hidden and need not hold the countdown, so they are
        // compared only below that limit.
        if (expected.h <= 71) {
            EXPECT_EQ(Digits(), InfoPanel::Digit(expected.h, 0) + InfoPanel::Digit(expected.h, 1) + InfoPanel::Digit(expected.m, 0) +
                                    InfoPanel::Digit(expected.m, 1) + InfoPanel::Digit(expected.s, 0) + InfoPanel::Digit(expected.s, 1));
        }
        // One suitable satellite is enough. The failure after the loop is reached only when none
        // qualifies.
        return;
    }
    FAIL() << "no other satellite with a visible pass";
}

TEST_F(InfoPanelTest, SevenVisiblePassesWithHiddenOnesBetweenGiveFiveRowsOfTheVisibleOnes) {
    const Appearance v = visible.front(), d = hidden.front();
    // Seven visible passes and three hidden ones: the five rows must skip the hidden passes and
    // also stop at five although two more visible passes follow.
    Passes({d, v, d, v, v, d, v, v, v, v}, 0, SearchTest::Now);
    ASSERT_EQ(items->appearanceItems.size(), 5u);
    // Adds up the row heights, so that each row has to start exactly where the one above it ends.
    float top = 0;
    for (AppearanceItem* row : items->appearanceItems) {
        // The visible entries are copies of one pass, so equality with it in every row proves that
        // no hidden pass got in.
        EXPECT_TRUE(row->appearance().Equals(v));
        EXPECT_FLOAT_EQ(row->BorderMax.y, top);
        top += row->DesignSize.y;
        EXPECT_EQ(row->dateText->Text(), Formatter::FormatDate(TimeUtils::LocalDate(v.rise)));
        EXPECT_EQ(row->beginTimeText->Text(), Formatter::FormatTime(TimeUtils::LocalDate(v.rise)));
        EXPECT_EQ(row->endTimeText->Text(), Formatter::FormatTime(TimeUtils::LocalDate(v.set)));
    }
    EXPECT_TRUE(Active(items->allPassesButton));
    // From the index on only.
    Passes({v, v, v, d}, 2, SearchTest::Now);
    // From index 2 the list holds one visible and one hidden pass, which leaves one row. The two
    // visible passes before the index do not count.
    EXPECT_EQ(items->appearanceItems.size(), 1u);
    // Index -1 means no current or coming pass, so no row is made although the list holds two
    // visible ones.
    Passes({v, v}, -1, SearchTest::Now);
    EXPECT_TRUE(items->appearanceItems.empty());
    EXPECT_FALSE(Active(items->appearanceTitle));
    EXPECT_FALSE(Active(items->allPassesButton));
}

TEST_F(InfoPanelTest, OnAShortScreenTheRowsThatWouldPassTheHeightAreHidden) {
    const Appearance v = visible.front();
    Passes({v, v, v, v, v}, 0, SearchTest::Now);
    const float rowHeight = items->appearanceItems.front()->DesignSize.y;
    // The part of the height that does not depend on the rows: the title and the two links. No
    // crew is loaded here, so it adds nothing.
    const float fixed = items->appearanceTitle->DesignSize.y + items->GoToPellionTitleHeight() + items->GoToMirosaTitleHeight();
    // Room for two and a half rows gives two whole ones; a row is never cut. The list's own height
    // shrinks to the shown rows as well.
    items->MaxHeight = fixed + 2.5f * rowHeight;
    items->UpdateAppearancesVisibility();
    int shown = 0;
    for (auto* row : items->appearanceItems) shown += row->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_FLOAT_EQ(items->appearanceList->DesignSize.y, 2 * rowHeight);
    // With room for only half a row no row fits, and a title over an empty list would make no
    // sense, so it goes as well.
    items->MaxHeight = fixed + 0.5f * rowHeight;
    items->UpdateAppearancesVisibility();
    EXPECT_FALSE(items->appearanceTitle->gameObject().activeSelf());
}

// The toggle acts only on a true answer of the permission check, and follows the centre.
TEST_F(InfoPanelTest, AReminderToggleActsOnlyWhenThePermissionCheckSaysYes) {
    const Appearance v = visible.front();
    Passes({v, v}, 0, SearchTest::Now);  // two rows of one pass
    ASSERT_EQ(items->appearanceItems.size(), 2u);
    AppearanceItem* row = items->appearanceItems.front();
    AppearanceItem* twin = items->appearanceItems.back();
    auto center = SkyCore::notificationCenter;
    ASSERT_TRUE(center);
    // A reminder is identified by the satellite and the pass, so this value made here matches the
    // one the row schedules.
    const SatelliteNotificationCenter::Notification n(AppTest::Iss, v);
    struct Case {
        const char* name;
        // The outer optional tells whether anyone is subscribed, the inner one is the subscriber's
        // answer. Both kinds of "none" must leave the reminder as it was.
        std::optional<std::optional<bool>> answer;  // none: nobody subscribed
        bool acts;
    } cases[] = {{"nobody asked", std::nullopt, false},
                 {"no answer", std::optional<bool>(), false},
                 {"refused", std::optional<bool>(false), false},
                 {"allowed", std::optional<bool>(true), true}};
    for (const Case& c : cases) {
        // The previous case's subscriber goes first, so exactly one answer, or none at all, is
        // given per click.
        panel->NotificationsCheck.clear();
        if (c.answer) panel->NotificationsCheck.push_back([a = *c.answer] { return a; });
        // The state carries over from case to case, so each is compared with the state just before
        // its click and not with a fixed value.
        const bool before = center->IsNotificationScheduled(n);
        row->notificationButton->OnClick({});
        EXPECT_EQ(center->IsNotificationScheduled(n), c.acts ? !before : before) << c.name;
        EXPECT_EQ(row->notificationButton->On(), center->IsNotificationScheduled(n)) << c.name;
        EXPECT_EQ(twin->notificationButton->On(), center->IsNotificationScheduled(n)) << c.name;  // every row of the pass
    }
}

TEST_F(InfoPanelTest, TapsDragsAndFlingsOpenAndCloseIt) {
    std::vector<bool> completions;
    panel->OpenCompletion = [&](bool open) { completions.push_back(open); };
    // InterfaceScript::CloseInfoPanelFirst depends on this: with the panel already closed, the
    // completion must still come, or the action waiting for it would never run.
    panel->SetOpen(false);  // unchanged: at once
    ASSERT_EQ(completions, std::vector<bool>{false});
    // Equal parts sideways and downwards do not count as a vertical drag. The next move, with 1
    // against 6, does.
    panel->OnMove({}, {5, -5});  // 45 degrees: nothing
    EXPECT_FALSE(panel->Open());
    panel->OnMove({}, {1, -6});  // downwards: opens
    EXPECT_TRUE(panel->Open());
    EXPECT_TRUE(panel->openButton->On());
    // The bound of 30 frames, 0.6 seconds, ends the loop even if the animation never does; the
    // checks below would then fail instead of the test hanging.
    for (int i = 0; i < 30 && panel->IsAnimating(); ++i) Frames(1, 0.02);
    EXPECT_FLOAT_EQ(panel->Opening(), 1);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
    panel->OnSlide({}, {0, -9}, 0.1f);  // already open: completion only
    EXPECT_EQ(completions.back(), true);
    // An upward drag would close the open panel, but a "no" from CanBeExtended holds it back.
    panel->CanBeExtended = [] { return false; };
    panel->OnMove({}, {0, 9});
    EXPECT_TRUE(panel->Open());
    // One check that reports a running animation is enough to make a tap on the title do nothing.
    panel->AnyAnimationCheck.push_back([] { return true; });
    panel->titleButton->OnClick({});
    EXPECT_TRUE(panel->Open());
    // CanBeExtended still says no at this point, yet the tap closes the panel: that answer holds
    // back the drag, not the title button.
    panel->AnyAnimationCheck.clear();
    panel->titleButton->OnClick({});
    EXPECT_FALSE(panel->Open());
}

// Serves the crew file from a local server and points the crew setting at it. The crew store is
// process-wide, so it is reset both before and after each test; otherwise one test's crew would
// answer the next one's request.
class InfoPanelCrewTest : public InfoPanelTest {
protected:
    void SetUp() override {
        SatellitePeople::ResetForTesting();
        // The handler reads the crew member when a request arrives, so a test may change the text
        // up to the moment the panel asks.
        crewServer.server.Get("/orbinet/ISSCrew.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(crew, "application/json");
        });
        crewServer.Start();
        InfoPanelTest::SetUp();
        // The address can be put into the setting only once the server runs. It has to be there
        // before a test opens the panel, which is what starts the request.
        Engine::Config::Set(SatellitePeople::UrlSetting, crewServer.Url("/orbinet/ISSCrew.json"));
    }
    void TearDown() override {
        // The panel and the controller go before the server they may still be asking.
        InfoPanelTest::TearDown();
        crewServer.Stop();
        SatellitePeople::ResetForTesting();
        Engine::Config::Reset();
    }
    // Waits for an answer of the crew list asked after the panel's own request (they share it).
    void WaitForCrew() {
        // The callback writes to this local, so the function must not return before the answer has
        // come.
        bool done = false;
        SatellitePeople::GetPeople(AppTest::Iss, Engine::DateTime::UtcNow(), [&](SatellitePeople::People, bool) { done = true; });
        RunUntil([&] { return done; });
    }
    // The mission runs from 2020 to 2040 because WaitForCrew asks for the real current date, not
    // for the pinned one. The countries mix three-letter and lower-case two-letter codes, and one
    // name carries tags.
    std::string crew = R"({"missions": [{"startDay": 1, "startMonth": 1, "startYear": 2020, "finishDay": 1, "finishMonth": 1,
      "finishYear": 2040, "crew": [{"name": "Ana Ray", "country": "USA"}, {"name": "<b>Boris</b>", "country": "RUS"},
      {"name": "Chen Li", "country": "cn"}]}]})";
    // Declared after the text it serves: members are destroyed in reverse order, so the server is
    // gone before the string its handler reads.
    Engine::Testing::LoopbackServer crewServer;
};

// The crew alternate between the columns, left first, so the third member starts a second line on
// the left. Three people need two lines, and the list's height counts lines, not people.
TEST_F(InfoPanelCrewTest, ThreeCrewFillTwoLinesWithTheirFlagsAndNamesAsPlainText) {
    panel->SetOpen(true);
    WaitForCrew();
    ASSERT_EQ(items->peopleItems.size(), 3u);
    EXPECT_TRUE(Active(items->peopleTitle));
    EXPECT_EQ(items->peopleCount->Text(), "3");
    const float h = items->peopleItems[0]->DesignSize.y;
    EXPECT_EQ(items->peopleItems[0]->parent(), items->leftPeopleColumn);
    EXPECT_EQ(items->peopleItems[1]->parent(), items->rightPeopleColumn);
    EXPECT_EQ(items->peopleItems[2]->parent(), items->leftPeopleColumn);
    EXPECT_FLOAT_EQ(items->peopleItems[2]->BorderMax.y, h);
    EXPECT_FLOAT_EQ(items->peopleList->DesignSize.y, 2 * h);
    EXPECT_EQ(items->peopleItems[0]->Text()->Text(), "Ana Ray");
    // A downloaded name's tags are shown, not obeyed.
    Frames(1, 0.02);
    Interface::SpriteText& boris = *items->peopleItems[1]->Text();
    EXPECT_NE(boris.DisplayString().find("<b>"), std::string::npos);
    // The tags take room as characters do: wider than the bare name would be.
    EXPECT_GT(boris.RealTextWidth(), boris.GetTextWidth("Boris") + 3 * boris.GetTextWidth("b"));
    // Flags are found for codes of either length and either case.
    for (auto* p : items->peopleItems) EXPECT_TRUE(p->icon->gameObject().activeSelf());
}

TEST_F(InfoPanelCrewTest, AnAnswerForTheIssAfterAnotherSelectionChangesNothing) {
    panel->SetOpen(true);  // asks for the ISS's crew
    for (const auto& s : objects->SkyObjects<Sky::Satellite>(Sky::SkyObjectType::Satellite))
        if (s->id() != AppTest::Iss) {
            // The selection changes while the request is still under way, so the answer arrives
            // for a satellite that is no longer shown.
            ASSERT_TRUE(core->SetSatellite(s->id(), false));
            break;
        }
    WaitForCrew();
    EXPECT_TRUE(items->peopleItems.empty());
    EXPECT_FALSE(Active(items->peopleTitle));
}

// The cases cover the order of choice. An installed edition is opened by its own scheme, the free
// one before the full one; with none installed the store page of the free edition opens, or that
// of the full one when the list holds no free edition. Without a list nothing opens, even though
// the app is installed.
TEST_F(InfoPanelTest, TheLinksOpenTheFreeEditionFirstThenTheFullOneThenTheStore) {
    using Service::Apps::AppIds;
    struct Case {
        const char* installed;
        const char* apps;
        std::string opened;
    } cases[] = {
        {"com.tarq.mirosafree,com.tarq.mirosa", "both", "mirosa2free://select/typeID=6&objectID=43013"},
        {"com.tarq.mirosa", "both", "mirosa2://select/typeID=6&objectID=43013"},
        {"", "both", "market://details?id=m.mirosafree&referrer=utm_source%3Daffiliate%26utm_campaign%3DZandrel"},
        {"", "full", "market://details?id=m.mirosa&referrer=utm_source%3Daffiliate%26utm_campaign%3DZandrel"},
        {"com.tarq.mirosa", "none", ""},
    };
    // Set directly, since the links only need the number: it must come back as objectID in the
    // opened address.
    core->satelliteID = 43013;
    for (const Case& c : cases) {
        Engine::UrlOpener::ResetForTesting();
        AppIds::ResetForTesting();
        Service::Apps::AppInfo::ResetForTesting();
        // The installed packages are read from this setting by the call below, so it has to be set
        // first.
        Engine::Config::Set("InstalledPackages", c.installed);
        Service::Apps::AppInfo::PrepareInstalledItems();
        const std::string freeApp = R"({"bundleId":"com.tarq.mirosafree","name":"mirosafree","platform":"android","marketId":"m.mirosafree","scheme":"mirosa2free"})";
        const std::string fullApp = R"({"bundleId":"com.tarq.mirosa","name":"mirosa","platform":"android","marketId":"m.mirosa","scheme":"mirosa2"})";
        const std::string list = std::string(c.apps) == "both" ? "[" + freeApp + "," + fullApp + "]"
                                 : std::string(c.apps) == "full" ? "[" + fullApp + "]" : "[]";
        AppIds::Instance().LoadAppsInfo(nlohmann::json::parse(list), false);
        // The argument is the scheme of the full edition; in the first case the free edition's
        // scheme is expected to be opened in its place.
        items->GoTo("mirosa2");
        const auto opened = Engine::UrlOpener::Opened();
        if (c.opened.empty()) {
            EXPECT_TRUE(opened.empty()) << c.installed;
        } else {
            ASSERT_EQ(opened.size(), 1u) << c.installed << " " << c.apps;
            EXPECT_EQ(opened[0], c.opened);
        }
    }
    // These stores are process-wide, and the last case's entries would otherwise reach later
    // tests.
    AppIds::ResetForTesting();
    Service::Apps::AppInfo::ResetForTesting();
}

TEST_F(InfoPanelTest, TheSolarSystemLinkShowsForTheIssOnlyAndTheLinkTextsCarryTheLinkColour) {
    LayOut();
    items->UpdateGoToElementsLayout();
    EXPECT_TRUE(items->goToMirosaTitle->gameObject().activeSelf());
    EXPECT_TRUE(items->goToPellionTitle->gameObject().activeSelf());
    const std::string hex = "#" + Formatter::ColorToHex(Styles::Instance().ColorByKey("LinkColor"));
    EXPECT_NE(items->goToPellionLabel->Text().find(hex), std::string::npos) << items->goToPellionLabel->Text();
    // No placeholder is left in the text once the colour has been put in.
    EXPECT_EQ(items->goToPellionLabel->Text().find("%{"), std::string::npos);
    // Writing the field raises no event, so the layout of the links is updated by hand.
    core->satelliteID = 43013;
    items->UpdateGoToElementsLayout();
    EXPECT_FALSE(items->goToMirosaTitle->gameObject().activeSelf());
    EXPECT_EQ(InfoItems::date_int(7), "07");
    EXPECT_EQ(InfoItems::date_int(12), "12");
}


// Adds the render pipeline to the panel fixture. It is installed after the scene stands and
// removed before the scene goes. Positions in the helpers count pixels from the top-left corner,
// while the render texture and the touches count from the bottom.
class InfoPanelPictureTest : public InfoPanelTest {
protected:
    void SetUp() override {
        InfoPanelTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
        Engine::RenderPipeline::Install();
    }
    void TearDown() override {
        Engine::RenderPipeline::Uninstall();
        InfoPanelTest::TearDown();
    }
    static const Engine::RenderTexture& Draw(const std::string& name) { return Engine::Testing::DrawScreen(name); }
    // Whether some pixel of the rectangle [x0, x1) x [y0, y1) (pixels from the top-left) passes.
    static bool Any(const Engine::RenderTexture& s, int x0, int x1, int y0, int y1, const std::function<bool(Engine::Color)>& test) {
        // Row y from the top is row H - 1 - y of the texture, so y = 0 reads row 1919. Pixels
        // outside the screen are skipped, and a rectangle that lies wholly outside gives false.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (x >= 0 && x < W && y >= 0 && y < H && test(s.GetPixel(x, H - 1 - y))) return true;
        return false;
    }
    // White text fails this because its blue is above 0.45, so caption letters are not taken for
    // digits.
    static bool Gold(Engine::Color c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.45f; }
    static bool Bright(Engine::Color c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
    // Asks for blue clearly above red, which rules out the black background as well as white and
    // grey text.
    static bool PanelFill(Engine::Color c) { return c.b > 0.1f && c.b > c.r + 0.04f; }
    // A tap at a point (pixels from the top-left), as the touch dispatch sees one.
    void Tap(float x, float yFromTop) {
        // The press and the release each get a frame of their own, with the input applied before
        // the step that reads it.
        for (auto phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Ended}) {
            Engine::Touch t;
            t.position = {x, H - yFromTop};
            t.phase = phase;
            t.deltaTime = 0.02f;
            Engine::InputFrame f;
            f.touches = {t};
            Engine::Input::Apply(f);
            Engine::FrameLoop::Step(0.02);
        }
        // An empty frame takes the ended touch away, so later steps do not see it again.
        Engine::Input::Apply(Engine::InputFrame{});
    }
    // The right edge (pixels from the left) of countdown digit i, as the template places it.
    static int DigitRight(int i) {
        constexpr int D = 14, C = 6, band = W - 14 - 3;
        // Distances from the band's right edge at 1080 - 14 - 3 = 1063. The last digit ends at
        // 1063, the one before it at 1049, the minutes at 1029 and 1015 (one colon passed), and
        // the hours at 995 and 981 (two colons passed).
        const int fromBand[6] = {4 * D + 2 * C + D, 4 * D + 2 * C, 3 * D + C, 2 * D + C, D, 0};
        return band - fromBand[i];
    }
};

TEST_F(InfoPanelPictureTest, TheClosedPanelShowsSixDigitsAndATapOnItsTitleOpensItOverAThirdOfASecond) {
    const Appearance v = visible.front();
    Passes({v}, 0, v.rise - (2 * 3600 + 3 * 60 + 4 + 0.5) * Second);
    Frames(2, 0.02);  // the texts written in one frame are laid out by the next
    ASSERT_EQ(Digits(), "020304");
    const auto& closed = Draw("infopanel-closed");
    // Each digit must have ink inside its own 14-pixel cell, so a digit that is missing or shifted
    // onto its neighbour is noticed.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Any(closed, DigitRight(i) - 14, DigitRight(i), 10, 34, Gold)) << "digit " << i;
    // Between the digits' band and the caption: no digit glyphs; under the title: not the panel.
    EXPECT_FALSE(Any(closed, W / 2 - 40, W / 2 + 40, 10, 34, Gold));
    EXPECT_FALSE(PanelFill(closed.GetPixel(W / 2, H - 1 - 120)));

    // The middle of the 44-point title row.
    Tap(W / 2.0f, 22);
    ASSERT_TRUE(panel->Open());
    Frames(6, 0.02);  // about half way
    // Six frames are 0.12 seconds, so the height must be well between both ends. The margin of 10
    // points rules out a panel that has barely started or has already jumped open.
    const float half = panel->DesignSize.y;
    EXPECT_GT(half, panel->HeightWhenClosed + 10);
    EXPECT_LT(half, panel->HeightWhenOpened() - 10);
    Frames(12, 0.02);  // 0.36 s from the tap: done, and the finish reported
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FLOAT_EQ(panel->DesignSize.y, panel->HeightWhenOpened());
    const auto& open = Draw("infopanel-open");
    // A point 30 pixels above the panel's lower edge, which the fill covers only when the panel is
    // drawn at its full height.
    EXPECT_TRUE(PanelFill(open.GetPixel(W / 2, H - 1 - static_cast<int>(panel->DesignSize.y) + 30)));
}

TEST_F(InfoPanelPictureTest, TheOpenPanelsPassRowsShowTheirTextsAndOnAShortScreenTheRowsThatDoNotFitAreHidden) {
    const Appearance v = visible.front(), d = hidden.front();
    Passes({v, d, v, v, v, v, v}, 0, SearchTest::Now);
    panel->SetOpen(true);
    Frames(20, 0.02);
    ASSERT_EQ(items->appearanceItems.size(), 5u);
    const auto& s = Draw("infopanel-rows");
    // The rows start below the 44-point title row and the title of the contents.
    const int top = 44 + static_cast<int>(items->appearanceTitle->DesignSize.y);
    for (size_t i = 0; i < 5; ++i) {
        AppearanceItem* row = items->appearanceItems[i];
        EXPECT_TRUE(Active(row));
        EXPECT_EQ(row->dateText->Text(), Formatter::FormatDate(TimeUtils::LocalDate(v.rise)));
        EXPECT_EQ(row->endTimeText->Text(), Formatter::FormatTime(TimeUtils::LocalDate(v.set)));
        // Rows are 40 points high, and the search stays 10 pixels inside each, so text of a
        // neighbouring row cannot satisfy it.
        const int y0 = top + 40 * static_cast<int>(i), y1 = y0 + 40;
        EXPECT_TRUE(Any(s, 14, 124, y0 + 10, y1 - 10, Bright)) << "date of row " << i;
        EXPECT_TRUE(Any(s, 132, 202, y0 + 10, y1 - 10, Bright)) << "rise of row " << i;
        EXPECT_TRUE(Any(s, 208, 278, y0 + 10, y1 - 10, Bright)) << "set of row " << i;
    }

    // 480 points high with a crew of six on board: the rows that would pass the height go.
    items->people = {{"Ana Ray", "us"}, {"Boris Ivanov", "ru"}, {"Chen Li", "cn"},
                     {"Dana Fox", "ca"}, {"Emil Haas", "de"}, {"Furuta Aki", "jp"}};
    // The crew is put in by hand and the change announced, so no server is needed and the crew
    // takes its share of the height.
    items->PeopleChanged();
    Engine::Screen::SetSize(W, 480);
    // The new height reaches the contents over several layouts, so a few frames pass before the
    // rows are counted.
    Frames(3, 0.02);
    int shown = 0;
    for (auto* row : items->appearanceItems) shown += Active(row);
    // The height left for rows once the fixed parts are taken off. Active gives 0 or 1, so a
    // hidden crew title or list takes no room.
    const float room = items->MaxHeight - items->appearanceTitle->DesignSize.y - items->GoToMirosaTitleHeight() -
                       items->GoToPellionTitleHeight() - items->peopleTitle->DesignSize.y * Active(items->peopleTitle) -
                       items->peopleList->DesignSize.y * Active(items->peopleList);
    // Whole rows only: 130 points of room would give 130 / 40 = 3 rows. The cap is the five rows
    // that exist.
    EXPECT_EQ(shown, std::min(5, static_cast<int>(room / 40))) << items->MaxHeight << " " << root->size(true).y;
    EXPECT_LT(shown, 5);
    EXPECT_GT(shown, 0);
    // The half point allows for rounding to whole pixels.
    EXPECT_LE(panel->DesignSize.y, 480.5f);
    Draw("infopanel-short");
}

}  // namespace
}  // namespace Tarq::Zandrel
