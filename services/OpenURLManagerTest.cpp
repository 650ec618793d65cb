/*
 * Exercises link parsing, removal of the "from" parameter, and the delivery of launch URLs and
 * deep links to subscribers. The fixture clears the recording opener and the deep-link service
 * around the tests, and CloudServicesReady steps frames until the dependencies are resolved.
 * Subscribing and delivery pass through the dispatcher, so the delivery tests run a few frames
 * before they check what handlers received. The order of creating the manager, making the services
 * ready and sending a link is what tells the deep-link tests apart.
 */
#include "services/OpenURLManager.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/platform/CloudServices.h"
#include "engine/platform/DeepLinkService.h"
#include "engine/platform/UrlOpener.h"
#include "framework/CloudServicesInitializer.h"
#include "framework/TestSupport.h"

namespace {

using Tarq::OpenURLManager;

class OpenURLManagerTest : public Tarq::Testing::EngineTest {
protected:
    // The base fixture is set up first; the opener and the deep-link service are then reset so
    // that URLs and subscriptions from an earlier test do not count here.
    void SetUp() override {
        EngineTest::SetUp();
        Tarq::Dispatcher::Instance()->Ensure();
        Engine::UrlOpener::ResetForTesting();
        Engine::DeepLinkService::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::DeepLinkService::Reset();
    }
    // The cloud services become ready after the first frame.
    void CloudServicesReady() {
        Tarq::CloudServicesInitializer::Instance();
        // Ten frames at most, so services that do not resolve end in the assertion below instead
        // of an endless loop.
        for (int i = 0; i < 10 && !Tarq::CloudServicesInitializer::IsDependenciesResolved(); ++i) Frames(1);
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // after it.
        ASSERT_TRUE(Tarq::CloudServicesInitializer::IsDependenciesResolved());
    }
};

// The rows cover each link form and its near misses: a digit within the command, a query straight
// after it, an empty news name before a good one, a relative address and a blank.
TEST_F(OpenURLManagerTest, LinkTable) {
    struct Case {
        std::string url;
        std::optional<std::string> command, argument;
    } cases[] = {
        {"zandrel://select/typeID=6&objectID=25544", "select", "typeID=6&objectID=25544"},
        {"https://site.example/app/select/25544", "select", "25544"},
        {"https://site.example/app/select", "select", ""},
        {"https://site.example/app/select/25544?from=mail", "select", "25544?from=mail"},
        {"https://site.example/news/article-7", "news", "article-7"},
        {"https://site.example/other", std::nullopt, std::nullopt},
        {"app/select/25544", std::nullopt, std::nullopt},
        {"https://site.example/app/sel3/x/app/show/7", "show", "7"},
        {"https://site.example/app/select?x", std::nullopt, std::nullopt},
        {"my-app.v2://show", "show", ""},
        {"https://site.example/news//news/a_b-1?x", "news", "a_b-1"},
        {"https://site.example/app /select", std::nullopt, std::nullopt},
    };
    // The URL is streamed into each failure, since all rows share the same two expectations.
    for (auto& c : cases) {
        auto [command, argument] = OpenURLManager::ParseURL(c.url);
        EXPECT_EQ(command, c.command) << c.url;
        EXPECT_EQ(argument, c.argument) << c.url;
    }
    // A relative address has no scheme, so it takes the exception path: the result is the same
    // empty pair as for "/other", but with an error logged.
    EXPECT_TRUE(log.HasError("ParseURL: can't parse url. URL : app/select/25544; exception: Invalid URI: The format of "
                             "the URI could not be determined."));
}

// The rows place the parameter first, last and alone, repeat its text inside another value, and
// put an empty "from=" and an "xfrom=" ahead of the real one.
TEST_F(OpenURLManagerTest, FromParameter) {
    struct Case {
        std::string url, result;
        std::optional<std::string> value;
    } cases[] = {
        {"https://x.example/p?from=mail&lang=en", "https://x.example/p?lang=en", "mail"},
        {"https://x.example/p?a=1&from=mail", "https://x.example/p?a=1", "mail"},
        {"https://x.example/p?from=mail", "https://x.example/p", "mail"},
        {"https://x.example/p?a=1&from=m&b=2&c=from=m&", "https://x.example/p?a=1&b=2&c=", "m"},
        {"https://x.example/p?a=1", "https://x.example/p?a=1", std::nullopt},
        {"https://x.example/p?from=&xfrom=a&from=b", "https://x.example/p?from=&xfrom=a", "b"},
        {"", "", std::nullopt},
    };
    for (auto& c : cases) {
        auto [url, value] = OpenURLManager::ExtractFromParameter(c.url);
        EXPECT_EQ(url, c.result) << c.url;
        EXPECT_EQ(value, c.value) << c.url;
    }
}

TEST_F(OpenURLManagerTest, VeryLongLinksAreReadWithoutExhaustingTheStack) {
    // Long enough that matching with one recursion level per character would be in danger of
    // running out of stack.
    const std::string tail(300000, 'x');
    auto [command, argument] = OpenURLManager::ParseURL("https://site.example/app/select/" + tail);
    EXPECT_EQ(command, "select");
    EXPECT_EQ(argument, tail);
    // Here the command itself is the long part, which drives the letter run of the scheme form
    // instead of copying a long rest.
    auto [schemeCommand, schemeArgument] = OpenURLManager::ParseURL("zandrel://" + std::string(300000, 'a'));
    EXPECT_EQ(schemeCommand, std::string(300000, 'a'));
    EXPECT_EQ(schemeArgument, "");
    auto [url, value] = OpenURLManager::ExtractFromParameter("https://x.example/p?from=" + tail + "&a=1");
    EXPECT_EQ(url, "https://x.example/p?a=1");
    EXPECT_EQ(value, tail);
    // A megabyte of repeated parameters: every occurrence goes (bench_OpenURLManager times it).
    std::string repeated = "https://x.example/p?a=1", kept = repeated;
    // Each round adds 11 characters, about 1.1 million in all, and `kept` grows alongside as the
    // expected result. Every "from=m" is followed by '&', so the one removal text "from=m&"
    // matches all 100000.
    for (int i = 0; i < 100000; ++i) repeated += "&from=m&b=" + std::to_string(i % 10), kept += "&b=" + std::to_string(i % 10);
    auto [cleaned, from] = OpenURLManager::ExtractFromParameter(repeated);
    EXPECT_EQ(cleaned, kept);
    EXPECT_EQ(from, "m");
}

TEST_F(OpenURLManagerTest, DeepLinksAreLoggedBoundedAndHandedOnWhole) {
    std::vector<std::string> received;
    OpenURLManager::Instance()->AddOpenedByURL("all", [&](const std::string& url) {
        received.push_back(url);
        return true;
    });
    // The line breaks would split a log entry if written raw, and the megabyte of 'x' would swell
    // it.
    const std::string link = "zandrel://select/1\nForged line\r" + std::string(1 << 20, 'x');
    OpenURLManager::OnDeepLink(link);
    Frames(2);
    // The handler gets the link unchanged, control characters included; escaping and shortening
    // apply to the log alone.
    EXPECT_EQ(received, std::vector<std::string>{link});
    const std::string start = "Received dynamic link zandrel://select/1\\nForged line\\rxxx";
    auto logged = std::find_if(log.infos.begin(), log.infos.end(), [&](auto& l) { return l.starts_with(start); });
    ASSERT_NE(logged, log.infos.end());
    // The suffix reports the full size, not the shortened one: 31 characters plus 1048576 makes
    // 1048607 bytes.
    EXPECT_TRUE(logged->ends_with("...(" + std::to_string(link.size()) + " bytes)")) << logged->substr(0, 80);
    // Checks all info lines, because OnOpenedByURL and CheckLastURL log the same link again on its
    // way.
    for (auto& line : log.infos) {
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 80);
    }
}

