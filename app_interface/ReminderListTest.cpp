/*
 * Tests the reminder page against the real settings state: which row carries the mark, which
 * minutes a pick stores, what is announced and how far the list scrolls. The fixture registers a
 * small English table, records the announced changes and lets its own builder collect the
 * requested prefab paths. After a pick a frame has to run before the rebuilt rows are looked at.
 */
#include "app_interface/ReminderList.h"

#include <gtest/gtest.h>

#include "app/core/States.h"
#include "engine/text/TextResources.h"
#include "framework/Localization.h"
#include "framework/Singleton.h"
#include "menus/menu/testing/MenuTestSupport.h"
#include "ui/core/ListItem.h"
#include "ui/text/TextTestSupport.h"

namespace Tarq::Zandrel {
namespace {

class ReminderListTest : public Interface::Testing::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ResetSingletonsForTesting();
        States::ResetForTesting();
        Localization::ResetForTesting();
        Localization::SetSupportedLanguagesHolder([] { return std::optional(std::vector<std::string>{"en"}); });
        Localization::SetActiveLanguage("en");
        // Only the tags of rows 0, 1 and 5 get a text, as the tests read no others.
        Engine::TextResources::Register("Localization/en_alert", "\"ExactTime\" = \"On time\";\n"
                                                                 "\"Before5Min\" = \"5 min\";\n"
                                                                 "\"Before2H\" = \"2 h\";\n");
        changes = States::ShortTimeDelayUpdated().Subscribe([this](float from, float to) {
            this->from.push_back(from);
            this->to.push_back(to);
        });
    }
    void TearDown() override {
        // The connection ends before the states are reset, so the reset adds nothing to the
        // records.
        changes = {};
        Engine::TextResources::Unregister("Localization/en_alert");
        Localization::SetSupportedLanguagesHolder(nullptr);
        Localization::ResetForTesting();
        States::ResetForTesting();
        TextTest::TearDown();
    }
    ReminderList& MakeList(float height) {
        auto& node = Engine::GameObject::Create("ReminderList", &root->gameObject());
        // The node stays inactive while scale, builder and size are set, so the list starts up
        // with all of them in place.
        node.SetActive(false);
        ReminderList& list = node.AddComponent<ReminderList>();
        list.forcedScale = 1;
        list.builder = &builder;
        Place(list, {0, 0}, {320, height});
        node.SetActive(true);
        Frame();
        return list;
    }
    // Which rows show their mark.
    std::vector<bool> Marks(ReminderList& list) {
        std::vector<bool> marks;
        for (int i = 0; i < list.ItemCount(0); ++i) {
            auto* row = dynamic_cast<Interface::ListItem*>(list.GetItem(0, i));
            // A row that is missing, is no ListItem or has nothing on its right counts as
            // unmarked.
            marks.push_back(row && row->Right() && row->Right()->gameObject().activeSelf());
        }
        return marks;
    }
    Interface::Menu::Testing::TestBuilder builder;
    Engine::Connection changes;
    std::vector<float> from, to;
};

TEST_F(ReminderListTest, EachRowStoresItsLeadTimeAndCarriesTheMarkOnceChosen) {
    ReminderList& list = MakeList(400);
    EXPECT_EQ(Marks(list), (std::vector<bool>{true, false, false, false, false, false}));
    const int minutes[] = {0, 5, 15, 30, 60, 120};
    // The list starts on row 0 and no row follows itself in this order, so each pick is a real
    // change, row 0 at the end included.
    for (int row : {5, 2, 4, 1, 3, 0}) {
        list.OnItemClick(0, row);
        Frame();
        EXPECT_EQ(States::ShortTimeDelay(), minutes[row]) << row;
        std::vector<bool> expected(6, false);
        expected[size_t(row)] = true;
        EXPECT_EQ(Marks(list), expected) << row;
    }
    EXPECT_EQ(dynamic_cast<Interface::ListItem*>(list.GetItem(0, 5))->Title(), "2 h");
    // Stored without a pick: 5 minutes belong to row 1, and the text follows the stored time.
    States::SetShortTimeDelay(5);
    EXPECT_EQ(ReminderList::CurrentAlertText(), "5 min");
}

TEST_F(ReminderListTest, AStoredTimeOutsideTheTableShowsTheFirstRowButKeepsItsMinutesUntilAPick) {
    States::SetShortTimeDelay(10);
    // Drops what storing the 10 minutes announced, so that only the picks are counted below.
    from.clear();
    to.clear();
    ReminderList& list = MakeList(400);
    EXPECT_EQ(Marks(list)[0], true);
    EXPECT_EQ(ReminderList::CurrentAlertText(), "On time");
    EXPECT_EQ(States::ShortTimeDelay(), 10);
    // Picking the marked first row is a change here: 10 minutes become 0.
    list.OnItemClick(0, 0);
    EXPECT_EQ(States::ShortTimeDelay(), 0);
    EXPECT_EQ(to, (std::vector<float>{0}));
    // Picking it again changes nothing and announces nothing, but still redraws.
    Frame();
    // Counts rows by their prefab path, which leaves out the marks that the same builder makes.
    const auto made = [&] { return std::count(builder.paths.begin(), builder.paths.end(), ReminderList::RowPath); };
    const auto before = made();
    list.OnItemClick(0, 0);
    EXPECT_EQ(to.size(), 1u);
    Frame();
    EXPECT_EQ(made(), before + 6);
}

TEST_F(ReminderListTest, APickScrollsTheSecondRowToTheTopAsFarAsTheListScrolls) {
    ReminderList& tall = MakeList(400);
    tall.OnItemClick(0, 4);
    EXPECT_EQ(tall.scrollPosition, 0);  // all six rows fit: nothing moves
    ReminderList& low = MakeList(3 * ReminderList::ItemSpace);
    // Six rows of 56 are 336 high in a view of 168, which leaves 168 to scroll, enough to bring
    // the second row to the top at 56.
    low.OnItemClick(0, 4);
    EXPECT_FLOAT_EQ(low.scrollPosition, ReminderList::ItemSpace);
}

}  // namespace
}  // namespace Tarq::Zandrel
