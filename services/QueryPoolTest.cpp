#include "services/QueryPool.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/platform/AtomicFile.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/StringExtensions.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/QueryCache.h"

namespace {

namespace fs = std::filesystem;
using namespace Tarq::Service::Core;
using namespace Tarq::Service::Core::GraphQL;
using Engine::Testing::LoopbackServer;
using Status = QueryRequest::Status;

class TestStates : public IBaseServiceStates {
public:
    explicit TestStates(std::string url) : url(std::move(url)) {}
    std::string ServerUrl() override { return url; }
    std::string ViewerId() override { return "viewer-1"; }
    std::string ChannelId() override { return "app-google"; }
    Tarq::Version AppVersion() override { return Tarq::Version(3, 2, 1); }
    std::string Language() override { return "en"; }
    std::string url;
};

struct Report {
    std::string tag;
    Status status;
    std::optional<Json> json;
};

class QueryPoolTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tarq::Dispatcher::Instance()->Ensure();
        recorder = Tarq::Testing::RecordingAnalytics::Install();
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            if (answer) answer(req, res);
        };
        server.server.Get("/", handler);
        server.server.Post("/", handler);
        server.Start();
        states = std::make_unique<TestStates>(server.Url());
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }
    void Serve(std::function<void(const httplib::Request&, httplib::Response&)> f) {
        std::lock_guard lock(mutex);
        answer = std::move(f);
    }
    std::shared_ptr<QueryRequest> Request(std::string scheme, std::vector<std::string> tags, std::string name = "op") {
        auto request = std::make_shared<QueryRequest>(name, std::move(scheme),
                                                      [this](const std::string& tag, Status s, const Json* json) {
                                                          reports.push_back({tag, s, json ? std::optional<Json>(*json) : std::nullopt});
                                                      });
        request->Tags = std::move(tags);
        return request;
    }
    void Run(std::shared_ptr<QueryRequest> request, std::optional<Json> variables = std::nullopt, bool skip = false) {
        size_t before = reports.size();
        QueryPool::Post(request, std::move(variables), *states, skip);
        for (int i = 0; i < 20; ++i) Frames(1);
        (void)before;
    }
    static void Json200(httplib::Response& res, const std::string& body, const std::string& etag = "",
                        const std::string& cacheControl = "max-age=60") {
        if (!etag.empty()) res.set_header("Etag", etag);
        if (!cacheControl.empty()) res.set_header("Cache-Control", cacheControl);
        res.set_content(body, "application/json; charset=utf-8");
    }

    LoopbackServer server;
    std::mutex mutex;
    std::function<void(const httplib::Request&, httplib::Response&)> answer;
    std::unique_ptr<TestStates> states;
    std::shared_ptr<Tarq::Testing::RecordingAnalytics> recorder;
    std::vector<Report> reports;
};

TEST_F(QueryPoolTest, PersistedGetCarriesIdentityHeadersAndReportsEachTag) {
    Serve([](auto&, auto& res) { Json200(res, R"({"data":{"a":{"x":1},"b":[2]}})", "\"e1\""); });
    auto request = Request("query op { a b c }", {"a", "b", "c"});
    request->Header = std::map<std::string, std::string>{{"X-Tarq-App-Id", "override"}, {"X-Extra", "1"}};
    Run(request);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].tag, "a");
    EXPECT_EQ(reports[0].status, Status::Complete);
    EXPECT_EQ(reports[0].json->dump(), R"({"x":1})");
    EXPECT_EQ(reports[1].tag, "b");
    EXPECT_EQ(reports[1].status, Status::Complete);
    EXPECT_EQ(reports[2].tag, "c");
    EXPECT_EQ(reports[2].status, Status::DataError);
    EXPECT_FALSE(reports[2].json);

    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].Header("X-RODir"), "viewer-1");
    EXPECT_EQ(sent[0].Header("X-Tarq-App-Id"), "override");
    EXPECT_EQ(sent[0].Header("X-Tarq-App-Ver"), "3.2.1");
    EXPECT_EQ(sent[0].Header("X-Extra"), "1");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(sent[0].HasHeader("If-None-Match"));
    std::string hash = QueryCache::Hash(*request);
    EXPECT_EQ(sent[0].target, "/?operationName=op&extensions=" +
                                  Query::EscapeDataString(R"({"persistedQuery":{"version":1,"sha256Hash":")" + hash + "\"}}"));
}

