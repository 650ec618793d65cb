/*
 * Checks how a search item merges its texts, how items rank, and how child tabs are walked and
 * loaded. The text tests build on the state left by the previous call, so their steps cannot be
 * reordered. LaterTab stands in for a tab whose loading ends after Load has returned.
 */
#include "ui/search/SearchItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/search/SearchTab.h"
#include "ui/search/SearchTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::MakeItem;
using Testing::Names;
using ::testing::ElementsAre;
using W = SearchWordPriority;

// A null list and an empty one look the same in this result, so the test below checks null on its
// own.
std::vector<std::pair<std::string, int>> Texts(const SearchItem& item) {
    std::vector<std::pair<std::string, int>> out;
    if (item.searchTexts())
        for (const auto& t : *item.searchTexts()) out.emplace_back(t.text, t.orderedPriority);
    return out;
}

using Texts_t = std::vector<std::pair<std::string, int>>;

TEST(SearchItemTest, SubwordsGiveThePhraseAndEachFurtherWordOrderedByPosition) {
    SearchItem item;
    EXPECT_EQ(item.searchTexts(), nullptr);
    item.AddSearchString("International Space Station", W::NameOfObject, true);
    // Priority 1 gives 1 * 16 + 1 = 17 for the phrase, then 18 and 19 for the second and third
    // word.
    EXPECT_EQ(Texts(item), (Texts_t{{"international space station", 17}, {"space", 18}, {"station", 19}}));

    // Covered by 'space' (18) with a better priority: nothing added.
    item.AddSearchString("space", W::AlternativeNameOfObject, false);
    EXPECT_EQ(Texts(item), (Texts_t{{"international space station", 17}, {"space", 18}, {"station", 19}}));

    // A better priority for a prefix replaces the text it covers.
    item.AddSearchString("spa", W::NameOfObject, false);
    EXPECT_EQ(Texts(item), (Texts_t{{"international space station", 17}, {"spa", 17}, {"station", 19}}));

    // A longer text with a weaker priority than a prefix it starts with stays beside it, in order.
    item.AddSearchString("stationary", W::TypeOfObject, false);
    // 97 is 6 * 16 + 1. 'station' at 19 is stronger, so the longer text does not remove it.
    EXPECT_EQ(Texts(item).back(), (std::pair<std::string, int>{"stationary", 97}));

    item.AddSearchString("", W::NameOfObject, false);
    EXPECT_EQ(Texts(item).size(), 4u);
}

TEST(SearchItemTest, DateTextsAreRemovedAlone) {
    SearchItem item;
    item.AddSearchString("2021 05 17", W::Date, false);
    item.AddSearchString("launch", W::NameOfEvent, false);
    item.RemoveDateSearchTexts();
    // Removal goes by the priority, not by the text; 'launch' keeps its 4 * 16 + 1 = 65.
    EXPECT_EQ(Texts(item), (Texts_t{{"launch", 65}}));
}

TEST(SearchItemTest, EqualPrioritiesSortByTheDisplayNameAndOtherwiseByPriority) {
    auto alpha = MakeItem("Alpha", 3);
    auto beta = MakeItem("beta", 3);
    auto strong = MakeItem("Zeta", 4);
    EXPECT_FALSE(alpha->IsLowerThan(*beta));
    // Among equal priorities the later name is the lower item, so 'Alpha' ranks above 'beta'.
    EXPECT_TRUE(beta->IsLowerThan(*alpha));
    EXPECT_TRUE(alpha->IsLowerThan(*strong));
    EXPECT_FALSE(strong->IsLowerThan(*alpha));
}

TEST(SearchItemTest, ThisAndChildrenWalksTheChildTabsDepthFirst) {
    auto root = MakeItem("root");
    auto a = MakeItem("a");
    auto b = MakeItem("b");
    auto a1 = MakeItem("a1");
    SearchTab parent("Parent", true);
    auto tab = root->AddChildren(std::make_shared<SearchTab>("Children", true), &parent);
    EXPECT_EQ(tab->Parent, &parent);
    EXPECT_FALSE(tab->IsRoot());
    tab->AddSection("first").AddItems(std::vector<SearchItemPtr>{a});
    tab->AddSection(std::nullopt).AddItem(b);
    // 'a1' is attached after 'b' was added and is still listed before it: the walk follows the
    // tree, not the order of adding.
    a->AddChildren(std::make_shared<SearchTab>("Grandchildren", false), tab.get())->AddSection("x").AddItem(a1);
    EXPECT_THAT(Names(root->ThisAndChildren()), ElementsAre("root", "a", "a1", "b"));
    EXPECT_EQ((*tab)[1].Title(), "");
    EXPECT_TRUE((*tab)[0].Contains(a));
}

class LaterTab : public SearchTab {
public:
    LaterTab() : SearchTab("Later", false) {}
    int loads = 0;
    void Finish() { SetHasLoaded(true); }

protected:
    // Returning false leaves the tab unloaded and raises no event; Finish plays the later
    // completion.
    bool LoadImpl() override {
        ++loads;
        return false;
    }
};

TEST(SearchItemTest, ATabLoadsOnDemandAndReportsEachChangeOfItsState) {
    LaterTab tab;
    int raised = 0;
    auto c = tab.Loaded.Subscribe([&] { ++raised; });
    tab.Load();
    EXPECT_EQ(tab.loads, 1);
    EXPECT_EQ(raised, 0);
    tab.Finish();
    EXPECT_TRUE(tab.HasLoaded());
    EXPECT_EQ(raised, 1);
    tab.Load();
    EXPECT_EQ(tab.loads, 1);
    // Reset drops the loaded state, which raises the event a second time, and starts a new load,
    // so the count goes to 2 while the tab stays unloaded.
    tab.Reset();
    EXPECT_FALSE(tab.HasLoaded());
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(tab.loads, 2);
}

}  // namespace
}  // namespace Tarq::Interface
