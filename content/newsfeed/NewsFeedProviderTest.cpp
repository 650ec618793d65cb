/*
 * Runs the news list against a scripted GraphQL server and checks what merging, caching and
 * marking leave in memory and on disk. A test sets the answer function, triggers a load, then runs
 * frames until a signal has been counted, because answers arrive asynchronously. Start builds a
 * new provider but keeps the files of an earlier one, which lets a test play a second launch of
 * the application. The topic index is tested separately with a fixed provider and needs no server.
 */
#include "content/newsfeed/NewsFeedProvider.h"

#include <filesystem>

#include "content/testing/GraphQLServer.h"
#include "content/testing/NewsTest.h"

namespace Tarq::Service::NewsFeed {
namespace {

namespace fs = std::filesystem;
using Content::Testing::GraphQLServer;
using Content::Testing::NewsNode;

// `count` edges of ids "news_x_<n>" from `first`.
Json Edges(int first, int count) {
    // Edges(20, 10) gives news_x_20 to news_x_29 with cursors c20 to c29.
    Json edges = Json::array();
    for (int n = first; n < first + count; ++n) {
        Json node = NewsNode("news_x_" + std::to_string(n));
        node["content"].erase("enTitle");
        edges.push_back({{"cursor", "c" + std::to_string(n)}, {"node", node}});
    }
    return edges;
}

// Offset, edge count and total together decide whether more pages exist: offset 20 with 10 edges
// reaches a total of 30, while offset 0 with 2 edges does not.
std::string FeedPage(int offset, int total, Json edges) {
    return Json({{"data", {{"newsFeed", {{"totalCount", total}, {"offset", offset}, {"edges", std::move(edges)}}}}}}).dump();
}

class NewsFeedProviderTest : public Content::Testing::NewsTest {
protected:
    void TearDown() override {
        // The provider goes first, while the fixture it was started on is still set up.
        provider.reset();
        NewsTest::TearDown();
    }
    // A provider started against the server, once its first page has been merged.
    void Start() {
        provider = std::make_unique<NewsFeedProvider>();
        loaded = 0;
        // Subscribed before Init, because Init itself starts the first load. The counter is reset
        // above so that a second Start waits for its own answer.
        connection = provider->OnItemsLoaded.Subscribe([this](bool) { ++loaded; });
        provider->Init(*graph.states);
        // A fatal assertion in a helper leaves just the helper; the calling test goes on.
        ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        // The placeholder is recognised by pointer, as in the provider, and shown as "<more>" so
        // that its position can be compared too.
        for (auto& item : provider->Items) ids.push_back(item == provider->FindMoreNews ? "<more>" : item->ID);
        return ids;
    }

    // Declared before the server, whose handler reads it for each request: a test can swap the
    // answer at any time, and it outlives the server on destruction.
    std::function<std::string(const Json&)> answer = [](const Json&) { return FeedPage(0, 30, Edges(0, 2)); };
    GraphQLServer graph{[this](const Json& variables) { return answer(variables); }};
    std::unique_ptr<NewsFeedProvider> provider;
    int loaded = 0;
    Engine::Connection connection;
};

TEST_F(NewsFeedProviderTest, AFirstAnswerWithoutCacheIsAllReadAndEndsWithThePlaceholder) {
    Start();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"news_x_0", "news_x_1", "<more>"}));
    // Three items less the placeholder less two read ids.
    EXPECT_EQ(provider->NewItemCount(), 0);
    EXPECT_FALSE(provider->IsAnyUnseen());
    EXPECT_TRUE(fs::exists(Engine::Application::temporaryCachePath() + "/NewsFeed_en.json"));
    EXPECT_EQ(Content::Testing::ReadFile(Engine::Application::temporaryCachePath() + "/NewsFeedReadItems"),
              "news_x_0\nnews_x_1\n");
    // Each edge is kept in the gallery folder under its id.
    EXPECT_TRUE(fs::exists(NewsFeedLoaderGraphQL::GalleryFolder() + "/news_x_0"));
}

TEST_F(NewsFeedProviderTest, AFailedRequestFallsBackToTheCacheAndMarksNothingRead) {
    Start();
    // Without this the marks saved by the first Start would be loaded again and the count below
    // would be 0 instead of 2.
    fs::remove(Engine::Application::temporaryCachePath() + "/NewsFeedReadItems");
    // Text that does not parse makes the request fail, so the second provider has to take its
    // entries from the page cached by the first.
    answer = [](const Json&) { return std::string("{broken"); };
    Start();
    EXPECT_TRUE(log.HasError("NewsFeedLoaderGraphQL.Request: request status: ParseDataError") ||
                log.HasError("NewsFeedLoaderGraphQL.Request: request status: ConnectionError"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"news_x_0", "news_x_1", "<more>"}));
    // 3 - 1 - 0 = 2: entries from the cache arrive without being marked as read.
    EXPECT_EQ(provider->NewItemCount(), 2);
}

TEST_F(NewsFeedProviderTest, APageThatReachesTheTotalRemovesThePlaceholder) {
    Start();
    // Offset 20 plus 10 edges is the total of 30, so this is the last page.
    answer = [](const Json&) { return FeedPage(20, 30, Edges(20, 10)); };
    loaded = 0;
    provider->RefreshItems("c19");
    ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
    EXPECT_EQ(provider->FindMoreNews, nullptr);
    // The 2 entries of the first page and 10 new ones, with no placeholder among them.
    EXPECT_EQ(Ids().size(), 12u);
    EXPECT_EQ(Ids().back(), "news_x_29");
    // A refresh marks its items read: nothing is new.
    EXPECT_EQ(provider->NewItemCount(), 0);
}

