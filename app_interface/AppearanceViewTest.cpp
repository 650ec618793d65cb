// The passes panel over the running Main-scene controller and the packaged catalogue, at a pinned
// time, place and zone, drawn offscreen at 1080 x 1920 (the templates' 667-point height filling
// the screen): which passes become rows, their texts and reasons, the reminder toggles through
// the notification centre, and the rows' satellite following the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/core/Formatter.h"
#include "app/core/SkyCore.h"
#include "app/core/testdata/SkyCoreFixture.h"
#include "app/notifications/SatelliteNotificationCenter.h"
#include "app_interface/AppearanceList.h"
#include "app_interface/AppearanceView.h"
#include "app_interface/TwoStateButton.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Input.h"
#include "engine/platform/NotificationCenter.h"
#include "services/NotificationScript.h"
#include "engine/render/LayerMask.h"
#include "engine/render/testing/Pictures.h"
#include "engine/text/TimeZone.h"
#include "framework/Localization.h"
#include "framework/Utils.h"
#include "math/AstronomyTimeZoneInfo.h"
#include "math/TimeUtils.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"
#include "services/SafeZones.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyObjectCalculator.h"
#include "ui/core/InterfaceRoot.h"
#include "ui/core/MouseManager.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel {
namespace {

using Sky::Appearance;

// The screen size in pixels; OnScreen shifts by half of each to turn centre-based positions into
// touch and pixel coordinates.
constexpr int W = 1080, H = 1920;
constexpr double Now = SearchTest::Now;

// Builds a running core with a selected satellite and its passes, then makes the panel from its
// packaged template but leaves it closed. A test either pins its own passes or lets the core
// search, and calls OpenPanel to get rows.
class AppearanceViewTest : public AppTest::SkyCoreTestBase<> {
protected:
    void SetUp() override {
        SkyCoreTestBase::SetUp();
        // The platform lets the reminders be posted.
        Engine::NotificationCenter::Reset();
        Engine::NotificationCenter::SetPermission(Engine::NotificationCenter::PermissionStatus::Allowed);
        // The notification script's static state would otherwise carry over from an earlier test
        // in the same process.
        NotificationScript::ResetStaticsForTesting();
        // The device's clock is the pinned one too: reminders due later stay with the platform.
        Engine::NotificationCenter::SetClock([] { return TimeUtils::JDToUTC(Now); });
        Engine::TimeZone::SetLocal(Engine::TimeZone::FindSystemTimeZoneById("Europe/Berlin"));
        // Cleared after the zone is switched, so that no local time is worked out from data cached
        // for the former zone.
        AstronomyTimeZoneInfo::ClearCachedData();
        Engine::Screen::SetSize(W, H);
        // The pixel scale is reset after the new screen size is set, so that a value held for
        // another size is not used.
        Utils::ResetPixelScale();
        SafeZones::ResetForTesting();
        Interface::MouseManager::ResetForTesting();
        Sky::Satellite_Appearance::Install();
        // The manager's time source returns the same instant at every call, so passes placed
        // relative to Now keep their distance from it however long the frames take.
        Sky::TimeManager::SetInstance(std::make_unique<Sky::TimeManager>([] { return Now; }, [] { return 0.0; }));
        Sky::TimeManager::Instance().SetJD(Now);
        RegisterObjects();
        core = &Engine::GameObject::Create("SkyCore").AddComponent<SkyCore>();
        core->mainCamera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        // With now mode off and a speed of zero the core's time stands still; both are set before
        // Create starts the core.
        core->NowMode = false;
        core->JDspeed = 0;
        core->Create();
        // The object and its passes are not there at once, so frames run until both are. The tests
        // rely on satelliteID and on a filled pass list from here on.
        ASSERT_TRUE(FramesUntil([&] { return core->Object() != nullptr && SkyCore::appearances.has_value(); }));
        ASSERT_TRUE(SkyCore::notificationCenter);

        root = &Interface::InterfaceRoot::Create();
        root->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        // The component types must be known before the template is loaded and instantiated, or its
        // AppearanceView and list could not be made and bound.
        AppearanceView::RegisterComponents();
        auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(std::string("Prefabs/Interface/") + AppearanceView::Template);
        ASSERT_TRUE(prefab);
        Engine::GameObject* made = prefab->Instantiate(&root->gameObject());
        ASSERT_NE(made, nullptr);
        view = made->GetComponent<AppearanceView>();
        ASSERT_NE(view, nullptr);
        // The list pointer comes from a template property and is null if that does not resolve;
        // checking it here lets the tests use it freely.
        ASSERT_NE(view->list, nullptr);
        // The templates' 667-point reference height fills the screen.
        root->SetForcedScaleRecursive(static_cast<float>(H) / 667);
        // The handler reads the fixture's field at each question, so a test can change the answer
        // while the panel is open.
        view->SetNotificationChecked([this] { return allowed; });
    }
    void TearDown() override {
        // The shadow hook is static, and one test gives it a lambda that refers to a local case.
        // It has to be emptied so that it does not outlive that case into another test.
        AppearanceItem::EarthShadow = {};
        // The zone and the data cached for it go back together, for the same reason as in SetUp.
        Engine::TimeZone::SetLocal(nullptr);
        AstronomyTimeZoneInfo::ClearCachedData();
        SkyCoreTestBase::TearDown();
        Engine::NotificationCenter::Reset();
    }

