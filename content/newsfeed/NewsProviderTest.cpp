/*
 * Tests the news provider, its analytics filter and the link formatter with a downloader, data
 * provider and SQLite store that run against a scripted GraphQL server. A test sets the server's
 * answer, calls Start for one run of the application, and then checks the ids, the signal counts,
 * the recorded events and the opened links. A second Start over the same store and unread file
 * plays a restart. The formatter's own scheme and the app registries are process-wide state, so
 * the fixture resets them between tests.
 */
#include "content/newsfeed/NewsProvider.h"

#include <algorithm>

#include "content/newsfeed/AnalyticsFilter.h"
#include "content/newsfeed/NewsFeedDataProvider.h"
#include "content/newsfeed/NewsFeedFormatter.h"
#include "content/newsfeed/NewsFeedPictureProvider.h"
#include "content/testing/GraphQLServer.h"
#include "content/testing/NewsTest.h"
#include "engine/platform/UrlOpener.h"
#include "framework/Analytics.h"
#include "framework/testing/RecordingAnalytics.h"
#include "services/AppIds.h"

namespace Tarq::Service::NewsFeed {
namespace {

using Apps::AppIds;
using Content::Testing::GraphQLServer;
using Content::Testing::Edge;
using Content::Testing::NewsNode;
using Content::Testing::Page;

// The event-analytics back end: keeps the parameter events the filters make.
class ParameterRecorder : public Tarq::Testing::RecordingAnalytics {
public:
    struct Event {
        std::string category;
        AnalyticsParameters parameters;
    };
    std::vector<Event> parameterEvents;
    void LogEvent(const std::string& c, const AnalyticsParameters& p) override { parameterEvents.push_back({c, p}); }
    // The filter makes parameters for this component type; for Cloud it makes none, as the filter
    // test below shows, and nothing would be recorded.
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Service; }
};

class NewsProviderTest : public Content::Testing::NewsTest {
protected:
    // Of the three apps only Zandrel is set as installed. Both Pellion 2 editions are known but
    // not installed, which is what the store page test and the first half of the formatter test
    // rely on.
    void SetUp() override {
        NewsTest::SetUp();
        Engine::UrlOpener::ResetForTesting();
        AppIds::ResetForTesting();
        Apps::AppInfo::ResetForTesting();
        Engine::Config::Set("InstalledPackages", "com.tarq.zandrel");
        AppIds::Instance().LoadAppsInfo(Json::parse(R"([
            {"bundleId":"com.tarq.pellion2","name":"Pellion2","title":"Pellion 2","platform":"android","marketId":"m.pellion2","scheme":"pellion2"},
            {"bundleId":"com.tarq.pellion2free","name":"Pellion2Free","title":"Pellion 2 Free","platform":"android","marketId":"m.pellion2free","scheme":"pellion2free"},
            {"bundleId":"com.tarq.zandrel","name":"Zandrel","title":"Zandrel","platform":"android","marketId":"m.zandrel","scheme":"zandrel"}])"),
                                        false);
        store = OpenStore();
    }
    // Users go before what they use: the provider holds a plain pointer to the data provider,
    // which was given one to the downloader. The formatter's scheme is static and would otherwise
    // leak into the next test.
    void TearDown() override {
        provider.reset();
        dataProvider.reset();
        downloader.reset();
        NewsFormatterReset();
        AppIds::ResetForTesting();
        Apps::AppInfo::ResetForTesting();
        NewsTest::TearDown();
    }
    static void NewsFormatterReset() { NewsFeedFormatter::selfScheme.clear(); }
    // A new run: a new downloader, data provider and provider over the same store and files,
    // once the run's download has reported.
    void Start() {
        provider.reset();
        dataProvider.reset();
        downloader = std::make_unique<NewsFeedDataDownloader>(*graph.states, *store);
        dataProvider = std::make_unique<NewsFeedDataProvider>(downloader.get(), store.get());
        // This subscription must come before the NewsProvider is made, because that constructor
        // calls Update and the report could otherwise be missed.
        bool reported = false;
        auto connection = dataProvider->NewsFeedDataUpdated().Subscribe(
            [&](bool, bool, bool, const std::vector<std::string>&) { reported = true; });
        provider = std::make_unique<NewsProvider>(dataProvider.get());
        // The counters start again with each run, so the expected numbers in the tests are those
        // of the latest Start, not sums over all runs.
        itemsUpdated = countChanged = 0;
        c1 = provider->NewsFeedItemsUpdated().Subscribe([this] { ++itemsUpdated; });
        c2 = provider->NewItemCountChanged().Subscribe([this] { ++countChanged; });
        ASSERT_TRUE(FramesUntil([&] { return reported; }));
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (auto& item : provider->NewsFeedItems()) ids.push_back(item->ID);
        return ids;
    }

