/*
 * Runs DownloadFile end to end against an HTTP server on the loopback interface and checks three
 * things: the statuses delivered, the files left on disk and the headers the server received. The
 * fixture's handlers read its fields when a request comes in, so a test sets them first, then
 * calls Load and pumps frames with Until, without which no status arrives. The last tests use the
 * same surroundings for the removal of stale temporary files and for the connection pool, and one
 * without the fixture checks the analytics filter.
 */
#include "framework/DownloadFile.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/BaseConnectionPool.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "framework/testing/RecordingAnalytics.h"

namespace {

namespace fs = std::filesystem;
using Tarq::DownloadFile;
using S = DownloadFile::DownloadStatus;
using Engine::Testing::LoopbackServer;

// A file that can't be opened reads as "", the same as an empty one, so tests that care about
// absence ask fs::exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // next line runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class DownloadFileTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The Dispatcher must exist before the first Load, as statuses are dropped without one.
        Tarq::Dispatcher::Instance()->Ensure();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        // Named after the running test, so tests don't see each other's files.
        dir = Tarq::Testing::ScratchFolder(std::string("dl-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& s = server.server;
        // Answers 304 only to the ETag "v2" and otherwise sends the full body. If-Modified-Since
        // is not looked at, so a dated request gets a 200.
        s.Get("/file", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("If-None-Match") == "\"v2\"") {
                res.status = 304;
                return;
            }
            if (withEtag) res.set_header("Etag", etag);
            res.set_content("new body", contentType);
        });
        s.Get("/missing", [](auto&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        s.Get("/stall", [this](auto&, httplib::Response& res) {
            // Promises 100 bytes, sends 2 and then blocks, so the client sees an open connection
            // on which nothing moves. TearDown's stop flag lets the handler return.
            res.set_content_provider(100, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("ab", 2);
                Engine::Testing::WaitFor([this] { return stop.load(); });
                return false;
            });
        });
        s.Get("/truncated", [](auto&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // the connection drops after 5 of 1000 bytes
                return sink.write("part.", 5);
            });
        });
        // Redirects to itself without end, so the client has to give up by its own limit.
        s.Get("/loop", [](auto&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/moved", [](auto&, httplib::Response& res) { res.set_redirect("/file"); });
        // Both methods share the path, and the body of the answer tells which one the client
        // chose.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content("got " + req.body, "text/plain"); });
        s.Get("/echo", [](const httplib::Request&, httplib::Response& res) { res.set_content("got nothing", "text/plain"); });
        server.Start();
    }
    void TearDown() override {
        // Set before the server is stopped, so that a handler still waiting in /stall can finish.
        stop = true;
        server.Stop();
        EngineTest::TearDown();
    }
    // Pumps frames until n statuses have arrived in total, not n new ones: after a first load, a
    // second is awaited with Until(2). When the frames run out it returns what there is, and the
    // caller's comparison fails.
    std::vector<S> Until(size_t n, int frames = 60) {
        for (int i = 0; i < frames && statuses.size() < n; ++i) Frames(1);
        return statuses;
    }
    DownloadFile::CompleteDelegate Record() {
        // Captures the fixture, so a load must not report after the test has ended. It runs inside
        // Frames on the test's own thread, which is why statuses needs no lock.
        return [this](S s) { statuses.push_back(s); };
    }
    // Counts transfer files left in the temporary folder. The folder must exist, since the
    // iterator throws otherwise; LoadRoutine creates it. The pattern is written out apart from
    // IsTransferName, so an error there can't hide a leftover here.
    size_t TempFiles() {
        size_t n = 0;
        static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
        for (auto& e : fs::directory_iterator(DownloadFile::TemporaryFolder()))
            n += std::regex_match(e.path().filename().string(), guid);
        return n;
    }

    LoopbackServer server;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    std::string dir;
    std::vector<S> statuses;
    // These three shape the answer of /file. Set them before Load, because the handler reads them
    // when the request arrives.
    std::string contentType = "text/plain";
    bool withEtag = true;
    std::string etag = "\"v2\"";
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> stop{false};
};