    // n passes of 7 minutes, 0.07 day apart, the first rising `first` days from now.
    static std::vector<Appearance> Passes(int n, double first) {
        std::vector<Appearance> passes;
        for (int i = 0; i < n; ++i) {
            // With first = -0.2 the passes rise at -0.2, -0.13, -0.06 and 0.01 days from now, and
            // so on. The first three set at -0.195, -0.125 and -0.055, so index 3 is the first not
            // yet ended.
            const double rise = Now + first + 0.07 * i;
            passes.emplace_back(rise, rise + 0.005, rise + 0.0025);
        }
        return passes;
    }
    // The core's list replaced, its index as the core computes it for the clock; the core's
    // own frames, which would search the passes again, stopped.
    void Pin(std::vector<Appearance> passes) {
        // Must precede the new list, and it stays in force for the rest of the test: the core will
        // not replace the pinned passes or move the index.
        core->SetEnabled(false);
        // Stays -1 when no pass sets after Now. A pass under way, risen but not set, still counts
        // as the first to show.
        int index = -1;
        for (size_t i = 0; i < passes.size() && index < 0; ++i)
            if (passes[i].set > Now) index = static_cast<int>(i);
        SkyCore::appearances = std::move(passes);
        SkyCore::appearanceIndex = index;
    }
    // Opening is what brings pinned passes into the rows, through WillOpen, so Pin is called
    // first. The extra frames let the list make and place its rows before a test looks at them.
    void OpenPanel() {
        view->Init(core->satelliteID);
        view->Open();
        ASSERT_TRUE(FramesUntil([&] { return view->IsOpened(); }));
        Frames(3);
    }
    // Null when the list has no such row at present, which happens past the end and may happen for
    // rows out of view.
    AppearanceItem* Row(int index) { return dynamic_cast<AppearanceItem*>(view->list->GetItem(0, index)); }
    static std::string TextOf(Interface::SpriteText* t) { return t ? t->Text() : "<none>"; }
    // Judges by the whole chain of parents, so a control that is itself active under a hidden
    // parent counts as not shown.
    static bool Shown(Interface::Control* c) { return c && c->gameObject().activeInHierarchy(); }
    // Screen pixels (from the bottom-left corner) of a control's centre.
    static Engine::Vector2 OnScreen(Interface::Control& c) { return c.position() + Engine::Vector2(W / 2.0f, H / 2.0f); }
    // Plays a whole touch at one spot, with a frame after each phase so that the interface sees
    // them one by one: began, held, ended.
    void Tap(Engine::Vector2 at) {
        for (auto phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Stationary, Engine::TouchPhase::Ended}) {
            Engine::Touch t;
            t.position = at;
            t.phase = phase;
            t.deltaTime = 0.02f;
            Engine::InputFrame f;
            f.touches = {t};
            Engine::Input::Apply(f);
            Frames(1);
        }
        // A frame without a finger before the next touch.
        Engine::Input::Apply(Engine::InputFrame{});
        Frames(1);
    }
    // Pixels of the box (left, bottom, width, height in screen pixels) brighter than `level` in
    // some channel.
    static int Bright(const Engine::RenderTexture& t, int x0, int y0, int w, int h, float level) {
        // The box is clipped to the picture, so one that reaches over an edge counts just its
        // visible part.
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(t.height(), y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(t.width(), x0 + w); ++x) {
                const Engine::Color c = t.GetPixel(x, y);
                n += std::max({c.r, c.g, c.b}) > level;
            }
        return n;
    }
    // Counts strong red and green with little blue in a square of twice `half` a side: half = 40
    // looks at 80 x 80, or 6400 pixels.
    static int Yellow(const Engine::RenderTexture& t, Engine::Vector2 centre, int half) {
        int n = 0;
        for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x) {
                const Engine::Color c = t.GetPixel(x, y);
                // The comparison adds 1 or 0. A white or pale grey pixel fails on its blue
                // channel, which keeps a pale outline out of the count.
                n += c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
            }
        return n;
    }

    SkyCore* core = nullptr;
    Interface::InterfaceRoot* root = nullptr;
    AppearanceView* view = nullptr;
    // The user's answer as the panel's handler gives it: yes, no, or empty for no answer yet.
    std::optional<bool> allowed = true;
};

