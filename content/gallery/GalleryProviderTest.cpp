/*
 * Runs the gallery provider, and the picture provider on top of it, against a loopback HTTP server
 * that plays both the document database and the file server. SetUp registers canned answers,
 * points the two configuration URLs at that server and resets the provider singleton. The tests
 * send requests, pump frames until the callbacks have run, and then compare the answers with the
 * server's request log and with the files in the gallery folder. The tags handler and the test
 * bodies share failViews, which is guarded by mutex.
 */
#include "content/gallery/GalleryProvider.h"

#include "content/gallery/PictureProvider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"

#include <mutex>

#include "content/testing/ContentTest.h"
#include "engine/net/testing/LoopbackServer.h"

namespace Tarq::Service::Gallery {
namespace {

using Content::Testing::ReadFile;
using Content::Testing::WriteFile;

// Both attachment names parse as sizes, so the item has one candidate for the thumbnail and one
// for the full picture.
const char* MoonDocument = R"({"_id": "moon", "data": {"name": "Moon"},
  "_attachments": {"480x320": {"content_type": "image/png"}, "1024x768": {"content_type": "image/png"}}})";

class GalleryProviderTest : public Content::Testing::ContentTest {
protected:
    // The order matters: the routes are in place before the server starts, and the provider is
    // reset after both URLs are set, so nothing it kept under an earlier configuration carries
    // over.
    void SetUp() override {
        ContentTest::SetUp();
        server.server.Get("/-/tags/", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test body may be changing failViews.
            std::lock_guard lock(mutex);
            if (failViews) {
                res.status = 500;
                return;
            }
            res.set_header("ETag", "\"t1\"");
            // One id holds a space and the other a slash, so that both escapes can be checked:
            // "Moon Phases" becomes "Moon%20Phases" and "x/y" becomes "x%2Fy".
            res.set_content(R"({"rows": [{"id": "folder_2_Moon Phases", "key": "moon", "value": null},
                                         {"id": "folder_2_x/y", "key": "sky", "value": null}]})",
                            "application/json");
        });
        server.server.Get("/-/folders", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"rows": [{"id": "folder_2_Sky/Moon", "key": "2", "value": "Moon"}]})", "application/json");
        });
        // Answers for any folder id. The row with the number 4 as its id has to be skipped by the
        // parser, leaving "moon" and "sun".
        server.server.Get("/-/folders/(.*)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"({"rows": [{"id": "moon"}, {"id": 4}, {"id": "sun"}]})", "application/json");
        });
        server.server.Get("/-/moon", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(MoonDocument, "application/json");
        });
        // Each size is served as the same 4 by 4 blue picture, so tests tell sizes apart by the
        // request path, not by the pixels.
        server.server.Get("/files/tarq-gallery-v2/moon/(.*)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Content::Testing::Png(4, 4, {0, 0, 255, 255}), "image/png");
        });
        server.Start();
        Engine::Config::Set("GalleryServerURL", server.Url());
        Engine::Config::Set("GalleryFilesServerURL", server.Url("/files"));
        GalleryProvider::ResetForTesting();
    }
    // Reverses SetUp: the provider goes before the server it sends requests to, and the base
    // fixture comes last.
    void TearDown() override {
        GalleryProvider::ResetForTesting();
        server.Stop();
        ContentTest::TearDown();
    }
    // Adds 0 or 1 per logged request. Paths must be equal, so "/-/folders/moon" does not count for
    // "/-/folders".
    size_t RequestsOf(const std::string& path) {
        size_t n = 0;
        for (auto& r : server.Requests()) n += r.path == path;
        return n;
    }
    GalleryProvider& gallery() { return GalleryProvider::Instance(); }

    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    bool failViews = false;
};

TEST_F(GalleryProviderTest, TwoRequestsForTheTagsViewShareOneDownloadAndEscapeTheFolderIds) {
    std::vector<GalleryProvider::Tags> answers;
    gallery().RequestGalleryTags([&](auto& tags) { answers.push_back(tags); });
    // No frame runs between the two calls, so the first answer is still outstanding and this call
    // has to join its download.
    gallery().RequestGalleryTags([&](auto& tags) { answers.push_back(tags); });
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(RequestsOf("/-/tags/"), 1u);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0].at("moon"), "Moon%20Phases");
    EXPECT_EQ(answers[0].at("sky"), "x%2Fy");
    EXPECT_EQ(gallery().getFolderId("sky"), "x%2Fy");
    // From memory now, at once.
    int again = 0;
    gallery().RequestGalleryTags([&](auto&) { ++again; });
    // No frame was pumped since the request, so the callback must have run inside the call.
    EXPECT_EQ(again, 1);
}

