// The server search under the results tab: one request at a time, a new text cancels the request
// under way and drops its reply, pages of only known satellites are followed by the next page,
// and the trailing row says whether more can come. Scripted, and once over a real server.
#include "app_interface/search/SatellitesSearchSource.h"

#include <gtest/gtest.h>

#include "app_interface/search/Item.h"
#include "app_interface/search/testdata/SearchFixture.h"
#include "satellites/catalogue/SatelliteLoader.h"
#include "ui/search/SearchResultsTab.h"

namespace Tarq::Zandrel::Search {
namespace {

using namespace SearchTest;

class SatellitesSearchSourceTest : public SearchTestBase {
protected:
    Interface::SearchResultsTab& Results() { return *provider->SearchResults(); }
    void Tap() { provider->SelectItem(*Results().FindMoreItem); }
    // The ids of the listed results and what the trailing row is (-1 find more, -2 no more).
    std::vector<int> Listed() {
        std::vector<int> ids;
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < Results()[s].NumItems(); ++i) {
                const auto& item = Results()[s][i];
                if (item == Results().FindMoreItem) ids.push_back(-1);
                else if (item == Results().NoMoreItem) ids.push_back(-2);
                else if (auto* it = dynamic_cast<Item*>(item.get())) ids.push_back(it->SkyObject()->id());
            }
        return ids;
    }
};

TEST_F(SatellitesSearchSourceTest, RepeatedTapsFetchPagesAndListEachSatelliteOnce) {
    MakeProvider();
    Results().SetSearchText("zz");
    EXPECT_EQ(Listed(), (std::vector<int>{-1}));
    Tap();
    ASSERT_EQ(loader.searches.size(), 1u);
    loader.Answer(0, {Sat(60001), Sat(60002)}, false);
    EXPECT_EQ(Listed(), (std::vector<int>{60001, 60002, -1}));
    Tap();
    ASSERT_EQ(loader.searches.size(), 2u);
    EXPECT_EQ(loader.searches[1].key, "zz");
    loader.Answer(1, {Sat(60002), Sat(60003)}, false);
    EXPECT_EQ(Listed(), (std::vector<int>{60001, 60002, 60003, -1}));
}

TEST_F(SatellitesSearchSourceTest, ATextWithoutServerResultsEndsWithTheNoMoreRow) {
    MakeProvider();
    Results().SetSearchText("qqq");
    Tap();
    loader.Answer(0, {}, true);
    EXPECT_EQ(Listed(), (std::vector<int>{-2}));
    EXPECT_FALSE(Results().ExternalSearchSource()->IsSearching());
}

TEST_F(SatellitesSearchSourceTest, ANewCharacterCancelsTheRequestAndItsReplyIsDropped) {
    MakeProvider();
    Results().SetSearchText("is");
    Tap();
    ASSERT_EQ(loader.searches.size(), 1u);
    EXPECT_TRUE(Results().ExternalSearchSource()->IsSearching());
    const int cancels = loader.cancels;
    Results().SetSearchText("iss");
    EXPECT_EQ(loader.cancels, cancels + 1);
    EXPECT_FALSE(Results().ExternalSearchSource()->IsSearching());
    // The reply comes all the same (the loader would drop it too): nothing is listed.
    loader.searches[0].completion("is", std::nullopt, SatelliteList{Sat(60010)});
    EXPECT_EQ(Listed(), (std::vector<int>{-1}));
    Tap();
    ASSERT_EQ(loader.searches.size(), 2u);
    EXPECT_EQ(loader.searches[1].key, "iss");
    loader.Answer(1, {Sat(60011)}, false);
    EXPECT_EQ(Listed(), (std::vector<int>{60011, -1}));
}

TEST_F(SatellitesSearchSourceTest, APageOfOnlyKnownSatellitesIsFollowedByTheNextPage) {
    MakeProvider();
    Results().SetSearchText("known");
    Tap();
    loader.Answer(0, {}, false);  // everything on it was known
    ASSERT_EQ(loader.searches.size(), 2u);
    EXPECT_EQ(loader.searches[1].key, "known");
    EXPECT_TRUE(Results().ExternalSearchSource()->IsSearching());
    loader.Answer(1, {Sat(60020)}, false);
    EXPECT_EQ(Listed(), (std::vector<int>{60020, -1}));

    // At most ten pages in a row that bring nothing.
    Tap();
    for (size_t i = 2; i < loader.searches.size() && i < 30; ++i) loader.Answer(i, {}, false);
    EXPECT_EQ(loader.searches.size(), 2u + SatellitesSearchSource::MaxEmptyPages);
    EXPECT_EQ(Listed(), (std::vector<int>{60020, -2}));
    EXPECT_FALSE(Results().ExternalSearchSource()->IsSearching());
}

// The application's loader over a catalogue server on 127.0.0.1.
TEST_F(SatellitesSearchSourceTest, TheServersPagesReachTheResults) {
    server.Respond([&](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
        const std::string key = asked.variables.value("searchKey", "");
        const bool first = asked.variables["searchBookmark"].is_null();
        CatalogueClientTest::Json satellites = CatalogueClientTest::Json::array();
        if (key == "iss" && first) satellites = {CatalogueClientTest::SatelliteNode(iss, 61001), CatalogueClientTest::SatelliteNode(iss, 61002)};
        res.set_content(CatalogueClientTest::Json{{"data", {{"searchSatellite", {{"bookmark", key + "-1"}, {"satellites", satellites}}}}}}.dump(),
                        "application/json");
    });
    states->url = server.Url();
    Sky::Satellites::SatelliteLoader real(states);
    real.SetParentObject(solar.earth.get());
    Provider::Sources s;
    s.objects = objects.get();
    s.loader = &real;
    provider = std::make_unique<Provider>(s);
    Results().SetSearchText("iss");
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return !Results().ExternalSearchSource()->IsSearching(); }));
    EXPECT_EQ(Listed(), (std::vector<int>{61001, 61002, -1}));
    EXPECT_EQ(server.Requests().back().variables["searchKey"], "iss");
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return !Results().ExternalSearchSource()->IsSearching(); }));
    EXPECT_EQ(server.Requests().back().variables["searchBookmark"], "iss-1");
    EXPECT_EQ(Listed(), (std::vector<int>{61001, 61002, -2}));
    provider.reset();
}

}  // namespace
}  // namespace Tarq::Zandrel::Search
