/*
 * Runs the configuration provider, the app directory and the icon loader against a loopback HTTP
 * server. A test sets the server's reply with Answer, creates the provider or calls RequestData,
 * then runs Frames so that the reply can arrive and raise its events. An empty reply body stands
 * for a server failure with status 500. A packaged reserve file with one app is written before
 * each test, so an app named "reserve" means that no fetched list has taken over.
 */
#include "services/ConfigDataProvider.h"

#include <algorithm>
#include <fstream>

#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/AppIds.h"
#include "services/Query.h"

namespace {

using namespace Tarq::Service;
using Engine::Testing::LoopbackServer;

// Fixed service states. Only the address varies: the fixture fills it from the running server, and
// a test clears it to have no server at all.
class States : public Core::IBaseServiceStates {
public:
    std::string url;
    std::string ServerUrl() override { return url; }
    std::string ViewerId() override { return "v"; }
    std::string ChannelId() override { return "c"; }
    Tarq::Version AppVersion() override { return Tarq::Version(1, 0); }
    std::string Language() override { return "en"; }
};

class ConfigDataProviderTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tarq::Dispatcher::Instance()->Ensure();
        Tarq::Testing::RecordingAnalytics::Install();
        packaged = Tarq::Testing::ScratchFolder("cdp-packaged");
        Tarq::Paths::StreamingAssetsPath = packaged;
        // The file has to exist before a provider is asked for "apps", because the tests expect
        // the reserve app before the first frame has run.
        std::ofstream(packaged + "/reserve_apps.json")
            << R"([{"bundleId":"com.tarq.reserve","name":"reserve","platform":"android","scheme":"rs"}])";
        auto handler = [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while Answer runs on the test's thread, so both
            // take the mutex before touching the body.
            std::lock_guard lock(mutex);
            if (body.empty()) {
                res.status = 500;
                return;
            }
            res.set_content(body, "application/json");
        };
        // The same handler answers both verbs, so the tests don't depend on which one the query
        // uses.
        server.server.Get("/", handler);
        server.server.Post("/", handler);
        server.Start();
        states.url = server.Url();
    }
    void TearDown() override {
        // The handler reads the fixture's mutex and body. Both are declared after the server and
        // so are destroyed before it, which is why the server must be stopped here and not left to
        // its destructor.
        server.Stop();
        Tarq::Paths::StreamingAssetsPath.clear();
        EngineTest::TearDown();
    }
    void Answer(std::string text) {
        std::lock_guard lock(mutex);
        body = std::move(text);
    }
    LoopbackServer server;
    States states;
    std::mutex mutex;
    std::string body;
    std::string packaged;
};

TEST_F(ConfigDataProviderTest, OperationText) {
    std::string text = Configs::ConfigDataProvider::OperationText({"config", "rateConfig", "apps"});
    // "apps" is not written among the tags: it fills the filter and apps places of the template
    // instead. Each remaining tag brings its own trailing space, so "config rateConfig " followed
    // by the template's " }" gives the two spaces before the brace.
    EXPECT_TRUE(text.starts_with("query app ($filter: AppFilterInput!) { app { id config rateConfig  } \n\t\t\tapps(filter: $filter) {\n\t\t\t\tid\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\n\t\t\t\tbaseScheme\n\t\t\t} }"));
    EXPECT_NE(text.find("\n\t\t\t\ticon {\n\t\t\t\t\tid\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t\t\t\tmarketUrl(schema: native)\n"), std::string::npos);
    // Without "apps" the filter and apps places become empty, and the template's own spaces around
    // them remain as double spaces.
    EXPECT_EQ(Configs::ConfigDataProvider::OperationText({"config"}), "query app  { app { id config  }  }");
}