TEST_F(QueryPoolTest, CachedAnswerIsRevalidatedAndA304ServesIt) {
    int calls = 0;
    Serve([&](const httplib::Request& req, httplib::Response& res) {
        if (++calls == 1) return Json200(res, R"({"data":{"a":1}})", "W/\"abc\"");
        EXPECT_EQ(req.get_header_value("If-None-Match"), "W/\"abc\"");
        res.status = 304;
        res.set_header("Etag", "W/\"abc\"");
    });
    Json variables = Json::object();
    variables["filter"] = Json::object({{"id", 7}});
    auto request = Request("query op { a }", {"a"});
    Run(request, variables);
    Run(request, variables);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].status, Status::Complete);
    EXPECT_EQ(reports[1].json->dump(), "1");
    auto name = fs::path(QueryCache::ResponsePath(*request, &variables)).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{64}\\.[0-9a-f]{64}")));
    EXPECT_EQ(name.substr(65), Tarq::StringExtensions::Sha256Hash(R"({"filter":{"id":7}})"));
    EXPECT_TRUE(server.Requests()[0].target.ends_with("&variables=" + Query::EscapeDataString(R"({"filter":{"id":7}})")));
}

TEST_F(QueryPoolTest, PersistedQueryNotFoundLeadsToOnePostWithTheFullText) {
    Serve([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET")
            return Json200(res, R"({"errors":[{"message":"PersistedQueryNotFound"}]})", "", "");
        Json200(res, R"({"errors":[{"message":"PersistedQueryNotFound"}]})", "", "");
    });
    auto request = Request("query op { \xc3\xa9t\xc3\xa9 }", {"a"});
    Run(request);
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[1].method, "POST");
    auto body = Json::parse(sent[1].body);
    EXPECT_EQ(sent[1].body.substr(0, 40), R"({"operationName":"op","query":"query op )");
    EXPECT_EQ(body["query"], "query op { \xc3\xa9t\xc3\xa9 }");
    EXPECT_TRUE(body["variables"].is_null());
    EXPECT_EQ(body["extensions"]["persistedQuery"]["sha256Hash"], QueryCache::Hash(*request));
    EXPECT_EQ(sent[1].target, "/");
    // The POST's own error is one DataError under the operation name.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "op");
    EXPECT_EQ(reports[0].status, Status::DataError);
    ASSERT_EQ(recorder->Of("RequestParseError").size(), 1u);
    EXPECT_EQ(recorder->Of("RequestParseError")[0].label, "null:\"PersistedQueryNotFound\"");
}

TEST_F(QueryPoolTest, MutationGoesStraightToPostAndIsStillCached) {
    Serve([](auto&, auto& res) { Json200(res, R"({"data":{"m":true}})", "\"m1\""); });
    auto request = Request("mutation op { m }", {"m"});
    Run(request);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(QueryCache::LoadEtag(*request, nullptr).value_or(""), "\"m1\"");
    EXPECT_EQ(fs::path(QueryCache::ResponsePath(*request, nullptr)).filename().string().size(), 64u);
}