// Each case closes the panel again, because the rows are taken from the pinned list as the panel
// opens.
TEST_F(AppearanceViewTest, TheRowsStartAtTheFirstPassNotEndedAndNoneShowOnceEveryPassEnded) {
    struct Case {
        int passes;
        double first;  // days from now to the first rise
        int rows;
        int firstShown;
    };
    // 0.2 day back: three passes have ended; 3 days back: all thirty have.
    for (const Case& c : {Case{30, -0.2, 27, 3}, Case{30, 0.01, 30, 0}, Case{30, -3, 0, -1}, Case{1, 0.01, 1, 0}}) {
        SCOPED_TRACE(c.first);
        const auto passes = Passes(c.passes, c.first);
        Pin(passes);
        OpenPanel();
        EXPECT_EQ(SkyCore::appearanceIndex, c.firstShown);
        ASSERT_EQ(view->list->ItemCount(0), c.rows);
        if (c.rows > 0) {
            AppearanceItem* first = Row(0);
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(first->appearance().Equals(passes[static_cast<size_t>(c.firstShown)]));
            // The first row has a separator unless it is also the last, as in the case of a single
            // pass.
            EXPECT_EQ(first->HasSeparator(), c.rows > 1);
        } else {
            EXPECT_EQ(Row(0), nullptr);
        }
        view->Close();
        ASSERT_TRUE(FramesUntil([&] { return view->IsClosed(); }));
    }
    // Three rows: only the last lacks its separator.
    Pin(Passes(3, 0.01));
    OpenPanel();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Row(i), nullptr);
        EXPECT_EQ(Row(i)->HasSeparator(), i < 2) << i;
    }
}

