/*
 * Tests the results tab, the default provider and the proxy over several external sources, with no
 * panel or frames involved. A small indexed provider answers the typed text, and a fake source
 * answers only when a test tells it to, so the order of events is fully in the test's hands. The
 * results tab is read through its two sections: 0 holds the results, 1 the trailing item.
 */
#include "ui/search/SearchResultsTab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/search/ProxySearchSource.h"
#include "ui/search/SearchIndex.h"
#include "ui/search/SearchProvider.h"
#include "ui/search/SearchTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::MakeItem;
using Testing::Names;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using W = SearchWordPriority;

// A provider whose filter is a word-start query of its own index.
class IndexProvider : public SearchProvider {
public:
    // The tab and the index share the same item objects, so what the filter finds are the very
    // items the tab lists.
    IndexProvider() {
        auto tab = std::make_shared<SearchTab>("Stars", true);
        for (const char* name : {"Sirius", "Sirrah", "Vega"}) {
            auto item = MakeItem(name);
            tab->AddSection("bright").AddItem(item);
            index.AddItem(item);
        }
        Tabs.push_back(tab);
    }
    void FilterItems(const std::string& filterString, std::vector<SearchItemPtr>& result) override {
        // Counted so that a test can see whether a repeated text was filtered again.
        ++filters;
        index.FindExactSubsting(filterString, result, true);
    }
    SearchIndex index;
    int filters = 0;
};

// Starting merely records the text and stopping counts the call; results arrive when Answer is
// called, at once and on the caller's stack.
class FakeSource : public IExternalSearchSource {
public:
    bool IsSearchEnded() const override { return ended; }
    bool IsSearching() const override { return searching; }
    std::vector<std::string> SearchWords() const override { return words; }
    void StartSearching(const std::string& text) override {
        searching = true;
        started.push_back(text);
    }
    void StopSearching() override {
        searching = false;
        ++stops;
    }
    void Answer(std::vector<SearchItemPtr> items) {
        // Cleared before the event is raised, so a listener that asks IsSearching from its handler
        // already hears false.
        searching = false;
        Found.Raise(*this, items);
    }
    bool ended = false;
    bool searching = false;
    std::vector<std::string> words;
    std::vector<std::string> started;
    int stops = 0;
};

// Names in display order, which lets a whole section be compared with one expected list.
std::vector<std::string> Section(const SearchTab& tab, int index) {
    std::vector<std::string> out;
    for (int i = 0; i < tab[index].NumItems(); ++i) out.push_back(tab[index][i]->displayName());
    return out;
}

TEST(SearchResultsTabTest, TheTrailingItemFollowsTheSourceAndTheResults) {
    struct Case {
        bool source, findMore, nothingFound;
        const char* query;
        std::vector<std::string> trailing;
    };
    // "zzz" matches none of the provider's names and "sir" matches two, so the rows pair empty and
    // filled results with the items that are set. In the last row the source alone does not give
    // find more: without that item, the nothing-found one is shown.
    const Case cases[] = {
        {true, true, true, "zzz", {"more"}},
        {false, true, true, "zzz", {"nothing"}},
        {false, true, false, "zzz", {"more"}},
        {false, true, true, "sir", {"more"}},
        {false, false, true, "sir", {}},
        {true, false, true, "zzz", {"nothing"}},
    };
    for (const auto& c : cases) {
        // A new provider for each case, so no item or text carries over to the next.
        IndexProvider provider;
        FakeSource source;
        auto& tab = *provider.SearchResults();
        if (c.source) tab.SetExternalSearchSource(&source);
        if (c.findMore) tab.FindMoreItem = MakeItem("more");
        if (c.nothingFound) tab.NothingFoundItem = MakeItem("nothing");
        // Comes last, because the trailing item is chosen while the text is applied; items
        // assigned afterwards would not show until the next update.
        tab.SetSearchText(c.query);
        EXPECT_EQ(Section(tab, 1), c.trailing) << c.query << c.source << c.findMore << c.nothingFound;
    }
}

