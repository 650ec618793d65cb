/*
 * Drives the media texture loader against a loopback HTTP server and a real cache folder. The
 * server picks its answer by file name, so a test chooses success, a wrong type, a wrong ETag, an
 * error status or a held transfer through the name it asks for. Requests record their completions
 * in Answer objects while the test pumps frames. The server's request log then shows whether the
 * network was used, and how often.
 */
#include "content/media/MediaDataProvider.h"

#include <sys/stat.h>
#include <utime.h>

#include <atomic>
#include <ctime>
#include <map>

#include "content/testing/ContentTest.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Service::Media {
namespace {

using Content::Testing::Png;
using Content::Testing::WriteFile;
using Engine::Color32;

// The server's pictures are teal and 8 by 6, the ones planted in the cache are red and smaller, so
// size or colour tells where a texture came from.
const Color32 Teal{0, 128, 128, 255};

// A loader that lets fewer loads run at once, to hold requests in the queue.
class NarrowProvider : public MediaDataProvider {
public:
    explicit NarrowProvider(int loads) : _loads(loads) {}
    int SimultaneousLoadsCount() const override { return _loads; }

private:
    int _loads;
};

// What one request was answered with.
struct Answer {
    // A count rather than a flag, so that a completion arriving twice is noticed as well as one
    // that never comes.
    int calls = 0;
    TexturePtr texture;
};

class MediaDataProviderTest : public Content::Testing::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // A held request blocks its server thread inside the gate, so the pool is larger than the
        // ten loads the provider runs at once.
        server.server.new_task_queue = [] { return new httplib::ThreadPool(14); };
        const std::string png = Png(8, 6, Teal);
        server.server.Get("/m/(.*)", [this, png](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            // Names beginning with "slow" wait here until Release, which keeps their loads running
            // for as long as a test needs.
            if (name.starts_with("slow")) gate.Pass();
            if (name == "notmodified.png") {
                res.status = 304;
                return;
            }
            if (name == "missing.png") {
                res.status = 404;
                return;
            }
            // The ETag equals the one File expects, quotes included, except for the one name meant
            // to mismatch.
            res.set_header("ETag", name == "wrongetag.png" ? "\"other\"" : "\"e1\"");
            res.set_content(png, name == "text.png" ? "text/plain" : "image/png");
        });
        server.Start();
    }
    void TearDown() override {
        // Opened before the server stops, as a handler may still be waiting in the gate when a
        // test ends early.
        Release();
        server.Stop();
        ContentTest::TearDown();
    }
    void Release() { gate.Open(); }
    int Held() { return gate.Passed(); }
    static MediaFile File(const std::string& name, const std::string& id = "item") {
        // The type is a pattern: the server's "image/png" fits it and "text/plain" does not.
        MediaFile file(name, "\"e1\"", 8, 6, 100, "image/*");
        file.Id = id;
        return file;
    }
    LoadingArgsPtr Args(Answer& answer) {
        // The answer is held by reference and must not move before the completion, so the tests
        // size their vectors before making requests.
        return std::make_shared<LoadingArgs>([&answer](const MediaFile&, TexturePtr texture) {
            ++answer.calls;
            answer.texture = std::move(texture);
        });
    }
    std::string Source() const { return server.Url("/m/"); }

    Engine::Testing::LoopbackServer server;
    Content::Testing::Gate gate;
};

TEST_F(MediaDataProviderTest, AValidCacheCopyIsDecodedWithoutTheNetwork) {
    MediaDataProvider provider;
    // The default id "item" and the file name joined by an underscore, as the provider builds it.
    const std::string path = provider.DataFolderPath() + "/item_a.png";
    WriteFile(path, Png(3, 2, {255, 0, 0, 255}));
    WriteFile(path + ".etag", "\"e1\"");
    Answer answer;
    provider.LoadTexture(File("a.png"), Source(), Args(answer));
    ASSERT_TRUE(FramesUntil([&] { return answer.calls > 0; }));
    ASSERT_NE(answer.texture, nullptr);
    EXPECT_EQ(answer.texture->width(), 3);
    EXPECT_EQ(Color32::From(answer.texture->GetPixel(1, 1)), Color32(255, 0, 0, 255));
    EXPECT_TRUE(server.Requests().empty());
}