// The sun's own rise and set supply one pass in full daylight and one in the dark, and the shadow
// is dictated through the hook. The day case with shadow settles which reason wins when both hold.
TEST_F(AppearanceViewTest, ARowShowsTheShadowReasonBeforeTheDaytimeOneAndOtherwiseBrightnessAndAltitude) {
    auto sun = objects->Sun();
    ASSERT_NE(sun, nullptr);
    // Tomorrow's day and the night after it.
    const Appearance sunDay =
        Sky::SkyObjectCalculator::GetTodayAppearance(*sun, TimeUtils::StartOfDay(Now + 1), *SkyCore::navigator);
    ASSERT_GT(sunDay.set, sunDay.rise);
    // The midpoint of the sun's day, and 0.2 day, or 4.8 hours, after sunset. Both lie after Now,
    // so Pin gives the single pass index 0 and it gets a row.
    const double noon = (sunDay.rise + sunDay.set) / 2, night = sunDay.set + 0.2;
    const Appearance day(noon, noon + 0.005, noon + 0.0025), dark(night, night + 0.005, night + 0.0025);
    auto sat = objects->SkyObject<Sky::Satellite>(Sky::SkyObjectType::Satellite, core->satelliteID);
    ASSERT_NE(sat, nullptr);
    const float ownMagnitude = sat->StdMagnitude;
    // The known and unknown cases differ only if the satellite's own value is not the default,
    // which the row takes as unknown.
    ASSERT_GT(std::abs(ownMagnitude - Sky::Satellite::DEFAULT_STD_MAGNITUDE), 1e-3f);
    struct Case {
        Appearance pass;
        bool inShadow;
        bool knownMagnitude;
        std::string reason;  // empty: brightness and altitude shown
    };
    const std::string shadow = Localization::Localize("SATELLITE_IN_SHADOW");
    const std::string daytime = Localization::Localize("SATELLITE_IN_DAYTIME");
    // A text equal to its key would make the later comparisons pass without a real translation
    // being shown.
    ASSERT_NE(shadow, "SATELLITE_IN_SHADOW");
    ASSERT_NE(daytime, "SATELLITE_IN_DAYTIME");
    for (const Case& c : {Case{day, true, true, shadow}, Case{day, false, true, daytime}, Case{dark, true, true, shadow},
                          Case{dark, false, true, ""}, Case{dark, false, false, ""}}) {
        SCOPED_TRACE(c.reason + (c.knownMagnitude ? " known" : " unknown"));
        // The hook answers for the current case whatever the times asked. It is set before the
        // panel opens, since the row settles its texts when it is made.
        AppearanceItem::EarthShadow = [&c](const Sky::Satellite&, double, double) { return c.inShadow; };
        // This changes the shared satellite that the row also uses, so the value is put back after
        // the loop.
        sat->StdMagnitude = c.knownMagnitude ? ownMagnitude : Sky::Satellite::DEFAULT_STD_MAGNITUDE;
        Pin({c.pass});
        OpenPanel();
        AppearanceItem* row = Row(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->reasonText), !c.reason.empty());
        EXPECT_EQ(Shown(row->shadow), !c.reason.empty());
        EXPECT_EQ(Shown(row->magnitudeText), c.reason.empty());
        EXPECT_EQ(Shown(row->maxAltitudeText), c.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(TextOf(row->reasonText), c.reason);
        } else {
            const double altitude = sat->GetAltitude(c.pass.max, *SkyCore::navigator);
            // lround takes halves away from zero and FormatAltitude takes them to the even degree,
            // so the two agree except on an exact half: 44.5 would give 45 here and 44 in the row.
            EXPECT_EQ(TextOf(row->maxAltitudeText), std::to_string(std::lround(altitude)) + "°");
            if (c.knownMagnitude) {
                EXPECT_NE(TextOf(row->magnitudeText), "-");
                const float shown = std::stof(TextOf(row->magnitudeText));
                // A text rounded to one decimal can be off by 0.05; the little extra leaves room
                // for float error.
                EXPECT_NEAR(shown, sat->GetMagnitude(sun, c.pass.max, *SkyCore::navigator), 0.051);
            } else {
                EXPECT_EQ(TextOf(row->magnitudeText), "-");
            }
        }
        view->Close();
        ASSERT_TRUE(FramesUntil([&] { return view->IsClosed(); }));
    }
    sat->StdMagnitude = ownMagnitude;
}