TEST_F(OpenURLManagerTest, LaunchUrlWaitsForALateSubscriber) {
    // Has to be set before the manager exists: Awake reads it, and _launchRead blocks any second
    // read.
    Engine::Config::Set("LaunchURL", "zandrel://select/typeID=6&objectID=25544");
    auto* manager = OpenURLManager::Instance();
    // Emptying the setting shows that the manager holds the URL by itself from here on.
    Engine::Config::Set("LaunchURL", "");
    Frames(3);  // nobody listens yet: the URL stays
    EXPECT_EQ(manager->lastURL.value_or(""), "zandrel://select/typeID=6&objectID=25544");
    std::vector<std::string> first, second;
    manager->AddOpenedByURL("refuses", [&](const std::string& url) {
        first.push_back(url);
        return false;
    });
    Frames(2);
    EXPECT_EQ(first, std::vector<std::string>{"zandrel://select/typeID=6&objectID=25544"});
    // The only subscriber answered false, so the URL has moved from lastURL to the waiting set.
    EXPECT_EQ(manager->WaitingCount(), 1u);
    manager->AddOpenedByURL("accepts", [&](const std::string& url) {
        second.push_back(url);
        return true;
    });
    // Were this handler to replace the first, `second` would miss the later link and the final
    // count of 2 would fail.
    manager->AddOpenedByURL("accepts", [&](const std::string&) { return true; });  // same id: one subscriber
    Frames(2);
    EXPECT_EQ(second, std::vector<std::string>{"zandrel://select/typeID=6&objectID=25544"});
    EXPECT_EQ(manager->WaitingCount(), 0u);
    // The waiting URL was offered to the newcomer alone, not again to the subscriber that had
    // refused it.
    EXPECT_EQ(first.size(), 1u);

    // A later link reaches both present subscribers, once; resuming does not report it again.
    OpenURLManager::OnOpenedByURL("zandrel://select/1", std::nullopt);
    // An empty URL is dropped before it reaches the dispatcher, so it adds nothing to the counts
    // below.
    OpenURLManager::OnOpenedByURL("", std::nullopt);
    Frames(2);
    Engine::Application::Pause(true);
    // Resuming calls __CheckURL, which returns at once because the launch URL was already read.
    Engine::Application::Pause(false);
    Frames(2);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(OpenURLManagerTest, OpeningGoesToTheRecordingOpener) {
    // The blank shows that opening passes the text on as it is; ParseURL would reject this
    // address.
    OpenURLManager::OpenURL("https://site.example/a b");
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"https://site.example/a b"});
    EXPECT_FALSE(OpenURLManager::CanOpenURL("no scheme here"));
    EXPECT_FALSE(OpenURLManager::CanOpenURL("unknown://x"));
}

