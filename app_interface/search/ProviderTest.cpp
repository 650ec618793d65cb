// The provider over a scripted loader and pass search: one item per object, the pass cache on a
// moving clock, the time-left order, six satellites per frame, the comments, the taps on the
// toggle (at most 100 tracked) and the trailing rows of the results.
#include "app_interface/search/Provider.h"

#include <gtest/gtest.h>

#include "app_interface/search/FakeSearchItem.h"
#include "app_interface/search/Item.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "framework/testing/RecordingAnalytics.h"
#include "ui/search/SearchResultsTab.h"

namespace Tarq::Zandrel::Search {
namespace {

using namespace SearchTest;

// The scripted passes are pairs of rise and set in days, counted from the clock at the time of the
// search, and the counters record each search made.
class ProviderTest : public SearchTestBase {};

TEST_F(ProviderTest, EachSkyObjectHasOneItemThatTheIndexFindsByNameAndNoradNumber) {
    MakeProvider();
    auto a = Sat(40001), b = Sat(40002);
    const auto item = provider->GetOrCreateItem(a);
    EXPECT_EQ(provider->GetOrCreateItem(a), item);
    // Another object of the same id and type is the same sky object to the search.
    EXPECT_EQ(provider->GetOrCreateItem(Sat(40001)), item);
    EXPECT_NE(provider->GetOrCreateItem(b), item);
    EXPECT_EQ(item->Priority(), 5);
    EXPECT_EQ(item->displayName(), a->Title());
    std::vector<Interface::SearchItemPtr> found;
    // The number is matched as text in the shared index, so this also shows that GetOrCreateItem
    // registered the item there.
    provider->FilterItems("40002", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], provider->GetOrCreateItem(b));
}

TEST_F(ProviderTest, AModelIdThatIsNoPlainNameGetsTheDefaultIconWithoutAnError) {
    const auto fallback = Item::SatelliteIcon("");
    // Path-like ids, bare dots and a space must all fall back to the icon of an empty id.
    for (const std::string bad : {"../../Sounds/Click", "..", ".", "a/b", "x y"}) {
        EXPECT_EQ(Item::SatelliteIcon(bad), fallback) << bad;
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // The item resolves its icon once.
    MakeProvider();
    auto sat = Sat(40003);
    // The id is set before the item exists, since a later change might not reach an icon that is
    // resolved once.
    sat->ModelId = "../../Sounds/Click";
    auto item = provider->GetOrCreateItem(sat);
    EXPECT_EQ(item->itemImage(), fallback);
}

TEST_F(ProviderTest, TheCacheKeepsPassesUntilTheClockMovesMoreThanAnHourEitherWay) {
    MakeProvider();
    int expired = 0;
    auto connection = provider->CacheExpired.Subscribe([&] { ++expired; });
    auto sat = Sat(40010);
    // Half a day ahead, so no forward step below reaches the end of the pass, and a new search can
    // only come from a reset.
    passes[40010] = std::pair(0.5, 0.51);
    ASSERT_TRUE(provider->TimeLeft(*sat));
    EXPECT_NEAR(*provider->TimeLeft(*sat), 0.5, 1e-9);
    EXPECT_EQ(passSearches, 1);
    const int expiredAtStart = expired;  // the first query resets

    struct Step {
        double minutes;
        bool resets;
    };
    // Each step from the clock of the last reset.
    for (const Step step : {Step{59, false}, Step{61, true}, Step{-24 * 60, true}, Step{-59, false}}) {
        // Distances are taken from the last reset: 59 minutes keeps the cache, 61 empties it, a
        // day back empties it again, and 59 back from there keeps it.
        const double base = clock;
        clock = base + step.minutes * Minute;
        const int searches = passSearches, before = expired;
        provider->TimeLeft(*sat);
        EXPECT_EQ(expired - before, step.resets ? 1 : 0) << step.minutes;
        EXPECT_EQ(passSearches - searches, step.resets ? 1 : 0) << step.minutes;
        // Without this the second step would lie 59 + 61 = 120 minutes from the reset and no
        // longer test the edge of the hour.
        if (!step.resets) clock = base;  // back to the reset's time for the next step
    }
    // The two resets are the 61-minute step and the step back by a day.
    EXPECT_EQ(expired - expiredAtStart, 2);
}

TEST_F(ProviderTest, AnEndedPassIsSearchedAgainWhileTheOthersStay) {
    MakeProvider();
    auto a = Sat(40011), b = Sat(40012);
    passes[40011] = std::pair(0.001, 0.005);  // ends 7 minutes from now
    // Rises about 29 minutes from now, so it is still ahead after the clock's ten-minute move.
    passes[40012] = std::pair(0.02, 0.03);
    provider->TimeLeft(*a);
    provider->TimeLeft(*b);
    // Past the first pass's end at 0.005 days, or 7.2 minutes, yet well within the hour, so the
    // entries are judged one by one and the cache as a whole stays.
    clock += 10 * Minute;
    ASSERT_TRUE(provider->TimeLeft(*a));
    EXPECT_NEAR(*provider->TimeLeft(*a), 0.001, 1e-9);  // the new pass, from the new clock
    provider->TimeLeft(*b);
    // One search at the start and one after the pass ended; the other satellite keeps its first
    // result.
    EXPECT_EQ(searchesBySatellite[40011], 2);
    EXPECT_EQ(searchesBySatellite[40012], 1);
}

TEST_F(ProviderTest, NoPassOrAnEmptyOneIsNoneAndAChangeOfPlaceEmptiesTheCacheAtOnce) {
    MakeProvider();
    auto a = Sat(40013);
    EXPECT_FALSE(provider->TimeLeft(*a));
    EXPECT_FALSE(provider->TimeLeft(*a));
    EXPECT_EQ(passSearches, 1);  // "none" is cached too
    int expired = 0;
    auto connection = provider->CacheExpired.Subscribe([&] { ++expired; });
    // The clock stands still here, so the reset can only come from the constructor's subscription.
    locationChanged.Raise();
    EXPECT_EQ(expired, 1);
    provider->TimeLeft(*a);
    // The cached "none" is gone as well, because a satellite unseen from one place may be visible
    // from another.
    EXPECT_EQ(passSearches, 2);
}

TEST_F(ProviderTest, TheTimeLeftOrderPutsPassesUnderWayFirstAndNoneLast) {
    MakeProvider();
    auto now = Sat(40020), soon = Sat(40021), later = Sat(40022), never = Sat(40023), never2 = Sat(40024);
    // Risen 0.002 days ago and not yet set, so its time left is negative and sorts before each
    // coming pass.
    passes[40020] = std::pair(-0.002, 0.003);
    passes[40021] = std::pair(0.01, 0.02);
    passes[40022] = std::pair(0.3, 0.31);
    auto compare = provider->TimeLeftComparision();
    struct Case {
        std::shared_ptr<Sky::Satellite> x, y;
        int expected;
    };
    // Pairs are tried both ways round, and two without a pass must compare equal, as a sort needs
    // a consistent order.
    for (const auto& c : {Case{now, soon, -1}, Case{soon, now, 1}, Case{soon, later, -1}, Case{later, never, -1},
                          Case{never, later, 1}, Case{never, never2, 0}, Case{soon, soon, 0}})
        EXPECT_EQ(compare(*c.x, *c.y), c.expected) << c.x->id() << " " << c.y->id();
}

TEST_F(ProviderTest, ThirteenSatellitesTakeThreeFramesSixAtATime) {
    MakeProvider();
    Provider::SatelliteList list;
    for (int i = 0; i < 13; ++i) list.push_back(Sat(41000 + i));
    int done = 0;
    const int before = passSearches;
    provider->UpdateTimes(list, [&] { ++done; });
    EXPECT_EQ(passSearches, before);  // nothing before the dispatcher runs
    std::vector<int> perFrame;
    // Stops at the completion, with five frames as a cap so that a stuck task fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 5 && !done; ++frame) {
        const int start = passSearches;
        Frames(1);
        perFrame.push_back(passSearches - start);
    }
    EXPECT_EQ(done, 1);
    // The thirteenth search and the completion share the third frame, as no wait follows a batch
    // that isn't full.
    EXPECT_EQ(perFrame, (std::vector<int>{6, 6, 1}));
    // A second run finds everything cached.
    provider->UpdateTimes(list, [&] { ++done; });
    // Three frames again, although nothing is searched: the task counts satellites handled, not
    // searches made.
    Frames(3);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(passSearches, before + 13);
}

TEST_F(ProviderTest, TheCommentTellsTheTimeToThePassInHoursAndMinutes) {
    struct Case {
        std::optional<double> timeLeft;
        std::string comment;
    };
    // One second as a fraction of a day, the unit of the time left.
    const double s = 1.0 / 86400;
    // The extra 30 seconds keep each time in the middle of its minute, so float rounding can't tip
    // the cut to a neighbouring one. Zero counts as coming, one minute past the rise as under way.
    for (const auto& c : {Case{(2 * 3600 + 5 * 60 + 30) * s, "Visible in 02:05"}, Case{30 * s, "Visible in 00:00"},
                          Case{(23 * 3600 + 59 * 60 + 30) * s, "Visible in 23:59"}, Case{0.0, "Visible in 00:00"},
                          Case{-60 * s, "Visible now"}, Case{std::nullopt, "Not visible within 24 hours"}})
        EXPECT_EQ(Provider::AppearanceComment(c.timeLeft), c.comment) << c.timeLeft.value_or(-99);
}

TEST_F(ProviderTest, TheHundredthTrackedSatelliteIsTheLastTheToggleAccepts) {
    MakeProvider();
    int limit = 0;
    auto connection = provider->TrackedLimitReached.Subscribe([&] { ++limit; });
    // The loop ends on the registry's own count, so satellites that were tracked beforehand are
    // included in the hundred.
    for (int i = 0; static_cast<int>(objects->TrackedSatellites().size()) < Provider::TrackedLimit; ++i)
        objects->Track(Sat(42000 + i));
    auto tracked = objects->Tracked().front();
    auto untracked = Sat(43000);
    auto untrackedItem = provider->GetOrCreateItem(untracked);
    auto trackedItem = provider->GetOrCreateItem(tracked);

    // At the limit the tap is refused, signalled once, and leaves the registry as it was.
    EXPECT_FALSE(provider->DetailClick(*untrackedItem));
    EXPECT_EQ(limit, 1);
    EXPECT_FALSE(objects->IsTracked(untracked.get()));
    EXPECT_EQ(objects->TrackedSatellites().size(), 100u);

    // A tracked satellite can be dropped even at the limit; that leaves 99, so the tap refused
    // before now succeeds.
    EXPECT_TRUE(provider->DetailClick(*trackedItem));
    EXPECT_FALSE(objects->IsTracked(tracked.get()));
    EXPECT_TRUE(provider->DetailClick(*untrackedItem));
    EXPECT_TRUE(objects->IsTracked(untracked.get()));
    // Still 1: neither successful toggle raised the signal.
    EXPECT_EQ(limit, 1);
    // Rows that are no objects' are no toggles.
    auto fake = provider->CreateFakeSearchItem("X", "x");
    // Refused by the type test at the top of DetailClick, before the registry or the limit is
    // looked at.
    EXPECT_FALSE(provider->DetailClick(*fake));
}

TEST_F(ProviderTest, TheTrailingRowsOfTheResults) {
    auto analytics = Testing::RecordingAnalytics::Install();
    MakeProvider();
    auto* results = provider->SearchResults();
    ASSERT_NE(results->FindMoreItem, nullptr);
    ASSERT_NE(results->NoMoreItem, nullptr);
    EXPECT_EQ(results->FindMoreItem->displayName(), "Find more");
    EXPECT_EQ(results->NoMoreItem->displayName(), "No more satellites");
    results->SetSearchText("iss");
    // This row is handled but does nothing: no request goes out and no event is logged.
    EXPECT_TRUE(provider->SelectItem(*results->NoMoreItem));
    EXPECT_TRUE(loader.searches.empty());
    EXPECT_TRUE(analytics->Of("LoadMore").empty());

    EXPECT_TRUE(provider->SelectItem(*results->FindMoreItem));
    EXPECT_TRUE(provider->SelectItem(*results->FindMoreItem));
    ASSERT_EQ(loader.searches.size(), 1u);  // two quick taps, one request
    EXPECT_EQ(loader.searches[0].key, "iss");
    // The event is logged before the request is attempted, so both taps count although the second
    // one sends nothing.
    EXPECT_EQ(analytics->Of("LoadMore").size(), 2u);
    EXPECT_EQ(analytics->Of("LoadMore")[0], (Testing::RecordingAnalytics::Event{"LoadMore", "Click", ""}));
}

TEST_F(ProviderTest, ATapOnASatelliteRowSelectsIt) {
    MakeProvider();
    std::vector<std::shared_ptr<Sky::Satellite>> selected;
    // The connection is kept in a variable for the whole test so that the subscription stays
    // alive.
    auto connection = provider->ObjectSelected.Subscribe([&](const std::shared_ptr<Sky::Satellite>& s) { selected.push_back(s); });
    auto sat = Sat(40030);
    EXPECT_TRUE(provider->SelectItem(*provider->GetOrCreateItem(sat)));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], sat);
    FakeSearchItem inaccessible("X");
    inaccessible.set_isAccessible(false);
    // The base class refuses an inaccessible item, and SelectItem passes that on before looking at
    // the kind of row.
    EXPECT_FALSE(provider->SelectItem(inaccessible));
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(ProviderTest, SatelliteRowsCarryTheTrackedToggleAndCategoryRowsTheGroupMark) {
    MakeProvider();
    auto item = provider->GetOrCreateItem(Sat(40031));
    const auto& tracked = *provider->GetTab(0);
    // The toggle type depends on the item holding a satellite, not on which ordinary tab shows it.
    EXPECT_EQ(provider->GetItemDetailType(*item, tracked), Interface::ListItemDetails::SelectableGroup);
    auto fake = provider->CreateFakeSearchItem("X", "x");
    // A fake row has no children and is not exactly an Item, so it gets no detail control.
    EXPECT_EQ(provider->GetItemDetailType(*fake, tracked), Interface::ListItemDetails::None);
    EXPECT_EQ(provider->GetItemSpace(*item, tracked), 70.0f);
    EXPECT_EQ(provider->GetSectionSpace("", tracked), 0.0f);
    EXPECT_EQ(provider->GetSectionSpace("Main", tracked), 40.0f);
    EXPECT_TRUE(provider->IsTopSeparatorVisible(tracked));
    // The separator belongs to the tracked tab alone, matched by address.
    EXPECT_FALSE(provider->IsTopSeparatorVisible(*provider->GetTab(1)));
    EXPECT_EQ(provider->GetItemPrefabPath(0, 0, 0), "Prefabs/Interface/ListItemSearch");
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