// Each file's own server answer: a stale copy is downloaded again; the download must match the
// file's content type and leave the file's ETag beside it.
TEST_F(MediaDataProviderTest, DownloadsAreAcceptedOnlyWithTheExpectedTypeAndEtag) {
    MediaDataProvider provider;
    WriteFile(provider.DataFolderPath() + "/item_stale.png", Png(3, 2, {255, 0, 0, 255}));
    WriteFile(provider.DataFolderPath() + "/item_stale.png.etag", "\"old\"");
    // Only the first two can succeed: one has no cached copy, the other has one with an old ETag.
    // The rest fail by content type, by ETag, and by the statuses 304 and 404.
    const std::map<std::string, bool> delivered = {{"fresh.png", true},     {"stale.png", true},
                                                   {"text.png", false},     {"wrongetag.png", false},
                                                   {"notmodified.png", false}, {"missing.png", false}};
    std::map<std::string, Answer> answers;
    // Indexing creates the entry on first use, and a map keeps its elements in place as others are
    // added, so the captured references stay valid.
    for (auto& [name, ok] : delivered) provider.LoadTexture(File(name), Source(), Args(answers[name]));
    ASSERT_TRUE(FramesUntil([&] {
        for (auto& [name, a] : answers)
            if (a.calls == 0) return false;
        return true;
    }));
    for (auto& [name, ok] : delivered) {
        SCOPED_TRACE(name);
        EXPECT_EQ(answers[name].calls, 1);
        ASSERT_EQ(answers[name].texture != nullptr, ok);
        if (ok) {
            EXPECT_EQ(Color32::From(answers[name].texture->GetPixel(4, 3)), Teal);
        }
    }
    EXPECT_EQ(Content::Testing::ReadFile(provider.DataFolderPath() + "/item_fresh.png.etag"), "\"e1\"");
    // One request per file: failed downloads are not tried again.
    EXPECT_EQ(server.Requests().size(), delivered.size());
}

TEST_F(MediaDataProviderTest, TheEleventhRequestWaitsUntilOneOfTheTenRunningLoadsEnds) {
    MediaDataProvider provider;
    std::vector<Answer> answers(11);
    for (int i = 0; i < 11; ++i)
        provider.LoadTexture(File("slow" + std::to_string(i) + ".png"), Source(), Args(answers[i]));
    // Holds before any frame has run, because each LoadTexture call starts a load itself while a
    // slot is free.
    EXPECT_EQ(provider.RunningCount(), 10);
    EXPECT_EQ(provider.WaitingCount(), 1u);
    // The held bodies keep the ten transfers busy (those the engine's pool has no thread for yet
    // wait behind them): frames only, without waiting for the pool.
    ASSERT_TRUE(FramesUntil([&] { return Held() > 0; }, false));
    // Extra frames give the eleventh request a chance to start wrongly before the count is checked
    // again.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::Step(0.1);
    EXPECT_EQ(provider.WaitingCount(), 1u);
    for (auto& a : answers) EXPECT_EQ(a.calls, 0);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return answers[10].calls == 1; }));
    for (auto& a : answers) EXPECT_NE(a.texture, nullptr);
    // The gate's count includes requests already let through, so it ends at all eleven.
    EXPECT_EQ(Held(), 11);
    EXPECT_EQ(provider.RunningCount(), 0);
    // The eleventh reached the server only after a body of the ten had been sent.
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 11u);
    EXPECT_NE(requests.front().path, "/m/slow10.png");
}

