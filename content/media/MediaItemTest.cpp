/*
 * Checks the two query texts line by line, and the parsing of items, contents and files with
 * hand-built JSON. ExpectLines compares a text with a table of line number, indentation and words,
 * so a failure names its line. Thumbnail and Content build valid picture nodes with one part that
 * can be varied; the parsing tests break these to see what is left out and what fails as a whole.
 */
#include "content/media/MediaItem.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content/media/MediaItemQueryDetails.h"

namespace Tarq::Service::Media {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    // getline yields nothing after a final line feed, so "a\n" would count as one line; the added
    // empty string makes it two.
    if (!text.empty() && text.back() == '\n') lines.push_back("");
    return lines;
}

// Line numbers count from 1, and indent is a number of characters, so one tab counts as 1.
struct Line {
    int number;
    int indent;
    std::string text;
};

// Every line of the text: its indentation (of the one character) and its words.
void ExpectLines(const std::string& text, char blank, size_t count, const std::vector<Line>& expected) {
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), count);
    // Only the listed lines are compared, so a table has to name each number up to count to cover
    // the whole text. Its order does not matter.
    for (auto& e : expected) {
        SCOPED_TRACE("line " + std::to_string(e.number));
        EXPECT_EQ(lines.at(e.number - 1), std::string(e.indent, blank) + e.text);
    }
}

TEST(MediaItemQueryDetailsTest, TheImageItemTextHasItsTwentySevenLines) {
    const std::string& text = MediaItemQueryDetails::ImageMediaDetails();
    // A line feed at the end would make another query of it, and Lines would count 28.
    EXPECT_NE(text.back(), '\n');
    std::vector<Line> expected = {{1, 0, "query imageItem($id: ImageID!, $langCode:LangCode)"},
                                  {2, 12, "{"}, {3, 12, "image(id: $id)"}, {4, 12, "{"}, {5, 14, "id"},
                                  {6, 8, "content (langCode: $langCode) {"}, {13, 10, "copyrights {"},
                                  {14, 12, "author"}, {15, 12, "url"}, {16, 10, "}"}, {17, 10, "thumbnails {"},
                                  {24, 10, "}"}, {25, 8, "}"}, {26, 12, "}"}, {27, 9, "}"}};
    int n = 7;
    for (auto word : {"langCode", "name", "description", "sourceUrl", "downloadUrl", "shareUrl"}) expected.push_back({n++, 10, word});
    n = 18;
    for (auto word : {"fileName", "etag", "width", "height", "length", "contentType"}) expected.push_back({n++, 12, word});
    ExpectLines(text, ' ', 27, expected);
}

TEST(MediaItemQueryDetailsTest, TheMediaCategoryTextHasItsFortyFiveLines) {
    const std::string& text = QueryDetails::RequestScheme();
    std::vector<Line> expected = {
        {1, 0, ""},
        {2, 3, "query mediaCategory($langCode: LangCode, $id: MediaCategoryID!, $first: Int,  $after: MediaItemCursor) {"},
        {3, 4, "mediaCategory(id: $id) {"}, {4, 5, "id"}, {5, 5, "mediaItems(first: $first, after: $after) {"},
        {6, 6, "totalCount"}, {7, 6, "edges {"}, {8, 7, "cursor"}, {9, 7, "node {"}, {10, 8, "id"},
        {11, 8, "... on Video {"}, {12, 9, "content(langCode: $langCode) {"}, {13, 10, "langCode"},
        {14, 10, "name"}, {15, 10, "description"}, {16, 10, "copyrights{"}, {17, 11, "author"}, {18, 11, "url"},
        {19, 10, "}"}, {20, 10, "httpStreamPlaylist"}, {21, 10, "sourceUrl"}, {22, 10, "httpStreamPlaylist"},
        {23, 10, "thumbnails {"}, {24, 11, "...mediaFile"}, {25, 10, "}"}, {26, 10, "videos{"},
        {27, 11, "...mediaFile"}, {28, 10, "}"}, {36, 3, ""}, {37, 3, "fragment mediaFile on MediaFile {"},
        {44, 3, "}"}, {45, 2, ""}};
    for (int n = 29, tabs = 9; n <= 35; ++n, --tabs) expected.push_back({n, tabs, "}"});
    int n = 38;
    for (auto word : {"fileName", "etag", "width", "height", "length", "contentType"}) expected.push_back({n++, 4, word});
    ExpectLines(text, '\t', 45, expected);
    EXPECT_EQ(text.substr(text.size() - 2), "\t\t");
}

// The width can be any JSON value, so that a test can put a string or null where a number belongs.
Json Thumbnail(Json width = 640) {
    return {{"fileName", "a.jpg"}, {"etag", "\"e\""}, {"width", width}, {"height", 480}, {"length", 1000},
            {"contentType", "image/jpeg"}};
}