TEST(AppearanceItemFormat, AltitudesRoundHalvesToTheEvenDegree) {
    const std::pair<double, const char*> cases[] = {
        {44.5, "44°"}, {45.5, "46°"}, {44.49, "44°"}, {44.51, "45°"}, {89.5, "90°"}, {0.5, "0°"}, {12, "12°"}};
    for (const auto& [degrees, text] : cases) EXPECT_EQ(AppearanceItem::FormatAltitude(degrees), text) << degrees;
}

TEST_F(AppearanceViewTest, ATapOnAToggleActsOnlyWithPermissionAndTheTogglesFollowTheCentre) {
    // A year on: the notification service keeps only reminders due after the machine's own clock.
    const auto passes = Passes(5, 400);
    Pin(passes);
    OpenPanel();
    const int id = core->satelliteID;
    // Built from the id and the pass alone, this serves as the key by which the centre is asked
    // whether the second row's reminder is scheduled.
    const SatelliteNotificationCenter::Notification second(id, passes[1]);
    auto& centre = *SkyCore::notificationCenter;
    AppearanceItem* row = Row(1);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->notificationButton, nullptr);
    EXPECT_FALSE(row->notificationButton->On());
    ASSERT_FALSE(centre.IsNotificationScheduled(second));

    // Without an answer, or with a refusal, nothing is scheduled.
    for (std::optional<bool> answer : {std::optional<bool>(), std::optional<bool>(false)}) {
        allowed = answer;
        // The tap's question runs from the row through the list and the panel to `allowed`. The
        // missing answer and the refusal must have the same effect: none.
        Tap(OnScreen(*row->notificationButton));
        EXPECT_FALSE(centre.IsNotificationScheduled(second));
        EXPECT_FALSE(row->notificationButton->On());
    }
    allowed = true;
    Tap(OnScreen(*row->notificationButton));
    EXPECT_TRUE(centre.IsNotificationScheduled(second));
    EXPECT_TRUE(row->notificationButton->On());
    // The neighbour stays off, so a reminder is matched by its pass and not merely by the
    // satellite, which all rows share.
    EXPECT_FALSE(Row(0)->notificationButton->On());
    // A second tap on the same toggle takes the reminder back.
    Tap(OnScreen(*row->notificationButton));
    EXPECT_FALSE(centre.IsNotificationScheduled(second));
    EXPECT_FALSE(row->notificationButton->On());

    // Scheduled elsewhere (the info panel): the matching row's toggle turns on, and its pixels
    // turn from the pale outline to the yellow bell.
    AppearanceItem* third = Row(2);
    ASSERT_NE(third, nullptr);
    const Engine::Vector2 bell = OnScreen(*third->notificationButton);
    // The same spot is counted before and after, so the change can be put down to the toggle and
    // not to its surroundings.
    const int before = Yellow(Engine::Testing::DrawScreen("passes_toggle_off"), bell, 40);
    centre.ScheduleNotifications({{id, passes[2]}}, true);
    // Checked before any frame has run: the toggle must follow the centre at once and not wait for
    // an update.
    EXPECT_TRUE(third->notificationButton->On());
    Frames(1);
    const int after = Yellow(Engine::Testing::DrawScreen("passes_toggle_on"), bell, 40);
    // Out of 6400 pixels the outline may leave fewer than 20 yellow ones, while the filled bell
    // must give more than 400. The wide gap leaves room for small differences in drawing.
    EXPECT_LT(before, 20);
    EXPECT_GT(after, 400);
}

