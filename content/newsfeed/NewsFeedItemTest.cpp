/*
 * Checks how a news entry is built from its two inputs, the text columns of the store and the
 * change-feed edge. The store cases go through StoreItem, which fills the long constructor and
 * leaves the columns they do not vary at none, then compare public fields or ShortID with expected
 * values. For malformed input the tests look at both results: the empty value in the field and the
 * error in the fixture's log.
 */
#include "content/newsfeed/NewsFeedItem.h"

#include <algorithm>

#include "content/testing/NewsTest.h"
#include "framework/Localization.h"

namespace Tarq::Service::NewsFeed {
namespace {

using Content::Testing::NewsNode;

class NewsFeedItemTest : public Content::Testing::ContentTest {};

NewsFeedItem StoreItem(const std::string& id, std::optional<std::string> readingTime, std::optional<std::string> date,
                       std::optional<std::string> copyright, std::optional<std::string> image,
                       std::optional<std::string> tags = std::nullopt) {
    return NewsFeedItem(id, "T", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::move(readingTime),
                        std::nullopt, copyright, date, tags, std::nullopt, std::nullopt, image, {}, {});
}

TEST_F(NewsFeedItemTest, ShortIdIsTheThirdPieceOfAnIdWithAtLeastThree) {
    // Empty pieces count: "a__b" splits into "a", "" and "b", so the third is "b". "one_two" has
    // two pieces and stays whole, and a fourth piece is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"news_2023_moon-landing", "moon-landing"}, {"p_k_slug_more", "slug"}, {"plain", "plain"},
        {"one_two", "one_two"}, {"a__b", "b"}, {"", ""}};
    for (auto& [id, shortId] : cases) {
        NewsFeedItem item = StoreItem(id, "1", std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(item.ShortID(), shortId) << id;
    }
}

TEST_F(NewsFeedItemTest, DatesWithAnOffsetBecomeUtc) {
    // UTC is the local time minus the offset: 12:00 at +02:00 is 10:00, and 12:00 at -0130 is
    // 13:30. The offset may lack its colon, and ".5" is 500 milliseconds.
    const std::pair<const char*, Engine::DateTime> cases[] = {
        {"2023-05-01T12:00:00+02:00", Engine::DateTime(2023, 5, 1, 10, 0, 0)},
        {"2023-05-01T12:00:00Z", Engine::DateTime(2023, 5, 1, 12, 0, 0)},
        {"2023-05-01T12:00:00.5-0130", Engine::DateTime(2023, 5, 1, 13, 30, 0, 500)},
        {"2023-05-01T12:00:00", Engine::DateTime(2023, 5, 1, 12, 0, 0)},
        {"2023-05-01", Engine::DateTime(2023, 5, 1)},
    };
    for (auto& [text, expected] : cases) {
        auto item = StoreItem("n", "1", std::string(text), std::nullopt, std::nullopt);
        EXPECT_EQ(item.Date, expected) << text;
    }
    // In turn: a month out of range, no date at all, an offset out of range, and a time cut off
    // after one digit.
    for (const char* bad : {"2023-13-01T00:00:00Z", "yesterday", "2023-05-01T12:00:00+99:00", "2023-05-01T1"}) {
        auto item = StoreItem("bad-date", "1", std::string(bad), std::nullopt, std::nullopt);
        EXPECT_EQ(item.Date, Engine::DateTime::MinValue()) << bad;
    }
    EXPECT_TRUE(log.HasError("Error parse date for news bad-date"));
}

TEST_F(NewsFeedItemTest, ReadingTimeIsAWholeNumberElseZeroWithOneError) {
    EXPECT_EQ(StoreItem("n", "5", std::nullopt, std::nullopt, std::nullopt).ReadingTime, 5);
    // One above the largest int32_t: the value becomes 0 and does not wrap to a negative number.
    EXPECT_EQ(StoreItem("big", "2147483648", std::nullopt, std::nullopt, std::nullopt).ReadingTime, 0);
    log.errors.clear();
    EXPECT_EQ(StoreItem("null-time", std::nullopt, std::nullopt, std::nullopt, std::nullopt).ReadingTime, 0);
    // The exact count matters here: a missing column must be reported once, not again by a later
    // step.
    EXPECT_EQ(std::count(log.errors.begin(), log.errors.end(), "Error parse reading time for news null-time"), 1);
}

TEST_F(NewsFeedItemTest, LinksAreTheImageCopyrightsFirstThenTheText) {
    const Json node = NewsNode("n1");
    auto item = StoreItem("n1", "1", std::nullopt, node["copyright"].dump(), node["image"].dump(), R"(["a","b"])");
    ASSERT_EQ(item.Links.size(), 3u);
    EXPECT_EQ(item.Links[0].Title, std::optional<std::string>("P1"));
    EXPECT_EQ(item.Links[1].Url, std::optional<std::string>("https://p2/"));
    EXPECT_EQ(item.Links[0].Relations, (std::vector<std::string>{"author", "image"}));
    EXPECT_EQ(item.Links[2].Title, std::optional<std::string>("Text Author"));
    EXPECT_EQ(item.Links[2].Relations, (std::vector<std::string>{"author", "text"}));
    EXPECT_EQ(item.Tags, (std::vector<std::string>{"a", "b"}));
    // No copyright column: one text link with neither author nor address; no tags.
    auto bare = StoreItem("n2", "1", std::nullopt, std::nullopt, std::nullopt);
    ASSERT_EQ(bare.Links.size(), 1u);
    EXPECT_EQ(bare.Links[0].Title, std::nullopt);
    EXPECT_TRUE(bare.Tags.empty());
    EXPECT_FALSE(bare.Image.has_value());
}

TEST_F(NewsFeedItemTest, MalformedPartsAreLoggedAndEmpty) {
    const Json action = {{"id", "a"}, {"title", "T"}, {"url", "https://u/"}};
    NewsFeedAction parsed(action);
    // A missing icon name is allowed and logs nothing, unlike the wrong node type below.
    EXPECT_EQ(parsed.IconName, "");
    EXPECT_TRUE(log.errors.empty());
    NewsFeedAction bad(Json::array());
    EXPECT_TRUE(log.HasError("error parse news action: node is not an object!"));
    // The id is present but is a number, which is an error and is not converted to "3".
    NewsFeedTopic topic(Json{{"id", 3}});
    EXPECT_TRUE(log.HasError("error parse news topic id!"));
    NewsFeedSkyObject object(nullptr);
    EXPECT_TRUE(log.HasError("error parse news sky object: node is not an object!"));
    EXPECT_EQ(object.Id, "");
}

TEST_F(NewsFeedItemTest, TheEdgeFormKeepsTheCursorAndPerLanguageTexts) {
    Json edge = {{"cursor", "c7"}, {"node", NewsNode("news_x_slug")}};
    NewsFeedItem item(edge);
    EXPECT_EQ(item.Cursor, "c7");
    EXPECT_EQ(item.ID, "news_x_slug");
    EXPECT_EQ(item.ShortID(), "slug");
    EXPECT_EQ(item.Name, "Title news_x_slug");
    ASSERT_TRUE(item.Names.has_value());
    // The per-language map holds the title under the active language, the same text as Name.
    EXPECT_EQ(item.Names->at(Localization::activeLanguage()), "Title news_x_slug");
    EXPECT_EQ(item.ReadingTime, 5);
    EXPECT_EQ(item.CalendarEvents, std::vector<std::string>{"e1"});
    EXPECT_EQ(item.SkyObjects.size(), 2u);
    EXPECT_EQ(item.Date, Engine::DateTime(2023, 5, 1, 12, 0, 0));
    EXPECT_TRUE(item.Image.has_value());
}

}  // namespace
}  // namespace Tarq::Service::NewsFeed
