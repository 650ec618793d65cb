/*
 * Checks the value rows, the news counter and the building of a list from a description, against a
 * test controller that records values, saves and actions. The pattern for a value row is the same:
 * Init builds it, the widget is driven as a user would, the controller is checked, then the
 * controller's value is changed directly and Update has to carry it to the widget. The save count
 * tells which writes are saved: the switch and the tabs save, the sliders don't.
 */
#include "menus/menu/SwitcherMenuItem.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/menu/MenuDescription.h"
#include "menus/menu/SimpleMenuItem.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

// Each test gets its own controller and builder, so counts of saves and actions start afresh.
class ValueRowsTest : public Interface::Testing::TextTest {
protected:
    Testing::TestController controller;
    Testing::TestBuilder builder;
};

TEST_F(ValueRowsTest, AUserSwitchChangeIsStoredSavedAndTheSwitchFollowsTheValue) {
    SwitcherMenuItem item("SOUNDS", "Sounds", std::nullopt, std::nullopt);
    // Set before Init, because the first state of the switch is read there.
    controller.sounds = true;
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.SwitcherControl(), nullptr);
    EXPECT_TRUE(item.SwitcherControl()->On);  // read when the row is made
    // Goes the way of a user's change, through OnStateChanged, so it has to produce one click, one
    // write and one save.
    item.SwitcherControl()->UserSetOn(false, false);
    EXPECT_FALSE(controller.sounds);
    EXPECT_EQ(controller.saves, 1);
    EXPECT_EQ(controller.actions, std::vector<std::string>{"PlayClick"});
    // Bypasses the switch, so only Update can bring the two together again.
    controller.sounds = true;  // changed elsewhere
    item.Update(&controller, nullptr);
    EXPECT_TRUE(item.SwitcherControl()->On);
}

TEST_F(ValueRowsTest, AChangeToAValueTheControllerLacksIsLoggedAndUndoneAtTheNextUpdate) {
    Tarq::Testing::LogCapture log;
    // The controller has no value called "Music", so the write is refused. The handler must turn
    // that into a logged error, as an exception would otherwise leave through the widget.
    SwitcherMenuItem item("MUSIC", "Music", std::nullopt, std::nullopt);
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.SwitcherControl(), nullptr);
    EXPECT_NO_THROW(item.SwitcherControl()->UserSetOn(true, false));
    EXPECT_TRUE(log.HasError("SwitcherMenuItem.OnStateChanged: Invalid menu parameter: Music"));
    EXPECT_EQ(controller.saves, 0);
    // The switch still shows the refused state until this call; Update reads false and turns it
    // back.
    item.Update(&controller, nullptr);
    EXPECT_FALSE(item.SwitcherControl()->On);
}

TEST_F(ValueRowsTest, ASliderStoresEveryPositionAndReportsTheEndsOfASlide) {
    SliderMenuItem item("Volume");
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.SliderControl(), nullptr);
    // Shows that the template's name is built from the item's name.
    EXPECT_EQ(builder.paths.back(), "Prefabs/Interface/ListItems/Menu/ListItemVolume");
    Slider& s = *item.SliderControl();
    std::vector<float> stored;
    // The first element fixes the type as a pair of double and bool, and the others convert to it.
    // The handlers are called directly, which gives the test control over the moving flag.
    for (auto [p, moving] : {std::pair{0.2, false}, {0.3, true}, {0.6, true}, {0.7, false}}) {
        for (auto& h : s.OnChanged) h(&s, p, moving);
        stored.push_back(controller.volume);
    }
    for (auto& h : s.OnSlideEnd) h(&s);
    EXPECT_EQ(stored, (std::vector<float>{0.2f, 0.3f, 0.6f, 0.7f}));
    // The positions 0.2 and 0.7 come with moving false and give the two stops; 0.3 and 0.6 are
    // stored silently. The last entry comes from OnSlideEnd.
    EXPECT_EQ(controller.actions,
              (std::vector<std::string>{"SliderStopped:Volume", "SliderStopped:Volume", "SliderEnded:Volume"}));
    EXPECT_EQ(controller.saves, 0);
    controller.volume = 0.9f;
    item.Update(&controller, nullptr);
    // Progress is a double filled from a float, so the expected number has to be the float 0.9f;
    // the double 0.9 differs from it by more than this comparison allows.
    EXPECT_DOUBLE_EQ(s.Progress, 0.9f);
}

TEST_F(ValueRowsTest, ARangeSliderStoresItsRangeWithoutSavingAndReportsTheEnds) {
    Tarq::Testing::LogCapture log;
    RangeSliderMenuItem item("Range");
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.SliderControl(), nullptr);
    RangeSlider& s = *item.SliderControl();
    // Three ranges are written and the last stays, hence 0.3 below. Two of them have moving false,
    // hence two stops.
    for (auto [low, moving] : {std::pair{0.1f, false}, {0.2f, true}, {0.3f, false}})
        for (auto& h : s.OnChanged) h(&s, FloatRange(low, 0.4f), moving);
    for (auto& h : s.OnSlideEnd) h(&s);
    EXPECT_FLOAT_EQ(controller.range.Low(), 0.3f);
    EXPECT_EQ(controller.saves, 0);
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"RangeSliderStopped:Range", "RangeSliderStopped:Range",
                                                            "RangeSliderEnded:Range"}));
    // The second number is smaller than the first here, and Low() still has to return the first.
    controller.range = FloatRange(0.6f, 0.1f);
    item.Update(&controller, nullptr);
    EXPECT_FLOAT_EQ(s.Progress.Low(), 0.6f);
}