TEST_F(ConfigDataProviderTest, BlocksArriveAsEventsAndReserveStandsIn) {
    // The answer leaves out "rateConfig" although it is requested. Such a block raises no event
    // and its Data stays empty, while the other two arrive normally.
    Answer(R"({"data":{"app":{"id":"1","config":{"k":1}},"apps":[{"bundleId":"com.tarq.x","name":"x","platform":"android"}]}})");
    Configs::ConfigDataProvider provider(states, {"config", "rateConfig", "apps"});
    std::vector<std::string> events;
    // The constructor has already started the fetch, but its events come only while frames run, so
    // subscribing here still catches them.
    auto connection = provider.DataFetchCompleted().Subscribe([&](const std::string& tag) { events.push_back(tag); });
    EXPECT_EQ((*provider.Data("apps"))[0]["name"], "reserve");  // before the answer
    EXPECT_FALSE(provider.Data("config"));
    Frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"config", "apps"}));
    EXPECT_EQ(provider.Data("config")->dump(), R"({"k":1})");
    EXPECT_FALSE(provider.Data("rateConfig"));
    EXPECT_EQ((*provider.Data("apps"))[0]["name"], "x");
    // The variables travel in the request's address. The expected text goes through the query's
    // own escaping, so the comparison is about the filter's content.
    auto sent = server.Requests().at(0);
    EXPECT_NE(sent.target.find("&variables=" + Core::GraphQL::Query::EscapeDataString(R"({"filter":{"platforms":["android"]}})")),
              std::string::npos);
    // A failed fetch keeps the blocks and raises nothing.
    Answer("");
    provider.RequestData(states, {"config", "rateConfig", "apps"}, false);
    Frames(10);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(provider.Data("config")->dump(), R"({"k":1})");
    EXPECT_TRUE(log.HasError("ConfigDataProvider.RequestData(): ConnectionError"));
}

TEST_F(ConfigDataProviderTest, WithoutAServerNothingIsAskedAndNothingFails) {
    // The address must be cleared before the provider is created, since construction already
    // fetches. The server keeps running, so an empty request list shows that nothing was sent.
    states.url.clear();
    Configs::ConfigDataProvider provider(states, {"config", "rateConfig", "apps"});
    int events = 0;
    auto connection = provider.DataFetchCompleted().Subscribe([&](const std::string&) { ++events; });
    Frames(10);
    EXPECT_TRUE(server.Requests().empty());
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(std::count(log.infos.begin(), log.infos.end(),
                         "ConfigDataProvider.RequestData(): no server configured; the stored configuration is used"),
              1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(provider.Data("config"));
    EXPECT_EQ((*provider.Data("apps"))[0]["name"], "reserve");
}

TEST_F(ConfigDataProviderTest, AnswerNestedTooDeepKeepsWhatWasThere) {
    // This answer has no "apps", so the reserve list must still be in place at the end of the
    // test.
    Answer(R"({"data":{"app":{"id":"1","config":{"k":1}}}})");
    Configs::ConfigDataProvider provider(states, {"config", "apps"});
    Frames(10);
    ASSERT_EQ(provider.Data("config")->dump(), R"({"k":1})");
    // The 50000 opening brackets are matched by 50000 closing ones, so the text is well formed and
    // only its depth can make the parse fail.
    Answer(R"({"data":{"app":{"id":"1","config":)" + std::string(50000, '[') + std::string(50000, ']') + "}}}");
    provider.RequestData(states, {"config", "apps"}, false);
    Frames(10);
    EXPECT_TRUE(log.HasError("ConfigDataProvider.RequestData(): ParseDataError"));
    EXPECT_EQ(provider.Data("config")->dump(), R"({"k":1})");
    EXPECT_EQ((*provider.Data("apps"))[0]["name"], "reserve");
}

TEST_F(ConfigDataProviderTest, AppDirectoryFollowsTheProvider) {
    // Three entries with different fates: "a" is complete, "i" belongs to another platform, and
    // the last has no bundle identifier and is dropped with a log line. That leaves two apps in
    // the directory.
    Answer(R"({"data":{"app":{"id":"1","config":{}},"apps":[
        {"bundleId":"com.tarq.a","name":"a","platform":"android","scheme":"sa","marketId":"com.tarq.a","marketUrl":"market://a",
         "icon":{"id":"i","sourceUrl":"http://127.0.0.1:1/icon","sizes":["x64","x128","x256"]},"id":"a1"},
        {"bundleId":"com.tarq.i","name":"i","platform":"ios","marketId":"id999"},
        {"name":"broken"}]}})");
    auto provider = std::make_shared<Configs::ConfigDataProvider>(states, std::vector<std::string>{"config", "apps"});
    auto& ids = Apps::AppIds::Instance();
    ids.Init(provider);
    // Init loads the list at once, before any frame, so the count comes from the reserve file.
    EXPECT_EQ(ids.OurApps().size(), 1u);  // the reserve list
    int updates = 0;
    auto c = ids.AppListUpdated().Subscribe([&] { ++updates; });
    Frames(10);
    EXPECT_EQ(updates, 2);  // "config", then "apps": every fetch event reloads
    ASSERT_EQ(ids.OurApps().size(), 2u);
    EXPECT_EQ(ids.AppByName("a")->BaseScheme.value_or(""), "sa");
    EXPECT_EQ(ids.AppByName("i"), nullptr);  // not Android
    std::string updated;
    bool market = false;
    // The address is matched by the market id "id999". The lookup finds the iOS app although
    // AppByName does not return it.
    EXPECT_EQ(ids.AnalyzeURL("https://apps.apple.com/app/id999", updated, market)->Name, "i");
    EXPECT_TRUE(market);
    // Here the scheme "sa" picks the app.
    EXPECT_EQ(ids.AnalyzeURL("sa://open", updated, market)->Name, "a");
    EXPECT_EQ(updated, "market://a");  // not installed: its store page
    EXPECT_TRUE(market);
    EXPECT_TRUE(log.HasInfo("AppIds.LoadAppsInfo: can't parse app: Bundle identifier is empty"));

    const auto& app = *ids.AppByName("a");
    // The smallest listed size that is not below the wanted one is chosen: 60 gives x64, 100 gives
    // x128, and exactly 128 stays at x128. 300 is above every listed size and falls back to the
    // largest, x256.
    std::vector<std::pair<double, std::string>> sizes = {{100, "x128"}, {60, "x64"}, {300, "x256"}, {128, "x128"}};
    for (auto& [want, suffix] : sizes)
        EXPECT_EQ(Apps::AppIconsLoader::GenerateURL(app, want).value_or(""), "http://127.0.0.1:1/icon" + suffix) << want;
    EXPECT_TRUE(Apps::AppIconsLoader::IconsPath(app, 64)->ends_with("/Icons/icon_a1_x64"));
    // The directory is shared by the whole process and was given a provider that refers to this
    // fixture's states, so it is reset while the fixture still exists.
    Apps::AppIds::ResetForTesting();
}

