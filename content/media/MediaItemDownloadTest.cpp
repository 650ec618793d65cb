/*
 * Runs picture downloads against a test GraphQL server with one fixed answer and checks what is
 * asked for, what the cache file holds and what is logged. The fixture's Download starts a load,
 * lets frames pass until the outcome is in and returns the names the completion received.
 * GoogleTest builds the fixture anew for each test, so the request count starts at zero.
 */
#include "content/media/MediaItemDownload.h"

#include "content/testing/ContentTest.h"
#include "content/testing/GraphQLServer.h"

namespace Tarq::Service::Media {
namespace {

using Content::Testing::GraphQLServer;

// The cache file gets the inner "image" node, not the whole answer: the first test finds "content"
// at the file's top level.
const char* ImageAnswer = R"({"data":{"image":{"id":"img1","content":{"langCode":"en","name":"Orion",
"sourceUrl":"https://cdn.example/img1/","thumbnails":[{"fileName":"a.jpg","etag":"\"e\"","width":320,
"height":200,"length":9000,"contentType":"image/jpeg"}]}}}})";

class MediaItemDownloadTest : public Content::Testing::ContentTest {
protected:
    std::vector<std::string> Download(const std::string& id) {
        std::vector<std::string> names;
        // The download object is a temporary and gone before the frames run; the completion refers
        // to names and id, which live until Download returns.
        MediaItemDownload<ImageContent>(id, graph.states, [&](const std::string& got, const MediaItem<ImageContent>& item) {
            EXPECT_EQ(got, id);
            names.push_back(item.Content ? item.Content->Name.value_or("") : "<none>");
        });
        // An answer comes within frames; none comes when the request fails, so the wait ends
        // when the server has answered and its answer has been handled.
        FramesUntil([&] { return !names.empty() || graph.Variables().size() > requestsBefore; });
        Frames(3);
        // Makes the next call wait for a new request instead of one already recorded: after one
        // request the count is 1, and 1 > 1 does not end the wait.
        requestsBefore = graph.Variables().size();
        return names;
    }
    size_t requestsBefore = 0;
    GraphQLServer graph{[](const nlohmann::ordered_json&) { return std::string(ImageAnswer); }};
};

TEST_F(MediaItemDownloadTest, AnItemIsRequestedOnceAndThenReadFromItsCacheFile) {
    EXPECT_EQ(Download("img1"), std::vector<std::string>{"Orion"});
    ASSERT_EQ(graph.Variables().size(), 1u);
    EXPECT_EQ(graph.Variables()[0].dump(), R"({"id":"img1","langCode":"en"})");
    const std::string file = MediaItemDownload<ImageContent>::DataFolderPath() + "/img1";
    EXPECT_EQ(nlohmann::ordered_json::parse(Content::Testing::ReadFile(file))["content"]["name"], "Orion");
    // The second load is answered from the file: the name comes back while the count stays at 1.
    EXPECT_EQ(Download("img1"), std::vector<std::string>{"Orion"});
    EXPECT_EQ(graph.Variables().size(), 1u);
}

TEST_F(MediaItemDownloadTest, AnUnreadableCacheFileIsDeletedAndTheItemRequestedAgain) {
    const std::string file = MediaItemDownload<ImageContent>::DataFolderPath() + "/img1";
    // This text is no valid JSON, so parsing throws and the load takes the way through deletion
    // and a new request.
    Content::Testing::WriteFile(file, "{broken");
    EXPECT_EQ(Download("img1"), std::vector<std::string>{"Orion"});
    EXPECT_EQ(graph.Variables().size(), 1u);
    EXPECT_TRUE(log.HasError("MediaItemDownload.LoadImageItem: deleting the unreadable cache file " + file));
    EXPECT_NE(Content::Testing::ReadFile(file), "{broken");
}

TEST_F(MediaItemDownloadTest, IdsThatLeaveTheFolderAndOtherKindsAreRefused) {
    int answers = 0;
    for (std::string id : {"../img1", "a/b", ".."})
        MediaItemDownload<ImageContent>(id, graph.states, [&](auto&, auto&) { ++answers; });
    // Gives a request posted by mistake the time to be answered; without these frames a count of
    // zero would prove little.
    Frames(5);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(log.HasError("MediaItemDownload.LoadMediaItem: refused id ../img1"));
    EXPECT_TRUE(graph.Variables().empty());
    try {
        // The throw comes out of the constructor, so the empty completion is never called.
        MediaItemDownload<VideoContent>("v", graph.states, {});
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Load is not implemented for VideoContent");
    }
}

}  // namespace
}  // namespace Tarq::Service::Media