TEST_F(ValueRowsTest, TheNewsCounterShowsUpTo100AndHidesAtZero) {
    NewsFeedMenuItem item("NEWS", std::nullopt, std::nullopt, std::nullopt, "Open", std::string("NEWS"));
    // There is no counter yet, so the item can only remember the number; the "7" below proves that
    // Init replays it.
    item.OnUpdateNewsCount(7);  // before the row exists
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.counter, nullptr);
    EXPECT_EQ(item.Control()->Right(), item.counter);
    EXPECT_EQ(item.counter->Text(), "7");
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    // Takes both sides of each limit: 0 hides and 5 shows, 100 is still written out and 101 is the
    // first to be shortened. The text is set even while the counter is hidden.
    for (Case k : {Case{0, "0", false}, {5, "5", true}, {100, "100", true}, {101, "99+", true}}) {
        item.OnUpdateNewsCount(k.count);
        EXPECT_EQ(item.counter->gameObject().activeSelf(), k.shown) << k.count;
        EXPECT_EQ(item.counter->Text(), k.text) << k.count;
    }
}

TEST_F(ValueRowsTest, AChosenTabIsStoredByNameAndTheTabsFollowTheValue) {
    TabControlMenuItem item("Place");
    item.Init(&controller, &builder, &root->gameObject());
    ASSERT_NE(item.Tabs(), nullptr);
    TabControl& tabs = *item.Tabs();
    // Presses the tab through the control's own click handler, so that the selection event reaches
    // the item.
    tabs.OnButtonClick(tabs.elements.at("Away"));
    EXPECT_EQ(controller.place, "Away");
    EXPECT_EQ(controller.saves, 1);
    EXPECT_EQ(controller.actions, std::vector<std::string>{"PlayClick"});
    controller.place = "Home";
    // Update must move the mark from "Away" to "Home" without an event; an event would write and
    // raise the save count checked below.
    item.Update(&controller, nullptr);
    EXPECT_EQ(tabs.Selected, "Home");
    EXPECT_TRUE(tabs.elements.at("Home")->GetOn());
    EXPECT_FALSE(tabs.elements.at("Away")->GetOn());
    EXPECT_EQ(controller.saves, 1);  // following the value writes nothing
    controller.place = "Nowhere";  // no tab of that name: none is newly marked
    item.Update(&controller, nullptr);
    EXPECT_FALSE(tabs.elements.at("Away")->GetOn());
    EXPECT_EQ(controller.saves, 1);
}

TEST_F(ValueRowsTest, AListIsBuiltFromTheDescriptionInFileOrder) {
    // Mixes good entries with ones to be left out: the item type "bogus" and the number 5 in place
    // of a section. Two sections remain, the first with two items, and a null name has to arrive
    // as no name.
    auto d = JsonMenuDescription::FromText(std::string(R"({"MENU": [
        {"name": "SOUND", "items": [{"type": "switcher", "text": "SOUNDS", "name": "Sounds"},
                                    {"type": "bogus"}, {"type": "slider", "name": "Volume"}]},
        {"name": null, "items": [{"type": "empty", "height": "20"}]}, 5]})"));
    ASSERT_TRUE(d->DJson());
    ListDescription list =
        ListDescription::Build("MENU", d->DJson()->at("MENU"), controller, builder, &root->gameObject());
    ASSERT_EQ(list.SectionsCount(), 2);
    EXPECT_EQ(list[0].Name, "SOUND");
    ASSERT_EQ(list[0].ItemsCount(), 2);
    EXPECT_EQ(list[0][0]->Name(), "Sounds");
    EXPECT_EQ(list[0][1]->Name(), "Volume");
    EXPECT_EQ(list[1].Name, std::nullopt);
    // The text "20" was parsed to a number, and the spacer reports it although its row is hidden.
    EXPECT_FLOAT_EQ(list[1][0]->Space(), 20);
    // Rows are built hidden; the list shows them.
    EXPECT_FALSE(list[0][0]->Control()->gameObject().activeSelf());
    // An array at the top, text that is no JSON and an empty text must each leave the description
    // without a document, as must absent text below.
    for (const char* text : {"[1, 2]", "not json", ""})
        EXPECT_FALSE(JsonMenuDescription::FromText(std::string(text))->DJson()) << text;
    EXPECT_FALSE(JsonMenuDescription::FromText(std::nullopt)->DJson());
}

}  // namespace
}  // namespace Tarq::Interface::Menu