TEST_F(DownloadFileTest, LoadWritesTheFileAndItsEtag) {
    // The folder "sub" doesn't exist yet: moving the file into place has to create it.
    DownloadFile::Load(server.Url("/file"), dir + "/sub/f.txt", Record());
    EXPECT_TRUE(statuses.empty());  // never synchronous
    EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    EXPECT_EQ(Read(dir + "/sub/f.txt"), "new body");
    EXPECT_EQ(Read(dir + "/sub/f.txt.etag"), "\"v2\"");
    EXPECT_EQ(server.Requests().at(0).Header("Accept-Encoding"), "gzip, identity");
    // The transfer's temporary file was moved, not copied, so none remains.
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(DownloadFileTest, ExistCheckSkipsTheNetwork) {
    Write(dir + "/f.txt", "old");
    DownloadFile::LoadWithCheck(server.Url("/file"), dir + "/f.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::NotModified});
    EXPECT_TRUE(server.Requests().empty());
    // The same call for a file that isn't there goes to the network, which shows that the first
    // result came from the check.
    DownloadFile::LoadWithCheck(server.Url("/file"), dir + "/g.txt", Record());
    EXPECT_EQ(Until(2), (std::vector<S>{S::NotModified, S::Complete}));
}

TEST_F(DownloadFileTest, A304KeepsTheFileAndItsEtag) {
    Write(dir + "/f.txt", "kept");
    Write(dir + "/f.txt.etag", "\"v2\"");
    // The stored ETag is the one the handler answers with 304, so the body "kept" must survive
    // although the server has "new body".
    DownloadFile::LoadWithEtag(server.Url("/file"), dir + "/f.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::NotModified});
    EXPECT_EQ(server.Requests().at(0).Header("If-None-Match"), "\"v2\"");
    EXPECT_EQ(Read(dir + "/f.txt"), "kept");
    EXPECT_EQ(Read(dir + "/f.txt.etag"), "\"v2\"");
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(DownloadFileTest, StoredEtagIsSentOnlyWhenWellFormedAndTheFileExists) {
    // sent is the expected If-None-Match value, with "" for a request without that header. The
    // last case has an ETag but no file beside it.
    struct Case {
        std::string etag;
        bool file;
        std::string sent;
    } cases[] = {{"W/\"weak\"", true, "W/\"weak\""}, {"\"strong\"", true, "\"strong\""}, {"bare", true, ""},
                 {"", true, ""}, {"\"orphan\"", false, ""}};
    for (auto& c : cases) {
        // Each load leaves a file and the ETag "v2" behind, so the next case starts from an empty
        // folder.
        fs::remove_all(dir + "/e");
        if (c.file) Write(dir + "/e/f.txt", "x");
        Write(dir + "/e/f.txt.etag", c.etag);
        // Asked before the load, which replaces the stored ETag.
        EXPECT_EQ(DownloadFile::LoadEtagFromFile(dir + "/e/f.txt").value_or(""), c.sent) << c.etag;
        server.ClearRequests();
        statuses.clear();
        DownloadFile::LoadWithEtag(server.Url("/file"), dir + "/e/f.txt", Record());
        Until(1);
        // An assertion rather than an expectation, since the next line indexes the first request.
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].Header("If-None-Match"), c.sent) << c.etag;
    }
}

TEST_F(DownloadFileTest, A404IsALoadingErrorWithTheRequestErrorEvent) {
    Write(dir + "/f.txt", "old");
    DownloadFile::Load(server.Url("/missing"), dir + "/f.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::LoadingError});
    // The body "gone" that came with the 404 must not reach the destination.
    EXPECT_EQ(Read(dir + "/f.txt"), "old");
    EXPECT_EQ(recorder->Of("RequestError"),
              (std::vector<Tarq::Testing::RecordingAnalytics::Event>{{"RequestError", server.Authority(), "404"}}));
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(DownloadFileTest, BrokenTransfersKeepTheOldFile) {
    // Two ways to fail without an HTTP error status: a body cut after 5 of 1000 bytes and an
    // endless redirect. Both must leave the old file and its ETag as a pair.
    for (auto path : {"/truncated", "/loop"}) {
        statuses.clear();
        Write(dir + "/f.txt", "old");
        Write(dir + "/f.txt.etag", "\"old\"");
        DownloadFile::Load(server.Url(path), dir + "/f.txt", Record());
        EXPECT_EQ(Until(1), std::vector<S>{S::LoadingError}) << path;
        EXPECT_EQ(Read(dir + "/f.txt"), "old") << path;
        EXPECT_EQ(Read(dir + "/f.txt.etag"), "\"old\"") << path;
    }
    EXPECT_EQ(TempFiles(), 0u);
    statuses.clear();
    // The counterpart to /loop: a single redirect is followed and counts as a normal download.
    DownloadFile::Load(server.Url("/moved"), dir + "/m.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    EXPECT_EQ(Read(dir + "/m.txt"), "new body");
}

TEST_F(DownloadFileTest, ContentTypeWildcard) {
    Tarq::DownloadFile::Params p;
    p.ContentType = "image/*";
    contentType = "image/png";
    DownloadFile::Load(server.Url("/file"), dir + "/a.png", p, Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    contentType = "text/html";
    DownloadFile::Load(server.Url("/file"), dir + "/b.png", p, Record());
    EXPECT_EQ(Until(2), (std::vector<S>{S::Complete, S::LoadingError}));
    EXPECT_FALSE(fs::exists(dir + "/b.png"));
    EXPECT_TRUE(log.HasInfo("DownloadFile.CheckParams: ^image/.*$ text/html"));
    EXPECT_EQ(TempFiles(), 0u);
    // Headers of 40,000 characters are matched without a regular expression engine's recursion,
    // and a refused one is logged bounded.
    contentType = "image/" + std::string(40000, 'p');
    DownloadFile::Load(server.Url("/file"), dir + "/c.png", p, Record());
    EXPECT_EQ(Until(3).back(), S::Complete);
    contentType = "text/" + std::string(40000, 'h');
    DownloadFile::Load(server.Url("/file"), dir + "/d.png", p, Record());
    EXPECT_EQ(Until(4).back(), S::LoadingError);
    // The excerpt keeps 200 characters: the 5 of "text/" and 195 of the h's. The full length is 5
    // + 40000 = 40005.
    EXPECT_TRUE(log.HasInfo("DownloadFile.CheckParams: ^image/.*$ text/" + std::string(195, 'h') + "...(40005 bytes)"));
}

// The older ETag described the older file: beside the new one it would ask the server whether
// that older file is current. It goes when the new file comes.
TEST_F(DownloadFileTest, AnswerWithoutEtagLeavesNoneBesideTheNewFile) {
    withEtag = false;
    Write(dir + "/f.txt", "old body");
    Write(dir + "/f.txt.etag", "\"older\"");
    // "older" is sent but doesn't match "v2", so the server answers in full, this time without an
    // Etag header.
    DownloadFile::LoadWithEtag(server.Url("/file"), dir + "/f.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    EXPECT_EQ(Read(dir + "/f.txt"), "new body");
    EXPECT_FALSE(fs::exists(dir + "/f.txt.etag"));
    // The second load shows the effect: with no ETag stored, the request carries no condition.
    DownloadFile::LoadWithEtag(server.Url("/file"), dir + "/f.txt", Record());
    EXPECT_EQ(Until(2).back(), S::Complete);
    EXPECT_FALSE(server.Requests().at(1).HasHeader("If-None-Match"));
}

// Files of at most 1000 bytes may be written while the limit holds (SIGXFSZ is ignored, so a
// write past it fails as on a full disk).
struct FileSizeLimit {
    // Holds both limits as they were, for the destructor to put back.
    rlimit saved{};
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Only the soft limit is lowered. Lowering the hard one could not be undone by an
        // unprivileged process.
        rlimit limit{bytes, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

// The new file fits, its 4 KB ETag does not: the ETag is not left cut (an ETag written in place
// would hold its first 1000 bytes, and a later request would send them), nor is the older one
// left beside the new file. The next request asks for the whole file again.
TEST_F(DownloadFileTest, AnEtagThatCannotBeWrittenWholeLeavesNone) {
    // 4000 characters and two quotes make 4002 bytes, over the limit of 1000, while "new body" has
    // only 8.
    etag = "\"" + std::string(4000, 'e') + "\"";
    Write(dir + "/f.txt", "old body");
    Write(dir + "/f.txt.etag", "\"older\"");
    {
        // The limit applies to the whole process, so the block keeps it to the load alone.
        FileSizeLimit limit(1000);
        DownloadFile::LoadWithEtag(server.Url("/file"), dir + "/f.txt", Record());
        // Still Complete: the file itself arrived, and losing the ETag only costs a later full
        // download.
        EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    }
    EXPECT_EQ(Read(dir + "/f.txt"), "new body");
    EXPECT_FALSE(fs::exists(dir + "/f.txt.etag")) << Read(dir + "/f.txt.etag").size() << " bytes";
    EXPECT_FALSE(DownloadFile::LoadEtagFromFile(dir + "/f.txt"));
    EXPECT_TRUE(log.HasError("DownloadFile.SaveEtagToFile: can't write " + dir + "/f.txt.etag: File too large"));
    // Looks at the whole folder, so a temporary file from the failed ETag write would show up as
    // well.
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "f.txt") << "a file left behind";
}

TEST_F(DownloadFileTest, UnwritableDestinationIsAWriteErrorAndSavesNoEtag) {
    // A regular file stands where the folder would have to be, so the transfer itself succeeds and
    // the move into place fails.
    Write(dir + "/blocker", "a file where a folder should be");
    DownloadFile::Load(server.Url("/file"), dir + "/blocker/f.txt", Record());
    EXPECT_EQ(Until(1), std::vector<S>{S::WriteError});
    EXPECT_FALSE(fs::exists(dir + "/blocker/f.txt.etag"));
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(DownloadFileTest, CallerHeadersAreSentWithGzipAcceptEncoding) {
    // One header Load overrides and one it must pass on untouched.
    auto headers = std::make_shared<std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"Accept-Encoding", "br"}, {"X-Mine", "1"}});
    // A date of its own: the answer replaces the file, and a clock second may pass meanwhile.
    Write(dir + "/f.txt", "x");
    // The system time is converted to the file clock, whose epoch may differ. 5 March 2024 was a
    // Tuesday, which also checks the weekday in the text below.
    fs::last_write_time(dir + "/f.txt", std::chrono::file_clock::from_sys(std::chrono::sys_days{std::chrono::March / 5 / 2024} +
                                                                        std::chrono::hours(14) + std::chrono::minutes(7) +
                                                                        std::chrono::seconds(9)));
    EXPECT_EQ(DownloadFile::LastWriteTimeRfc1123(dir + "/f.txt"), "Tue, 05 Mar 2024 14:07:09 GMT");
    DownloadFile::LoadWithDate(server.Url("/file"), dir + "/f.txt", Record(), headers);
    Until(1);
    auto sent = server.Requests().at(0);
    EXPECT_EQ(sent.Header("Accept-Encoding"), "gzip, identity");
    EXPECT_EQ(sent.Header("X-Mine"), "1");
    EXPECT_EQ(sent.Header("If-Modified-Since"), "Tue, 05 Mar 2024 14:07:09 GMT");
    // The caller's "br" is gone from its own map, because Load writes through the shared pointer.
    EXPECT_EQ((*headers)["Accept-Encoding"], "gzip, identity");  // changed in place
    EXPECT_EQ(DownloadFile::LastWriteTimeRfc1123(dir + "/none"), "Mon, 01 Jan 1601 00:00:00 GMT");
}

TEST_F(DownloadFileTest, StalledTransferIsALoadingError) {
    // One second of silence ends the transfer, so the test doesn't wait for the regular time-out.
    Engine::Config::Set("WebRequest.StallTimeoutSeconds", "1");
    DownloadFile::Load(server.Url("/stall"), dir + "/s.txt", Record());
    // More frames than the default 60, since the answer comes only after the stall time has
    // passed.
    auto result = Until(1, 100);
    Engine::Config::Set("WebRequest.StallTimeoutSeconds", "");
    EXPECT_EQ(result, std::vector<S>{S::LoadingError});
    EXPECT_FALSE(fs::exists(dir + "/s.txt"));
    EXPECT_EQ(TempFiles(), 0u);
}

TEST_F(DownloadFileTest, EnqueuedLoadRunsThroughTheQueue) {
    // A work that holds the queue until both loads are queued and one is cancelled: a queue that
    // is idle, or whose work is done, would hand a load to the pool before the cancel reached it.
    std::atomic<bool> release{false};
    // The work holds release by reference, so the test must set it and see the work end before it
    // returns.
    DownloadFile::DownloadQueue().EnqueueWork([&] { Engine::Testing::WaitFor([&] { return release.load(); }); });
    DownloadFile::EnqueueLoad(server.Url("/file"), dir + "/q.txt", Record());
    auto canceled = DownloadFile::EnqueueLoad(server.Url("/file"), dir + "/c.txt", Record());
    // Cancelled while the first work still blocks the queue, so this load can't have started.
    canceled->Cancel();
    release = true;
    EXPECT_EQ(Until(1), std::vector<S>{S::Complete});
    EXPECT_TRUE(fs::exists(dir + "/q.txt"));
    // The queue has let go of both: the cancelled one was skipped, not merely late.
    EXPECT_TRUE(FramesUntil([] { return !DownloadFile::DownloadQueue().IsProcessing(); }));
    // A few more frames, so that a status wrongly sent for the cancelled load would have time to
    // arrive.
    Frames(3);
    EXPECT_EQ(statuses.size(), 1u);
    EXPECT_FALSE(fs::exists(dir + "/c.txt"));
}

// What killed writers left: transfers untouched for hours and temporary files of processes that
// no longer run go at start; live ones and everything else stay.
TEST_F(DownloadFileTest, StaleTemporaryFilesAreRemovedAtStart) {
    // Two rules are at work: a GUID name in the transfer folder is judged by age, a name ending in
    // ".tmp-" and a process number by whether that process runs, however new the file is.
    const std::string transfers = DownloadFile::TemporaryFolder();
    const std::string settings = Engine::Application::persistentDataPath() + "/settings";
    fs::create_directories(transfers);
    fs::create_directories(settings);
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // old sets the write time two hours back; removed is the expected outcome.
    struct Case {
        std::string path;
        bool old, removed;
    } cases[] = {
        {transfers + "/0c9a7b1e-3f2d-4e5a-9b8c-7d6e5f4a3b2c", true, true},    // a transfer killed long ago
        {transfers + "/1c9a7b1e-3f2d-4e5a-9b8c-7d6e5f4a3b2c", false, false},  // one that may still run
        {transfers + "/not-a-transfer", true, false},
        {settings + "/PlayerPrefs.json.tmp-999999999", true, true},  // no such process can exist
        {settings + "/PlayerPrefs.json.tmp-999999999-3", false, true},
        {transfers + "/RequestsCache/ab.tmp-999999999-0", false, true},
        {settings + "/PlayerPrefs.json.tmp-" + std::to_string(::getpid()) + "-0", true, false},  // this process writes it
        {settings + "/notes.tmp-draft", true, false},
    };
    for (auto& c : cases) {
        fs::create_directories(fs::path(c.path).parent_path());
        Write(c.path, "x");
        // Done after the write, which would set the time to now again.
        if (c.old) fs::last_write_time(c.path, hoursAgo);
    }
    // One old transfer, two leftovers in settings and one in RequestsCache make four.
    EXPECT_EQ(Tarq::Paths::RemoveStaleTemporaryFiles(), 4u);
    for (auto& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(log.HasInfo("Paths: removed 4 stale temporary files"));
}

TEST_F(DownloadFileTest, ConnectionPoolSendsUtf8BodyOrAGet) {
    std::vector<std::pair<Tarq::BaseConnectionPool::RequestStatus, std::string>> seen;
    // The details may be null, and when present they must hold "error", because at() throws
    // otherwise.
    auto complete = [&](Tarq::BaseConnectionPool::RequestStatus s, const auto& d) {
        seen.emplace_back(s, d ? d->at("error") : "");
    };
    std::string parsed;
    auto parse = [&](const std::string& message, const auto&) { parsed = message; };
    auto& host = Engine::GameObject::Create("host").AddComponent<Engine::Component>();
    // The body is one character, é, in two UTF-8 bytes. The Content-Length of 2 checked below
    // shows that bytes are sent unchanged and counted as bytes.
    host.StartTask(Tarq::BaseConnectionPool::SendRequest(server.Url("/echo"), "\xc3\xa9", complete, parse));
    for (int i = 0; i < 30 && parsed.empty(); ++i) Frames(1);
    EXPECT_EQ(parsed, "got \xc3\xa9");
    EXPECT_EQ(server.Requests().at(0).Header("Content-Length"), "2");
    EXPECT_EQ(server.Requests().at(0).Header("Content-Type"), "application/octet-stream");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, Tarq::BaseConnectionPool::RequestStatus::Sended);
    EXPECT_EQ(seen[1].first, Tarq::BaseConnectionPool::RequestStatus::Received);

    // Emptied first, or the wait loop below would end at once on the previous answer.
    parsed.clear();
    // An empty body turns the request into a GET without a Content-Length.
    host.StartTask(Tarq::BaseConnectionPool::SendRequest(server.Url("/echo"), "", complete, parse));
    for (int i = 0; i < 30 && parsed.empty(); ++i) Frames(1);
    EXPECT_EQ(parsed, "got nothing");
    EXPECT_EQ(server.Requests().at(1).method, "GET");
    EXPECT_FALSE(server.Requests().at(1).HasHeader("Content-Length"));

    seen.clear();
    host.StartTask(Tarq::BaseConnectionPool::SendRequest(server.Url("/missing"), "", complete, parse));
    // Waits on the statuses instead of parsed, which still holds "got nothing" from the request
    // before. The two expected are one for sending and one for the outcome.
    for (int i = 0; i < 30 && seen.size() < 2; ++i) Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, Tarq::BaseConnectionPool::RequestStatus::Failed);
}

TEST(NetworkAnalyticsFilter, ParametersPerBackEndKind) {
    using T = Tarq::AnalyticsComponentType;
    Tarq::Network::AnalyticsFilter filter;
    std::string category;
    // category is filled in by the call. The same two values get different keys by event: Domain
    // and ErrorCode for a request error, QueryName and Error for a parse error.
    auto p = filter.TuneParameters(T::Service, "RequestError", "host:1", std::string("404"), category);
    ASSERT_TRUE(p);
    EXPECT_EQ(category, "RequestError");
    EXPECT_EQ((*p)["Domain"], "host:1");
    EXPECT_EQ((*p)["ErrorCode"], "404");
    p = filter.TuneParameters(T::Debug, "RequestParseError", "op", std::string("null"), category);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)["QueryName"], "op");
    EXPECT_EQ((*p)["Error"], "null");
    // No parameters come back for the Cloud kind with this event, nor for an event name the filter
    // doesn't know.
    EXPECT_FALSE(filter.TuneParameters(T::Cloud, "RequestError", "h", std::string("1"), category));
    EXPECT_FALSE(filter.TuneParameters(T::Service, "Other", "h", std::string("1"), category));
    EXPECT_FALSE(filter.ShouldSkipEvent(T::Service, "RequestError", "h"));
}

}  // namespace