TEST_F(GalleryProviderTest, AFailedViewDownloadAnswersFromTheOldCopyOrKeepsItsCallersWaiting) {
    {
        // The lock is released at the end of this block because the handler needs it to answer.
        std::lock_guard lock(mutex);
        failViews = true;
    }
    int answers = 0;
    gallery().RequestGalleryTags([&](auto&) { ++answers; });
    ASSERT_TRUE(FramesUntil([&] { return RequestsOf("/-/tags/") == 1; }));
    // A logged request does not mean that its failure has come back yet. The extra frames let the
    // provider handle the status 500 before the check that nobody was answered.
    Frames(3);
    EXPECT_EQ(answers, 0);
    // An old copy on disk stands in when the next download fails too.
    WriteFile(gallery().GalleryDir() + "/tags", R"({"rows": [{"id": "folder_2_old", "key": "moon"}]})");
    GalleryProvider::Tags tags;
    gallery().RequestGalleryTags([&](auto& t) { tags = t; });
    // This counter belongs to the first caller, still waiting since the failed download. It is
    // answered along with the second one, from the file.
    ASSERT_TRUE(FramesUntil([&] { return answers == 1; }));
    EXPECT_EQ(tags.at("moon"), "old");
}

TEST_F(GalleryProviderTest, FoldersAndAFoldersMediaListAreParsedInOrder) {
    std::vector<GalleryFolderData> folders;
    std::vector<std::string> ids;
    gallery().RequestGalleryFolders([&](auto& f) { folders = f; });
    gallery().RequestGalleryFolderMedia("Moon%20Phases", [&](auto& m) { ids = m; });
    // The two downloads are independent and may finish in either order.
    ASSERT_TRUE(FramesUntil([&] { return !folders.empty() && !ids.empty(); }));
    // The row id "folder_2_Sky/Moon" loses its prefix and is escaped. The path components come
    // from splitting at the escaped slash, the name from the row's value.
    EXPECT_EQ(folders[0].id, "Sky%2FMoon");
    EXPECT_EQ(folders[0].pathComponents, (std::vector<std::string>{"Sky", "Moon"}));
    EXPECT_EQ(folders[0].name, "Moon");
    EXPECT_EQ(ids, (std::vector<std::string>{"moon", "sun"}));
    // The folder id was passed in escaped and must arrive unchanged; escaping it again would give
    // "Moon%2520Phases".
    auto requests = server.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](auto& r) { return r.target == "/-/folders/Moon%20Phases"; }));
}

TEST_F(GalleryProviderTest, ADocumentCachedOnDiskAndAnAttachmentUnderItsOldNameNeedNoDownload) {
    GalleryProvider::MediaPtr item;
    gallery().RequestMediaData("moon", nullptr, [&](auto m) { item = m; });
    ASSERT_TRUE(FramesUntil([&] { return item != nullptr; }));
    EXPECT_EQ(item->Sizes.size(), 2u);
    // A new run: the document file is read without a request.
    GalleryProvider::ResetForTesting();
    // With the log emptied here, the final check covers only what happens after the reset.
    server.ClearRequests();
    item = nullptr;
    gallery().RequestMediaData("moon", nullptr, [&](auto m) { item = m; });
    // Checked without pumping frames: a document on disk is answered before the call returns.
    ASSERT_NE(item, nullptr);
    const std::string dir = gallery().GalleryDir();
    // The old name lacks an extension. The request is expected to move the file to the name ending
    // in ".png", after its content type, with the contents kept.
    WriteFile(dir + "/moon_480x320", "old picture");
    std::string path;
    gallery().RequestMediaAttachment("moon", "480x320", [&](const std::string& p) { path = p; });
    EXPECT_EQ(path, dir + "/moon_480x320.png");
    EXPECT_EQ(ReadFile(path), "old picture");
    EXPECT_FALSE(std::filesystem::exists(dir + "/moon_480x320"));
    // Gives a request that was queued by mistake time to show up in the log.
    Frames(2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GalleryProviderTest, AnAttachmentIsDownloadedOnceForItsWaitingCallers) {
    GalleryProvider::MediaPtr item;
    gallery().RequestMediaData("moon", nullptr, [&](auto m) { item = m; });
    ASSERT_TRUE(FramesUntil([&] { return item != nullptr; }));
    std::vector<std::string> paths;
    gallery().RequestMediaAttachment("moon", "1024x768", [&](const std::string& p) { paths.push_back(p); });
    // One caller names the picture by id, the other passes the item; both must end up on the same
    // download.
    gallery().RequestMediaAttachment(*item, "1024x768", [&](const std::string& p) { paths.push_back(p); });
    ASSERT_TRUE(FramesUntil([&] { return paths.size() == 2; }));
    EXPECT_EQ(paths[0], gallery().GalleryDir() + "/moon_1024x768.png");
    EXPECT_EQ(paths[1], paths[0]);
    EXPECT_EQ(RequestsOf("/files/tarq-gallery-v2/moon/1024x768"), 1u);
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(paths[0] + "_tmp"));
}