    std::string answer = Page(0, 0, Json::array());
    // The server reads the member answer at the time of each request, so a test changes the next
    // download by assigning it before Start.
    GraphQLServer graph{[this](const Json&) { return answer; }};
    std::unique_ptr<SQLiteNewsFeedDB> store;
    std::unique_ptr<NewsFeedDataDownloader> downloader;
    std::unique_ptr<NewsFeedDataProvider> dataProvider;
    std::unique_ptr<NewsProvider> provider;
    int itemsUpdated = 0, countChanged = 0;
    Engine::Connection c1, c2;
};

// Three runs over one store: a first download that leaves everything read, one that brings three
// unread entries, and one that brings nothing.
TEST_F(NewsProviderTest, AFirstDownloadIsAllReadAndLaterChangesAreUnreadAcrossRestarts) {
    answer = Page(0, 2, Json::array({Edge("c1", NewsNode("old", "2023-01-01T00:00:00Z")),
                                     Edge("c2", NewsNode("older", "2022-01-01T00:00:00Z"))}));
    Start();
    EXPECT_EQ(provider->NewItemCount(), 0);
    EXPECT_TRUE(provider->IsLoadFinished());
    answer = Page(2, 5, Json::array({Edge("c3", NewsNode("b", "2024-01-01T00:00:00Z")),
                                     Edge("c4", NewsNode("a", "2024-01-01T00:00:00Z")),
                                     Edge("c5", NewsNode("c", "2025-01-01T00:00:00Z"))}));
    Start();
    // The three new ids raise each signal once, not once per id: the handler collects the changes
    // and raises at the end.
    EXPECT_EQ(provider->NewItemCount(), 3);
    EXPECT_EQ(countChanged, 1);
    EXPECT_EQ(itemsUpdated, 1);
    // Newest first; equal dates keep the store's order.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c", "b", "a", "old", "older"}));
    EXPECT_FALSE(provider->IsItemRead("a"));
    EXPECT_TRUE(provider->IsItemRead("old"));
    ASSERT_NE(provider->NewsFeedItem("b"), nullptr);
    provider->MarkAsRead("b");
    provider->MarkAsRead("b");
    // The first MarkAsRead raised the second count signal; the repeated one found the id gone from
    // the list and returned.
    EXPECT_EQ(countChanged, 2);  // once
    // The marks are read back by the next run, which finds nothing new.
    answer = Page(5, 5, Json::array());
    Start();
    // Unread ids keep the order in which they were added, not the order by date: "b", "a", "c"
    // arrived, "b" was marked, and "a", "c" remain.
    EXPECT_EQ(provider->UnreadItemIds(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(itemsUpdated, 1);
    EXPECT_EQ(countChanged, 0);  // not modified: the count did not change
    provider->MarkAllAsRead();
    EXPECT_FALSE(provider->IsAnyUnread());
    // An empty list is written out as an empty file, so the next run does not read old marks back.
    EXPECT_EQ(Content::Testing::ReadFile(NewsProvider::UnreadItemsPath()), "");
}

// Removed and unreadable entries are not in the feed: they do not stay unread.
TEST_F(NewsProviderTest, OnlyIdsOfTheFeedStayUnread) {
    answer = Page(0, 1, Json::array({Edge("c1", NewsNode("gone"))}));
    Start();
    // A number in place of the shareUrl string makes the store reject the whole entry, so "bad"
    // does not reach the feed although it was sent.
    Json bad = NewsNode("bad");
    bad["shareUrl"] = 1;
    answer = Page(1, 4, Json::array({Edge("c2", NewsNode("gone"), true), Edge("c3", bad), Edge("c4", NewsNode("new"))}));
    Start();
    // "gone" was read after the first run and comes back only as a removal; it must not be left as
    // an unread mark that no screen could clear.
    EXPECT_EQ(provider->UnreadItemIds(), std::vector<std::string>{"new"});
    EXPECT_EQ(Content::Testing::ReadFile(NewsProvider::UnreadItemsPath()), "new\n");
}

// Start still returns, since a failed download is reported too. The provider leaves its handler at
// the saved check, so neither signal is raised.
TEST_F(NewsProviderTest, AFailedDownloadChangesNothing) {
    answer = "not json";
    Start();
    EXPECT_EQ(itemsUpdated, 0);
    EXPECT_EQ(countChanged, 0);
    EXPECT_TRUE(provider->NewsFeedItems().empty());
}

// The filter is registered by the provider's constructor, so Start has to run before the event is
// logged. It splits the action "OpenExternalURL-TextHref" into the category's ending and the
// Source "-TextHref".
TEST_F(NewsProviderTest, AWebLinkFromTheTextIsLoggedThroughTheFilterAndOpenedWhenAllowed) {
    auto recorder = std::make_shared<ParameterRecorder>();
    Analytics::Instance()->AddAnalytics(recorder);
    Start();
    provider->OpenUrl("https://site.example/a", "TextHref", "moon-landing");
    ASSERT_FALSE(recorder->parameterEvents.empty());
    const auto& event = recorder->parameterEvents.back();
    EXPECT_EQ(event.category, "NewsFeed - OpenExternalURL");
    EXPECT_EQ(event.parameters.at("Source"), "-TextHref");
    EXPECT_EQ(event.parameters.at("URL"), "https://site.example/a");
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"https://site.example/a"});
    // A link the check refuses is logged as asked for, but never opened.
    provider->OpenUrl("file:///etc/passwd", "TextHref", "x");
    EXPECT_EQ(Engine::UrlOpener::Opened().size(), 1u);
}