TEST_F(MediaDataProviderTest, OneDownloadServesTheWaitingRequestsForAnEqualFile) {
    NarrowProvider provider(1);
    Answer first, second, third, other;
    // One arguments object used for two calls makes the second call a true duplicate, unlike first
    // and third, which have their own.
    auto shared = Args(second);
    provider.LoadTexture(File("dup.png"), Source(), Args(first));
    provider.LoadTexture(File("dup.png", "another item"), Source(), shared);
    provider.LoadTexture(File("dup.png", "another item"), Source(), shared);  // the same request again
    provider.LoadTexture(File("dup.png"), Source(), Args(third));
    provider.LoadTexture(File("fresh.png"), Source(), Args(other));
    // Five calls were made: the first is running, the repeated one was dropped, and three remain.
    EXPECT_EQ(provider.WaitingCount(), 3u);
    ASSERT_TRUE(FramesUntil([&] { return other.calls > 0; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);
    ASSERT_NE(first.texture, nullptr);
    // Pointer equality: the waiting requests receive the very texture of the first, although the
    // second names another item id.
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(third.texture, first.texture);
    EXPECT_NE(other.texture, nullptr);
    int dupRequests = 0;
    for (auto& r : server.Requests()) dupRequests += r.path == "/m/dup.png";
    EXPECT_EQ(dupRequests, 1);
}

TEST_F(MediaDataProviderTest, AnUnassuredHeadIsDroppedSilentlyAndTheNextStartsInTheNextRun) {
    NarrowProvider provider(1);
    Answer running, dropped, next;
    int started = 0;
    // Takes the only slot, so the next two requests are still queued when their turn is decided.
    provider.LoadTexture(File("fresh.png"), Source(), Args(running));
    provider.LoadTexture(File("a.png"), Source(),
                         std::make_shared<LoadingArgs>([&](const MediaFile&, TexturePtr) { ++dropped.calls; },
                                                       [](const MediaFile&) { return false; },
                                                       [&](const MediaFile&) { ++started; }));
    provider.LoadTexture(File("b.png"), Source(),
                         std::make_shared<LoadingArgs>([&](const MediaFile&, TexturePtr t) { ++next.calls; next.texture = t; },
                                                       nullptr, [&](const MediaFile&) { ++started; }));
    ASSERT_TRUE(FramesUntil([&] { return next.calls > 0; }));
    EXPECT_EQ(dropped.calls, 0);
    // Only the last request can raise this: the first has no start callback, and the dropped one
    // is refused before its own would run.
    EXPECT_EQ(started, 1);
    EXPECT_NE(next.texture, nullptr);
    for (auto& r : server.Requests()) EXPECT_NE(r.path, "/m/a.png");
}

TEST_F(MediaDataProviderTest, ALocalOnlyRequestWithoutAValidCopyCompletesWithNoneAndNoDownload) {
    MediaDataProvider provider;
    WriteFile(provider.DataFolderPath() + "/item_stale.png", Png(3, 2, {255, 0, 0, 255}));
    WriteFile(provider.DataFolderPath() + "/item_stale.png.etag", "\"old\"");
    Answer missing, stale;
    provider.LoadTexture(File("fresh.png"), Source(), true, Args(missing));
    provider.LoadTexture(File("stale.png"), Source(), true, Args(stale));
    EXPECT_EQ(missing.calls, 1);  // at once, as it starts
    EXPECT_EQ(stale.calls, 1);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(stale.texture, nullptr);
    // Frames in which a wrongly started download would reach the server.
    Frames(3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(MediaDataProviderTest, IdsThatWouldLeaveTheCacheFolderNameNoFile) {
    MediaDataProvider provider;
    const std::string outside = provider.DataFolderPath() + "/../outside.png";
    WriteFile(outside, Png(2, 2, {255, 0, 0, 255}));
    // The outside file carries the expected ETag, so a name that resolved to it would deliver a
    // texture instead of none.
    WriteFile(outside + ".etag", "\"e1\"");
    std::vector<Answer> answers(3);
    provider.LoadTexture(File("outside.png", "../y"), Source(), Args(answers[0]));     // "../y_outside.png"
    provider.LoadTexture(File("../../outside.png", "x"), Source(), Args(answers[1]));  // "x_../../outside.png"
    provider.LoadTexture(File("a/b.png", "x"), Source(), Args(answers[2]));
    Frames(3);
    for (auto& a : answers) {
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.texture, nullptr);
    }
    EXPECT_FALSE(provider.CachePath(File("../../outside.png", "x")));
    EXPECT_TRUE(server.Requests().empty());
    // "x_a/b.png" would lie in a subfolder of the cache, and refusing it must not leave that
    // folder behind.
    EXPECT_FALSE(std::filesystem::exists(provider.DataFolderPath() + "/x_a"));
}

TEST_F(MediaDataProviderTest, FilesNotAccessedForThirtyDaysAreDeletedAtStart) {
    const std::string folder = Engine::Application::temporaryCachePath() + "/Media";
    auto age = [](const std::string& path, int days) {
        // The extra minute puts each age safely past the whole day: 30 days and 60 seconds count
        // as 30, while 29 days and 60 seconds count as 29 and stay under the limit.
        const std::time_t when = std::time(nullptr) - days * 86400 - 60;
        ::utimbuf times{when, when};
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    };
    // The ETag file ages by its own access time, so it is given its own entry.
    for (auto [name, days] : {std::pair{"old_a.png", 30}, {"old_a.png.etag", 31}, {"young_b.png", 29}}) {
        WriteFile(folder + "/" + name, "x");
        age(folder + "/" + name, days);
    }
    // Constructed only after the files are in place, since the cleaning under test happens in the
    // constructor.
    MediaDataProvider provider;
    EXPECT_FALSE(std::filesystem::exists(folder + "/old_a.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/old_a.png.etag"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/young_b.png"));
}

TEST(MediaFileTest, EqualityIgnoresTheIdAndLoadingArgsCompareByIdentity) {
    MediaFile a("f.png", "\"e\"", 1, 2, 3, "image/png"), b = a;
    a.Id = "one";
    b.Id = "two";
    EXPECT_EQ(a, b);
    // Equal files must hash alike, so the differing ids may not enter the hash either.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.Height = 5;
    EXPECT_FALSE(a == b);
    // The copy shares the arguments pointer, which makes the two equal. A new object built from
    // the same values breaks the equality below.
    MediaDataProvider::QueueElement x{{a, "s/", false}, std::make_shared<LoadingArgs>(nullptr)}, y = x;
    EXPECT_EQ(x, y);
    y._loadingArgs = std::make_shared<LoadingArgs>(nullptr);
    EXPECT_FALSE(x == y);
}

}  // namespace
}  // namespace Tarq::Service::Media
