// The date and time picker and its view: valid dates, the year's limit, silent setting, the
// 12-hour clock, the events, the view's modes and the confirmation.
#include "menus/alerts/DrumTimePicker.h"

#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"
#include "menus/alerts/TimePickView.h"
#include "menus/alerts/testing/DrumTestSupport.h"

namespace Tarq::Interface::Alerts {
namespace {

using Time = DrumTimePicker::Time;

// Counts each TimeChanged from before the picker's first frame, so an event raised while it
// settles in would be noticed as well.
class DrumTimePickerTest : public Testing::DrumsTest {
protected:
    DrumTimePicker& Picker() {
        DrumTimePicker& p = MakePicker();
        changed = p.TimeChanged.Subscribe([this] { ++timeChanges; });
        Frame();
        return p;
    }
    int timeChanges = 0;
    Engine::Connection changed;
};

TEST_F(DrumTimePickerTest, DaysTheMonthLacksAreCorrectedTheWayTheDrumTurned) {
    struct Case {
        const char* name;
        Time time;
        int direction;
        int day;  // after the correction
    };
    // 2000 is divisible by 400 and 1900 only by 100, which decides their leap days; year 0 falls
    // under the Julian rule. The three cases of 31 April differ in direction alone: none and
    // backwards end on the 30th, forwards on the 1st.
    const Case cases[] = {
        {"29 February 2000", {2000, 2, 29, 10, 0}, 0, 29},
        {"29 February of the year 0", {0, 2, 29, 10, 0}, 0, 29},
        {"29 February 1900", {1900, 2, 29, 10, 0}, 0, 28},
        {"31 April, no move", {2024, 4, 31, 10, 0}, 0, 30},
        {"31 April, backwards", {2024, 4, 31, 10, 0}, -1, 30},
        {"31 April, forwards", {2024, 4, 31, 10, 0}, 1, 1},
        {"30 February 2024", {2024, 2, 30, 10, 0}, 0, 29},
    };
    DrumTimePicker& p = Picker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetTime(c.time);
        // A day counts as bad exactly when the correction is expected to change it.
        const bool bad = c.day != c.time.day;
        // Asked before the correction starts, as it has to see the day that was set; the call
        // after it sets the day drum turning, and Rest lets it arrive.
        EXPECT_EQ(p.IsBadDay(), bad);
        EXPECT_EQ(p.CheckBadDay(c.time.year, c.time.month, c.time.day, c.direction, true), bad);
        Rest(p);
        EXPECT_EQ(p.GetTime().day, c.day);
        // Running forwards from the 31st to the 1st does not carry over into the month drum.
        EXPECT_EQ(p.GetTime().month, c.time.month);
        EXPECT_FALSE(p.IsBadDay());
    }
}

TEST_F(DrumTimePickerTest, TheDayDrumComingToRestOnAMissingDayRunsOn) {
    DrumTimePicker& p = Picker();
    p.SetTime({2024, 4, 30, 8, 15});
    p.Day->ScrollToIndex(31);  // forwards onto 31 April
    Rest(p);
    EXPECT_EQ(p.GetTime(), (Time{2024, 4, 1, 8, 15}));
    // Index 32 and not 1: the drum ran one step on into its next cycle instead of winding back
    // through the month.
    EXPECT_EQ(p.Day->CurrentIndex(), 32);
    // A lower bound, because the correction brings the day drum to rest a second time and the
    // exact number of events is not laid down here.
    EXPECT_GE(timeChanges, 1);
    p.SetTime({2024, 4, 1, 8, 15});
    // Index 32 is the 1st of the next cycle, so going to 31 turns backwards; from index 1 the same
    // target would lie forwards and be corrected to the 1st.
    p.Day->SetCurrentIndex(32);
    p.Day->ScrollToIndex(31);  // backwards onto 31 April
    Rest(p);
    EXPECT_EQ(p.GetTime().day, 30);
}

TEST_F(DrumTimePickerTest, AYearBeyondTheLimitRunsBack) {
    DrumTimePicker& p = Picker();
    // The 1st of June exists in each year, so the year is the one thing to correct.
    p.SetTime({8990, 6, 1, 0, 0});
    p.Year->ScrollToIndex(9000);
    Rest(p);
    EXPECT_EQ(p.GetTime().year, DrumTimePicker::MaxYear);
    // The index is handed over without moving the drum there first: -9100 is clamped to -8999 and
    // the year drum sent to it.
    EXPECT_TRUE(p.CheckBadDay(-9100, 1, 1, 0, true));
    Rest(p);
    EXPECT_EQ(p.GetTime().year, -DrumTimePicker::MaxYear);
}

TEST_F(DrumTimePickerTest, SettingTheTimeIsSilentAndLeavesABadDayAsItIs) {
    DrumTimePicker& p = Picker();
    p.SetTime({2024, 2, 30, 13, 5});
    // Gives an event that comes late the time to show itself before the count is checked.
    Frames(30);
    EXPECT_EQ(timeChanges, 0);
    EXPECT_EQ(p.Day->CurrentIndex(), 30);
    EXPECT_EQ(p.GetTime(), (Time{2024, 2, 29, 13, 5}));  // read inside the month
    EXPECT_TRUE(p.IsBadDay());
    // Hour 13 belongs to label 1, although the hour drum's handler has not run.
    EXPECT_EQ(p.Am->CurrentIndex(), 1);
}

TEST_F(DrumTimePickerTest, OnATwelveHourClockMidnightAndNoonBothShowTwelve) {
    // Has to come before the picker is made, because the clock format is read when it wakes.
    Engine::DeviceInfo::SetIs24HourFormat(false);
    DrumTimePicker& p = Picker();
    ASSERT_TRUE(p.AmPm);
    EXPECT_TRUE(p.Am->gameObject().activeSelf());
    EXPECT_EQ(p.Hour->Text(0), "12");
    EXPECT_EQ(p.Am->Text(DrumTimePicker::AmIndexByHourIndex(0)), "PM");
    EXPECT_EQ(p.Hour->Text(12), "12");
    EXPECT_EQ(p.Am->Text(DrumTimePicker::AmIndexByHourIndex(12)), "AM");
    EXPECT_EQ(p.Hour->Text(13), "01");
    // Index -1 wraps to hour 23, shown as 11.
    EXPECT_EQ(p.Hour->Text(-1), "11");
    EXPECT_EQ(p.Am->Text(2), "");
    // The hour coming to rest in the afternoon turns the AM/PM drum.
    p.SetTime({2024, 5, 5, 10, 0});
    p.Hour->ScrollToIndex(14);
    Rest(p);
    EXPECT_EQ(p.Am->CurrentIndex(), 1);
    // The AM/PM drum has turned too, but not by the user's hand. Had its handler taken this for a
    // user's turn, the hour would have moved on to index 26 and read as 2.
    EXPECT_EQ(p.GetTime().hour, 14);
    EXPECT_GE(timeChanges, 1);
}

TEST_F(DrumTimePickerTest, OnATwentyFourHourClockThereIsNoAmPmDrum) {
    Engine::DeviceInfo::SetIs24HourFormat(true);
    DrumTimePicker& p = Picker();
    EXPECT_FALSE(p.AmPm);
    EXPECT_FALSE(p.Am->gameObject().activeSelf());
    EXPECT_EQ(p.Hour->Text(0), "00");
    EXPECT_EQ(p.Hour->Text(13), "13");
    // The repeating drums show the same text one cycle on: 12 indices for the month, 31 for the
    // day. The minute wraps below zero as well.
    EXPECT_EQ(p.Month->Text(1), p.Month->Text(13));
    EXPECT_EQ(p.Day->Text(32), p.Day->Text(1));
    EXPECT_EQ(p.Minute->Text(-1), "59");
}

class TimePickViewTest : public Testing::DrumsTest {
protected:
    TimePickView& View() {
        auto& node = Engine::GameObject::Create("View", &root->gameObject());
        // Kept inactive while the fields are filled in, so the view first becomes active with its
        // picker and button in place.
        node.SetActive(false);
        TimePickView& v = node.AddComponent<TimePickView>();
        v.Anchor = {Control::MIN_SIDE, Control::CENTER};
        // The width of 360 is the one the centring checks start from.
        v.DesignSize = {360, 240};
        v.timePicker = &MakePicker(&v);
        v.timePicker->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        auto& button = Engine::GameObject::Create("Confirm", &node);
        v.confirmButton = &button.AddComponent<Button>();
        node.SetActive(true);
        Frame();
        return v;
    }
};

TEST_F(TimePickViewTest, TheModesShowTheirDrumsCentred) {
    Engine::DeviceInfo::SetIs24HourFormat(true);
    TimePickView& v = View();
    DrumTimePicker& p = *v.timePicker;
    v.SetMode(TimePickView::DrumMode::Date);
    EXPECT_TRUE(p.Day->gameObject().activeSelf());
    EXPECT_FALSE(p.Hour->gameObject().activeSelf());
    EXPECT_FALSE(p.Minute->gameObject().activeSelf());
    // The last drum shown begins at 120 and is 40 wide, so the group takes 160 of 360 and leaves
    // 100 on either side.
    EXPECT_FLOAT_EQ(p.BorderMin.x, (360 - 40 - 120) * 0.5f);
    v.SetMode(TimePickView::DrumMode::Time);
    EXPECT_FALSE(p.Year->gameObject().activeSelf());
    EXPECT_TRUE(p.Minute->gameObject().activeSelf());
    // With the date drums hidden the hour moves to the left edge. The minute follows at 40 + 4 =
    // 44, which makes the group 84 wide and its margin 138.
    EXPECT_FLOAT_EQ(p.Hour->BorderMin.x, 0);
    EXPECT_FLOAT_EQ(p.Minute->BorderMin.x, 44);
    EXPECT_FLOAT_EQ(p.BorderMin.x, (360 - 40 - 44) * 0.5f);
    v.SetMode(TimePickView::DrumMode::DateAndTime);
    // The hour begins after the day drum's end at 160 and a gap of 20, thus at 180. The gaps
    // between the time drums are 4, which puts the minute at 224 and AM/PM at 268.
    EXPECT_FLOAT_EQ(p.Hour->BorderMin.x, 120 + 40 + 20);
    EXPECT_FLOAT_EQ(p.Minute->BorderMin.x, 180 + 40 + 4);
    EXPECT_FLOAT_EQ(p.Am->BorderMin.x, 224 + 40 + 4);
    EXPECT_TRUE(p.gameObject().activeSelf());
}

TEST_F(TimePickViewTest, ConfirmingHandsTheTimeOnAndThenSetsIt) {
    TimePickView& v = View();
    v.timePicker->SetTime({2025, 7, 20, 22, 30});
    std::vector<std::string> calls;
    v.SettingTime = [&] {
        calls.push_back("setting");
        return true;
    };
    // With no TimeSelected handler, confirming goes straight to SettingTime.
    v.Confirm();
    EXPECT_EQ(calls, std::vector<std::string>{"setting"});
    calls.clear();
    std::function<void()> later;
    v.TimeSelected = [&](const Time& t, std::function<void()> done) {
        calls.push_back("selected " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
                        " " + std::to_string(t.hour) + ":" + std::to_string(t.minute));
        // Kept instead of called, to show that the view waits: SettingTime must not run until the
        // receiver of the time calls this function.
        later = std::move(done);
    };
    Button::Raise(v.confirmButton->OnButtonClick, v.confirmButton);
    EXPECT_EQ(calls, std::vector<std::string>{"selected 2025-7-20 22:30"});
    later();
    EXPECT_EQ(calls.back(), "setting");
}

}  // namespace
}  // namespace Tarq::Interface::Alerts

