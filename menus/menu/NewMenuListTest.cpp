/*
 * Drives NewMenuList with small JSON descriptions and checks its headers, heights, separators,
 * taps and per-frame refresh. MakeList sizes the list, parses the sections, calls Init and runs
 * one frame. FillerController adds three item types defined here and leaves the others to the test
 * controller. Several tests change the controller after the list is built and expect new answers
 * without a rebuild, since the list asks again each time. The last test is apart from the list and
 * checks the year text alone.
 */
#include "menus/menu/NewMenuList.h"

#include <gtest/gtest.h>

#include "framework/TestSupport.h"
#include "menus/menu/RateMenuItem.h"
#include "menus/menu/SimpleMenuItem.h"
#include "menus/menu/SwitcherMenuItem.h"
#include "menus/menu/testing/MenuTestSupport.h"

namespace Tarq::Interface::Menu {
namespace {

using json = nlohmann::json;

// A filler row 36 points high at first.
class FillerItem : public MenuItem {
public:
    std::string Name() override { return "Filler"; }
    // Any negative value marks a filler; ItemSpace tests the sign and ignores the size.
    float Space() override { return -1; }
    void Init(IMenuController* c, IMenuBuilder* b, Engine::GameObject* parent) override {
        // This is the height that ItemSpace remembers as the initial one. The row is used without
        // a null check, so the builder has to provide the template.
        MakeRow(c, b, parent, "Prefabs/Interface/ListItems/Menu/ListItemFiller")->DesignSize.y = 36;
    }
};

// Its refresh fails.
class FailingItem : public MenuItem {
public:
    std::string Name() override { return "Failing"; }
    void Init(IMenuController* c, IMenuBuilder* b, Engine::GameObject* parent) override {
        MakeRow(c, b, parent, "Prefabs/Interface/ListItem");
    }
    // std::runtime_error derives from std::exception, which is what NewMenuList::Update catches.
    void Update(IMenuController*, Engine::GameObject*) override { throw std::runtime_error("broken row"); }
};

// Counts its refreshes.
class CountingItem : public MenuItem {
public:
    std::string Name() override { return "Counting"; }
    void Init(IMenuController* c, IMenuBuilder* b, Engine::GameObject* parent) override {
        MakeRow(c, b, parent, "Prefabs/Interface/ListItem");
    }
    void Update(IMenuController*, Engine::GameObject*) override { ++updates; }
    // One counter is shared by all items of this type, so a test with two of them sees the sum.
    static inline int updates = 0;
};

class FillerController : public Testing::TestController {
public:
    std::unique_ptr<IMenuItem> CreateItem(const json& d) override {
        if (GetString(d, "type") == "filler") return std::make_unique<FillerItem>();
        if (GetString(d, "type") == "failing") return std::make_unique<FailingItem>();
        if (GetString(d, "type") == "counting") return std::make_unique<CountingItem>();
        return TestController::CreateItem(d);
    }
};

class NewMenuListTest : public Interface::Testing::TextTest {
protected:
    NewMenuList& MakeList(const char* sections, float height = 400) {
        NewMenuList& list = Make<NewMenuList>("list");
        list.DesignSize = {300, height};
        list.SetMouseControl(true);
        list.Init("MENU", json::parse(sections), &controller, &builder);
        Frame();
        return list;
    }
    // The screen point of a content offset (points from the list's top edge) at scroll 0.
    static Engine::Vector2 Row(float offsetFromTop) { return Screen({0, 200 - offsetFromTop}); }
    FillerController controller;
    Testing::TestBuilder builder;
};

TEST_F(NewMenuListTest, HeadersAre28WhenTheControllerSaysNothingAndOnlyNamedShownSectionsHaveThem) {
    NewMenuList& list = MakeList(R"([{"name": "SOUND", "items": [{"type": "item", "text": "A", "action": "Open"}]},
                                     {"name": null, "items": [{"type": "item", "text": "B", "action": "Open"}]},
                                     {"name": "HIDDEN", "items": []}])");
    // Set after the list was built, which is enough because IsSectionVisible asks the controller
    // on each call.
    controller.hidden = {"HIDDEN"};
    EXPECT_FLOAT_EQ(list.HeaderHeight, 28);
    EXPECT_FLOAT_EQ(list.GetHeaderSpace(0), 28);
    EXPECT_FLOAT_EQ(list.GetHeaderSpace(1), 0);
    EXPECT_FLOAT_EQ(list.GetHeaderSpace(2), 0);
    EXPECT_EQ(list.CreateHeader(2), nullptr);
    // One header and two rows make 116. The third section adds nothing, having no items and a
    // hidden name.
    EXPECT_FLOAT_EQ(list.Height(), 28 + 44 + 44);
}

TEST_F(NewMenuListTest, AFillerRowTakesTheFreeSpaceOnlyWhileTheListFits) {
    std::string items;
    // Each row's text ends with a comma, so the filler that follows closes a valid JSON array.
    for (int i = 0; i < 6; ++i) items += R"({"type": "item", "text": "R)" + std::to_string(i) + R"(", "action": "Open"},)";
    NewMenuList& list = MakeList(("[{\"name\": null, \"items\": [" + items + R"({"type": "filler"}]}])").c_str(), 1000);
    EXPECT_FLOAT_EQ(list.UsableHeight(), 1000);
    // 6 x 44 + 36 = 300, which leaves 700 of the 1000 points free.
    EXPECT_FLOAT_EQ(list.Height(), 300);
    EXPECT_FLOAT_EQ(list.GetItemSpace(0, 6), 36 + 700);
    controller.itemHeight = 200;  // 6 x 200 + 36 > 1000
    // The rows now need 1236 points, so no free space is added and the filler keeps its initial
    // 36.
    EXPECT_FLOAT_EQ(list.GetItemSpace(0, 6), 36);
}

TEST_F(NewMenuListTest, SeparatorsCountOnlyVisibleRows) {
    NewMenuList& list = MakeList(R"([{"name": null, "items": [{"type": "item", "text": "A", "action": "Open"},
                                     {"type": "item", "text": "B", "action": "Open"},
                                     {"type": "item", "text": "C", "action": "Open"},
                                     {"type": "item", "text": "D", "action": "Open"}]}])");
    controller.hidden = {"A", "B"};
    // C has index 2, yet it counts as first because both rows above it are hidden.
    EXPECT_TRUE(list.IsFirstItemInSection(0, 2));
    EXPECT_FALSE(list.IsFirstItemInSection(0, 3));
    EXPECT_TRUE(list.IsLastItemInSection(0, 3));
    EXPECT_EQ(list.CreateItem(0, 0), nullptr);  // an invisible item gets no cell
    // The hidden flag reaches the item through IsVisible before its space is read, hence 0 and not
    // 44.
    EXPECT_FLOAT_EQ(list.GetItemSpace(0, 0), 0);
    ListItem* c = dynamic_cast<ListItem*>(list.CreateItem(0, 2));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->_separatorTop->gameObject().activeSelf());  // Full on top: the first visible row
    EXPECT_FALSE(c->_separatorBottom->gameObject().activeSelf());  // None below a middle row
}