TEST_F(QueryPoolTest, ErrorWithPathNamesOneTag) {
    Serve([](auto&, auto& res) {
        Json200(res, R"({"data":{"a":1,"b":2,"c":3},"errors":[{"message":"m","path":["b",0],"extensions":{"code":"E1"}}]})");
    });
    Run(Request("query op { a b c }", {"a", "b", "c"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "b");
    EXPECT_EQ(reports[0].status, Status::DataError);
    EXPECT_EQ((*reports[0].json)["message"], "m");
    EXPECT_EQ(recorder->Of("RequestParseError"), (std::vector<Tarq::Testing::RecordingAnalytics::Event>{
                                                     {"RequestParseError", "op", "\"E1\":\"m\""}}));
}

TEST_F(QueryPoolTest, FailuresOfTheWholeOperation) {
    struct Case {
        std::string name;
        std::function<void(httplib::Response&)> serve;
        Status status;
        std::string event;  // category of the analytics event, empty for none
        std::string label;
    };
    std::vector<Case> cases = {
        {"500", [](auto& res) { res.status = 500; res.set_content("x", "text/plain"); }, Status::ConnectionError, "RequestError", "500"},
        {"html", [](auto& res) { res.set_content("<html/>", "text/html"); }, Status::ConnectionError, "", ""},
        {"empty", [](auto& res) { res.set_content("", "application/json"); }, Status::ParseDataError, "RequestParseError", "null"},
        {"broken", [](auto& res) { res.set_content("{nope", "application/json"); }, Status::ParseDataError, "RequestParseError", "null"},
        {"nodata", [](auto& res) { res.set_content(R"({"data":null})", "application/json"); }, Status::DataError, "", ""},
        {"304 without cache", [](auto& res) { res.status = 304; }, Status::ConnectionError, "", ""},
    };
    for (auto& c : cases) {
        reports.clear();
        recorder->events.clear();
        Serve([&](auto&, auto& res) { c.serve(res); });
        Run(Request("query " + c.name + " { a }", {"a"}, c.name));
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0].tag, c.name);
        EXPECT_EQ(reports[0].status, c.status) << c.name;
        if (c.event.empty()) {
            EXPECT_TRUE(recorder->events.empty()) << c.name;
        } else {
            ASSERT_EQ(recorder->events.size(), 1u) << c.name;
            EXPECT_EQ(recorder->events[0].category, c.event);
            EXPECT_EQ(recorder->events[0].label, c.label);
            if (c.event == "RequestError") {
                EXPECT_EQ(recorder->events[0].action, server.Authority());
            }
        }
    }
}

TEST_F(QueryPoolTest, UnreachableOrStalledServerEndsAsConnectionError) {
    Engine::Config::Set("WebRequest.StallTimeoutSeconds", "1");
    // Shared: the server's thread may still hold it when the test body has returned.
    auto release = std::make_shared<std::atomic<bool>>(false);
    Serve([release](auto&, httplib::Response& res) {
        Engine::Testing::WaitFor([release] { return release->load(); });
        res.set_content("{}", "application/json");
    });
    Run(Request("query slow { a }", {"a"}, "slow"));
    *release = true;
    Engine::Config::Set("WebRequest.StallTimeoutSeconds", "");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, Status::ConnectionError);
    EXPECT_EQ(recorder->Of("RequestError").at(0).label, "0");
}

TEST_F(QueryPoolTest, BadHeaderIsSkippedAndTheRequestStillGoes) {
    Serve([](auto&, auto& res) { Json200(res, R"({"data":{"a":1}})"); });
    auto request = Request("query op { a }", {"a"});
    const std::string huge = std::string(40000, 'v') + "\n";
    request->Header = std::map<std::string, std::string>{{"X-Bad", "a\nb"}, {"X-Good", "g"}, {"X-Huge", huge}};
    Run(request);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(server.Requests()[0].HasHeader("X-Bad"));
    EXPECT_FALSE(server.Requests()[0].HasHeader("X-Huge"));
    EXPECT_EQ(server.Requests()[0].Header("X-Good"), "g");
    // The line break is escaped, so the log line cannot be split into a forged one.
    EXPECT_TRUE(log.HasError(
        "Query.AddHeader: bad header: key:X-Bad valueBytes(3):61-0A-62 value(3):a\\nb| Cannot set request header X-Bad "
        "with a control character in its value"));
    // A huge value is logged with its whole length but only the start of its text.
    ASSERT_EQ(log.errors.size(), 2u);
    const std::string& line = log.errors[1];
    EXPECT_TRUE(line.starts_with("Query.AddHeader: bad header: key:X-Huge valueBytes(40001):76-76-")) << line.substr(0, 100);
    EXPECT_NE(line.find(" value(40001):vvvv"), std::string::npos);
    EXPECT_NE(line.find("...(40001 bytes)| Cannot set request header X-Huge"), std::string::npos);
    EXPECT_LT(line.size(), 1000u);
    EXPECT_EQ(reports.at(0).status, Status::Complete);
}