// No edition of Pellion 2 is installed, so the link has no form to open and falls through to the
// store branch, which names the free edition.
TEST_F(NewsProviderTest, ALinkIntoASiblingAppThatIsNotInstalledOpensItsStorePage) {
    auto recorder = Tarq::Testing::RecordingAnalytics::Install();
    Start();
    provider->OpenUrl("pellion2://sky/mars", "ButtonOld", "moon-landing");
    auto events = recorder->Of("NewsFeed");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "OpenMarket-ButtonOld");
    EXPECT_EQ(events[0].label, "Pellion2Free");
    ASSERT_EQ(Engine::UrlOpener::Opened().size(), 1u);
    const std::string opened = Engine::UrlOpener::Opened()[0];
    EXPECT_EQ(opened.rfind("market://details?id=m.pellion2free", 0), 0u) << opened;
    // The campaign is inside an encoded parameter, where %3D stands for the equals sign.
    EXPECT_NE(opened.find("utm_campaign%3Dnewsfeed-moon-landing"), std::string::npos) << opened;
}

TEST_F(NewsProviderTest, AnOwnLinkGoesToTheRedirectSubscribersElseToTheSystem) {
    Start();
    // Set after Start because the provider's constructor writes the scheme itself and would
    // replace an earlier value.
    NewsFeedFormatter::selfScheme = "zandrel://";
    provider->OpenUrl("self://news/x", "TextHref", "");
    // With no subscriber the own link goes to the system, already rewritten from "self" to the
    // installed scheme.
    EXPECT_EQ(Engine::UrlOpener::Opened(), std::vector<std::string>{"zandrel://news/x"});
    std::vector<std::string> redirected;
    provider->AddRedirectInternalURL("test", [&](const std::string& url) {
        redirected.push_back(url);
        return true;
    });
    provider->OpenUrl("self://news/y", "TextHref", "");
    EXPECT_EQ(redirected, std::vector<std::string>{"zandrel://news/y"});
    // Still the one link from before: the handler returned true, so the second link was not opened
    // by the system as well.
    EXPECT_EQ(Engine::UrlOpener::Opened().size(), 1u);
}

