/*
 * Runs the media category fetch against a fake GraphQL server and checks the requests sent, the
 * events raised and the point where paging stops; a separate test covers signed video addresses.
 * The fixture's server passes the variables of a request to Category, whose settings shape the
 * reply. Fetch uses a new provider per call, while the request log in graph grows for the whole
 * test, so later fetches are judged by index or by difference.
 */
#include "content/media/MediaCategory.h"

#include <set>

#include "content/testing/ContentTest.h"
#include "content/testing/GraphQLServer.h"
#include "math/Cryptography.h"
#include "services/IConfigDataProvider.h"

namespace Tarq::Service::Media {
namespace {

using Content::Testing::GraphQLServer;
using Json = nlohmann::ordered_json;

Json Video(int n) {
    return {{"id", "v" + std::to_string(n)},
            {"content", {{"langCode", "en"}, {"sourceUrl", "https://cdn/"}, {"httpStreamPlaylist", "https://cdn/p.m3u8"}}}};
}

// A category of `total` items served in pages of the asked size after the asked cursor ("c<n>" is
// the n-th edge's); `broken` pages (by number, from 1) do not parse, `empty` ones have no edges.
struct Category {
    int total = 45;
    std::set<int> broken, empty;
    int page = 0;
    // A cursor names the last edge already received, so the page starts one after it. With total
    // 45 and first 20, after "c40" gives start 40 and edges 41 to 45.
    std::string operator()(const Json& variables) {
        // Counted before use, so the first request is page 1. The count is per request, not
        // derived from the cursor, and restarts only with a new Category.
        ++page;
        const int first = variables.at("first").get<int>();
        int start = 0;
        // The first request carries an explicit null cursor, so presence alone is not enough;
        // substr drops the leading "c".
        if (variables.contains("after") && variables["after"].is_string())
            start = std::stoi(variables["after"].get<std::string>().substr(1));
        Json edges = Json::array();
        // An empty page fails the condition at once but still reports the full totalCount. A
        // broken page keeps good cursors and spoils only its nodes.
        for (int i = start + 1; i <= std::min(total, start + first) && !empty.count(page); ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", broken.count(page) ? Json({{"x", 1}}) : Video(i)}});
        Json items = {{"totalCount", total}, {"edges", edges}};
        return Json({{"data", {{"mediaCategory", {{"id", "cat"}, {"mediaItems", items}}}}}}).dump();
    }
};

class MediaCategoryTest : public Content::Testing::ContentTest {
protected:
    // The fetch's events (the item count of each) once the server is quiet.
    std::vector<size_t> Fetch(bool whole, int count = 20) {
        MediaCategoryProvider provider(graph.states, "cat");
        std::vector<size_t> events;
        auto connection = provider.MediaCategoryUpdated.Subscribe([&](const MediaCategory& c) {
            events.push_back(c.MediaItemsList.size());
            EXPECT_EQ(c.Id, "cat");
        });
        whole ? provider.FillAllMediaCategory() : provider.FillMediaCategory(count);
        // The outcome of the wait is not checked here: a fetch without an event returns an empty
        // list, which fails the caller's comparison.
        FramesUntil([&] { return !events.empty(); });
        Frames(5);  // nothing more follows
        return events;
    }
    Category category;
    // The category is read at each request, so a test may replace it between fetches. It is
    // declared before the server and therefore outlives it.
    GraphQLServer graph{[this](const Json& variables) { return category(variables); }};
};

TEST_F(MediaCategoryTest, AWholeCategoryOfFortyFiveItemsTakesThreePagesAndOneEvent) {
    // The braces make a list holding the single element 45, so this checks the number of events as
    // well as the item count.
    EXPECT_EQ(Fetch(true), std::vector<size_t>{45});
    auto variables = graph.Variables();
    ASSERT_EQ(variables.size(), 3u);
    EXPECT_EQ(variables[0].dump(), R"({"langCode":"en","id":"cat","first":20,"after":null})");
    EXPECT_EQ(variables[1]["after"], "c20");
    EXPECT_EQ(variables[2]["after"], "c40");
}

TEST_F(MediaCategoryTest, AFirstPageHoldingEverythingOrAPartialFillTakesOneRequest) {
    category.total = 7;
    EXPECT_EQ(Fetch(true), std::vector<size_t>{7});
    EXPECT_EQ(graph.Variables().size(), 1u);
    // Restores 45 items and page 0. The server's log is kept, so the partial fill is request index
    // 1.
    category = Category{};
    EXPECT_EQ(Fetch(false, 5), std::vector<size_t>{5});
    EXPECT_EQ(graph.Variables().size(), 2u);
    EXPECT_EQ(graph.Variables()[1]["first"], 5);
}

// A server whose later pages add nothing ends the fetch instead of being asked for ever.
TEST_F(MediaCategoryTest, APageThatAddsNothingEndsTheWholeFetchWithWhatWasFetched) {
    // Page 2 is unparsable in the first round and without edges in the second. Both leave the 20
    // items of page 1, although totalCount still says 45.
    for (auto [broken, empty] : {std::pair{std::set<int>{2}, std::set<int>{}}, std::pair{std::set<int>{}, std::set<int>{2}}}) {
        category = Category{};
        category.broken = broken;
        category.empty = empty;
        const size_t before = graph.Variables().size();
        EXPECT_EQ(Fetch(true), std::vector<size_t>{20});
        EXPECT_EQ(graph.Variables().size() - before, 2u);
    }
    EXPECT_TRUE(log.HasError("Can't parse RequestMediaCategory: Id is null"));
}

class FakeConfig : public IRemoteConfig {
public:
    void Init(std::shared_ptr<Configs::IConfigDataProvider>) override {}
    Engine::Signal<>& OnFetchComplete() override { return fetched; }
    std::optional<nlohmann::ordered_json> GetObjectValue(const std::string&) override { return std::nullopt; }
    std::optional<std::string> GetStringValue(const std::string& key) override {
        return key == "galleryAuthKey" ? std::optional(authKey) : std::nullopt;
    }
    Engine::Signal<> fetched;
    std::string authKey;
};

TEST(AuthorizationTest, AddressesAreSignedWithTheWholeSecondAndTheRemoteKey) {
    FakeConfig config;
    // The hook is shared by the whole process and refers to a local object, so the test resets it
    // before returning.
    RemoteConfigHost::Instance = [&]() -> IRemoteConfig* { return &config; };
    EXPECT_EQ(Authorization::AuthorizingAccessToVideos("https://v/a.m3u8"), std::nullopt);
    config.authKey = "secret";
    // The hashed text is the second in milliseconds followed directly by the key: 1700000000
    // becomes "1700000000000", then "secret".
    const std::string token = MathLib::Cryptography::MD5Hash("1700000000000secret");
    EXPECT_EQ(Authorization::AuthorizingAccessToVideos("https://v/a.m3u8?q=1", 1700000000),
              "https://v/a.m3u8?q=1?timestamp=1700000000000&token=" + token);
    // Now: the text ends in three zeros, and two signatures in one second are the same.
    std::optional<std::string> a, b;
    // The two calls may straddle a second. "x?timestamp=" has 12 characters and the seconds 10
    // digits, so the first 22 differ only then, and the pair is taken again.
    do {
        a = Authorization::AuthorizingAccessToVideos("x");
        b = Authorization::AuthorizingAccessToVideos("x");
    } while (a != b && a->substr(0, 22) != b->substr(0, 22));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->substr(a->find("&token") - 3, 3), "000");
    EXPECT_EQ(a, b);
    RemoteConfigHost::ResetForTesting();
}

}  // namespace
}  // namespace Tarq::Service::Media