TEST(SearchResultsTabTest, ResultsFollowTheTextAndTheSameTextFiltersOnce) {
    IndexProvider provider;
    FakeSource source;
    auto& tab = *provider.SearchResults();
    EXPECT_EQ(tab.Title(), "SEARCH");
    EXPECT_TRUE(tab.IsSearchable());
    ASSERT_EQ(tab.NumSections(), 2);
    tab.SetExternalSearchSource(&source);
    int loaded = 0;
    auto c = tab.Loaded.Subscribe([&] { ++loaded; });
    tab.SetSearchText("sir");
    tab.SetSearchText("sir");
    // The second "sir" equals the stored text and returns before anything happens, so the filter,
    // the stop and the loaded event each count 1.
    EXPECT_EQ(provider.filters, 1);
    // The source is told to stop on a changed text even though no search was started.
    EXPECT_EQ(source.stops, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_THAT(Section(tab, 0), ElementsAre("Sirius", "Sirrah"));
    tab.SetSearchText("veg");
    // The new results replace the old ones; Sirius and Sirrah are gone.
    EXPECT_THAT(Section(tab, 0), ElementsAre("Vega"));
}

TEST(SearchResultsTabTest, ExternalBatchesAddRelevantNewItemsAndEndWithMoreOrNoMore) {
    IndexProvider provider;
    FakeSource source;
    auto& tab = *provider.SearchResults();
    tab.FindMoreItem = MakeItem("more");
    tab.NoMoreItem = MakeItem("no more");
    tab.SetExternalSearchSource(&source);
    tab.SetSearchText("sir");
    tab.FindMore();
    EXPECT_THAT(source.started, ElementsAre("sir"));

    // The words are read when an answer arrives, not when the search starts, so setting them here
    // is early enough.
    source.words = {"sir"};
    auto far = MakeItem("Sirius B", 0, {{"sirius b", W::NameOfObject}});
    auto unrelated = MakeItem("Canopus", 0, {{"canopus", W::NameOfObject}});
    // "sirius b" starts with the word "sir" and is added; "canopus" does not match and is dropped.
    // One item was added and the source has not ended, so find more stays.
    source.Answer({far, unrelated});
    EXPECT_THAT(Section(tab, 0), ElementsAre("Sirius", "Sirrah", "Sirius B"));
    EXPECT_THAT(Section(tab, 1), ElementsAre("more"));
    EXPECT_TRUE(far->Initialized);

    // Nothing new: no more, even though the source could give more.
    source.Answer({far});
    EXPECT_THAT(Section(tab, 1), ElementsAre("no more"));
    // The repeated item is recorded once.
    EXPECT_THAT(Names(tab.PreviousExternalResults()), ElementsAre("Sirius B"));
    // The provider's pool lists its own tab's items first and then the external one.
    EXPECT_THAT(Names(provider.Items()), ElementsAre("Sirius", "Sirrah", "Vega", "Sirius B"));

    source.ended = true;
    // This item is new and relevant, so it is added, but the ended source alone is enough to show
    // no more.
    source.Answer({MakeItem("Sirius C", 0, {{"sirius c", W::NameOfObject}})});
    EXPECT_THAT(Section(tab, 1), ElementsAre("no more"));
}

TEST(SearchResultsTabTest, TheDefaultProviderAnswersItsDefaults) {
    SearchProvider provider;
    auto group = MakeItem("group");
    group->set_isSelectable(false);
    SearchTab tab("t", false);
    // The child tab is what makes HasChildren true; with isSelectable false as well, the item
    // opens as a group.
    group->AddChildren(std::make_shared<SearchTab>("c", false), &tab);
    EXPECT_TRUE(provider.ShouldOpenGroup(*group));
    group->set_isSelectable(true);
    EXPECT_FALSE(provider.ShouldOpenGroup(*group));
    // Now selectable but not accessible, and the default goes by accessibility.
    EXPECT_FALSE(provider.SelectItem(*group));
    EXPECT_EQ(provider.GetSectionSpace("", tab), 0.0f);
    EXPECT_EQ(provider.GetSectionSpace("A", tab), 20.0f);
    EXPECT_EQ(provider.GetItemSpace(*group, tab), 48.0f);
    EXPECT_THROW(provider.GetItemCacheId(0, 0, 0), std::logic_error);
    // Starts with an item in it to show that the default filter empties the vector it is given.
    std::vector<SearchItemPtr> result{group};
    provider.FilterItems("x", result);
    EXPECT_THAT(result, IsEmpty());
    // The default results tab has no FindMoreItem, so the answer is null before the null parent is
    // touched.
    EXPECT_EQ(provider.GetCustomIcon(*group, nullptr), nullptr);
}

TEST(ProxySearchSourceTest, ReportsOnceWhenEverySourceHasAnsweredFirstAnswerFirst) {
    FakeSource first, second;
    ProxySearchSource proxy({{&first, false}, {&second, false}});
    std::vector<std::vector<std::string>> reports;
    auto c = proxy.Found.Subscribe(
        [&](IExternalSearchSource&, const std::vector<SearchItemPtr>& items) { reports.push_back(Names(items)); });
    proxy.StartSearching("norad 25544");
    EXPECT_TRUE(proxy.IsSearching());
    // The proxy's words join the number to its catalogue name, while both sources receive the text
    // as typed.
    EXPECT_THAT(proxy.SearchWords(), ElementsAre("norad id25544"));
    EXPECT_THAT(first.started, ElementsAre("norad 25544"));
    EXPECT_THAT(second.started, ElementsAre("norad 25544"));

    // The second source answers first, which shows that the report follows the order of arrival
    // and not the order of the sources.
    second.Answer({MakeItem("b")});
    EXPECT_THAT(reports, IsEmpty());
    first.Answer({MakeItem("a")});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ElementsAre("b", "a"));
    EXPECT_FALSE(proxy.IsSearching());

    // Stopping forgets a partial answer.
    proxy.StartSearching("x");
    first.Answer({MakeItem("lost")});
    // The first source has already answered here, yet it is told to stop as well, and its item
    // "lost" is dropped.
    proxy.StopSearching();
    EXPECT_EQ(first.stops, 1);
    // After the stop both sources count as unanswered again: "c" alone brings no report, and "d"
    // completes the second one, which holds "c" and "d" without "lost".
    second.Answer({MakeItem("c")});
    EXPECT_EQ(reports.size(), 1u);
    first.Answer({MakeItem("d")});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[1], ElementsAre("c", "d"));
}

// One source still able to give more keeps the whole search open, and a proxy with no sources has
// ended from the start.
TEST(ProxySearchSourceTest, SearchEndsWhenEverySourceHasEnded) {
    FakeSource first, second;
    ProxySearchSource proxy({{&first, false}, {&second, false}});
    first.ended = true;
    EXPECT_FALSE(proxy.IsSearchEnded());
    second.ended = true;
    EXPECT_TRUE(proxy.IsSearchEnded());
    EXPECT_TRUE(ProxySearchSource({}).IsSearchEnded());
}

}  // namespace
}  // namespace Tarq::Interface
