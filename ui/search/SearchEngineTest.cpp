/*
 * Checks the text rules of the search and its small list engine, plus the normalisation that the
 * shared index applies. The first tests run tables of input and expected output, so a new rule is
 * one more row. The later ones build items with MakeItem and compare names in order, which makes
 * the ranking part of the expectation. Each engine is local to its test, so added words and items
 * don't carry over.
 */
#include "ui/search/SearchEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/search/SearchIndex.h"
#include "ui/search/SearchTestSupport.h"

namespace Tarq::Interface {
namespace {

using Testing::MakeItem;
using Testing::Names;
using ::testing::ElementsAre;
using W = SearchWordPriority;

struct PrepareCase {
    const char* input;
    bool soft;
    const char* expected;
};

// The slash stays in "world/foo" and turns into a space only in the soft mode. The literal with
// U+02BB is cut before 31 because a \x escape would take those digits as part of its number.
TEST(SearchEngineTest, PrepareStringLowerCasesAndFoldsSeparators) {
    const PrepareCase cases[] = {
        {"Hello,  World/Foo", false, "hello world/foo"},
        {"Hello,  World/Foo", true, "hello world foo"},
        {"A.B\tC\r\nD", false, "a b c d"},
        {"M\xCA\xBB" "31", false, "m 31"},           // U+02BB
        {"\xC3\x84rger \xC3\x96l", false, "\xC3\xA4rger \xC3\xB6l"},  // Ärger Öl
        // The simple mapping keeps the length: İ (U+0130) becomes i, without a combining dot.
        {"\xC4\xB0stanbul", false, "istanbul"},
        {"\xE6\x9D\xB1\xE3\x80\x80\xE4\xBA\xAC", false, "\xE6\x9D\xB1 \xE4\xBA\xAC"},  // ideographic space
        {"", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchEngine::PrepareString(c.input, c.soft), c.expected) << c.input;
}

// The closing bracket leaves a trailing space, which is kept. In "a1b" the pair of a and 1 is used
// up before b is looked at, so 1 and b stay together.
TEST(SearchEngineTest, TheIndexNormalisationSplitsDelimitersAndDigitsFromLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Station (ISS)", "station iss "},
        {"ISS-2", "iss 2"},
        {"ISS2", "iss 2"},
        {"a1b", "a 1b"},
        {"NORAD 25544", "norad 25544"},
        {"M\xE2\x80\x93" "31", "m 31"},  // en dash
        {"a / - b", "a b"},
        {"12ab34", "12 ab 34"},
        {"1 a", "1 a"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(SearchIndex::PrepareString(std::string(input)), expected) << input;
}

// A prefix joins its number without a space, while the parts of a date keep theirs. 30 February
// doesn't exist, so "2021 02 30" falls back to year and month and leaves "30" as a word. "2021 5
// 17" is no date, since a month needs two digits.
TEST(SearchEngineTest, QueriesSplitIntoWordsKeepingCatalogueNumbersAndDatesTogether) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"norad 25544", {"norad id25544"}},
        {"nor", {"nor"}},
        {"m 31", {"m31"}},
        {"m/31", {"m", "31"}},
        {"hd12345", {"hd12345"}},
        {"HD 12345 ", {"hd12345"}},
        {"launch 2021 05 17", {"launch", "2021 05 17"}},
        {"17 05 2021", {"17 05 2021"}},
        {"2021 02 30", {"2021 02", "30"}},
        {"2024 02 29", {"2024 02 29"}},
        {"2023 02 29", {"2023 02", "29"}},
        {"05 2021 news", {"05 2021", "news"}},
        {"2021 5 17", {"2021", "5", "17"}},
        {"big dipper", {"big", "dipper"}},
        {"orion", {"orion"}},
    };
    SearchEngine engine;
    for (const auto& [input, expected] : cases) EXPECT_EQ(engine.PrepareSearchWordArray(input), expected) << input;
}

TEST(SearchEngineTest, AddedCataloguePrefixesJoinTheirNumbersUnderTheCanonicalWord) {
    SearchEngine engine;
    engine.AddSpecialWord("Gaia", {"GAIA DR3", " ", "gaia"});
    EXPECT_THAT(engine.PrepareSearchWordArray("gaia dr3 123"), ElementsAre("gaia123"));
    EXPECT_THAT(engine.PrepareSearchWordArray("ga"), ElementsAre("ga"));
    // A blank word registers nothing, not even its alternatives.
    engine.AddSpecialWord("  ", {"x"});
    EXPECT_EQ(std::count(engine.specialWords().begin(), engine.specialWords().end(), "x"), 0);
}

// Both query words start a text of the item, and the one with the larger ordered priority is
// returned. "moon" starts none, so the whole query fails although "inter" matches.
TEST(SearchEngineTest, RelevanceTakesTheWeakestOfTheTextsTheWordsMatch) {
    auto item = MakeItem("ISS", 0, {{"International Space Station", W::NameOfObject}}, true);
    const auto* t = SearchEngine::IsRelevant(*item, std::vector<std::string>{"inter", "space"});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "space");
    EXPECT_EQ(t->orderedPriority, 18);
    EXPECT_EQ(SearchEngine::IsRelevant(*item, std::vector<std::string>{"inter", "moon"}), nullptr);
    EXPECT_EQ(SearchEngine::IsRelevant(*item, std::vector<std::string>{}), nullptr);
    EXPECT_EQ(SearchEngine::IsRelevant(*MakeItem("bare"), "b"), nullptr);
}