TEST_F(GalleryProviderTest, IdsThatWouldLeaveTheFolderAndAMissingServerRequestNothing) {
    int answers = 0;
    // As file names these would climb out of the gallery folder or reach into a subfolder.
    gallery().RequestMediaData("../moon", nullptr, [&](auto) { ++answers; });
    gallery().RequestMediaData("a/b", nullptr, [&](auto) { ++answers; });
    gallery().RequestGalleryFolderMedia("..", [&](auto&) { ++answers; });
    EXPECT_EQ(gallery().ImagePath("x/../../y"), std::nullopt);
    Engine::Config::Set("GalleryServerURL", "");
    // The setting changes before the reset, so the provider taking the last two requests starts
    // under it.
    GalleryProvider::ResetForTesting();
    gallery().RequestGalleryTags([&](auto&) { ++answers; });
    gallery().RequestMediaData("moon", nullptr, [&](auto) { ++answers; });
    Frames(5);
    // One counter serves all five calls, so a callback from any of them fails the test.
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GalleryProviderTest, APictureByItsMediaIdIsTheServedPngOfTheChosenSize) {
    // At a width of 1080 the full picture is 1024x768, 56 away against 600 for 480x320, which
    // leaves the smaller one as the thumbnail.
    Engine::Screen::SetSize(1080, 1920);
    GalleryImageProvider pictures(&gallery());
    std::string answeredId;
    std::shared_ptr<Engine::Texture2D> texture;
    pictures.GetTextureByMediaId("moon", true, [&](const std::string& id, auto t) {
        answeredId = id;
        texture = t;
    });
    ASSERT_TRUE(FramesUntil([&] { return texture != nullptr; }));
    EXPECT_EQ(answeredId, "moon");
    EXPECT_EQ(Engine::Color32::From(texture->GetPixel(2, 1)), Engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(RequestsOf("/files/tarq-gallery-v2/moon/480x320"), 1u);
    // The full picture was never requested. Its path is worked out from the item that the texture
    // request left in memory.
    EXPECT_EQ(pictures.imagePath("moon", false), gallery().GalleryDir() + "/moon_1024x768.png");
    EXPECT_EQ(pictures.imageContentType("moon", true), "image/png");
    EXPECT_EQ(pictures.imagePath("unknown", true), std::nullopt);
}

TEST_F(GalleryProviderTest, ATagMissingFromTheTagsViewGivesAnEmptyListWithoutAFolderRequest) {
    GalleryImageProvider pictures(&gallery());
    std::optional<std::vector<std::string>> missing, known;
    pictures.MediaListByObjectTag("comet", [&](auto& ids) { missing = ids; });
    pictures.MediaListByObjectTag("moon", [&](auto& ids) { known = ids; });
    ASSERT_TRUE(FramesUntil([&] { return missing && known; }));
    EXPECT_TRUE(missing->empty());
    EXPECT_EQ(*known, (std::vector<std::string>{"moon", "sun"}));
    // The overload without a callback finds the tags and the folder list that the calls above
    // loaded.
    EXPECT_EQ(pictures.MediaListByObjectTag("moon"), *known);
    EXPECT_TRUE(pictures.MediaListByObjectTag("comet").empty());
    for (auto& r : server.Requests()) EXPECT_FALSE(r.path.starts_with("/-/folders/comet"));
    EXPECT_EQ(server.Requests().size(), 2u);  // the tags view and the moon's folder
}

}  // namespace
}  // namespace Tarq::Service::Gallery