Json Content(Json thumbnails = Json::array({Thumbnail()})) {
    return {{"langCode", "en"}, {"name", "N"}, {"sourceUrl", "https://cdn/x/"}, {"thumbnails", thumbnails},
            {"copyrights", Json::array({{{"author", "A"}, {"url", "u"}}, 5})}};
}

TEST(MediaItemTest, AnItemParsesItsContentsAndKeepsTheGoodOnes) {
    // The number 3 among the languages and the third of the contents are the bad elements; each is
    // skipped without failing the item.
    Json node = {{"id", "i1"}, {"contentLangs", Json::array({"en", 3, "de"})}, {"content", Content()},
                 {"contents", Json::array({Content(), Content(), {{"langCode", "xx"}}, Content()})}};
    MediaItem<ImageContent> item(node);
    EXPECT_EQ(item.Id, "i1");
    EXPECT_EQ(item.CurrentLangs, (std::vector<std::string>{"en", "de"}));
    ASSERT_TRUE(item.Content);
    ASSERT_TRUE(item.Content->Thumbnails);
    EXPECT_EQ(item.Content->Thumbnails->at(0).Id, "i1");
    EXPECT_EQ(item.Content->Thumbnails->at(0).Width, 640);
    ASSERT_EQ(item.Content->Copyrights->size(), 2u);  // an element that is no object has neither
    EXPECT_FALSE(item.Content->Copyrights->at(1).Author);
    ASSERT_TRUE(item.Contents);
    EXPECT_EQ(item.Contents->size(), 3u);  // the one without a source address is left out

    // An item without content is still valid; only the id is required.
    EXPECT_FALSE(MediaItem<ImageContent>(Json{{"id", "i2"}}).Content);
    // Removing the key differs from an empty array: the content survives with no thumbnails, where
    // [] would make it fail.
    Json noThumbs = Content();
    noThumbs.erase("thumbnails");
    EXPECT_FALSE(MediaItem<ImageContent>(Json{{"id", "i3"}, {"content", noThumbs}}).Content->Thumbnails);
    try {
        // An empty id counts as a missing one.
        MediaItem<ImageContent> bad(Json{{"id", ""}});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Id is null");
    }
}

TEST(MediaItemTest, FileNumbersMustBeJsonNumbersWithinThirtyTwoBits) {
    struct Case {
        Json width;
        std::optional<int32_t> parsed;
    };
    // A fraction is cut off, the lowest 32-bit value is still accepted and 2147483648 is one above
    // the highest. 4294967936 is 2^32 + 640: cut to 32 bits it would pass as 640, so this case
    // shows that the range is checked before the number is narrowed.
    for (auto& c : std::vector<Case>{{640, 640},
                                     {640.9, 640},
                                     {-2147483648LL, INT32_MIN},
                                     {"640", std::nullopt},
                                     {nullptr, std::nullopt},
                                     {2147483648LL, std::nullopt},
                                     {4294967936ULL, std::nullopt},
                                     {1e300, std::nullopt}}) {
        SCOPED_TRACE(c.width.dump());
        try {
            MediaFile file("i", Thumbnail(c.width));
            ASSERT_TRUE(c.parsed);
            EXPECT_EQ(file.Width, *c.parsed);
        } catch (const std::runtime_error& e) {
            // A wrong type, null and a number out of range all end with the same message.
            EXPECT_FALSE(c.parsed);
            EXPECT_STREQ(e.what(), "Width is null");
        }
    }
    // Every thumbnail broken: the content fails with "No Thumbnail".
    EXPECT_THROW(ImageContent("i", Content(Json::array({Thumbnail("1"), Thumbnail(nullptr)}))), std::runtime_error);
}

TEST(MediaItemTest, VideosNeedTheirPlaylistAndWritingBackKeepsMissingTextsAsNull) {
    Json video = Content();
    // Everything but the playlist is valid here, so the missing playlist alone causes the throw.
    EXPECT_THROW(VideoContent("v", video), std::runtime_error);
    video["httpStreamPlaylist"] = "https://cdn/x/p.m3u8";
    // The second file has a text as its width and is dropped, which leaves one video and no error.
    video["videos"] = Json::array({Thumbnail(), Thumbnail("bad")});
    VideoContent content("v", video);
    ASSERT_TRUE(content.Videos);
    EXPECT_EQ(content.Videos->size(), 1u);
    EXPECT_EQ(Copyright(std::nullopt, "u").ToJson().dump(), R"({"author":null,"url":"u"})");
    // Reading a file and writing it back gives the same node: no field is lost, and the item's id
    // is not added to it.
    EXPECT_EQ(MediaFile("v", Thumbnail()).ToJson(), Thumbnail());
}

}  // namespace
}  // namespace Tarq::Service::Media