TEST_F(QueryPoolTest, RequestWithoutCompletionStillSendsAndStores) {
    Serve([](auto&, auto& res) { Json200(res, R"({"data":{"a":1}})", "\"q\""); });
    auto request = std::make_shared<QueryRequest>("op", "query op { a }");
    request->Tags = {"a"};
    QueryPool::Post(request, *states);
    Frames(10);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(QueryCache::IsResponseExists(*request, nullptr));
}

TEST(QueryNeedCache, DirectivesAreReadByTheirNumber) {
    std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, false}, {"", false}, {"max-age=0", false}, {"public, max-age=0", false},
        {"max-age=00", false}, {"no-cache", false}, {"no-store", false}, {"max-age=60", true},
        {"max-age=0600", true}, {"public, max-age=3600", true}, {"private", true},
        {"public,max-age=0", false}, {"max-age = \"0\"", false}, {"xmax-age=0", true}, {"max-age=", true},
        {"max-age=60, max-age=0", false}};
    for (auto& [value, expected] : cases) EXPECT_EQ(Query::NeedCache(value), expected) << value.value_or("(none)");
    // A header as long as the transfer lets through is read without exhausting the stack.
    EXPECT_FALSE(Query::NeedCache("max-age=" + std::string(100000, '0')));
    EXPECT_TRUE(Query::NeedCache("max-age=" + std::string(100000, '0') + "1"));
}

TEST(QueryText, CleanupAndEscape) {
    EXPECT_EQ(Query::CleanupRequestQuery(R"(a\tb\nc\"d)"), "a\tb\nc\"d");
    EXPECT_EQ(Query::EscapeDataString("a b{\"}:/é"), "a%20b%7B%22%7D%3A%2F%C3%A9");
}

}  // namespace

namespace {

TEST_F(QueryPoolTest, CacheKeepsOnlyAnswersItMayAndNeedsBothFiles) {
    int calls = 0;
    std::vector<std::string> ifNoneMatch;
    Serve([&](const httplib::Request& req, httplib::Response& res) {
        ifNoneMatch.push_back(req.get_header_value("If-None-Match"));
        switch (++calls) {
            case 1: return Json200(res, R"({"data":{"a":1}})", "", "max-age=60");      // no ETag: not stored
            case 2: return Json200(res, R"({"data":{"a":2}})", "\"two\"", "max-age=0");  // not storable
            case 3: return Json200(res, R"({"data":{"a":3}})", "\"three\"", "max-age=0600");
            default: res.status = 304;
        }
    });
    auto request = Request("query op { a }", {"a"});
    Run(request);
    EXPECT_FALSE(QueryCache::IsResponseExists(*request, nullptr));
    Run(request);
    EXPECT_FALSE(QueryCache::IsResponseExists(*request, nullptr));
    Run(request);
    EXPECT_EQ(QueryCache::LoadResponse(*request, nullptr).value_or(""), R"({"data":{"a":3}})");
    fs::remove(QueryCache::ResponseEtagPath(*request, nullptr));
    Run(request);  // the entry counts as missing, yet the 304 finds the body
    EXPECT_EQ(ifNoneMatch, (std::vector<std::string>{"", "", "", ""}));
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[3].status, Status::Complete);
    EXPECT_EQ(reports[3].json->dump(), "3");
}

