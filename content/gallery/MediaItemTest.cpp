/*
 * Checks the two ways a gallery picture is built from JSON, along with the splitting of folder ids
 * and tag lists. A shared sample document mixes valid and broken parts, so a single parse shows
 * both what is kept and what is dropped. The failure cases start from the same sample and spoil
 * one part at a time.
 */
#include "content/gallery/MediaItem.h"

#include <gtest/gtest.h>

#include "content/gallery/GalleryFolderData.h"

namespace Tarq::Service::Gallery {
namespace {

// Two of the localization entries are usable; the others lack a language or are a bare number. Two
// of the five links are usable; the rest have no "href", a numeric "rel" or are plain text. "7xx8"
// has neither a readable size nor a content type. The document is parsed anew on each call, so a
// test may change its copy.
Json Document() {
    return Json::parse(R"({"_id": "m1",
      "data": {"name": "Moon", "description": "Full", "auto": false, "copyright": "NASA",
               "localization": [{"language": "en", "name": "The Moon"}, {"language": "de", "name": "Mond", "auto": true},
                                {"name": "no language"}, 7],
               "links": [{"href": "https://a", "rel": "CANONICAL Related"}, {"href": "https://b", "rel": "canonical"},
                         {"rel": "author"}, {"href": "https://c", "rel": 5}, "text"]},
      "_attachments": {"1024x768": {"content_type": "image/png"}, "320x240": {"content_type": ""},
                       "original": {"content_type": "application/pdf"}, "7xx8": {}}})");
}

TEST(GalleryMediaItemTest, ADocumentGivesItsSizesTypesTextsAndLinks) {
    MediaItem item(Document());
    EXPECT_EQ(item.ID, "m1");
    ASSERT_EQ(item.Sizes.size(), 2u);
    EXPECT_EQ(item.Sizes[0], MathLib::Vector2I(1024, 768));
    EXPECT_EQ(item.Sizes[1], MathLib::Vector2I(320, 240));
    // All four attachments are listed here, though only two have names that are sizes.
    EXPECT_EQ(item.Types.size(), 4u);
    EXPECT_EQ(item.Names.at("en"), "The Moon");  // the "en" entry replaces the top level
    EXPECT_EQ(item.Names.at("de"), "Mond");
    EXPECT_TRUE(item.AutoLocalization.at("de"));
    EXPECT_EQ(item.Copyright, "NASA");
    ASSERT_EQ(item.Links.size(), 2u);
    // "CANONICAL Related" was lower-cased and split, so this one link has both relations.
    EXPECT_TRUE(item.Links[0].IsCanonical());
    EXPECT_TRUE(item.Links[0].IsRelated());
    EXPECT_EQ(item.ShareURL, "https://b");  // the later canonical link
    EXPECT_TRUE(item.CanBeShared());
    EXPECT_EQ(item.Extension("1024x768"), ".png");
    EXPECT_EQ(item.Extension("320x240"), ".jpeg");
    EXPECT_EQ(item.Extension("original"), std::nullopt);
    // "7xx8" is listed without a type, while "unknown" is not listed at all, hence the two kinds
    // of exception.
    EXPECT_THROW(item.Extension("7xx8"), std::invalid_argument);
    EXPECT_THROW(item.Extension("unknown"), std::out_of_range);
    EXPECT_EQ(item.ContentType("320x240"), "image/jpeg");
}

TEST(GalleryMediaItemTest, DocumentsWithoutIdDataOrAttachmentsFail) {
    for (const char* key : {"_id", "data", "_attachments"}) {
        // A fresh document for each key, so that only the removed one can cause the exception.
        Json document = Document();
        document.erase(key);
        EXPECT_THROW(MediaItem{document}, std::invalid_argument) << key;
    }
    Json document = Document();
    document["_id"] = "";
    // Written out because the message is checked too. Reaching ADD_FAILURE means the constructor
    // accepted the empty id.
    try {
        MediaItem item(document);
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Document id is null");
    }
    document = Document();
    document["_attachments"]["bad"] = 1;
    EXPECT_THROW(MediaItem{document}, std::invalid_argument);
}

TEST(GalleryMediaItemTest, AnEdgeGivesTwoAuthorLinksAndSizesFromTheThumbnails) {
    auto item = MediaItem::FromEdge(Json::parse(R"({"cursor": "c9", "node": {"id": "g1", "shareUrl": "https://s",
      "copyright": {"author": "Writer", "url": "https://w"},
      "content": {"title": "T", "text": "X", "auto": true, "mediaItem": {"sourceUrl": "https://src/",
        "thumbnailContentType": "image/webp", "copyright": {"author": "Photographer"},
        "thumbnails": ["/640x480/", "1280x960", "bad"]}}}})"));
    EXPECT_EQ(item.ID, "g1");
    EXPECT_EQ(item.Name, "T");
    EXPECT_EQ(item.Cursor, "c9");
    EXPECT_EQ(item.SourceURL, "https://src/");
    ASSERT_EQ(item.Links.size(), 2u);
    // The image's author comes first, the text's second.
    EXPECT_EQ(item.Links[0].Title, "Photographer");
    EXPECT_TRUE(item.Links[0].IsAuthor() == false);  // no address
    EXPECT_TRUE(item.Links[1].IsAuthor());
    // The slashes are stripped before parsing, and "bad" gives no size.
    EXPECT_EQ(item.Sizes, (std::vector<MathLib::Vector2I>{{640, 480}, {1280, 960}}));
    // The key keeps the slashes that the size lost.
    EXPECT_EQ(item.Types.at("/640x480/"), "image/webp");
}

TEST(GalleryFolderDataTest, AnEscapedSlashSeparatesThePathComponents) {
    GalleryFolderData folder("Sky%2FMoon%20Phases", "1", "Moon");
    EXPECT_EQ(folder.pathComponents, (std::vector<std::string>{"Sky", "Moon Phases"}));
    // Two escaped slashes in a row leave an empty component between them.
    EXPECT_EQ(GalleryFolderData("a%2F%2Fb", "", "").pathComponents, (std::vector<std::string>{"a", "", "b"}));
    // A percent sign at the end, with no digits after it, is kept as it is.
    EXPECT_EQ(GalleryFolderData::Unescape("100%"), "100%");
    EXPECT_EQ(MediaItem::ParseTags(nullptr, "tags").size(), 0u);
    Json data = {{"tags", "moon sun"}};
    EXPECT_EQ(MediaItem::ParseTags(&data, "tags"), (std::vector<std::string>{"moon", "sun"}));
}

}  // namespace
}  // namespace Tarq::Service::Gallery
