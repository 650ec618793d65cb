/*
 * Checks the search index through its public calls: items are queued, drained into a tree of
 * prepared text and then found by exact, longest-common-substring or edit-distance search. The
 * fixture tests of exact search share one application-wide instance, while the other two searches
 * run on an index local to the test. A query fills the caller's result list, and LastScores()
 * holds the scores in the same order, so read it before the next query on that index.
 */
#include "ui/search/SearchIndex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "ui/search/SearchTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::MakeItem;
using Testing::Names;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using W = SearchWordPriority;

// Clearing on both sides keeps one test's items out of the next, since the instance outlives the
// fixture.
class SearchIndexTest : public ::testing::Test {
protected:
    void SetUp() override { SearchIndex::Clear(); }
    void TearDown() override { SearchIndex::Clear(); }

    static SearchIndex& Index() { return SearchIndex::Instance(); }
    static void Add(const SearchItemPtr& item) { Index().AddItem(item); }
    std::vector<SearchItemPtr> Exact(const std::string& q, bool wordStart) {
        std::vector<SearchItemPtr> result;
        Index().FindExactSubsting(q, result, wordStart);
        return result;
    }
};

TEST_F(SearchIndexTest, ScoresFollowWhereTheMatchIsAndWhetherItStartsAWord) {
    struct Case {
        const char* name;
        const char* text;
        const char* query;
        bool wordStart;
        double score;
    };
    // A score is the item's priority plus a place value times a multiplier: 10000 at the start of
    // a word or 1000 inside one, times 100 for the display name or 1 for a search text. 'space' at
    // a word start of the display name gives 5 + 10000 * 100 = 1000005; inside the text
    // 'aerospace' it gives 1005. A score of -1 marks a case that must find nothing.
    const Case cases[] = {
        {"International Space Station", nullptr, "space", true, 5 + 10000 * 100},
        {"International Space Station", nullptr, "ternat", false, 5 + 1000 * 100},
        {"International Space Station", nullptr, "ternat", true, -1},
        {"Zarya", "space station", "space", true, 5 + 10000},
        {"Zarya", "aerospace", "space", false, 5 + 1000},
        {"Zarya", "aerospace", "space", true, -1},
        {"ISS", "NORAD 25544", "25544", true, 5 + 10000},
        {"ISS-2", nullptr, "ISS2", true, 5 + 10000 * 100},
    };
    for (const auto& c : cases) {
        SearchIndex::Clear();
        Add(MakeItem(c.name, 5, c.text ? std::vector<std::pair<std::string, W>>{{c.text, W::NameOfObject}}
                                       : std::vector<std::pair<std::string, W>>{}));
        // Names and queries are prepared alike, so 'ISS2' finds 'ISS-2'.
        auto result = Exact(c.query, c.wordStart);
        if (c.score < 0) {
            EXPECT_THAT(result, IsEmpty()) << c.name << " / " << c.query;
        } else {
            ASSERT_EQ(result.size(), 1u) << c.name << " / " << c.query;
            EXPECT_EQ(Index().LastScores()[0], c.score) << c.name << " / " << c.query;
        }
    }
}

TEST_F(SearchIndexTest, AnItemFoundSeveralWaysIsListedOnceUnderItsBestScore) {
    // The display name matches inside a word, a search text at a word start and another inside.
    auto item = MakeItem("Aerospace", 5, {{"space", W::NameOfObject}, {"cyberspace", W::TypeOfObject}});
    Add(item);
    auto result = Exact("space", false);
    ASSERT_EQ(result.size(), 1u);
    // Three matches compete here: 1000 * 100 from the display name, 10000 from 'space' and 1000
    // from 'cyberspace'. The largest wins; they are not summed.
    EXPECT_EQ(Index().LastScores()[0], 5 + 1000 * 100);
    result = Exact("space", true);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(Index().LastScores()[0], 5 + 10000);
}