// A new answer whose body cannot be written, while its ETag could be: afterwards no ETag may vouch
// for a body it did not come with, or a later 304 would serve that body as the answer. Either no
// ETag is left, or the old ETag with the old body, whole. Two faults: the body's place is taken
// by a folder; the disk fills in the middle of a 2 MB body (a child process may write files of at
// most 64 KB, so the ETag itself still fits).
TEST_F(QueryPoolTest, AnswerThatCannotBeWrittenLeavesNoEtagToVouchForIt) {
    const std::string oldBody = R"({"data":{"a":1}})";
    const std::string newBody = R"({"data":{"a":")" + std::string(2 << 20, 'x') + R"("}})";
    const std::function<void(const QueryRequest&)> faults[] = {
        [&](const QueryRequest& request) {
            const std::string answer = QueryCache::ResponsePath(request, nullptr);
            fs::remove(answer);
            fs::create_directory(answer);
            QueryCache::SaveResponse(request, nullptr, newBody, std::string("\"two\""));
            // Only the answer failed: the ETag's own place stays writable.
            EXPECT_TRUE(Tarq::Utils::WriteAllTextSafe(QueryCache::ResponseEtagPath(request, nullptr) + ".probe", "x"));
            fs::remove(QueryCache::ResponseEtagPath(request, nullptr) + ".probe");
        },
        [&](const QueryRequest& request) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{64 << 10, 64 << 10};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                QueryCache::SaveResponse(request, nullptr, newBody, std::string("\"two\""));
                _exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
        },
    };
    int round = 0;
    for (const auto& fault : faults) {
        QueryRequest request("op", "query op" + std::to_string(++round) + " { a }");
        QueryCache::SaveResponse(request, nullptr, oldBody, std::string("\"one\""));
        ASSERT_EQ(QueryCache::LoadEtag(request, nullptr).value_or(""), "\"one\"");
        fault(request);
        const auto etag = QueryCache::LoadEtag(request, nullptr);
        EXPECT_NE(etag.value_or(""), "\"two\"") << round;
        if (etag) {
            EXPECT_EQ(*etag, "\"one\"") << round;
            const std::string body = QueryCache::LoadResponse(request, nullptr).value_or("<none>");
            EXPECT_TRUE(body == oldBody) << round << ": a body of " << body.size() << " bytes";
        }
        std::error_code ignored;
        fs::remove_all(QueryCache::ResponsePath(request, nullptr), ignored);
    }
}

// A writer killed in the middle of a 2 MB answer (the file-size limit stops it with SIGXFSZ after
// 1 MB) leaves no cut body behind an ETag: the entry is the old one or none. The temporary file it
// left is removed by the start-up sweep once the writer is gone.
TEST_F(QueryPoolTest, WriterKilledMidAnswerLeavesNoCutBodyBehindAnEtag) {
    QueryRequest request("op", "query op { a }");
    const std::string old = R"({"data":{"a":1}})";
    QueryCache::SaveResponse(request, nullptr, old, std::string("\"one\""));
    const std::string big = R"({"data":{"a":")" + std::string(2 << 20, 'x') + R"("}})";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);  // the limit kills the writer mid-write
        rlimit size{1 << 20, 1 << 20}, core{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::setrlimit(RLIMIT_CORE, &core);
        QueryCache::SaveResponse(request, nullptr, big, std::string("\"two\""));
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the writer was not stopped mid-write";
    EXPECT_FALSE(QueryCache::IsResponseExists(request, nullptr));
    EXPECT_FALSE(Tarq::Utils::ReadAllTextSafe(QueryCache::ResponseEtagPath(request, nullptr)));
    EXPECT_EQ(QueryCache::LoadResponse(request, nullptr).value_or(old), old);

    auto leftovers = [] {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(QueryCache::ResponseFolderPath()))
            n += Engine::AtomicFile::IsTemporaryName(e.path().filename().string());
        return n;
    };
    EXPECT_EQ(leftovers(), 1u);
    EXPECT_EQ(Engine::AtomicFile::RemoveStale(Engine::Application::temporaryCachePath()), 1u);
    EXPECT_EQ(leftovers(), 0u);
}

