/*
 * Exercises WebRequest end to end: over HTTP against a loopback server, and over local addresses
 * against a scratch file and a zip package. An HTTP test sends a request to one of the fixture's
 * handlers, then checks the results and, where the wire matters, what the server recorded. The
 * server records a request before it writes the answer, so the record can be read as soon as Send
 * returns. The fixture's stop flag frees the handler that holds a connection open, and must be set
 * before the server is stopped. The last two tests check headers and addresses without sending
 * anything.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/testing/LoopbackServer.h"
#include "engine/platform/testing/TestZip.h"

namespace {

using Engine::WebRequest;
using Engine::Testing::LoopbackServer;

// A file that cannot be opened reads as an empty string, so a missing download shows up as a
// failed comparison rather than an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh server on a port of its own, so the recorded requests belong to that test
// alone and can be counted or taken from the back.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server;
        s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Etag", "W/\"v1\"");
            // Without an X-Who header the answer is "hello " with its trailing space; the redirect
            // and append tests compare against exactly that.
            res.set_content("hello " + req.get_header_value("X-Who"), "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no", "text/plain");
        });
        // Sent as text/plain, a type cpp-httplib compresses when the client accepts gzip; the gzip
        // test depends on it.
        s.Get("/big", [this](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/tofile", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // The length promises 1000 bytes, and the provider is called again with the count sent
            // so far: offset 0 writes ten bytes, offset 10 gives up. The promised length is what
            // lets the client see that the body is short.
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // drops the connection after 10 of 1000 bytes
                sink.write("0123456789", 10);
                return true;
            });
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The first call sends three bytes so that the transfer is visibly under way; the
            // second, at offset 3, blocks until stop is set and then drops the connection.
            res.set_content_provider(1000, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("abc", 3);
                    return true;
                }
                Engine::Testing::WaitFor([this] { return stop.load(); });
                return false;
            });
        });
        s.Get("/range", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Accept-Ranges", "bytes");
            res.set_content(big, "application/octet-stream");  // the server cuts the range
        });
        server.Start();
    }
    void TearDown() override {
        // Set before Stop, which joins the listening thread and with it any handler still running:
        // the /stall handler would otherwise keep Stop waiting.
        stop = true;
        // The server has to be stopped here and not only by its destructor: big and stop are
        // declared after it, so they are destroyed first, while handlers still refer to them.
        server.Stop();
    }
    // The process id in the folder name keeps test programs running side by side apart. Only that
    // folder is created, not folders inside `name`, which the unwritable-file test relies on.
    std::string Scratch(const std::string& name) {
        const char* base = std::getenv("ZANDREL_TEST_TMP");
        auto dir = std::filesystem::path(base ? base : "/tmp") / ("webrequest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    LoopbackServer server;
    // 20003 bytes with a recognisable tail, so that a range at the end differs from any other
    // part.
    std::string big = std::string(20000, 'z') + "end";
    std::atomic<bool> stop{false};
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTheAnswer) {
    WebRequest r(server.Url("/hello"));
    r.SetRequestHeader("X-Who", "me");
    r.SetRequestHeader("x-who", "you");  // replaces, names compare without case
    r.Send();
    EXPECT_FALSE(r.isNetworkError()) << r.error();
    // One X-Who value reached the handler: "hello you" shows that the second call replaced the
    // first instead of adding a header beside it.
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.body(), "hello you");
    EXPECT_EQ(r.GetResponseHeader("ETAG").value_or(""), "W/\"v1\"");
    EXPECT_EQ(r.GetResponseHeader("content-type").value_or(""), "text/plain");
}

TEST_F(WebRequestTest, PostSendsTheRawBody) {
    WebRequest r(server.Url("/echo"), WebRequest::Method::Post);
    // The explicit length keeps the NUL: five bytes, of which a plain C string would carry only
    // the first. The Content-Length of 5 below confirms that nothing was cut on the way.
    std::string body("a\0b\xc3\xa9", 5);
    r.SetBody(body);
    r.Send();
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.body(), body);
    EXPECT_EQ(server.Requests().back().Header("Content-Length"), "5");
    // With an Expect header the client would hold the body back until the server agrees or a wait
    // runs out.
    EXPECT_FALSE(server.Requests().back().HasHeader("Expect"));
}

TEST_F(WebRequestTest, HttpErrorIsAnAnswerNotANetworkFailure) {
    WebRequest r(server.Url("/missing"));
    r.Send();
    EXPECT_FALSE(r.isNetworkError());
    EXPECT_EQ(r.responseCode(), 404);
}

TEST_F(WebRequestTest, HeadReadsHeadersWithoutBody) {
    WebRequest r(server.Url("/big"), WebRequest::Method::Head);
    r.Send();
    EXPECT_EQ(r.responseCode(), 200);
    // The server announces the length a GET would have sent, 20003. The request names no
    // Accept-Encoding, so this is the uncompressed size.
    EXPECT_EQ(r.GetResponseHeader("Content-Length").value_or(""), std::to_string(big.size()));
    EXPECT_TRUE(r.body().empty());
    EXPECT_EQ(server.Requests().back().method, "HEAD");
}

TEST_F(WebRequestTest, RangeAsksForPartOfTheBody) {
    WebRequest r(server.Url("/range"));
    // Offset 19998 of 20003 bytes leaves five: the last two 'z' and "end". The open end must go
    // out as "bytes=19998-" with nothing after the dash.
    r.SetRange(19998);
    r.Send();
    EXPECT_EQ(r.responseCode(), 206);
    EXPECT_EQ(r.body(), "zzend");
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=19998-");
}

TEST_F(WebRequestTest, GzipAnswerIsDecoded) {
    WebRequest r(server.Url("/big"));
    r.SetRequestHeader("Accept-Encoding", "gzip, identity");
    r.Send();
    EXPECT_EQ(server.Requests().back().Header("Accept-Encoding"), "gzip, identity");
    EXPECT_EQ(r.GetResponseHeader("Content-Encoding").value_or(""), "gzip");
    // Less than size + 1 means at most 20003, a bound that holds for the compressed and for the
    // decoded count.
    EXPECT_LT(r.bytesReceived(), 0 + static_cast<int64_t>(big.size()) + 1);
    EXPECT_EQ(r.body(), big);
}

TEST_F(WebRequestTest, RedirectIsFollowedAndALoopFails) {
    WebRequest moved(server.Url("/moved"));
    moved.Send();
    EXPECT_EQ(moved.responseCode(), 200);
    EXPECT_EQ(moved.body(), "hello ");

    WebRequest loop(server.Url("/loop"));
    loop.Send();
    EXPECT_TRUE(loop.isNetworkError());
    EXPECT_FALSE(loop.error().empty());
    // At most 13 requests: two for /moved and its target, then the first /loop request and the ten
    // redirects followed from it, 2 + 1 + 10.
    EXPECT_LE(server.Requests().size(), static_cast<size_t>(WebRequest::MaxRedirects + 3));
}

TEST_F(WebRequestTest, TruncatedBodyIsANetworkFailure) {
    WebRequest r(server.Url("/truncated"));
    r.Send();
    // The headers and ten bytes did arrive; a body shorter than announced still counts as no
    // complete answer.
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_FALSE(r.error().empty());
}

// The server holds the transfer until the test ends, so only the stall time-out can end it (the
// error says which).
TEST_F(WebRequestTest, StalledTransferEndsAfterTheStallTime) {
    WebRequest r(server.Url("/stall"));
    r.SetStallTimeout(1);
    r.Send();
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.error(), "transfer stalled");
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkFailure) {
    int port = server.port;
    stop = true;
    // Closes the listening socket, so nothing accepts on the remembered port. TearDown calls Stop
    // again, which does nothing once the thread is joined.
    server.Stop();
    WebRequest r("http://127.0.0.1:" + std::to_string(port) + "/hello");
    r.SetConnectTimeout(1);
    r.Send();
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.responseCode(), 0);
}

TEST_F(WebRequestTest, OtherSchemesAreNotFetchedNorFollowed) {
    WebRequest ftp("ftp://127.0.0.1:" + std::to_string(server.port) + "/x");
    ftp.Send();
    EXPECT_TRUE(ftp.isNetworkError());
    // A web answer may not send the request on to a local file.
    WebRequest moved(server.Url("/tofile"));
    moved.Send();
    EXPECT_TRUE(moved.isNetworkError());
    // The redirect answer has no body of its own, so any byte here would have come from the local
    // file.
    EXPECT_TRUE(moved.body().empty());
}

TEST_F(WebRequestTest, DownloadStreamsIntoAFileAndAppends) {
    std::string path = Scratch("download.bin");
    {
        WebRequest r(server.Url("/big"));
        // Without append the file starts anew, so a leftover from an earlier run cannot disturb
        // the comparison at the end.
        r.SetDownloadFile(path);
        r.Send();
        EXPECT_EQ(r.responseCode(), 200);
        EXPECT_TRUE(r.body().empty());
    }
    {
        WebRequest r(server.Url("/hello"));
        r.SetDownloadFile(path, true);
        r.Send();
    }
    // Both downloads in order: 20003 bytes, then the six of "hello ".
    EXPECT_EQ(ReadFile(path), big + "hello ");
}

TEST_F(WebRequestTest, UnwritableFileIsAWriteError) {
    WebRequest r(server.Url("/big"));
    // Neither "no-such-folder" nor "x" exists, so the file cannot be opened. The failure sets both
    // flags: the write error names the cause, the network error says the request did not complete.
    r.SetDownloadFile(Scratch("no-such-folder") + "/x/file.bin");
    r.Send();
    EXPECT_TRUE(r.isWriteError());
    EXPECT_TRUE(r.isNetworkError());
}

TEST_F(WebRequestTest, SinkMayAbortTheTransfer) {
    WebRequest r(server.Url("/big"));
    size_t seen = 0;
    // Refuses the very first piece. Capturing `seen` by reference is fine because Send blocks
    // until the transfer is over.
    r.SetSink([&](const char*, size_t n) {
        seen += n;
        return false;
    });
    r.Send();
    EXPECT_TRUE(r.isWriteError());
    EXPECT_GT(seen, 0u);
}

TEST_F(WebRequestTest, AsyncTransferEndsWithDone) {
    WebRequest r(server.Url("/hello"));
    r.SendAsync();
    // The results may be read only after isDone turned true; if it never does, ASSERT leaves the
    // test before touching them.
    ASSERT_TRUE(Engine::Testing::WaitFor([&] { return r.isDone(); }));
    EXPECT_EQ(r.responseCode(), 200);
}

// The transfer is under way (its first bytes arrived) and would stall for ten minutes: the
// destructor aborts it rather than waiting for that. Only a destructor that waits out the stall
// reaches the deadline.
TEST_F(WebRequestTest, DestroyingARunningRequestAbortsItAndWaits) {
    // Atomic because the sink sets it on the transfer's thread while the test polls it. It is
    // declared outside the block so that it outlives the request and its sink.
    std::atomic<bool> received{false};
    auto start = std::chrono::steady_clock::now();
    {
        WebRequest r(server.Url("/stall"));
        r.SetStallTimeout(600);
        // The assignment yields true, so the sink records the arrival and lets the transfer go on.
        r.SetSink([&](const char*, size_t) { return received = true; });
        r.SendAsync();
        ASSERT_TRUE(Engine::Testing::WaitFor([&] { return received.load(); }));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, Engine::Testing::EventDeadline);
}

// Needs no server: each test reads an image file and a zip package written anew into a folder that
// TearDown removes.
class WebRequestLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(std::getenv("ZANDREL_TEST_TMP")) / ("webrequest-local-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "image.png").string();
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(file, std::ios::binary) << bytes;
        package = (dir / "base.apk").string();
        Engine::Testing::WriteTestZip(package, {{"assets/Textures/Earth.pvr", bytes, true},
                                                {"assets/text.txt", text, false}});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string file, package;
    // 100010 bytes: seven with a NUL among them, 100000 'p' and "end". The NUL catches text
    // handling of binary data, and the size makes a reader that works in pieces need more than
    // one.
    std::string bytes = std::string("\x89PNG\0\r\n", 7) + std::string(100000, 'p') + "end";
    std::string text = std::string(5000, 't');
};

TEST_F(WebRequestLocalTest, FileAndPackageAddressesReadTheirBytes) {
    struct Case {
        std::string url;
        // Refers to the fixture's strings instead of copying them; they outlive the table.
        const std::string& expected;
    };
    const Case cases[] = {
        {"file://" + file, bytes},
        {"file:" + file, bytes},
        {"jar:file://" + package + "!/assets/Textures/Earth.pvr", bytes},
        {"jar:file:" + package + "!/assets/text.txt", text},
    };
    for (const auto& c : cases) {
        WebRequest r(c.url);
        r.Send();
        EXPECT_FALSE(r.isNetworkError()) << c.url << ": " << r.error();
        EXPECT_EQ(r.responseCode(), 200) << c.url;
        EXPECT_EQ(r.body(), c.expected) << c.url;
        EXPECT_EQ(r.bytesReceived(), static_cast<int64_t>(c.expected.size())) << c.url;
        // Compares the optional itself, so a missing header fails just as a wrong length does.
        EXPECT_EQ(r.GetResponseHeader("Content-Length"), std::to_string(c.expected.size())) << c.url;
    }
}

TEST_F(WebRequestLocalTest, LocalBodiesGoToFilesAndSinksAndHeadReadsOnlyTheLength) {
    std::string copy = (dir / "copy.bin").string();
    WebRequest toFile("jar:file://" + package + "!/assets/Textures/Earth.pvr");
    toFile.SetDownloadFile(copy);
    toFile.SendAsync();
    // Polls for at least 20 seconds, 10000 times 2 ms, before the assertion gives up on the
    // transfer.
    for (int i = 0; i < 10000 && !toFile.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(toFile.isDone());
    EXPECT_FALSE(toFile.isNetworkError()) << toFile.error();
    EXPECT_TRUE(toFile.body().empty());
    EXPECT_EQ(ReadFile(copy), bytes);

    WebRequest stopped("file://" + file);
    size_t seen = 0;
    stopped.SetSink([&](const char*, size_t n) {
        seen += n;
        return false;
    });
    stopped.Send();
    EXPECT_TRUE(stopped.isNetworkError());
    EXPECT_TRUE(stopped.isWriteError());
    // Holds only if the file is handed over in pieces and reading stops at the first refusal; a
    // single call with all 100010 bytes would fail here.
    EXPECT_LT(seen, bytes.size());

    WebRequest head("file://" + file, WebRequest::Method::Head);
    head.Send();
    EXPECT_EQ(head.responseCode(), 200);
    EXPECT_TRUE(head.body().empty());
    EXPECT_EQ(head.GetResponseHeader("content-length"), std::to_string(bytes.size()));
}

TEST_F(WebRequestLocalTest, MissingOrUnservableLocalAddressesFail) {
    const std::string urls[] = {
        "file://" + (dir / "none.png").string(),
        "file://" + dir.string(),  // a folder
        "jar:file://" + (dir / "none.apk").string() + "!/assets/a",
        "jar:file://" + file + "!/assets/a",  // not a package
        "jar:file://" + package + "!/assets/missing",
        "jar:file://" + package,  // no entry
    };
    // Each address must end without an answer: an error text, status 0 and no partial body.
    for (const auto& url : urls) {
        WebRequest r(url);
        r.Send();
        EXPECT_TRUE(r.isNetworkError()) << url;
        EXPECT_FALSE(r.error().empty()) << url;
        EXPECT_EQ(r.responseCode(), 0) << url;
        EXPECT_TRUE(r.body().empty()) << url;
    }
    // The file exists and a GET of it works, so only the method, and below only the range, can be
    // the reason for the failure.
    WebRequest post("file://" + file, WebRequest::Method::Post);
    post.Send();
    EXPECT_TRUE(post.isNetworkError());
    WebRequest range("file://" + file);
    range.SetRange(0, 9);
    range.Send();
    EXPECT_TRUE(range.isNetworkError());
    EXPECT_TRUE(range.body().empty());
}

TEST(WebRequestHeaders, BadHeadersAreRefused) {
    WebRequest r("http://127.0.0.1/");
    // The cases are an empty name, a name with a space, an empty value, a line break that would
    // start a second header, and an embedded NUL, kept by the explicit length of 3.
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"", "v"}, {"Bad Name", "v"}, {"X-A", ""}, {"X-A", "a\r\nInjected: 1"}, {"X-A", std::string("a\0b", 3)}})
        EXPECT_THROW(r.SetRequestHeader(name, value), std::invalid_argument) << name << "=" << value;
    EXPECT_NO_THROW(r.SetRequestHeader("If-None-Match", "W/\"abc\""));
    // Only the valid header is stored: a refused one must leave nothing behind in the list.
    EXPECT_EQ(r.requestHeaders().size(), 1u);
}

// Port 443 is dropped for https, 8080 is kept for http, and path and query are cut off in both
// cases. Text that is no URL gives an empty string instead of an exception.
TEST(WebRequestAuthority, PortOnlyWhenNotTheDefault) {
    EXPECT_EQ(WebRequest::Authority("https://api.example.test/graphql"), "api.example.test");
    EXPECT_EQ(WebRequest::Authority("https://api.example.test:443/x"), "api.example.test");
    EXPECT_EQ(WebRequest::Authority("http://127.0.0.1:8080/x?y"), "127.0.0.1:8080");
    EXPECT_EQ(WebRequest::Authority("not a url"), "");
}

}  // namespace