TEST_F(SearchIndexTest, TheClosingParenthesisIsATrailingSpaceOfTheIndexedString) {
    auto item = MakeItem("Station (ISS)");
    Add(item);
    Index().UpdateIndex();
    // Find takes text that is already prepared and returns the node at its end. The ')' stays as a
    // trailing space, so the entry sits one node deeper than 'station iss'.
    const auto* end = Index().Find(u"station iss ");
    ASSERT_NE(end, nullptr);
    ASSERT_NE(Index().EntriesOf(end), nullptr);
    EXPECT_EQ(Index().EntriesOf(end)->front().Item, item);
    EXPECT_EQ(Index().EntriesOf(end)->front().Multiplier, 100);
    EXPECT_EQ(Index().EntriesOf(Index().Find(u"station iss")), nullptr);
}

TEST_F(SearchIndexTest, EqualScoresComeOutInIndexingOrder) {
    // Neither list is alphabetical or its reverse, so a sort by name would fail on both.
    for (const auto& order : {std::vector<std::string>{"Star B", "Star A", "Star C"},
                              std::vector<std::string>{"Star C", "Star A", "Star B"}}) {
        SearchIndex::Clear();
        for (const auto& name : order) Add(MakeItem(name));
        EXPECT_EQ(Names(Exact("star", true)), order);
    }
}

TEST_F(SearchIndexTest, AnItemRegisteredTwiceIsIndexedOnce) {
    auto item = MakeItem("Vega", 0, {{"vega", W::NameOfObject}});
    Add(item);
    Index().UpdateIndex();
    // The item comes back after it was indexed, and twice in the same queue; neither may add
    // entries again.
    Add(item);
    Add(item);
    Index().UpdateIndex();
    EXPECT_EQ(Index().IndexedCount(), 1u);
    // Display name (100) and search text (1) end at the same node: two entries, one item.
    EXPECT_EQ(Index().EntriesOf(Index().Find(u"vega"))->size(), 2u);
    EXPECT_EQ(Exact("veg", true).size(), 1u);
}

TEST_F(SearchIndexTest, DrainingInSlicesIndexesAtMostTheSliceAndSkipsItemsAlreadyIndexed) {
    std::vector<SearchItemPtr> items;
    for (int i = 0; i < 250; ++i) items.push_back(MakeItem("item " + std::to_string(i)));
    for (const auto& item : items) Add(item);
    Index().UpdateIndex(100);
    EXPECT_EQ(Index().IndexedCount(), 100u);
    // Indexed ones queued again do not count against the slice.
    for (int i = 0; i < 10; ++i) Add(items[static_cast<size_t>(i)]);
    Index().UpdateIndex(100);
    EXPECT_EQ(Index().IndexedCount(), 200u);
    // Before this call 160 entries waited: 150 new items, then the ten repeats behind them. 100
    // new items left, so 50 new ones and 10 repeats remain.
    EXPECT_EQ(Index().QueuedCount(), 60u);
    Index().UpdateIndex(100);
    EXPECT_EQ(Index().IndexedCount(), 250u);
    EXPECT_EQ(Index().QueuedCount(), 0u);
}

TEST_F(SearchIndexTest, AQueryDrainsTheQueueFirstAndAnEmptyQueryFindsNothing) {
    Add(MakeItem("Sirius"));
    EXPECT_THAT(Exact("", false), IsEmpty());
    // The empty query returns before the drain, so 'Sirius' is still waiting; the next query
    // indexes it.
    EXPECT_EQ(Index().QueuedCount(), 1u);
    EXPECT_THAT(Names(Exact("sir", true)), ElementsAre("Sirius"));
}

TEST_F(SearchIndexTest, ItemsThatAreNotSelectableAndSearchableAreNotIndexed) {
    auto hidden = MakeItem("Sirius");
    hidden->set_isSelectable(false);
    Add(hidden);
    EXPECT_THAT(Exact("sir", true), IsEmpty());
}