// An answer cut by an older writer does not parse: it is dropped with its ETag, so the next
// request asks for the whole answer instead of having a 304 vouch for the cut one.
TEST_F(QueryPoolTest, CutAnswerIsDroppedAndFetchedAgain) {
    std::vector<std::string> ifNoneMatch;
    Serve([&](const httplib::Request& req, httplib::Response& res) {
        ifNoneMatch.push_back(req.get_header_value("If-None-Match"));
        if (req.has_header("If-None-Match")) {
            res.status = 304;
            return;
        }
        Json200(res, R"({"data":{"a":2}})", "\"two\"");
    });
    auto request = Request("query op { a }", {"a"});
    fs::create_directories(QueryCache::ResponseFolderPath());
    Tarq::Utils::WriteAllText(QueryCache::ResponsePath(*request, nullptr), R"({"data":{"a":1)");
    Tarq::Utils::WriteAllText(QueryCache::ResponseEtagPath(*request, nullptr), "\"one\"");
    Run(request);
    EXPECT_EQ(ifNoneMatch, std::vector<std::string>{""});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, Status::Complete);
    EXPECT_EQ(reports[0].json->dump(), "2");
    EXPECT_EQ(QueryCache::LoadEtag(*request, nullptr).value_or(""), "\"two\"");
}

// Texts that are not UTF-8 in the variables are hashed and sent with U+FFFD in their place.
TEST_F(QueryPoolTest, VariablesThatAreNotUtf8AreHashedAndSent) {
    Serve([](auto&, auto& res) { Json200(res, R"({"data":{"a":1}})", "\"e\""); });
    Json bad = Json::object({{"name", "caf\xC3"}});
    Json replaced = Json::object({{"name", "caf\xEF\xBF\xBD"}});
    EXPECT_EQ(QueryCache::Hash(bad), QueryCache::Hash(replaced));
    auto request = Request("query op { a }", {"a"});
    EXPECT_EQ(Query::CreateCachedUrl(*request, &bad, "http://h"), Query::CreateCachedUrl(*request, &replaced, "http://h"));
    Run(request, bad);
    Run(request, bad, true);  // the full text by POST
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[0].target.find(Query::EscapeDataString(R"({"name":"caf)" "\xEF\xBF\xBD" R"("})")),
              std::string::npos);
    EXPECT_EQ(Json::parse(server.Requests()[1].body)["variables"], replaced);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].status, Status::Complete);
}

// 50,000 levels (100 KB) would overflow the stack when the answer is copied or printed.
TEST_F(QueryPoolTest, AnswerNestedTooDeepIsAParseError) {
    const std::string code = std::string(50000, '[') + std::string(50000, ']');
    Serve([&](auto&, auto& res) { Json200(res, R"({"errors":[{"message":"x","extensions":{"code":)" + code + "}}]}"); });
    auto request = Request("query op { a }", {"a"});
    Run(request);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, Status::ParseDataError);
    EXPECT_FALSE(reports[0].json);
    ASSERT_FALSE(recorder->Of("RequestParseError").empty());
    EXPECT_EQ(recorder->Of("RequestParseError").back().label, "null");
}

TEST_F(QueryPoolTest, EtagLedByTwoNulsIsReportedAndStored) {
    QueryRequest request("op", "query op { a }");
    std::string etag("\0\0x", 3);
    QueryCache::SaveResponseChecked(request, nullptr, "{}", etag);
    EXPECT_EQ(QueryCache::LoadEtag(request, nullptr).value_or(""), etag);
    Frames(1);
    EXPECT_EQ(Tarq::CrashReportHelper::QueuedMessages(), 1u);
    EXPECT_EQ(Tarq::CrashReportHelper::QueuedExceptions(), 1u);
}

}  // namespace

namespace {

TEST_F(QueryPoolTest, ViewerIdIsMadeOnceAndStored) {
    ViewerState::ResetForTesting();
    Tarq::PlayerPrefsEx::DeleteKey(ViewerState::IdKey);
    std::string id = ViewerState::Id();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(Tarq::PlayerPrefsEx::GetString(ViewerState::IdKey), id);
    ViewerState::ResetForTesting();
    EXPECT_EQ(ViewerState::Id(), id);
    BaseServiceStates base;
    EXPECT_EQ(base.ViewerId(), id);
    EXPECT_EQ(base.ServerUrl(), "");  // no server unless configured
}

}  // namespace