// The category is passed in and may be rewritten: the Debug call leaves "NewsFeed" as it is, while
// the Service call appends the action to it. The refusals in between cover another component type,
// another category and an action that is no news link.
TEST_F(NewsProviderTest, TheFilterTunesOnlyNewsLinkEventsForTheEventServiceAndTheLog) {
    AnalyticsFilter filter;
    std::string category;
    auto tuned = filter.TuneParameters(AnalyticsComponentType::Debug, "NewsFeed", "OpenNews", std::string("id1"), category);
    ASSERT_TRUE(tuned.has_value());
    EXPECT_EQ(category, "NewsFeed");
    EXPECT_EQ(tuned->at("ID"), "id1");
    EXPECT_EQ(tuned->count("Source"), 0u);
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Cloud, "NewsFeed", "OpenMarket", {}, category));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Service, "Other", "OpenMarket", {}, category));
    EXPECT_FALSE(filter.TuneParameters(AnalyticsComponentType::Service, "NewsFeed", "Scroll", {}, category));
    tuned = filter.TuneParameters(AnalyticsComponentType::Service, "NewsFeed", "OpenInternalURL", std::string("u"), category);
    EXPECT_EQ(category, "NewsFeed - OpenInternalURL");
    EXPECT_EQ(tuned->count("Source"), 0u);
    EXPECT_EQ(tuned->at("URL"), "u");
    EXPECT_FALSE(filter.ShouldSkipEvent(AnalyticsComponentType::Service, "NewsFeed", "OpenNews"));
}

// Pins exact results, so a change to the size rule needs new numbers here. The small form does not
// shrink in proportion to the second argument: 210 at 1 becomes 142 at 0.75, where plain scaling
// would give 157.5.
TEST_F(NewsProviderTest, PlaceholderSizesFollowTheShownSize) {
    EXPECT_EQ(Gallery::GalleryImageProvider::DummySize(false, 1, 2048, 1536), 1024);
    EXPECT_EQ(Gallery::GalleryImageProvider::DummySize(true, 1, 2048, 1536), 210);
    EXPECT_EQ(Gallery::GalleryImageProvider::DummySize(true, 0.75f, 2048, 1536), 142);
    EXPECT_EQ(Gallery::GalleryImageProvider::DummySize(false, 1, 480, 700), 480);
}

// Goes through the formatter's static functions without a provider, so the own scheme is set by
// hand. An empty scheme means that "self" links are not internal at all.
TEST_F(NewsProviderTest, TheFormatterRewritesInternalLinksToWhatIsInstalled) {
    NewsFeedFormatter::selfScheme.clear();
    EXPECT_FALSE(NewsFeedFormatter::IsInternalUrl("self://x"));
    NewsFeedFormatter::selfScheme = "zandrel://";
    EXPECT_TRUE(NewsFeedFormatter::IsInternalUrl("self://x"));
    EXPECT_EQ(NewsFeedFormatter::FormatInternalUrl("self://x"), std::optional<std::string>("zandrel://x"));
    // Neither edition installed: no form, and the store parameter of the free edition.
    EXPECT_EQ(NewsFeedFormatter::FormatInternalUrl("pellion2://sky"), std::nullopt);
    EXPECT_EQ(NewsFeedFormatter::FormatInternalStoreParam("pellion2://sky"), std::optional<std::string>("Pellion2Free"));
    // Only the free edition installed.
    Apps::AppInfo::ResetForTesting();
    Engine::Config::Set("InstalledPackages", "com.tarq.pellion2free");
    // The same link as above now has a form, because the result depends on the installed packages:
    // the scheme becomes that of the free edition and the rest of the link stays.
    EXPECT_EQ(NewsFeedFormatter::FormatInternalUrl("pellion2://sky"), std::optional<std::string>("pellion2free://sky"));
    EXPECT_TRUE(NewsFeedFormatter::IsPellion2Scheme("pellion2free://sky"));
    EXPECT_FALSE(NewsFeedFormatter::IsAllowedInternalUrl("pellion2free://sky"));
    EXPECT_EQ(NewsFeedFormatter::FormatInternalStoreParam("pellion2free://sky"), std::nullopt);
    EXPECT_TRUE(NewsFeedFormatter::IsMirosa2Scheme("mirosa2edu://a"));
    EXPECT_EQ(NewsFeedFormatter::FormatIcon(Gallery::MediaLink("t", "mirosa2://a")), std::optional<std::string>("Mirosa2"));
    // An empty title falls back to a text key; a given title is used unchanged.
    EXPECT_EQ(NewsFeedFormatter::FormatLinkTitle(Gallery::MediaLink("", "https://x/")), "NewsFeedOpenExternal");
    EXPECT_EQ(NewsFeedFormatter::FormatLinkTitle(Gallery::MediaLink("Go", "https://x/")), "Go");
}

}  // namespace
}  // namespace Tarq::Service::NewsFeed
