/*
 * Drives the downloader and the internet checker from the main thread against a loopback HTTP
 * server, and checks the files on disk, the statuses reported and the Range headers sent. The
 * fixture holds the served content, its ETag and the sending pace, which the server's handlers
 * read while a test changes them, hence the mutex and the atomics. A test first writes the local
 * state a past run would have left, then makes an entry, starts it, and runs frames until its
 * handlers have filled the result list.
 */
#include "services/RemoteFile.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/BaseConnectionPool.h"
#include "framework/TestSupport.h"
#include "framework/testing/RecordingAnalytics.h"

namespace {

namespace fs = std::filesystem;
using Tarq::RemoteFile;
using Tarq::RemoteFileLoader;
using Engine::Testing::LoopbackServer;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// loader looks at the file.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

class RemoteFileTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tarq::Dispatcher::Instance()->Ensure();
        RemoteFileLoader::ResetForTesting();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        // Named after the running test, so that a file left by one test is not taken by another
        // for its own partial download.
        dir = Tarq::Testing::ScratchFolder(std::string("rf-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Byte i is 'a' + i % 26, so content has a position: offset 1234 holds 'm' (1234 % 26 =
        // 12). A tail written at a wrong offset then normally fails the comparison.
        for (int i = 0; i < 5000; ++i) content += static_cast<char>('a' + i % 26);
        // The file with its ETag; a range is served only while If-Range names the current ETag
        // (the server cuts ranges itself, so a failed If-Range drops the request's ranges).
        server.server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            if (req.has_header("If-Range") && req.get_header_value("If-Range") != etag)
                const_cast<httplib::Request&>(req).ranges.clear();
            // Unhandled passes the request on to the routes below; this hook only alters its
            // ranges.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        auto serve = [this](const httplib::Request& req, httplib::Response& res) {
            std::string body, tag;
            {
                // Body and tag are copied under one lock, so an answer can't pair a new ETag with
                // old content.
                std::lock_guard lock(mutex);
                body = content;
                tag = etag;
            }
            res.set_header("Etag", tag);
            res.set_header("Accept-Ranges", "bytes");
            // The library routes HEAD to the GET handler too. This branch answers the size probe,
            // with the length in a header and no body.
            if (req.method == "HEAD") {
                res.set_header("Content-Length", std::to_string(body.size()));
                res.status = 200;
                return;
            }
            // The provider runs after this handler has returned, so it keeps its own copy of the
            // body.
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // Called again until the whole length is sent. The
                                         // default chunk of 1048576 bytes covers the 5000 at once,
                                         // while a chunk of 100 needs 50 calls.
                                         size_t n = std::min<size_t>(chunk, length);
                                         sink.write(body.data() + offset, n);
                                         // With hold set the client gets one chunk and then
                                         // silence, which gives the stop and stall tests a
                                         // transfer caught in the middle.
                                         Engine::Testing::WaitFor([this] { return !hold || stop; });
                                         return true;
                                     });
        };
        server.server.Get("/file", serve);
        server.server.Get("/missing", [](auto&, httplib::Response& res) { res.status = 404; });
        server.Start();
    }
    void TearDown() override {
        // Comes before Stop so that a provider still waiting on hold is let go; the stall test
        // ends with hold set.
        stop = true;
        server.Stop();
        EngineTest::TearDown();
    }
    // Registers handlers for requester "r1" only. The entry is found by its local path, so tests
    // must start it with exactly this dir + "/" + name. The entries of a test share one result
    // list and one progress list.
    RemoteFile& Entry(const std::string& name, const std::string& url) {
        auto& file = RemoteFileLoader::Instance()->CreateRemoteFile(url, dir + "/" + name);
        RemoteFileLoader::Instance()->RegisterDelegates("r1", dir + "/" + name, [this](int64_t n, auto&) { progress.push_back(n); },
                                                        [this](RemoteFile::LoadStatus s, auto&) { results.push_back(s); });
        return file;
    }
    // Frames that do not wait for the pool (a held transfer would hold them).
    void Until(size_t n) { FramesUntil([&] { return results.size() >= n; }, false); }
    // Gives each GET as "Range|If-Range", with nothing after the bar when If-Range was not sent.
    // Probes are left out, so an empty list means that no body was requested.
    std::vector<std::string> Ranges() {
        std::vector<std::string> out;
        for (auto& r : server.Requests())
            if (r.method == "GET") out.push_back(r.Header("Range") + "|" + r.Header("If-Range"));
        return out;
    }

    LoopbackServer server;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    std::string dir;
    std::mutex mutex;
    std::string content;
    std::string etag = "\"v1\"";
    std::atomic<size_t> chunk{1 << 20};
    std::atomic<bool> hold{false}, stop{false};
    std::vector<RemoteFile::LoadStatus> results;
    std::vector<int64_t> progress;
};