TEST_F(SearchIndexTest, EveryOccurrenceAlongThePathCounts) {
    // A mismatch inside a run of equal characters, and a word-start occurrence after one inside
    // a word: each must be found.
    Add(MakeItem("Moon"));
    Add(MakeItem("Ssat"));
    Add(MakeItem("Mission ISS", 1));
    Add(MakeItem("Aaab"));
    // 'on' is inside a word in both names, so both get 1000 * 100 and the priority of 1 puts
    // 'Mission ISS' first. In 'moon' the second 'o' breaks the match begun at the first and must
    // itself begin a new one.
    EXPECT_THAT(Names(Exact("on", false)), ElementsAre("Mission ISS", "Moon"));
    EXPECT_THAT(Names(Exact("sat", false)), ElementsAre("Ssat"));
    EXPECT_THAT(Names(Exact("aab", false)), ElementsAre("Aaab"));
    // 'iss' occurs inside 'mission' and again as the last word, so the search may not stop at the
    // first hit.
    auto result = Exact("iss", true);
    ASSERT_THAT(Names(result), ElementsAre("Mission ISS"));
    EXPECT_EQ(Index().LastScores()[0], 1 + 10000 * 100);
    result = Exact("iss", false);
    EXPECT_EQ(Index().LastScores()[0], 1 + 10000 * 100);
}

TEST_F(SearchIndexTest, MultiWordQueriesUseTheLocalIndexOfABigNode) {
    std::vector<SearchItemPtr> stars;
    // With vega, 301 items share the display name 'Star' and end at one node, one above the 300
    // that still go without a sub-index. The text of vega starts with 'alpha', so a prefix test
    // cannot find 'vega' in it.
    for (int i = 0; i < 300; ++i) stars.push_back(MakeItem("Star", 0, {{"star " + std::to_string(i), W::NameOfObject}}));
    auto vega = MakeItem("Star", 0, {{"alpha vega", W::AlternativeNameOfObject}});
    stars.push_back(vega);
    for (const auto& s : stars) Add(s);

    std::vector<SearchItemPtr> result;
    const std::vector<std::string> words{"star", "vega"};
    // Without a sub-index only the search texts' prefixes count: nothing starts with 'vega'.
    Index().FindExactSubsting(words, result, true);
    EXPECT_THAT(result, IsEmpty());

    Index().FillLocalSearchIndices();
    const auto* node = Index().Find(u"star");
    ASSERT_EQ(Index().EntriesOf(node)->size(), 301u);
    ASSERT_NE(Index().LocalIndexOf(node), nullptr);
    Index().FindExactSubsting(words, result, true);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], vega);

    // A set of 300 or fewer has no sub-index; its items answer by their texts' prefixes.
    Index().FindExactSubsting(std::vector<std::string>{"star 29", "star 299"}, result, true);
    // Eleven texts start with 'star 29' (29 and 290 to 299), but one of them also starts with
    // 'star 299'.
    EXPECT_THAT(result, ElementsAre(stars[299]));
}

TEST_F(SearchIndexTest, TheLongestCommonSubstringScoresByLengthAndDepth) {
    SearchIndex index;
    index.AddItem(MakeItem("satellite"));
    index.AddItem(MakeItem("sa"));
    index.AddItem(MakeItem("moon"));
    std::vector<SearchItemPtr> result;
    const float best = index.FindMaxSubstring("sat", result);
    ASSERT_THAT(Names(result), ElementsAre("satellite", "sa", "moon"));
    // The values fit 100 per matched character plus one over the longer of name and query: 300 +
    // 1/9 for 'satellite', 200 + 1/3 for 'sa', as the query has three letters, and 1/4 for 'moon',
    // which shares no letter and is still listed.
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[0]), 1.0f / 9 + 300);
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[1]), 1.0f / 3 + 200);
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[2]), 1.0f / 4);
    EXPECT_FLOAT_EQ(best, 1.0f / 9 + 300);
    EXPECT_EQ(index.FindMaxSubstring("", result), 0.0f);
    EXPECT_THAT(result, IsEmpty());
}