TEST_F(ConfigDataProviderTest, IconFileNamesFromServerIdsMustBePlain) {
    // The server's id becomes part of a file name. Path separators, "..", an empty id and a line
    // break must each give no path.
    for (auto id : {"../evil", "a/b", "..", "", "x\ny"}) {
        Apps::Json node = {{"bundleId", "com.tarq.a"}, {"name", "a"}, {"platform", "android"}, {"id", id}};
        Apps::AppInfo info(node);
        EXPECT_FALSE(Apps::AppIconsLoader::IconsPath(info, 64)) << id;
    }
    EXPECT_TRUE(log.HasError("AppIconsLoader.IconsPath: refused app id as a file name: ../evil"));
}

// Stands in for the resources layer's loader: a texture as wide as the file is long, a frame later.
class FileSizeLoader : public Tarq::TextureLoader::Loader {
public:
    void Add(Tarq::TextureLoader::PathObject request) override {
        Tarq::Dispatcher::Add(std::function<void()>([request] {
            auto bytes = Tarq::Utils::ReadAllBytesSafe(request.path.substr(std::string("file://").size()));
            request.complete(bytes ? std::make_shared<Engine::Texture2D>(static_cast<int>(bytes->size()), 1) : nullptr);
        }));
    }
    std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string&) override { return nullptr; }
};

TEST_F(ConfigDataProviderTest, IconDownloadsOnceAndLoadsThroughTheTextureLoader) {
    // The route is the icon's source address followed by the size suffix: "/icons/i" and "x64".
    // The body has 7 bytes, so a texture width of 7 proves that the downloaded bytes were stored
    // and read back.
    server.server.Get("/icons/ix64", [](auto&, httplib::Response& res) { res.set_content("PNGDATA", "image/png"); });
    Tarq::TextureLoader::Implementation = std::make_shared<FileSizeLoader>();
    Apps::Json node = {{"bundleId", "com.tarq.a"}, {"name", "a"}, {"platform", "android"}, {"id", "a1"},
                       {"icon", {{"id", "i"}, {"sourceUrl", server.Url("/icons/i")}, {"sizes", {"x64"}}}}};
    Apps::AppInfo info(node);
    std::vector<int> widths;
    // A width of -1 marks a missing texture, so a failed load shows up in the comparison.
    auto done = [&](const Apps::AppInfo&, std::shared_ptr<Engine::Texture2D> t) { widths.push_back(t ? t->width() : -1); };
    Apps::AppIconsLoader::Load(info, 64, done);
    Frames(10);
    // The second load starts after the first has finished, so it must be served from the stored
    // file. The request count below confirms a single download.
    Apps::AppIconsLoader::Load(info, 64, done);
    Frames(5);
    EXPECT_EQ(widths, (std::vector<int>{7, 7}));
    size_t gets = 0;
    for (auto& r : server.Requests()) gets += r.path == "/icons/ix64";
    EXPECT_EQ(gets, 1u);  // a stored icon is never fetched again
    // The loader setting outlives the test, so it is cleared for the tests that follow.
    Tarq::TextureLoader::Implementation = nullptr;
}

}  // namespace