TEST_F(RemoteFileTest, DownloadsTheWholeFileAndKeepsItsEtag) {
    Entry("f.bin", server.Url("/file"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_EQ(Read(dir + "/f.bin"), content);
    EXPECT_EQ(Read(dir + "/f.bin.etag"), "\"v1\"");
    EXPECT_EQ(recorder->Of("RemoteFileHeader").at(0).label, "OK");
}

// The local size equal to the probed 5000 bytes is enough for Complete, even with no ETag file
// beside it.
TEST_F(RemoteFileTest, CompleteLocalFileNeedsNoGet) {
    Write(dir + "/f.bin", content);
    Entry("f.bin", server.Url("/file"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_TRUE(Ranges().empty());
}

// The 1234 bytes on disk are offsets 0 to 1233, so the range starts at 1234 and ends at 5000 - 1 =
// 4999.
TEST_F(RemoteFileTest, PartialFileResumesWithIfRange) {
    Write(dir + "/f.bin", content.substr(0, 1234));
    Write(dir + "/f.bin.etag", "\"v1\"");
    Entry("f.bin", server.Url("/file"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(Ranges(), std::vector<std::string>{"bytes=1234-4999|\"v1\""});
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_EQ(Read(dir + "/f.bin"), content);
}

// The probe already reports 4000 bytes and "v2", yet the GET must carry the stored "v0". That
// mismatch makes the server drop the range and send everything. As the new content is only 'N', a
// leftover letter of the old start would show.
TEST_F(RemoteFileTest, ChangedRemoteFileRestartsInsteadOfSplicing) {
    Write(dir + "/f.bin", content.substr(0, 1234));
    Write(dir + "/f.bin.etag", "\"v0\"");  // started from an older copy
    {
        std::lock_guard lock(mutex);
        content = std::string(4000, 'N');
        etag = "\"v2\"";
    }
    Entry("f.bin", server.Url("/file"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(Ranges(), std::vector<std::string>{"bytes=1234-3999|\"v0\""});
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_EQ(Read(dir + "/f.bin"), std::string(4000, 'N'));
    EXPECT_EQ(Read(dir + "/f.bin.etag"), "\"v2\"");
}

// Offsets past 4 GiB: a partial file of 2^32 bytes (sparse on the disk) of a remote file 10 bytes
// longer resumes with a range that starts at byte 4294967296 and ends complete.
TEST_F(RemoteFileTest, ResumesPastFourGibibytes) {
    // A 32-bit offset would wrap 2^32 to 0, and the resume would look like a fresh start.
    constexpr int64_t kHave = int64_t(1) << 32, kSize = kHave + 10;
    server.server.Get("/huge", [](const httplib::Request& req, httplib::Response& res) {
        // Otherwise the library would try to cut the ten-byte body at an offset far past its end.
        // The Range header itself stays readable for the check below.
        const_cast<httplib::Request&>(req).ranges.clear();  // answered here, not cut by the server
        res.set_header("Etag", "\"big\"");
        res.set_header("Accept-Ranges", "bytes");
        if (req.method == "HEAD") {
            res.set_header("Content-Length", std::to_string(kSize));
            return;
        }
        // A request for other bytes gets 416, so a wrong offset can't end as Complete by chance.
        if (req.get_header_value("Range") != "bytes=" + std::to_string(kHave) + "-" + std::to_string(kSize - 1)) {
            res.status = 416;
            return;
        }
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(kHave) + "-" + std::to_string(kSize - 1) + "/" +
                                            std::to_string(kSize));
        res.set_content("0123456789", "application/octet-stream");
    });
    const std::string path = dir + "/huge.bin";
    { std::ofstream(path, std::ios::binary); }
    // Extends the empty file without writing 4 GiB of data.
    fs::resize_file(path, static_cast<uintmax_t>(kHave));
    Write(path + ".etag", "\"big\"");
    RemoteFile& file = Entry("huge.bin", server.Url("/huge"));
    RemoteFileLoader::Instance()->StartFileProcessing(path, "r1");
    Until(1);
    EXPECT_EQ(Ranges(), std::vector<std::string>{"bytes=4294967296-4294967305|\"big\""});
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(path)), kSize);
    std::ifstream in(path, std::ios::binary);
    // Reads the ten new bytes alone, since Read would load the whole file into memory.
    in.seekg(kHave);
    std::string tail(10, '\0');
    in.read(tail.data(), 10);
    EXPECT_EQ(tail, "0123456789");
    EXPECT_EQ(file.CurrentFileSize(), kSize);
    fs::remove(path);
}

// The first file is 5005 bytes against 5000 on the server. The second is a true prefix, but
// nothing tells which version it came from. Both must ask for the full range without If-Range.
TEST_F(RemoteFileTest, LongerLocalFileOrUnknownOriginStartsAtZero) {
    Write(dir + "/a.bin", content + "extra");
    Write(dir + "/b.bin", content.substr(0, 10));  // no ETag of its start
    Entry("a.bin", server.Url("/file"));
    Entry("b.bin", server.Url("/file"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/a.bin", "r1");
    Until(1);
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/b.bin", "r1");
    // Counts results since the start of the test, so 2 means one from each file.
    Until(2);
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=0-4999|", "bytes=0-4999|"}));
    EXPECT_EQ(Read(dir + "/a.bin"), content);
    EXPECT_EQ(Read(dir + "/b.bin"), content);
}

// Two requesters share one transfer, which goes on until both have stopped. "r2" registers no
// handlers, so the single Interrupted arrives through those of "r1", although it stopped first.
TEST_F(RemoteFileTest, StoppingTheLastRequesterInterrupts) {
    chunk = 100;
    hold = true;
    Entry("f.bin", server.Url("/file"));
    auto* loader = RemoteFileLoader::Instance();
    loader->StartFileProcessing(dir + "/f.bin", "r1");
    loader->StartFileProcessing(dir + "/f.bin", "r2");
    // Until the first bytes are in the file (progress is reported from the start, at 0).
    FramesUntil([&] { return !progress.empty() && progress.back() > 0; }, false);
    EXPECT_TRUE(loader->IsLoadingAnyFile("r2"));
    loader->StopFileProcessing(dir + "/f.bin", "r1");
    EXPECT_TRUE(results.empty());
    loader->StopFileProcessing(dir + "/f.bin", "r2");
    // No frame runs in between, so the report must be made inside StopFileProcessing itself.
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Interrupted});
    EXPECT_FALSE(loader->IsLoadingAnyFile("r2"));
    EXPECT_LT(fs::file_size(dir + "/f.bin"), content.size());
    hold = false;
    // Started again, it resumes from what it has.
    results.clear();
    // Drops the first transfer's requests, so that the size check below counts the resumed GET
    // alone.
    server.ClearRequests();
    loader->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Complete});
    EXPECT_EQ(Read(dir + "/f.bin"), content);
    ASSERT_EQ(Ranges().size(), 1u);
    // rfind at position 0 returns 0 only for text that starts with "bytes=0-", so anything else
    // means the resume skipped bytes it had.
    EXPECT_NE(Ranges()[0].rfind("bytes=0-", 0), 0u);
}

TEST_F(RemoteFileTest, StalledStreamEndsInterrupted) {
    chunk = 100;
    hold = true;
    auto& file = Entry("f.bin", server.Url("/file"));
    // Set before the start, and shorter than the default 6 seconds to keep the test quick.
    file.StreamTimeoutSeconds = 0.5;
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/f.bin", "r1");
    Until(1);
    EXPECT_EQ(results, std::vector<RemoteFile::LoadStatus>{RemoteFile::LoadStatus::Interrupted});
    EXPECT_EQ(recorder->Of("RemoteFile").back().label, "StreamTimeout");
}

// A 404 to the probe calls no completion handler, so Until would wait in vain. The test waits for
// the header event instead, then runs three more frames in which a late report would show.
TEST_F(RemoteFileTest, FailedProbeEndsWithoutReport) {
    Entry("m.bin", server.Url("/missing"));
    RemoteFileLoader::Instance()->StartFileProcessing(dir + "/m.bin", "r1");
    FramesUntil([&] { return !recorder->Of("RemoteFileHeader").empty(); }, false);
    Frames(3);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(recorder->Of("RemoteFileHeader").at(0).label, "NotFound");
    EXPECT_THROW(RemoteFileLoader::Instance()->StartFileProcessing(dir + "/none", "r1"), std::out_of_range);
}

TEST_F(RemoteFileTest, InternetCheckerPingsAndTimesOut) {
    Tarq::Reachability::SetForTesting(Tarq::Reachability::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Config::Set("InternetChecker.PingAddress", server.Url("/file"));
    auto* checker = Tarq::InternetChecker::Instance();
    int answers = 0;
    checker->InternetAvailableAction.push_back([&] { ++answers; });
    FramesUntil([&] { return answers > 0; });
    // The first check needs no wait, because lastTimeCheck starts at the 60 s limit.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(checker->lastTimeCheck, 0);
    Frames(5);  // the next check waits 60 s
    EXPECT_EQ(answers, 1);
    checker->ForceCheck();
    FramesUntil([&] { return answers > 1; });
    EXPECT_EQ(answers, 2);
    Tarq::Reachability::SetForTesting(Tarq::Reachability::NetworkReachability::NotReachable);
    EXPECT_FALSE(Tarq::InternetChecker::InternetAvailable());
    // Earlier pings are in the list already, so the test compares counts before and after the
    // forced check.
    size_t sent = server.Requests().size();
    checker->ForceCheck();
    Frames(3);
    EXPECT_EQ(server.Requests().size(), sent);
    // Reachability and the ping address outlive the fixture, so both are put back for the tests
    // that follow.
    Tarq::Reachability::SetForTesting(std::nullopt);
    Engine::Config::Set("InternetChecker.PingAddress", "");
}

}  // namespace