TEST_F(SearchIndexTest, SeveralWordsGiveTheSingleBestItemTheFirstWordWinningATie) {
    SearchIndex index;
    index.AddItem(MakeItem("abc"));
    index.AddItem(MakeItem("xyz"));
    index.AddItem(MakeItem("moon"));
    std::vector<SearchItemPtr> result;
    // Both words match a whole three-letter name, so the scores tie; the word order decides,
    // although 'abc' was indexed first.
    index.FindMaxSubstring(std::vector<std::string>{"xyz", "abc"}, result);
    EXPECT_THAT(Names(result), ElementsAre("xyz"));
    index.FindMaxSubstring(std::vector<std::string>{"ab", "moo"}, result);
    EXPECT_THAT(Names(result), ElementsAre("moon"));
}

TEST_F(SearchIndexTest, EditDistanceOfAOneCharacterQueryIsTheLengthAlone) {
    SearchIndex index;
    index.AddItem(MakeItem("cde"));
    index.AddItem(MakeItem("ab"));
    std::vector<SearchItemPtr> result;
    // The return value is the smallest distance, and a score is 1 / (1 + distance): 4 gives 1/5
    // for 'ab', and 1/9 stands for a distance of 8.
    EXPECT_EQ(index.FindMinDiff("q", result), 4.0f);
    ASSERT_THAT(Names(result), ElementsAre("ab", "cde"));
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[0]), 1.0f / 5);
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[1]), 1.0f / 9);
    EXPECT_EQ(index.FindMinDiff("", result), 0.0f);
}

TEST_F(SearchIndexTest, PruningAtANodeStillVisitsItsNextSibling) {
    // 'abd' first, so the node 'c' is the next sibling of the node 'd'.
    SearchIndex index;
    index.AddItem(MakeItem("abd"));
    index.AddItem(MakeItem("abc"));
    index.AddItem(MakeItem("abcd"));
    std::vector<SearchItemPtr> result;
    EXPECT_EQ(index.FindMinDiff("abc", result), 0.0f);
    // 'abcd' is pruned by its own row (minimum 4 > best + 1).
    EXPECT_THAT(Names(result), ElementsAre("abd", "abc"));
    EXPECT_FLOAT_EQ(static_cast<float>(index.LastScores()[1]), 1.0f);

    // With no 'abc' stored, the node 'c' leads just to 'abcd', which is cut again.
    SearchIndex other;
    other.AddItem(MakeItem("abd"));
    other.AddItem(MakeItem("abcd"));
    EXPECT_EQ(other.FindMinDiff("abc", result), 0.0f);
    EXPECT_THAT(Names(result), ElementsAre("abd"));
}

}  // namespace
}  // namespace Tarq::Interface

namespace Tarq::Interface {
namespace {

using ::testing::ElementsAre;

// This test has no fixture, so it clears the shared index itself. The local index runs a query
// too; its absence from the two expected lines shows that it does not log.
TEST(SearchIndexLogTest, TheApplicationIndexLogsEachQueryWithTheTypedTextEscaped) {
    SearchIndex::Clear();
    std::vector<std::string> lines;
    auto c = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel, const std::string& line) {
        if (line.rfind("SearchIndex.FindExactSubsting", 0) == 0) lines.push_back(line);
    });
    std::vector<SearchItemPtr> result;
    SearchIndex::Instance().FindExactSubsting("ISS2", result, true);
    SearchIndex::Instance().FindExactSubsting(std::vector<std::string>{"star", "ve\nga"}, result, true);
    SearchIndex local;
    local.FindExactSubsting("iss", result, true);
    // Queries are logged in prepared form, 'ISS2' as 'iss 2', and a line break becomes a backslash
    // and an 'n', so typed text cannot split a log line.
    EXPECT_THAT(lines, ElementsAre("SearchIndex.FindExactSubsting: FindExactSubsting(iss 2, )",
                                   "SearchIndex.FindExactSubsting: FindExactSubsting(star, ve\\nga)"));
    SearchIndex::Clear();
}

}  // namespace
}  // namespace Tarq::Interface
