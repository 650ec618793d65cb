// The start-up load against a real server on 127.0.0.1: the brightest category page by page, the
// paging's end when the pages never add up, the ids asked, and a start with no server at all.
#include "app/core/ZandrelSatelliteLoader.h"

#include <gtest/gtest.h>

#include "app/core/ZandrelObjects.h"
#include "app/core/testdata/AppFixture.h"

namespace Tarq::Zandrel {
namespace {

using namespace AppTest;
constexpr const char* Brightest = ZandrelSatelliteLoader::BrightestCategoryIdentifier;

// A page of the brightest category whose edges carry the given cursors.
Json Page(int total, const std::vector<Sgp4::Tle>& tles, const std::vector<std::string>& cursors) {
    Json edges = Json::array();
    for (size_t i = 0; i < tles.size(); ++i) {
        Json edge{{"node", SatelliteNode(tles[i])}};
        if (!cursors[i].empty()) edge["cursor"] = cursors[i];
        edges.push_back(edge);
    }
    return Json{{"content", {{"name", "Brightest"}}}, {"id", Brightest}, {"satellites", {{"totalCount", total}, {"edges", edges}}}};
}

class ZandrelSatelliteLoaderTest : public AppTestBase {
protected:
    void SetUp() override {
        AppTestBase::SetUp();
        // No packaged catalogue in the way: the cache already holds (empty) master categories.
        Sky::Satellites::Request::WriteCacheFile(
            (std::filesystem::path(Sky::Satellites::Request::CacheFolder()) / "Categories.json").string(), Json::array());
    }
    // Answers the brightest pages from `pages` by the cursor asked (none: the first); everything
    // else with an empty answer.
    void ServePages(std::map<std::string, Json> pages) {
        server.Respond([pages](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
            Json data;
            if (asked.variables.value("categoryId", "") == Brightest) {
                const Json& after = asked.variables["satelliteInCategoryAfter"];
                const std::string key = after.is_string() ? after.get<std::string>() : "";
                data["satelliteCategory"] = pages.count(key) ? pages.at(key) : Page(0, {}, {});
            } else {
                data = {{"satelliteMasterCategories", Json::array()},
                        {"satelliteCategory", CategoryPage(ZandrelSatelliteLoader::MainCategoryIdentifier, "Main", 0, {})},
                        {"satellites", Json::array()}};
            }
            res.set_content(Json{{"data", data}}.dump(), "application/json");
        });
    }
    int BrightestPosts() {
        int n = 0;
        for (const auto& asked : server.Requests())
            if (asked.variables.is_object() && asked.variables.value("categoryId", "") == Brightest) ++n;
        return n;
    }
    void Start() {
        objects = std::make_unique<ZandrelObjects>(states);
        loader = objects->Loader();
        _updated = loader->CategoryUpdated().Subscribe([this](const CategoryPtr& c) {
            if (c == loader->BrightestCategory()) ++brightestUpdates;
        });
        objects->Initialize();
    }
    std::unique_ptr<ZandrelObjects> objects;
    ZandrelSatelliteLoader* loader = nullptr;
    int brightestUpdates = 0;

private:
    Engine::Connection _updated;
};

TEST_F(ZandrelSatelliteLoaderTest, ABrightestCategoryInThreePagesTakesThreePosts) {
    auto tles = Tles();  // 7 element sets: pages of 3, 3 and 1
    ServePages({{"", Page(7, {tles[0], tles[1], tles[2]}, {"a1", "a2", "a3"})},
                {"a3", Page(7, {tles[3], tles[4], tles[5]}, {"b1", "b2", "b3"})},
                {"b3", Page(7, {tles[6]}, {"c1"})}});
    Start();
    RunUntil([&] { return loader->BrightestCategory()->IsLoaded(); });
    EXPECT_EQ(loader->BrightestCategory()->Count(), 7);
    Frames(5);
    EXPECT_EQ(BrightestPosts(), 3);
    EXPECT_EQ(brightestUpdates, 3);
    // The first page emptied the category, the later ones added to it: a refresh starts afresh.
    auto first = loader->BrightestCategory()->Satellites();
    EXPECT_EQ(first.front()->id(), tles[0].satelliteNumber);
    EXPECT_EQ(first.back()->id(), tles[6].satelliteNumber);
}

TEST_F(ZandrelSatelliteLoaderTest, PagesThatNeverAddUpEndThePagingWithALogLine) {
    auto tles = Tles();
    struct Case {
        const char* what;
        std::map<std::string, Json> pages;
        int posts;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"the same satellites again", {{"", Page(50, {tles[0], tles[1]}, {"a1", "a2"})}, {"a2", Page(50, {tles[0], tles[1]}, {"a1", "a2"})}},
         2, "a page added no new satellite"},
        {"a repeated cursor", {{"", Page(50, {tles[0]}, {"a1"})}, {"a1", Page(50, {tles[1]}, {"a1"})}}, 2,
         "a page repeats the cursor a1"},
        {"no cursor", {{"", Page(50, {tles[0]}, {""})}}, 1, "a page has no cursor"},
        {"an empty page", {{"", Page(50, {tles[0]}, {"a1"})}}, 2, "a page added no new satellite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from an empty cache for the category.
        std::filesystem::remove(*Sky::Satellites::Request::CategoryFilePath(Brightest));
        const int before = BrightestPosts();
        ServePages(c.pages);
        brightestUpdates = 0;
        Start();
        RunUntil([&] { return brightestUpdates >= c.posts; });
        Frames(10);
        EXPECT_EQ(BrightestPosts() - before, c.posts);
        EXPECT_FALSE(loader->BrightestCategory()->IsLoaded());
        const std::string expected = std::string("ZandrelSatelliteLoader.CreateBrightestRequest: paging ends, ") + c.line;
        bool found = false;
        for (const auto& line : log.infos) found = found || line.starts_with(expected);
        EXPECT_TRUE(found) << expected;
        objects.reset();
        log.infos.clear();
    }
}

TEST_F(ZandrelSatelliteLoaderTest, TheIdsAskedAreThoseAtConstruction) {
    ServePages({});
    ZandrelSatelliteLoader own(states, {Iss, 20580});
    EXPECT_EQ(own.TrackedIdentifiers(), (std::set<std::string>{"20580", "25544"}));
    std::set<int> asked;
    auto c = own.SatellitesUpdated().Subscribe([&](const SatelliteList&, bool tracked, const std::set<int>& ids) {
        if (tracked) asked = ids;
    });
    own.SetParentObject(solar.earth.get());
    own.CreateInitialRequest(false)->Post(false);
    RunUntil([&] { return !asked.empty(); });
    EXPECT_EQ(asked, (std::set<int>{Iss, 20580}));
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].variables["ids"], Json::array({"20580", "25544"}));
}

// No server configured: nothing is sent, one information line per request, no error, and both
// categories stay as they were, with no second page asked.
TEST_F(ZandrelSatelliteLoaderTest, WithoutAServerNothingIsSentAndNothingFails) {
    states->url = "";
    Start();
    Frames(10);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(log.HasInfo("SatelliteRequest.Post: no server configured; satelliteRequest not sent"));
    EXPECT_EQ(loader->MainCategory()->TotalCount, -1);
    EXPECT_EQ(loader->BrightestCategory()->TotalCount, -1);
    EXPECT_EQ(loader->BrightestCategory()->Count(), 0);
}

}  // namespace
}  // namespace Tarq::Zandrel