namespace Tarq::Interface::Alerts {
namespace {

class DrumTimePickerLimitsTest : public Testing::DrumsTest {};

TEST_F(DrumTimePickerLimitsTest, LeapYearsBefore1583AreJulian) {
    DrumTimePicker& p = MakePicker();
    Frame();
    // 1500 had a 29 February in the calendar its dates convert in; 1700 (Gregorian) did not; the
    // years 0 and -400 had one, -1 did not.
    for (auto [year, day] : {std::pair{1500, 29}, {1700, 28}, {0, 29}, {-400, 29}, {-1, 28}}) {
        p.SetTime({year, 2, 29, 10, 0});
        // Called by hand because SetTime raises no events, so nothing else would start the
        // correction.
        p.CheckBadDay(year, 2, 29, 0, true);
        Rest(p);
        EXPECT_EQ(p.GetTime().day, day) << year;
    }
}

TEST_F(DrumTimePickerLimitsTest, TheDrumsTurnBackInsideTheMaximumFieldByField) {
    DrumTimePicker& p = MakePicker();
    Frame();
    p.maxDate = Time{2030, 6, 15, 10, 0};
    // Each field is at or past its limit, so the correction goes through all five, down to the
    // minute, which already matches and does not turn.
    p.SetTime({2031, 8, 20, 12, 0});
    p.CheckDateOutOfRange();
    Rest(p);
    EXPECT_EQ(p.GetTime(), (Time{2030, 6, 15, 10, 0}));
    // The year at the limit with the month below it: nothing turns.
    p.SetTime({2030, 3, 20, 12, 0});
    p.CheckDateOutOfRange();
    Rest(p);
    // March lies before June, so the check ends at the month; day 20 and hour 12 stay, though both
    // are larger than the limit's 15 and 10.
    EXPECT_EQ(p.GetTime(), (Time{2030, 3, 20, 12, 0}));
}

TEST_F(DrumTimePickerLimitsTest, AMonthDrumInALaterCycleComparesByItsMonth) {
    DrumTimePicker& p = MakePicker();
    Frame();
    p.maxDate = Time{2030, 6, 15, 10, 0};
    p.SetTime({2030, 2, 10, 8, 0});
    p.Month->SetCurrentIndex(14);  // February of the next cycle: before June, so it stays
    p.CheckDateOutOfRange();
    Rest(p);
    EXPECT_EQ(p.Month->CurrentIndex(), 14);
    EXPECT_EQ(p.GetTime(), (Time{2030, 2, 10, 8, 0}));
    p.Month->SetCurrentIndex(20);  // August of that cycle: back to its June, index 18
    p.CheckDateOutOfRange();
    Rest(p);
    // The index is checked besides the time, because GetTime would not tell June of this cycle
    // from June of the first. 20 reads as month 8, two past the limit, hence 18.
    EXPECT_EQ(p.Month->CurrentIndex(), 18);
    EXPECT_EQ(p.GetTime().month, 6);
}

TEST_F(DrumTimePickerLimitsTest, TheMinimumHoldsAndTheTimeReadIsNeverOutside) {
    DrumTimePicker& p = MakePicker();
    Frame();
    p.minDate = Time{2020, 5, 10, 6, 30};
    p.SetTime({2019, 3, 1, 0, 0});
    EXPECT_EQ(p.GetTime(), *p.minDate);  // read before the drums turn
    p.CheckDateOutOfRange();
    Rest(p);
    EXPECT_EQ(p.GetTime(), *p.minDate);
    // GetTime alone would return the minimum even if no drum had moved, so the drum itself is
    // looked at.
    EXPECT_EQ(p.Year->CurrentIndex(), 2020);
    // A day the month lacks, read while its correction would still turn: clamped, never thrown.
    p.minDate.reset();
    p.SetTime({2023, 2, 31, 12, 0});
    EXPECT_EQ(p.GetTime(), (Time{2023, 2, 28, 12, 0}));
}

}  // namespace
}  // namespace Tarq::Interface::Alerts