// Deep links are taken from the deep-link service once the cloud services are ready, and reach
// the subscribers as launch links do.
TEST_F(OpenURLManagerTest, DeepLinksArriveOnceTheCloudServicesAreReady) {
    auto* manager = OpenURLManager::Instance();
    std::vector<std::string> received;
    manager->AddOpenedByURL("accepts", [&](const std::string& url) {
        received.push_back(url);
        return true;
    });
    // Sent before InitDeepLinks has subscribed, so this link is lost rather than replayed, and
    // `received` holds just the second one.
    Engine::DeepLinkService::Receive("zandrel://select/early");  // nobody listens yet
    Frames(1);
    CloudServicesReady();
    Engine::DeepLinkService::Receive("zandrel://select/typeID=6&objectID=25544");
    Frames(2);
    EXPECT_EQ(received, std::vector<std::string>{"zandrel://select/typeID=6&objectID=25544"});
    EXPECT_TRUE(log.HasInfo("Received dynamic link zandrel://select/typeID=6&objectID=25544"));
}

TEST_F(OpenURLManagerTest, AManagerMadeAfterTheCloudServicesTakesDeepLinksAtOnce) {
    // Readiness comes before the manager here, so the subscription depends on the direct check in
    // OnEnable, not on the event.
    CloudServicesReady();
    std::vector<std::string> received;
    OpenURLManager::Instance()->AddOpenedByURL("accepts", [&](const std::string& url) {
        received.push_back(url);
        return true;
    });
    Engine::DeepLinkService::Receive("zandrel://select/later");
    Frames(2);
    EXPECT_EQ(received, std::vector<std::string>{"zandrel://select/later"});
}

TEST_F(OpenURLManagerTest, AFailedDeepLinkSubscriptionIsLoggedAndMarked) {
    // Must precede CloudServicesReady, since InitDeepLinks subscribes as soon as the services are
    // ready.
    Engine::DeepLinkService::FailSubscriptions(true);
    OpenURLManager::Instance();
    CloudServicesReady();
    EXPECT_TRUE(log.HasError(
        "OpenURLManager.InitDeepLinks: deep-link service: the link-received event cannot be subscribed"));
    bool marked = false;
    // The property is read back from the recorded analytics calls; one matching line is enough,
    // whatever else was recorded.
    for (auto& line : JsonLines(Engine::CloudServices::AnalyticsEventsPath()))
        marked |= line.value("call", "") == "setUserProperty" && line.value("name", "") == "dynamic_link_crash" &&
                  line.value("value", "") == "true";
    EXPECT_TRUE(marked);
    // When marking fails too, that is logged as well.
    Engine::AnalyticsService::FailUserProperties(true);
    // Called directly because readiness has already been signalled. Subscriptions still fail, so
    // the error path runs again and this time the marking throws too.
    OpenURLManager::Instance()->InitDeepLinks();
    EXPECT_TRUE(log.HasError("OpenURLManager.InitDeepLinks: analytics: user property not set"));
}

TEST_F(OpenURLManagerTest, ADisabledManagerDoesNotWaitForTheCloudServices) {
    auto* manager = OpenURLManager::Instance();
    // Disabling before the services are ready drops the readiness connection, so no deep-link
    // subscription is made.
    manager->SetEnabled(false);
    int received = 0;
    // Counts the call and accepts the URL in one expression, as the raised count is above zero.
    manager->AddOpenedByURL("accepts", [&](const std::string&) { return ++received > 0; });
    CloudServicesReady();
    Engine::DeepLinkService::Receive("zandrel://select/1");
    Frames(2);
    EXPECT_EQ(received, 0);
}

}  // namespace