TEST_F(NewsFeedProviderTest, AnEntryLoadedSinglyGivesWayToTheSameEntryOfALaterPage) {
    Start();
    answer = [](const Json& v) {
        // The request for one entry carries an "id" variable and the page request does not, which
        // tells the two apart here.
        if (v.contains("id")) return Json({{"data", {{"news", NewsNode("news_y_7")}}}}).dump();
        return FeedPage(0, 30, Edges(0, 2));
    };
    int single = 0;
    auto c = provider->OnSingleItemRequestComplete.Subscribe([&] { ++single; });
    provider->Load("news_y_7");
    // Waits for the signal that belongs to single loads, raised after the merge, so the list can
    // be checked at once.
    ASSERT_TRUE(FramesUntil([&] { return single == 1; }));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"news_x_0", "news_x_1", "news_y_7", "<more>"}));
    answer = [](const Json&) {
        Json edges = Edges(0, 1);
        edges.push_back({{"cursor", "c7"}, {"node", NewsNode("news_z_7")}});  // the same short id
        return FeedPage(0, 30, edges);
    };
    loaded = 0;
    provider->RefreshItems("");
    ASSERT_TRUE(FramesUntil([&] { return loaded > 0; }));
    // news_x_0 keeps its place although the page brings it again, news_x_1 stays although the page
    // lacks it, and news_z_7 replaces news_y_7 because both have the short id 7.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"news_x_0", "news_x_1", "news_z_7", "<more>"}));
}

// An edge's id names its file in the gallery folder: ids that are no plain file names are refused.
TEST_F(NewsFeedProviderTest, EdgeIdsThatAreNoPlainFileNamesWriteNoFile) {
    answer = [](const Json&) {
        Json edges = Json::array();
        for (const char* id : {"../escaped", "a/b", ".."}) edges.push_back({{"cursor", "c"}, {"node", NewsNode(id)}});
        return FeedPage(0, 3, edges);
    };
    Start();
    // Refusing the file does not drop the entry. Three edges reach the total of 3, so no
    // placeholder is counted.
    EXPECT_EQ(provider->Items.size(), 3u);
    EXPECT_FALSE(fs::exists(Engine::Application::temporaryCachePath() + "/escaped"));
    EXPECT_FALSE(fs::exists(NewsFeedLoaderGraphQL::GalleryFolder() + "/a/b"));
    EXPECT_TRUE(log.HasError(
        "NewsFeedLoaderGraphQL.SaveNewsFeedItemFile: can't save news feed item: the id is no plain file name: ../escaped"));
}

TEST_F(NewsFeedProviderTest, TheOriginalTextsBecomeTheEnglishEntries) {
    Start();
    answer = [](const Json&) {
        return Json({{"data", {{"news", {{"content", {{"title", "Original"}, {"text", "Text"}}}}}}}}).dump();
    };
    bool done = false;
    // The shared pointer is kept so that the checks below look at the same object the loader fills
    // in.
    auto item = provider->Items[0];
    provider->LoadOriginalTranslate(item, [&] { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_EQ(item->Names->at("en"), "Original");
    EXPECT_EQ(item->Descriptions->at("en"), "Text");
}

// A news provider with fixed items, for the topic index.
class FixedNews : public INewsFeedProvider {
public:
    // The test sets these fields directly and raises the signal itself; changing the items alone
    // notifies nobody.
    std::vector<NewsFeedItemPtr> items;
    bool finished = true;
    Engine::Signal<> updated, count;
    Engine::Signal<>& NewsFeedItemsUpdated() override { return updated; }
    Engine::Signal<>& NewItemCountChanged() override { return count; }
    void AddRedirectInternalURL(const std::string&, OpenURLManager::OpenedByURLEventHandler) override {}
    void RemoveRedirectInternalURL(const std::string&) override {}
    std::vector<NewsFeedItemPtr> NewsFeedItems() override { return items; }
    NewsFeedItemPtr NewsFeedItem(const std::string&) override { return nullptr; }
    bool IsLoadFinished() override { return finished; }
    int NewItemCount() override { return 0; }
    bool IsAnyUnread() override { return false; }
    bool IsItemRead(const std::string&) override { return true; }
    void MarkAsRead(const std::string&) override {}
    void MarkAllAsRead() override {}
    void OpenUrl(const std::string&, const std::string&, const std::string&) override {}
    void OpenUrl(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

TEST_F(NewsFeedProviderTest, TheTopicIndexFollowsTheItems) {
    FixedNews news;
    // With the load unfinished, the index's constructor fills nothing and its updated flag stays
    // false.
    news.finished = false;
    NewsFeedTopicProvider topics(&news);
    EXPECT_FALSE(topics.IsTopicsUpdated());
    auto make = [](const std::string& id, std::vector<std::string> topicIds) {
        auto item = std::make_shared<NewsFeedItem>(std::string());
        item->ID = id;
        for (auto& t : topicIds) {
            NewsFeedTopic topic;
            topic.Id = t;
            item->Topics.push_back(topic);
        }
        return item;
    };
    news.items = {make("n1", {"moon", "mars"}), make("n2", {"moon"})};
    news.finished = true;
    int raised = 0;
    auto c = topics.NewsFeedTopicsUpdated().Subscribe([&] { ++raised; });
    // Stands for the provider's change notice; the index refills inside this call, so the results
    // can be checked without running frames.
    news.updated.Raise();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(topics.GetNewsForTopic("moon"), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(topics.GetNewsForTopic("mars"), std::vector<std::string>{"n1"});
    // A topic without entries is absent, which differs from an empty list.
    EXPECT_EQ(topics.GetNewsForTopic("venus"), std::nullopt);
}

}  // namespace
}  // namespace Tarq::Service::NewsFeed