TEST_F(NewMenuListTest, AScriptedTapRunsTheRowsActionAndRowsFollowTheirValuesEachFrame) {
    NewMenuList& list = MakeList(R"([{"name": "SOUND", "items": [
        {"type": "item", "text": "ABOUT", "action": "Open", "parameter": "HELP"},
        {"type": "switcher", "text": "SOUNDS", "name": "Sounds"}]}])");
    Frames(2);
    ASSERT_EQ(list.VisibleItems().size(), 2u);
    // The header's 28 plus half of a 44 point row is 50, the middle of the first row.
    Tap(Row(28 + 22));
    EXPECT_EQ(controller.actions, (std::vector<std::string>{"PlayClick", "Open:HELP"}));
    // The list refreshes every item each frame: the switch follows a value changed elsewhere.
    auto* item = dynamic_cast<SwitcherMenuItem*>(list.GetItem(0, 1));
    ASSERT_NE(item, nullptr);
    // The value changes without any word to the list; the refresh in the next frame picks it up.
    controller.sounds = true;
    Frame();
    EXPECT_TRUE(item->SwitcherControl()->On);
}

TEST_F(NewMenuListTest, AFailingRefreshSkipsTheRestOfThatFrameAndTheListKeepsRunning) {
    NewMenuList& list = MakeList(R"([{"name": null, "items": [{"type": "counting"}, {"type": "failing"}]},
                                     {"name": null, "items": [{"type": "counting"}]}])");
    // MakeList has already run a frame and the counter is static, so it has to start from zero
    // here.
    CountingItem::updates = 0;
    EXPECT_NO_THROW(Frames(3));
    // The pass stops at item (0, 1) in each of the three frames, so section 1 isn't reached and
    // its counter adds nothing.
    EXPECT_EQ(CountingItem::updates, 3);  // the first row each frame, never the one after the failure
    EXPECT_EQ(list.Description()->SectionsCount(), 2);
}

TEST_F(NewMenuListTest, ARateRowSubmitsItsStarsAndNarrowsItsButtonToTheList) {
    NewMenuList& list = MakeList(R"([{"name": null, "items": [{"type": "rateItem", "text": "RATE"}]}])");
    auto* rate = dynamic_cast<RateMenuItem*>(list.GetItem(0, 0));
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate->buttonSubmit, nullptr);
    EXPECT_FLOAT_EQ(list.GetItemSpace(0, 0), 80);
    Frame();
    EXPECT_FLOAT_EQ(rate->buttonSubmit->DesignSize.x, 80);  // 300 - 220
    rate->Submit();  // all five stars are on at first
    rate->ChangeStarsState(rate->stars[2]);
    rate->ChangeStarsState(rate->stars[2]);
    // The row ends with stars 0 to 2 on, so the second Submit reports 3 where the first reported
    // 5.
    EXPECT_EQ(rate->StarsOn(), 3);
    EXPECT_TRUE(rate->stars[2]->GetOn());
    EXPECT_FALSE(rate->stars[3]->GetOn());
    rate->Submit();
    EXPECT_EQ(controller.actions,
              (std::vector<std::string>{"PlayClick", "RateWithValue:5", "PlayClick", "RateWithValue:3"}));
}

TEST(CopyrightMenuItemTest, EveryYearPlaceholderBecomesTheYear) {
    const std::string text = ReplaceYear("(c) 2015-%{RT_YEAR}, %{RT_YEAR}");
    // The text ends with a placeholder, so its last four characters are the year that was put in.
    // The expected string is built from them, and the test needs no clock of its own.
    const std::string year = text.substr(text.size() - 4);
    EXPECT_EQ(text, "(c) 2015-" + year + ", " + year);
    // A lower bound keeps the test valid as the years pass.
    EXPECT_GE(std::stoi(year), 2024);
}

}  // namespace
}  // namespace Tarq::Interface::Menu