// The order is numeric: 5, 99, 12345, where a text order would put 12345 first. C leads although
// its text is only an alternative name, and F lacks the prefix.
TEST(SearchEngineTest, TheListEngineGathersCatalogueNumbersInNumberTables) {
    SearchEngine engine;
    auto a = MakeItem("A", 0, {{"hd12345", W::NameOfObject}});
    auto b = MakeItem("B", 0, {{"hd99", W::NameOfObject}});
    auto c = MakeItem("C", 0, {{"hd5", W::AlternativeNameOfObject}});
    auto tv = MakeItem("D", 0, {{"hdtv", W::NameOfObject}});
    auto big = MakeItem("E", 0, {{"hd99999999999", W::NameOfObject}});
    auto other = MakeItem("F", 0, {{"vega", W::NameOfObject}});
    for (const auto& item : {a, b, c, tv, big, other}) engine.AddItem(item);

    std::vector<SearchItemPtr> result;
    engine.FindExactSubsting("hd", result);
    // The prefix's numbers first, by number; then what is not a number (an overflow is none).
    EXPECT_THAT(Names(result), ElementsAre("C", "B", "A", "D", "E"));

    // The vector still holds five items here, so this also shows that old results are replaced.
    engine.FindExactSubsting("hd12345", result);
    EXPECT_THAT(Names(result), ElementsAre("A"));
}

// Beta is added before Alpha and again at the end, so the tie at 5 doesn't follow arrival and the
// repeat is dropped.
TEST(SearchEngineTest, TheListEngineKeepsItsItemsFromHighestToLowestOnce) {
    SearchEngine engine;
    auto low = MakeItem("Low", 1);
    auto high = MakeItem("High", 9);
    auto alpha = MakeItem("Alpha", 5);
    auto beta = MakeItem("Beta", 5);
    for (const auto& item : {low, beta, high, alpha, beta}) engine.AddItem(item);
    EXPECT_THAT(Names(engine.itemsForSearch()), ElementsAre("High", "Alpha", "Beta", "Low"));
}

// 0 means "not a date part", which is why "0000" can't be a year. 1900 divides by 100 but not by
// 400 and has no 29 February; 2000 has one.
TEST(SearchEngineTest, DatePartsFollowTheCalendar) {
    EXPECT_EQ(SearchEngine::IsYear("2024"), 2024);
    EXPECT_EQ(SearchEngine::IsYear("0000"), 0);
    EXPECT_EQ(SearchEngine::IsYear("202"), 0);
    EXPECT_EQ(SearchEngine::IsMonth("05"), 5);
    EXPECT_EQ(SearchEngine::IsMonth("5"), 0);
    EXPECT_EQ(SearchEngine::IsMonth("13"), 0);
    EXPECT_EQ(SearchEngine::IsDay("29", 2024, 2), 29);
    EXPECT_EQ(SearchEngine::IsDay("29", 2023, 2), 0);
    EXPECT_EQ(SearchEngine::IsDay("29", 1900, 2), 0);
    EXPECT_EQ(SearchEngine::IsDay("29", 2000, 2), 29);
    EXPECT_EQ(SearchEngine::IsDay("31", 2023, 4), 0);
    EXPECT_THAT(SearchEngine::Glue({"a", "b", "c", "d"}, 1, 2), ElementsAre("a", "b c", "d"));
}

}  // namespace
}  // namespace Tarq::Interface