// No passes are pinned here, so the core keeps running and searches anew for each selected
// satellite. That exercises the change signal and the satellite lookup in RefreshAppearances while
// the panel stays open.
TEST_F(AppearanceViewTest, TheRowsTakeTheSatelliteSelectedAtEachRefresh) {
    const int iss = core->satelliteID;
    OpenPanel();
    ASSERT_NE(view->list->satellite(), nullptr);
    EXPECT_EQ(view->list->satellite()->id(), iss);
    // Another satellite with passes to come: its selection rebuilds the rows.
    int other = 0;
    for (const auto& s : objects->SkyObjects<Sky::Satellite>(Sky::SkyObjectType::Satellite)) {
        // Passes over the first satellite and any that the core declines to select.
        if (s->id() == iss || !core->SetSatellite(s->id(), false)) continue;
        Frames(2);
        // The order of the tests guards the subscript: a list must exist and the index must not be
        // -1. The pass must rise more than 0.01 day, or 14.4 minutes, ahead, which rules out one
        // already under way.
        if (SkyCore::appearances && SkyCore::appearanceIndex >= 0 &&
            (*SkyCore::appearances)[static_cast<size_t>(SkyCore::appearanceIndex)].rise > Now + 0.01) {
            other = s->id();
            break;
        }
    }
    // Zero stands for none found; the rest of the test would be pointless without a second
    // satellite.
    ASSERT_NE(other, 0);
    // The panel was not reopened or given a new id, so the list can have the new satellite only
    // through a refresh.
    ASSERT_TRUE(FramesUntil([&] { return view->list->satellite() && view->list->satellite()->id() == other; }));
    Frames(2);
    AppearanceItem* row = Row(0);
    ASSERT_NE(row, nullptr);
    Tap(OnScreen(*row->notificationButton));
    const auto& scheduled = SkyCore::notificationCenter->ManuallyScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // The reminder must name the satellite selected last, although Init was called with the first
    // one's id.
    EXPECT_EQ(scheduled[0].SatelliteId, other);
    EXPECT_TRUE(scheduled[0].Appearance.Equals(row->appearance()));
}

// Compares the row texts with the formatter's output for the pinned times, and then reads the
// drawn picture to see that glyphs really reached the screen.
TEST_F(AppearanceViewTest, TheOpenPanelShowsTheRowsTextsAndGlyphsOfThePinnedPasses) {
    const auto passes = Passes(20, 0.05);
    Pin(passes);
    OpenPanel();
    const auto& screen = Engine::Testing::DrawScreen("passes_panel");
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        AppearanceItem* row = Row(i);
        // Rows come and go with scrolling, so an index without a live, active row is passed over
        // and not counted.
        if (!row || !row->gameObject().activeInHierarchy()) continue;
        const Engine::Vector2 centre = OnScreen(*row);
        const Engine::Vector2 size = row->size();
        // Positions count from the bottom-left corner, so a lower edge below zero means the row is
        // cut off. At 1920 / 667 a row of 50 points is about 144 pixels high.
        if (centre.y - size.y / 2 < 0) continue;  // cut by the screen's bottom
        ++shown;
        SCOPED_TRACE(i);
        // The pass times are turned into local time, so the expected texts depend on the zone set
        // in SetUp.
        const Engine::DateTime rise = TimeUtils::LocalDate(passes[i].rise);
        EXPECT_EQ(TextOf(row->dateText), Formatter::FormatDate(rise));
        EXPECT_EQ(TextOf(row->beginTimeText), Formatter::FormatTime(rise));
        EXPECT_EQ(TextOf(row->endTimeText), Formatter::FormatTime(TimeUtils::LocalDate(passes[i].set)));
        // Each text column's band holds glyph pixels, the row's gaps between them do not all.
        for (Interface::SpriteText* t : {row->dateText, row->beginTimeText, row->endTimeText}) {
            const Engine::Vector2 c = OnScreen(*t), s = t->size();
            // The box is centred on the text, so half its size is taken off to get the lower-left
            // corner. More than 30 bright pixels are asked for, so a few stray ones do not pass as
            // text.
            EXPECT_GT(Bright(screen, int(c.x - s.x / 2), int(c.y - s.y / 2), int(s.x), int(s.y), 0.6f), 30);
        }
    }
    // 667 points less the bar and the header hold eleven rows of 50.
    EXPECT_GE(shown, 10);
    // With the header's 42 points off, 625 remain: twelve rows take 600 and thirteen would need
    // 650, so twelve is the limit even before the bar's height is taken off.
    EXPECT_LE(shown, 12);
}

}  // namespace
}  // namespace Tarq::Zandrel
