// The tabs over a scripted loader and pass search: the tracked and visible lists in time-left
// order (the newest rebuild wins), the all-satellites sections, and a category tab loading
// portion by portion.
#include <gtest/gtest.h>

#include "app_interface/search/CategorySearchItem.h"
#include "app_interface/search/Item.h"
#include "app_interface/search/SatellitesCategorySearchTab.h"
#include "app_interface/search/SatellitesSearchTab.h"
#include "app_interface/search/TrackedSearchTab.h"
#include "app_interface/search/VisibleSearchTab.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "framework/testing/RecordingAnalytics.h"

namespace Tarq::Zandrel::Search {
namespace {

using namespace SearchTest;

class TabsTest : public SearchTestBase {
protected:
    // The ids of a section's rows.
    static std::vector<int> Ids(const Interface::SearchSection& section) {
        std::vector<int> ids;
        for (int i = 0; i < section.NumItems(); ++i) {
            auto* item = dynamic_cast<Item*>(section[i].get());
            ids.push_back(item ? item->SkyObject()->id() : -1);
        }
        return ids;
    }
    std::shared_ptr<Category> CategoryOf(const std::string& id, std::vector<int> ids, int total) {
        auto c = std::make_shared<Category>(id, id, total, 0);
        for (int i : ids) c->AddOrReplace(Sat(i));
        return c;
    }
};

TEST_F(TabsTest, TheTabsComeInTheirOrderWithTheirTitles) {
    MakeProvider();
    ASSERT_EQ(provider->NumTabs(), 3);
    EXPECT_EQ(provider->GetTab(0)->Title(), "TRACKED_SATELLITES");
    EXPECT_EQ(provider->GetTab(1)->Title(), "VISIBLE_SATELLITES");
    EXPECT_EQ(provider->GetTab(2)->Title(), "ALL_SATELLITES");
    EXPECT_EQ(provider->SearchResults()->Title(), "SEARCH");
    EXPECT_EQ(provider->SearchResults()->NumSections(), 3);
}

TEST_F(TabsTest, TrackingPutsASatelliteInTheTrackedTabInTimeLeftOrder) {
    MakeProvider();
    auto& tab = *provider->GetTab(0);
    passes[50001] = std::pair(0.3, 0.31);
    passes[50002] = std::pair(-0.001, 0.002);
    passes[50003] = std::nullopt;
    passes[50004] = std::pair(0.1, 0.11);
    for (int id : {50001, 50002, 50003, 50004}) objects->Track(Sat(id));
    Frames(3);
    auto ids = Ids(tab[0]);
    // The default set's satellite may be delivered too; only ours are compared.
    std::erase_if(ids, [](int id) { return id < 50000; });
    EXPECT_EQ(ids, (std::vector<int>{50002, 50004, 50001, 50003}));
    EXPECT_TRUE(tab.NeedReload());
    objects->Untrack(objects->TrackedSatellites().Find(50004));
    Frames(2);
    ids = Ids(tab[0]);
    std::erase_if(ids, [](int id) { return id < 50000; });
    EXPECT_EQ(ids, (std::vector<int>{50002, 50001, 50003}));
}

TEST_F(TabsTest, ARebuildOvertakenByANewerOneIsDropped) {
    MakeProvider();
    auto* tab = provider->TrackedTab();
    for (int i = 0; i < 13; ++i) objects->Track(Sat(51000 + i));
    Frames(4);
    // A long rebuild (three frames) and then a short one (one frame) of a smaller set.
    tab->UpdateSatellites();
    for (int i = 1; i < 13; ++i) objects->Untrack(objects->TrackedSatellites().Find(51000 + i));
    Frames(4);
    auto ids = Ids((*tab)[0]);
    std::erase_if(ids, [](int id) { return id < 50000; });
    EXPECT_EQ(ids, (std::vector<int>{51000}));
}

TEST_F(TabsTest, TheVisibleTabListsMainAndBrightestOnceWithAPassSoonestFirst) {
    main = CategoryOf("zl-v-2", {52001, 52002, 52003}, 3);
    brightest = CategoryOf("100-or-so-brightest", {52003, 52004, 52005}, 3);
    passes[52001] = std::pair(0.2, 0.21);
    passes[52002] = std::nullopt;
    passes[52003] = std::pair(0.05, 0.06);
    passes[52004] = std::pair(0.5, 0.51);
    passes[52005] = std::pair(0.01, 0.02);
    MakeProvider();
    auto& tab = *provider->GetTab(1);
    Frames(2);
    EXPECT_EQ(Ids(tab[0]), (std::vector<int>{52005, 52003, 52001, 52004}));
    EXPECT_EQ(searchesBySatellite[52003], 1);

    // The clock two hours on: the cache expires at the next query and the tab lists again.
    passes[52004] = std::pair(0.001, 0.02);
    int loaded = 0;
    auto connection = tab.Loaded.Subscribe([&] { ++loaded; });
    clock += 2.0 / 24;
    provider->TimeLeft(*main->Satellites()[0]);
    Frames(2);
    EXPECT_GE(loaded, 1);
    EXPECT_EQ(Ids(tab[0]).front(), 52004);

    // Another place: listed again at once.
    loaded = 0;
    locationChanged.Raise();
    Frames(2);
    EXPECT_GE(loaded, 1);
}

TEST_F(TabsTest, TheAllSatellitesTabListsTheMainCategoryHighestIdFirstThenTheCategories) {
    main = CategoryOf("zl-v-2", {53001, 53005, 53003}, 3);
    auto sub1 = CategoryOf("weather", {}, 10);
    auto sub2 = CategoryOf("amateur", {}, 10);
    loader.categories = {std::make_shared<Category>("special", "Special", 0, 0, Sky::Satellites::CategoryList{sub1, sub2}),
                         std::make_shared<Category>("empty", "Empty", 0, 0, Sky::Satellites::CategoryList{})};
    MakeProvider();
    auto& tab = *provider->GetTab(2);
    ASSERT_EQ(tab.NumSections(), 4);
    EXPECT_EQ(tab[0].Title(), "Main Satellites");
    EXPECT_EQ(Ids(tab[0]), (std::vector<int>{53005, 53003, 53001}));
    EXPECT_EQ(tab[1].Title(), "Special");
    ASSERT_EQ(tab[1].NumItems(), 2);
    auto* row = dynamic_cast<CategorySearchItem*>(tab[1][0].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Category(), sub1);
    EXPECT_FALSE(row->isSelectable());
    ASSERT_TRUE(row->HasChildren());
    EXPECT_EQ(row->Children()->Parent, &tab);
    EXPECT_EQ(provider->GetItemDetailType(*row, tab), Interface::ListItemDetails::Group);
    EXPECT_EQ(provider->GetItemDetailType(*row, *provider->SearchResults()), Interface::ListItemDetails::None);
    EXPECT_EQ(tab[2].Title(), "Empty");
    EXPECT_EQ(tab[3].Title(), "");
}

TEST_F(TabsTest, ARebuildLetsTheEarlierCategoryTabsGo) {
    auto sub = CategoryOf("weather", {}, 10);
    loader.categories = {std::make_shared<Category>("special", "Special", 0, 0, Sky::Satellites::CategoryList{sub})};
    MakeProvider();
    auto& tab = static_cast<SatellitesSearchTab&>(*provider->GetTab(2));
    ASSERT_EQ(tab.CategoryTabs().size(), 1u);
    std::weak_ptr<SatellitesCategorySearchTab> earlier = tab.CategoryTabs()[0];
    auto held = earlier.lock();  // a row still on screen holds it
    int loaded = 0;
    auto connection = held->Loaded.Subscribe([&] { ++loaded; });
    loader.categoriesUpdated.Raise(loader.categories);
    ASSERT_EQ(tab.CategoryTabs().size(), 1u);
    EXPECT_NE(tab.CategoryTabs()[0], held);
    // The earlier tab no longer lists its category's reports; the new one does.
    int newer = 0;
    auto c2 = tab.CategoryTabs()[0]->Loaded.Subscribe([&] { ++newer; });
    sub->AddOrReplace(Sat(54001));
    loader.categoryUpdated.Raise(sub);
    EXPECT_EQ(loaded, 0);
    EXPECT_GE(newer, 1);
}

TEST_F(TabsTest, ACategoryLoadsPortionByPortionWithALoadMoreRow) {
    auto analytics = Testing::RecordingAnalytics::Install();
    std::vector<int> fifty;
    for (int i = 0; i < 50; ++i) fifty.push_back(55000 + i);
    auto sub = CategoryOf("weather", fifty, 120);
    auto empty = CategoryOf("amateur", {}, 5);
    loader.categories = {std::make_shared<Category>("special", "Special", 0, 0, Sky::Satellites::CategoryList{sub, empty})};
    MakeProvider();
    auto& all = static_cast<SatellitesSearchTab&>(*provider->GetTab(2));
    auto tab = all.CategoryTabs()[0];
    EXPECT_FALSE(tab->IsSearchable());
    tab->Load();
    EXPECT_EQ((*tab)[0].NumItems(), 50);
    ASSERT_EQ((*tab)[1].NumItems(), 1);
    EXPECT_EQ((*tab)[1][0], tab->LoadMoreItem());
    EXPECT_TRUE(loader.loads.empty());

    // A tap on the load-more row asks the next portion, which the tab lists when it comes.
    EXPECT_TRUE(provider->SelectItem(*tab->LoadMoreItem()));
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0].category, sub);
    EXPECT_FALSE(loader.loads[0].completion);
    EXPECT_EQ(analytics->Of("LoadMore").size(), 1u);
    for (int i = 50; i < 120; ++i) sub->AddOrReplace(Sat(55000 + i));
    loader.categoryUpdated.Raise(sub);
    EXPECT_EQ((*tab)[0].NumItems(), 120);
    EXPECT_EQ((*tab)[1].NumItems(), 0);
    EXPECT_TRUE(tab->HasLoaded());

    // An empty category asks its first portion when shown, and is loaded when the answer comes.
    auto second = all.CategoryTabs()[1];
    second->Load();
    ASSERT_EQ(loader.loads.size(), 2u);
    EXPECT_EQ(loader.loads[1].category, empty);
    EXPECT_FALSE(second->HasLoaded());
    loader.loads[1].completion(empty);  // a failed portion: no report, nothing listed
    EXPECT_TRUE(second->HasLoaded());
    EXPECT_EQ((*second)[0].NumItems(), 0);
    EXPECT_EQ((*second)[1].NumItems(), 0);
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
