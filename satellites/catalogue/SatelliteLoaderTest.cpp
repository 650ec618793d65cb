/*
 * Runs the satellite loader against a loopback catalogue server and checks which object survives a
 * merge, when callbacks run and what a failure leaves in place. The fixture builds a loader on the
 * shared service states with the test Earth as parent; a test sets the server's responder, starts
 * a load and runs frames until its callback has counted. Things already held are reported inside
 * the call itself, so those checks come before a frame runs. Satellites merged directly, from
 * category pages and from searches end up in one registry keyed by NORAD number.
 */
#include "satellites/catalogue/SatelliteLoader.h"

#include <gtest/gtest.h>

#include "satellites/catalogue/testdata/CatalogueServer.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky::Satellites {
namespace {

using CatalogueClientTest::CategoryPage;
using CatalogueClientTest::SatelliteNode;
using CatalogueClientTest::Snapshot;
using MathLib::Vector3D;

class SatelliteLoaderTest : public CatalogueClientTest::CatalogueTestBase {
protected:
    // The base goes first: it creates the states object that the loader is built from, and until
    // then that pointer is null.
    void SetUp() override {
        CatalogueTestBase::SetUp();
        loader = std::make_unique<SatelliteLoader>(states);
        loader->SetParentObject(solar.earth.get());
    }
    // Gives a new object at each call, even for the same element set, so a test can tell by
    // pointer which of two satellites with one id was kept.
    SatellitePtr Make(const Sgp4::Tle& tle, const std::string& name = "") {
        auto satellite = std::make_shared<Sky::Satellite>(tle.satelliteNumber, tle.satelliteNumber, name, tle.line1,
                                                          tle.line2, solar.earth.get(), 10.0);
        satellite->Name = name;
        return satellite;
    }
    // Destroyed before the base's server, states and Earth, as a derived member; the loader was
    // given the Earth as a plain pointer, which must not dangle while the loader lives.
    std::unique_ptr<SatelliteLoader> loader;
};

// The first merge keeps the passed object itself and the second returns that older pointer, so
// code that holds it sees the new data without another lookup.
TEST_F(SatelliteLoaderTest, OneLiveSatellitePerId) {
    const auto iss = SatellitesTest::Iss();
    auto first = Make(iss, "first");
    EXPECT_EQ(loader->MergeSatellite(first), first);
    EXPECT_EQ(loader->Satellites()->Find(25544), first);
    // A second one with the same id: the first object takes its lines, names, magnitude and model.
    const auto moved = SatellitesTest::WithLine2(iss, 17, "200.0000");
    auto second = Make(moved, "second");
    second->FullName = "second full";
    second->StdMagnitude = -1;
    second->ModelId = "iss";
    EXPECT_EQ(loader->MergeSatellite(second), first);
    EXPECT_EQ(loader->Satellites()->size(), 1u);
    EXPECT_EQ(first->Tle2, moved.line2);
    EXPECT_EQ(first->Name, "second");
    EXPECT_EQ(first->FullName, "second full");
    EXPECT_FLOAT_EQ(first->StdMagnitude, -1);
    EXPECT_EQ(first->ModelId, "iss");
    const double jd = 2460877.0;
    // Equal line text would not prove that the orbit follows it, so the updated object must also
    // stand where the one built from the new lines stands.
    EXPECT_LT(Vector3D::Distance(first->GetPosition(jd, {}), second->GetPosition(jd, {})), 1e-6);
    const RawData raw = loader->RawData(25544);
    EXPECT_EQ(raw.NoradId, 25544);
    EXPECT_EQ(raw.Tle2, moved.line2);
    // An unknown id gives a record with number 0 and empty lines instead of an exception.
    const RawData none = loader->RawData(1);
    EXPECT_EQ(none.NoradId, 0);
    EXPECT_TRUE(none.Tle1.empty() && none.Tle2.empty());
}

// The source brings three ids and the destination already has one of them, so two are added: 1 + 2
// = 3. The invalid counts are summed, 2 + 1 = 3, while name and cursor are taken over from the
// source.
TEST_F(SatelliteLoaderTest, MergingACategoryAddsOnlyTheMissingIds) {
    auto tles = Snapshot(3);
    Category source("c", "Source", 3, 1, std::optional<std::string>("c3"));
    for (const auto& tle : tles) source.AddOrReplace(Make(tle, "new"));
    Category destination("c");
    auto held = Make(tles[1], "held");
    destination.AddOrReplace(held);
    destination.InvalidCount = 2;
    loader->MergeCategories(source, destination);
    EXPECT_EQ(destination.Count(), 3);
    EXPECT_EQ(destination.InvalidCount, 3);
    EXPECT_EQ(destination.Name, "Source");
    EXPECT_EQ(destination.Cursor, "c3");
    EXPECT_EQ(loader->Satellites()->size(), 3u);  // every source satellite reached the registry
    // The destination keeps its own pointer although the source brought another object for that
    // id.
    EXPECT_EQ(destination.Satellite(tles[1].satelliteNumber), held);
    EXPECT_EQ(held->Name, "held");  // the category's own was not the registry's
}

// A category with a total of 1 that holds one satellite counts as loaded. No frame runs before the
// count is checked, so both callbacks must have run inside the load calls.
TEST_F(SatelliteLoaderTest, HeldThingsAnswerAtOnce) {
    auto category = std::make_shared<Category>("done", "Done", 1, 0);
    category->AddOrReplace(Make(SatellitesTest::Iss()));
    int calls = 0;
    loader->LoadCategory(category, [&](const CategoryPtr& c) {
        EXPECT_EQ(c, category);
        ++calls;
    });
    // Filling a category by hand does not put its satellite into the loader's registry, so one is
    // merged here for LoadSatellite to find.
    auto iss = loader->MergeSatellite(Make(SatellitesTest::Iss()));
    loader->LoadSatellite(25544, [&](const SatellitePtr& s) {
        EXPECT_EQ(s, iss);
        ++calls;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SatelliteLoaderTest, ACategoryFillsUpPageByPage) {
    std::vector<Json> nodes;
    for (const auto& tle : Snapshot(5)) nodes.push_back(SatelliteNode(tle));
    server.Respond([&](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
        // The variables are read through a const JSON object, where operator[] needs the key to
        // exist, so the client has to send an explicit null for the first page.
        const bool first = asked.variables["satelliteInCategoryAfter"].is_null();
        // Five nodes are split 3 + 2. Any non-null cursor gets the last two, which is why the
        // cursor actually sent is checked separately below.
        const std::vector<Json> part = first ? std::vector<Json>(nodes.begin(), nodes.begin() + 3)
                                             : std::vector<Json>(nodes.begin() + 3, nodes.end());
        res.set_content(Json{{"data", {{"satelliteCategory", CategoryPage("five", "Five", 5, part)}}}}.dump(),
                        "application/json");
    });
    auto category = std::make_shared<Category>("five");
    int updates = 0, completions = 0;
    auto c = loader->CategoryUpdated().Subscribe([&](const CategoryPtr& updated) {
        EXPECT_EQ(updated, category);
        ++updates;
    });
    loader->LoadCategory(category, [&](const CategoryPtr&) { ++completions; });
    RunUntil([&] { return completions == 1; });
    EXPECT_EQ(category->Count(), 3);
    EXPECT_EQ(category->Cursor, "c3");
    // With 3 of 5 satellites the category is incomplete, so the next LoadCategory asks the server
    // again, from the stored cursor, instead of answering at once.
    EXPECT_FALSE(category->IsLoaded());
    loader->LoadCategory(category, [&](const CategoryPtr&) { ++completions; });
    RunUntil([&] { return completions == 2; });
    EXPECT_EQ(server.Requests().at(1).variables["satelliteInCategoryAfter"], "c3");
    EXPECT_EQ(category->Count(), 5);
    EXPECT_TRUE(category->IsLoaded());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(loader->Satellites()->size(), 5u);
}

// Without a connection every load still calls back, with the failure, and the search ends.
TEST_F(SatelliteLoaderTest, AConnectionFailureCallsBackAndEndsTheSearch) {
    // The loader works on this same states object, so an address changed after SetUp counts for
    // the loads started below.
    states->url = "http://127.0.0.1:1";
    auto category = std::make_shared<Category>("zl-v-2");
    int updates = 0, calls = 0;
    auto c = loader->CategoryUpdated().Subscribe([&](const CategoryPtr&) { ++updates; });
    loader->LoadCategory(category, [&](const CategoryPtr& got) {
        EXPECT_EQ(got, category);
        ++calls;
    });
    // Starts as a real satellite, so the check for null below proves that the callback delivered
    // null. In the same way "found" starts without a value, to tell an empty list from no list.
    SatellitePtr loaded = Make(SatellitesTest::Iss());
    loader->LoadSatellite(25544, [&](const SatellitePtr& s) { loaded = s, ++calls; });
    std::optional<SatelliteList> found;
    loader->Search("iss", [&](const std::string& key, const std::optional<std::string>& bookmark,
                              const std::optional<SatelliteList>& s) {
        EXPECT_EQ(key, "iss");
        EXPECT_FALSE(bookmark);
        found = s, ++calls;
    });
    // No frame has run yet: the failure arrives later, and until then the search counts as open.
    EXPECT_FALSE(loader->IsSearchEnded());
    RunUntil([&] { return calls == 3; });
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(category->TotalCount, -1);  // left as it was
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->empty());
    EXPECT_TRUE(loader->IsSearchEnded());
    EXPECT_TRUE(loader->Satellites()->empty());
}

// Results list only satellites new to the registry, and set 0 is merged beforehand. The "iss"
// pages carry sets 0 and 1, then set 2, then nothing, so the reported sizes are 1, 1 and 0. The
// registry ends with three satellites, as set 3 is never served.
TEST_F(SatelliteLoaderTest, SearchPagesNewSatellitesAndDropsStaleAnswers) {
    auto tles = Snapshot(4);
    server.Respond([&](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
        const std::string key = asked.variables["searchKey"];
        const bool first = asked.variables["searchBookmark"].is_null();
        // Stays empty for any other key or bookmark. The third "iss" request carries "iss-2" and
        // so gets a page without satellites.
        Json satellites = Json::array();
        if (key == "known")
            satellites.push_back(SatelliteNode(tles[0]));
        else if (key == "iss" && first)
            satellites = {SatelliteNode(tles[0]), SatelliteNode(tles[1])};
        else if (key == "iss" && asked.variables["searchBookmark"] == "iss-1")
            satellites = {SatelliteNode(tles[2])};
        res.set_content(
            Json{{"data", {{"searchSatellite", {{"bookmark", key + (first ? "-1" : "-2")}, {"satellites", satellites}}}}}}
                .dump(),
            "application/json");
    });
    loader->MergeSatellite(Make(tles[0]));
    std::vector<std::pair<std::optional<std::string>, std::size_t>> pages;
    // 99 stands for a callback without a list, so that case cannot pass for an empty page.
    auto collect = [&](const std::string&, const std::optional<std::string>& bookmark,
                       const std::optional<SatelliteList>& s) { pages.emplace_back(bookmark, s ? s->size() : 99); };

    // Only satellites already known: an empty result, but the search goes on.
    loader->Search("known", collect);
    RunUntil([&] { return pages.size() == 1; });
    // The server did send a satellite here, but it was already known and left out. Size 0
    // therefore does not mean the end; IsSearchEnded tells that.
    EXPECT_EQ(pages[0].second, 0u);
    EXPECT_FALSE(loader->IsSearchEnded());

    // A different text starts again from a null bookmark, while repeating the same text continues
    // from the stored one.
    loader->Search("iss", collect);
    RunUntil([&] { return pages.size() == 2; });
    EXPECT_EQ(pages[1], (std::pair<std::optional<std::string>, std::size_t>{"iss-1", 1u}));
    EXPECT_EQ(loader->CurrentSearchBookmark(), "iss-1");
    loader->Search("iss", collect);
    RunUntil([&] { return pages.size() == 3; });
    EXPECT_EQ(server.Requests().back().variables["searchBookmark"], "iss-1");
    EXPECT_EQ(pages[2].second, 1u);
    loader->Search("iss", collect);
    RunUntil([&] { return pages.size() == 4; });
    EXPECT_EQ(pages[3].second, 0u);
    EXPECT_TRUE(loader->IsSearchEnded());  // a page without satellites is the last
    EXPECT_EQ(loader->Satellites()->size(), 3u);

    // An answer for A after a search for B, and any answer after a cancel, has no effect.
    const std::size_t before = pages.size();
    loader->Search("known", collect);
    loader->Search("iss", collect);
    RunUntil([&] { return pages.size() == before + 1; });
    // A callback that must not run can only be shown by waiting, so these frames give the answer
    // for "known" time to come in.
    for (int i = 0; i < 5; ++i) Frames(1);
    EXPECT_EQ(pages.size(), before + 1);
    EXPECT_EQ(loader->CurrentSearchKey(), "iss");
    // Cancelling takes effect before the next frame: the key is cleared and the search counts as
    // ended, without a report to the callback.
    loader->Search("known", collect);
    loader->CancelSearch();
    EXPECT_TRUE(loader->IsSearchEnded());
    EXPECT_FALSE(loader->CurrentSearchKey());
    for (int i = 0; i < 10; ++i) Frames(1);
    EXPECT_EQ(pages.size(), before + 1);
}

// "twin" is both a child of "a" and a top-level entry. The lookup goes through the children of "a"
// before the next top-level entry, so the nested one wins. Categories() counts the two top-level
// entries only.
TEST_F(SatelliteLoaderTest, CategoriesDepthFirstAndKeptWhenAnAnswerFails) {
    const Json master = Json::parse(R"([
        {"id": "a", "content": {"name": "A"}, "categories": [
            {"id": "twin", "content": {"name": "first twin"}, "satellites": {"totalCount": 1}}]},
        {"id": "twin", "content": {"name": "second twin"}, "categories": []}])");
    server.RespondData({{"satelliteMasterCategories", master}});
    int events = 0;
    auto c = loader->CategoriesUpdated().Subscribe([&](const CategoryList&) { ++events; });
    loader->LoadCategories();
    RunUntil([&] { return events == 1; });
    ASSERT_EQ(loader->Categories().size(), 2u);
    ASSERT_TRUE(loader->Category("twin"));
    EXPECT_EQ(loader->Category("twin")->Name, "first twin");
    EXPECT_FALSE(loader->Category("none"));

    // Now the cache answers at once, and failed server answers keep what is in force.
    struct Case {
        const char* name;
        std::string url;
        // Null leaves the earlier responder in place; the refused connection needs only another
        // address.
        std::function<void(httplib::Response&)> serve;
    };
    for (const Case& k : {Case{"connection refused", "http://127.0.0.1:1", nullptr},
                          Case{"errors", server.Url(),
                               [](httplib::Response& res) {
                                   res.set_content(R"({"errors":[{"message":"x","path":["satelliteMasterCategories"]}]})",
                                                   "application/json");
                               }},
                          Case{"not a list", server.Url(), [](httplib::Response& res) {
                                   res.set_content(R"({"data":{"satelliteMasterCategories":{"id":"a"}}})",
                                                   "application/json");
                               }}}) {
        // The responder stays installed after the loop's temporary list of cases is gone, so it
        // captures its own copy of the function, not a reference to k.
        if (k.serve) server.Respond([serve = k.serve](const CatalogueClientTest::Asked&, httplib::Response& res) { serve(res); });
        states->url = k.url;
        const int before = events;
        loader->LoadCategories();
        EXPECT_EQ(events, before + 1) << k.name;  // the cached answer
        for (int i = 0; i < 10; ++i) Frames(1);
        EXPECT_EQ(events, before + 1) << k.name;
        EXPECT_EQ(loader->Categories().size(), 2u) << k.name;
    }
    // A list the server really sent empty is in force.
    states->url = server.Url();
    server.RespondData({{"satelliteMasterCategories", Json::array()}});
    loader->LoadCategories();
    // The cached list of two is reported first, so the wait is for the empty list itself and not
    // for an event count.
    RunUntil([&] { return loader->Categories().empty(); });
}

// The registry hands over its satellite table itself: what the loader merges is found through
// the registry at once, and its live view shows it.
TEST_F(SatelliteLoaderTest, TheRegistrysTableIsTheLoadersMap) {
    // Declared before the registry, so it is destroyed after it.
    Sky::Testing::RegistryDatabase db;
    SolarBaseObjects registry;
    auto own = std::make_unique<SatelliteLoader>(states);
    // The registry takes ownership below, but moving a unique_ptr leaves the object where it is,
    // so this pointer is valid as long as the registry keeps the loader.
    SatelliteLoader* installed = own.get();
    registry.SetSatellitesLoader(std::move(own));
    registry.Initialize();
    EXPECT_EQ(installed->ParentObject(), registry.Earth());
    auto view = registry.SkyObjects(SkyObjectType::Satellite);
    // Compares the table's identity, not its contents. The view is taken before the merge and
    // still shows the satellite merged later.
    EXPECT_EQ(installed->Satellites(), view);
    EXPECT_FALSE(registry.SkyObject(SkyObjectType::Satellite, 25544));
    auto iss = installed->MergeSatellite(Make(SatellitesTest::Iss()));
    EXPECT_EQ(registry.SkyObject<Sky::Satellite>(SkyObjectType::Satellite, 25544), iss);
    EXPECT_EQ(view->size(), 1u);
    EXPECT_FALSE(registry.SkyObject<Sky::Satellite>(SkyObjectType::Planet, 3));  // the Earth is no satellite
    EXPECT_TRUE(registry.SkyObject(SkyObjectType::Planet, 3));
    // Orrery settings reach the satellites too.
    registry.SetFakeSizeProgress(0.5f);
    EXPECT_FLOAT_EQ(iss->FakeSizeProgress(), 0.5f);
    SolarConstructor::ResetForTesting();
}

}  // namespace
}  // namespace Tarq::Sky::Satellites
