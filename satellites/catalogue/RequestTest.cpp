/*
 * Drives the catalogue request end to end against a local test server and the real cache folder,
 * and checks what callers, the log and the files receive. A typical test chains builders on a
 * fresh request, starts it with Post or Local, and lets completions write into local variables
 * captured by reference. Posted answers come later, so RunUntil has to run before these variables
 * are read or go out of scope, while Local calls its completions before it returns. The fixture
 * shares the server, the service states and the log among the requests of one test, so error
 * counts add up and a changed language or address stays changed.
 */
#include "satellites/catalogue/Request.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonText.h"
#include "satellites/catalogue/Category.h"
#include "satellites/catalogue/testdata/CatalogueServer.h"

namespace Tarq::Sky::Satellites {
namespace {

namespace fs = std::filesystem;
using CatalogueClientTest::CategoryPage;
using CatalogueClientTest::SatelliteNode;
using CatalogueClientTest::Snapshot;

class RequestTest : public CatalogueClientTest::CatalogueTestBase {
protected:
    // Looks for one matching line anywhere in the log so far. It says nothing of how often the
    // line occurs or which request wrote it.
    bool HasErrorStartingWith(const std::string& prefix) const {
        // rfind with start position 0 can match only at the beginning of the line, so it serves as
        // a "starts with" test without scanning the rest.
        for (const auto& line : log.errors)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Gives the file's raw content. Binary mode matters because cache files are not text and must
    // not have line endings translated. A file that cannot be opened gives an empty string, not an
    // error.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// ---- The operation --------------------------------------------------------------------------

TEST_F(RequestTest, TheStartUpOperationTextAndItsVariables) {
    auto request = NewRequest();
    // This request is neither posted nor replayed, so empty completions are enough here; only the
    // text and variables it has built are examined.
    request->Categories({}).CategorySatellites("zl-v-2", {}).Satellites({"25544", "20580"}, {});
    // The dumped text is compared, so the order counts too: the variables stand in the order in
    // which the builders set them, not alphabetically, and langCode appears once although three
    // builders set it.
    EXPECT_EQ(request->QueryData().dump(),
              R"({"langCode":"en","categoryId":"zl-v-2","satelliteInCategoryAfter":null,"ids":["25544","20580"]})");
    // Each declaration takes its name and place from the variables and its type from ParamToType.
    // The blocks follow in builder order, with a line break after each one, the last included.
    EXPECT_EQ(request->Schema(),
              "query satelliteRequest($langCode: LangCode, $categoryId: SatelliteCategoryID!, $satelliteInCategoryAfter: "
              "SatelliteCursor, $ids: [SatelliteID!]!) { " +
                  QueryDetails::CategoriesDetails + "\n" + QueryDetails::CategoryDetails() + "\n" +
                  QueryDetails::SatellitesDetails() + "\n" + " }");
    EXPECT_EQ(request->Tags(), (std::vector<std::string>{"satelliteMasterCategories", "satelliteCategory", "satellites"}));
    // The blocks with the satellite selection in place of the placeholder.
    EXPECT_EQ(QueryDetails::SatelliteDetails(),
              "\n\t\t\tsatellite(id: $id) {\n\t\t\t\t\n\t\t\tcontent(langCode: $langCode) {\n\t\t\t\tname\n\t\t\t\tfullname"
              "\n\t\t\t}\n\t\t\tid\n\t\t\tnoradId\n\t\t\ttle1\n\t\t\ttle2\n\t\t\tintrinsicMagnitude\n\t\t\tmodelId\n\t\t"
              "\n\t\t\t}\n\t\t");
    // The category page and the search embed this same selection, so it is written once here and
    // spliced into both expected texts.
    const std::string selection =
        "\n\t\t\tcontent(langCode: $langCode) {\n\t\t\t\tname\n\t\t\t\tfullname\n\t\t\t}\n\t\t\tid\n\t\t\tnoradId"
        "\n\t\t\ttle1\n\t\t\ttle2\n\t\t\tintrinsicMagnitude\n\t\t\tmodelId\n\t\t";
    EXPECT_EQ(QueryDetails::CategoryDetails(),
              "\n\t\t\tsatelliteCategory(id: $categoryId) {\n\t\t\t\tcontent(langCode: $langCode) {\n\t\t\t\t\tname\n\t\t\t\t}"
              "\n\t\t\t\tid\n\t\t\t\tsatellites (after: $satelliteInCategoryAfter) {\n\t\t\t\t\ttotalCount\n\t\t\t\t\tedges {"
              "\n\t\t\t\t\t\tcursor\n\t\t\t\t\t\tnode {\n\t\t\t\t\t\t\t" +
                  selection + "\n\t\t\t\t\t\t}\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t");
    EXPECT_EQ(QueryDetails::SearchDetails(),
              "\n\t\t\tsearchSatellite(key: $searchKey, bookmark: $searchBookmark) {\n\t\t\t\tbookmark\n\t\t\t\tsatellites {"
              "\n\t\t\t\t\t" + selection + "\n\t\t\t\t}\n\t\t\t}\n\t\t");
    // A placeholder left in the text would be sent to the server as an unknown field.
    EXPECT_EQ(QueryDetails::SearchDetails().find("satelliteData"), std::string::npos);
}

TEST_F(RequestTest, OneBlockDeclaresTheLanguageOnlyAndVariablesKeepTheirPlace) {
    auto categories = NewRequest();
    categories->Categories({});
    EXPECT_EQ(categories->Schema(),
              "query satelliteRequest($langCode: LangCode) { " + QueryDetails::CategoriesDetails + "\n }");

    auto search = NewRequest();
    search->Search("iss", std::nullopt, {});
    // The language changes between two builder calls on one request. The result must be "de",
    // which shows that each builder reads the language anew when it is called.
    states->language = "de";
    search->Search("tle", "b1", {});
    // The second search overwrites the values in place: "iss" becomes "tle" and the null bookmark
    // becomes "b1". The tag below is likewise listed once, so a repeated block replaces the
    // earlier one instead of asking twice.
    EXPECT_EQ(search->QueryData().dump(), R"({"langCode":"de","searchKey":"tle","searchBookmark":"b1"})");
    EXPECT_EQ(search->Tags(), (std::vector<std::string>{"searchSatellite"}));
    auto page = NewRequest();
    page->CategorySatellites("a", std::string(), {});
    EXPECT_TRUE(page->QueryData()["satelliteInCategoryAfter"].is_null());  // an empty cursor is the first page
    // The message is part of what is checked, hence try and catch in place of EXPECT_THROW. FAIL
    // returns from the test and does not throw, so the handler below cannot swallow it.
    try {
        Request::ParamToType("limit");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Key param doesn't exist: limit");
    }
}

// ---- One satellite --------------------------------------------------------------------------

TEST_F(RequestTest, ASatelliteObjectAndWhatItMayLack) {
    auto request = NewRequest(7);
    const auto iss = SatellitesTest::Iss();
    auto full = request->ParseSatellite(SatelliteNode(iss));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id(), 25544);
    EXPECT_EQ(full->NoradId, 25544);
    EXPECT_EQ(full->Name, iss.name);
    EXPECT_EQ(full->FullName, iss.name + " full");
    EXPECT_FLOAT_EQ(full->StdMagnitude, -1.5f);
    EXPECT_EQ(full->ModelId, "m25544");
    EXPECT_EQ(full->Tle1, iss.line1);
    EXPECT_EQ(full->name(), "25544");  // the name argument is the NORAD text

    // A satellite stays usable without its optional values. Here noradId and intrinsicMagnitude
    // are null and modelId is absent altogether, so both ways of lacking a value are covered.
    Json bare = SatelliteNode(iss, 900001);
    bare["noradId"] = nullptr;
    bare["intrinsicMagnitude"] = nullptr;
    bare.erase("modelId");
    auto lacking = request->ParseSatellite(bare);
    ASSERT_TRUE(lacking);
    EXPECT_EQ(lacking->id(), 900001);
    // With noradId null the number falls back to the id, 900001, while the name argument, which is
    // the NORAD text, stays empty.
    EXPECT_EQ(lacking->NoradId, 900001);
    EXPECT_EQ(lacking->name(), "");
    // An unknown magnitude becomes 99.9. Larger magnitudes mean fainter objects, so a satellite of
    // unknown brightness counts as extremely faint, not as bright as 0 would make it.
    EXPECT_FLOAT_EQ(lacking->StdMagnitude, 99.9f);
    EXPECT_EQ(lacking->ModelId, "");

    // The value is right but its type is not: an id must arrive as a string. The satellite is
    // refused, not converted.
    Json numeric = SatelliteNode(iss);
    numeric["id"] = 25544;
    EXPECT_FALSE(request->ParseSatellite(numeric));
    // Exactly one error also proves that the two satellites parsed before, the bare one included,
    // logged nothing.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].rfind("SatelliteRequest.ParseSatellite: can't parse: ", 0), 0u);
    EXPECT_NE(log.errors[0].find(" json: " + Engine::JsonText::Excerpt(numeric)), std::string::npos);

    Json broken = SatelliteNode(iss);
    // A TLE line has 69 characters; 40 of them cannot make an orbit, so the whole satellite is
    // refused and a second error is logged.
    broken["tle2"] = iss.line2.substr(0, 40);
    EXPECT_FALSE(request->ParseSatellite(broken));
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_FALSE(request->ParseSatellites(Json::object()));  // not a list: none, not empty
    EXPECT_TRUE(request->ParseSatellites(Json::array())->empty());
}

// ---- A category page over the wire ----------------------------------------------------------

TEST_F(RequestTest, APageOfTwentyEdgesOfWhichTwoDoNotParse) {
    std::vector<Json> nodes;
    for (const auto& tle : Snapshot(20)) nodes.push_back(SatelliteNode(tle));
    nodes[4]["id"] = 5;                                  // a number, not a text
    nodes[11]["tle1"] = nodes[11]["tle1"].get<std::string>().substr(0, 50);  // a cut line
    // 151 is the size of the whole category and 20 that of this page. The two differ so that the
    // test can tell which of them ends up in TotalCount.
    const Json page = CategoryPage("100-or-so-brightest", "Brightest", 151, nodes);
    server.RespondData({{"satelliteCategory", page}});

    CategoryPtr result;
    std::optional<SatelliteList> satellites;
    int calls = 0;
    // The test keeps no pointer to this request after the statement ends, yet its completion must
    // still be called once the answer arrives.
    NewRequest()
        ->CategorySatellites("100-or-so-brightest",
                             [&](const CategoryPtr& c, const std::optional<SatelliteList>& s) {
                                 ++calls;
                                 result = c;
                                 satellites = s;
                             })
        .Post(true);
    RunUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(result && satellites);
    EXPECT_EQ(result->Identifier(), "100-or-so-brightest");
    EXPECT_EQ(result->Name, "Brightest");
    EXPECT_EQ(result->TotalCount, 151);
    // Of 20 edges, those at indexes 4 and 11 fail, which leaves 18 satellites and 2 counted as
    // invalid. One bad entry does not cost the rest of the page.
    EXPECT_EQ(result->InvalidCount, 2);
    EXPECT_EQ(result->Count(), 18);
    // The cursor belongs to the last edge of the page, c20, and does not follow the 18 that
    // parsed. The next page would otherwise start too early.
    EXPECT_EQ(result->Cursor, "c20");
    ASSERT_EQ(satellites->size(), 18u);
    // Index 4 was refused, so the entries behind it move up by one: position 4 of the result holds
    // entry 5 of the snapshot, the last of Snapshot(6).
    EXPECT_EQ((*satellites)[4]->NoradId, Snapshot(6)[5].satelliteNumber);
    EXPECT_EQ(server.Requests().at(0).variables.dump(),
              R"({"langCode":"en","categoryId":"100-or-so-brightest","satelliteInCategoryAfter":null})");

    // The first page went to the cache, in the compact binary form, and replays from there.
    const auto path = *Request::CategoryFilePath("100-or-so-brightest");
    const std::string bytes = Bytes(path);
    // With exceptions turned off, the parser marks unreadable input as discarded. Being discarded
    // as JSON text shows that the file holds the binary form, despite the ".json" names of the
    // other cache files.
    EXPECT_TRUE(Json::parse(bytes, nullptr, false).is_discarded());
    // The file keeps the server's answer as it came, with the two bad edges still in it, not the
    // list of parsed satellites.
    EXPECT_EQ(Request::ReadCacheFile(path), page);
    CategoryPtr replayed;
    NewRequest()
        ->CategorySatellites("100-or-so-brightest",
                             [&](const CategoryPtr& c, const std::optional<SatelliteList>&) { replayed = c; })
        .Local();
    ASSERT_TRUE(replayed);
    // The replay needs no waiting. It goes through the same parser, which refuses the same two
    // edges again and arrives at 18.
    EXPECT_EQ(replayed->Count(), 18);

    // A later page (after a cursor) never reaches the cache.
    server.RespondData({{"satelliteCategory", CategoryPage("100-or-so-brightest", "B", 151, {nodes[0]})}});
    calls = 0;
    NewRequest()
        ->CategorySatellites("100-or-so-brightest", std::string("c20"),
                             [&](const CategoryPtr&, const std::optional<SatelliteList>&) { ++calls; })
        .Post(true);
    RunUntil([&] { return calls > 0; });
    // The second answer has another name and a single satellite, so any write would have changed
    // the bytes. Replacing the file with a later page would make a replay begin in the middle of
    // the category.
    EXPECT_EQ(Bytes(path), bytes);
    EXPECT_EQ(server.Requests().back().variables["satelliteInCategoryAfter"], "c20");
}

TEST_F(RequestTest, AnEmptyPageIsLoadedAndWritesNothing) {
    // The server claims 40 satellites but sends no edge, a contradiction the parser has to settle.
    server.RespondData({{"satelliteCategory", CategoryPage("empty", "Empty", 40, {})}});
    CategoryPtr result;
    std::optional<SatelliteList> satellites;
    NewRequest()
        ->CategorySatellites("empty", [&](const CategoryPtr& c, const std::optional<SatelliteList>& s) {
            result = c;
            satellites = s;
        })
        .Post(true);
    RunUntil([&] { return result != nullptr; });
    // A page without edges counts as a total of 0, whatever the server claimed, and has no cursor.
    // It is still a loaded category with an empty list, which callers can tell from a failure.
    EXPECT_EQ(result->TotalCount, 0);
    EXPECT_EQ(result->InvalidCount, 0);
    EXPECT_FALSE(result->Cursor);
    EXPECT_TRUE(result->IsLoaded());
    ASSERT_TRUE(satellites);
    EXPECT_TRUE(satellites->empty());
    EXPECT_FALSE(fs::exists(*Request::CategoryFilePath("empty")));
}

// ---- Master categories and the satellite list -----------------------------------------------

TEST_F(RequestTest, MasterCategoriesWithSubCategoriesAndTheCacheRules) {
    // Three kinds of category in one answer: m1 with a sub-category list that contains a stray
    // string and a count that is no number, and m2 with no sub-categories at all but a count of
    // its own.
    const Json master = Json::parse(R"([
        {"id": "m1", "content": {"name": "Stations"}, "categories": [
            {"id": "s1", "content": {"name": "Crewed"}, "satellites": {"totalCount": 5}},
            "not a category",
            {"id": "s2", "content": {"name": "Cargo"}, "satellites": {"totalCount": "many"}}]},
        {"id": "m2", "content": {"name": "Alone"}, "satellites": {"totalCount": 12}}])");
    const Json list = Json::array({SatelliteNode(SatellitesTest::Iss())});
    server.RespondData({{"satelliteMasterCategories", master}, {"satellites", list}});

    std::optional<CategoryList> categories;
    std::optional<SatelliteList> satellites;
    int calls = 0;
    auto request = NewRequest();
    request->Categories([&](const std::optional<CategoryList>& c) { categories = c, ++calls; })
        .Satellites({"25544"}, [&](const std::optional<SatelliteList>& s) { satellites = s, ++calls; });
    // A fresh installation replays nothing.
    request->Local();
    // A missing cache file is no failure for the caller: the completions are not called at all.
    // The same request can therefore be replayed first and posted afterwards, as here.
    EXPECT_EQ(calls, 0);
    request->Post(true);
    RunUntil([&] { return calls == 2; });
    ASSERT_TRUE(categories);
    ASSERT_EQ(categories->size(), 2u);
    const auto& m1 = *(*categories)[0];
    EXPECT_EQ(m1.Identifier(), "m1");
    EXPECT_EQ(m1.Name, "Stations");
    ASSERT_EQ(m1.SubCategories->size(), 2u);
    // The stray string is counted here and logged. The non-numeric count of s2 is milder: it is
    // read as 0 and the sub-category is kept.
    EXPECT_EQ(m1.InvalidCount, 1);
    EXPECT_EQ((*m1.SubCategories)[0]->TotalCount, 5);
    EXPECT_EQ((*m1.SubCategories)[1]->TotalCount, 0);  // a count that is not a number
    const auto& m2 = *(*categories)[1];
    // Without a "categories" key the sub-categories are an empty list, not none.
    EXPECT_TRUE(m2.SubCategories && m2.SubCategories->empty());
    EXPECT_EQ(m2.InvalidCount, 0);
    EXPECT_EQ(m2.TotalCount, 12);
    ASSERT_TRUE(satellites);
    EXPECT_EQ(satellites->size(), 1u);
    EXPECT_TRUE(HasErrorStartingWith("SatelliteRequest.ParseCategory: can't parse: "));
    EXPECT_EQ(Request::ReadCacheFile(request->CategoriesFilePath()), master);
    EXPECT_EQ(Request::ReadCacheFile(request->ListFilePath()), list);

    // An answer that is not a list writes nothing; a request without saving writes nothing.
    server.RespondData({{"satelliteMasterCategories", {{"id", "x"}}}, {"satellites", {{"id", "x"}}}});
    // Both blocks now receive an object where a list is expected. The completions still run, so
    // the wait for two calls ends.
    calls = 0;
    auto second = NewRequest();
    second->Categories([&](const std::optional<CategoryList>& c) { categories = c, ++calls; })
        .Satellites({"25544"}, [&](const std::optional<SatelliteList>& s) { satellites = s, ++calls; })
        .Post(true);
    RunUntil([&] { return calls == 2; });
    EXPECT_FALSE(categories);  // a failure: none, not an empty list
    EXPECT_FALSE(satellites);
    EXPECT_TRUE(HasErrorStartingWith("SatelliteRequest.ParseCategoriesResponse: can't parse: "));
    // The files of the earlier good answer survive the bad one, so the next start can still replay
    // them.
    EXPECT_EQ(Request::ReadCacheFile(request->CategoriesFilePath()), master);
    EXPECT_EQ(Request::ReadCacheFile(request->ListFilePath()), list);
    server.RespondData({{"satelliteMasterCategories", Json::array()}});
    calls = 0;
    NewRequest()->Categories([&](const std::optional<CategoryList>& c) { categories = c, ++calls; }).Post(false);
    RunUntil([&] { return calls == 1; });
    ASSERT_TRUE(categories);  // the server's own empty list
    EXPECT_TRUE(categories->empty());
    // Post was given false, so the empty list reached the caller but left the file alone.
    EXPECT_EQ(Request::ReadCacheFile(request->CategoriesFilePath()), master);

    // The cache replays both, and a file that cannot be read is skipped with its reason.
    std::ofstream(request->ListFilePath(), std::ios::binary | std::ios::trunc) << "\xff";
    calls = 0;
    auto local = NewRequest();
    local->Categories([&](const std::optional<CategoryList>& c) { categories = c, ++calls; })
        .Satellites({"25544"}, [&](const std::optional<SatelliteList>& s) { satellites = s, ++calls; })
        .Local();
    // Only the categories are replayed. The list file now holds the single byte 0xff, which cannot
    // begin a CBOR value, so its block is logged and its completion is not called.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->size(), 2u);
    EXPECT_TRUE(HasErrorStartingWith("SatelliteRequest.LoadSatellites: can't load: "));
}

// Cache files of 100,000 nested arrays (100 KB of CBOR array heads): each is refused with the
// depth limit's reason and replays nothing; no reader recurses into them.
TEST_F(RequestTest, CacheFilesNestedTooDeepAreRefused) {
    // Each 0x81 opens an array of one element and the closing 0x01 is the innermost value, so the
    // data is well formed and its depth is the only ground for refusing it.
    std::string deep(100000, '\x81');
    deep += '\x01';
    auto request = NewRequest();
    // Nothing has been saved in this test yet, and an output stream does not create missing
    // folders.
    fs::create_directories(Request::CacheFolder());
    for (const std::string& path :
         {request->CategoriesFilePath(), request->ListFilePath(), *Request::CategoryFilePath("c1")})
        std::ofstream(path, std::ios::binary | std::ios::trunc) << deep;
    EXPECT_THROW(Request::ReadCacheFile(request->ListFilePath()), Engine::JsonText::TooDeep);
    int calls = 0;
    request->Categories([&](const std::optional<CategoryList>&) { ++calls; })
        .CategorySatellites("c1", [&](const CategoryPtr&, const std::optional<SatelliteList>&) { ++calls; })
        .Satellites({"25544"}, [&](const std::optional<SatelliteList>&) { ++calls; })
        .Local();
    EXPECT_EQ(calls, 0);
    for (const char* method : {"LoadCategories", "LoadCategory", "LoadSatellites"})
        EXPECT_TRUE(HasErrorStartingWith(std::string("SatelliteRequest.") + method +
                                         ": can't load: JSON text nested deeper than 256 levels"))
            << method;
}

// A bad category or satellite of a megabyte is logged as a bounded excerpt, not whole.
TEST_F(RequestTest, BadEntriesAreLoggedAsBoundedExcerpts) {
    const std::string huge(1 << 20, 'x');
    // The wrong type of "categories" makes the whole category fail, so the megabyte name beside it
    // belongs to the node that gets logged.
    const Json master = Json::array({{{"id", "m1"}, {"content", {{"name", huge}}}, {"categories", "not a list"}}});
    Json satellite = SatelliteNode(SatellitesTest::Iss());
    satellite["id"] = huge;  // not a decimal number, and its text is in the reason
    server.RespondData({{"satelliteMasterCategories", master}, {"satellites", Json::array({satellite})}});
    int calls = 0;
    NewRequest()
        ->Categories([&](const std::optional<CategoryList>&) { ++calls; })
        .Satellites({"25544"}, [&](const std::optional<SatelliteList>&) { ++calls; })
        .Post(false);
    RunUntil([&] { return calls == 2; });
    int bounded = 0;
    for (const auto& line : log.errors) {
        // The limit covers the complete line, reason and excerpt together. On failure only 200
        // characters are shown, to keep the test's own output short.
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
        if (line.rfind("SatelliteRequest.ParseCategory: can't parse: \"categories\" is not an array json: {", 0) == 0 ||
            line.rfind("SatelliteRequest.ParseSatellite: can't parse: not a decimal integer: \"xxx", 0) == 0)
            ++bounded;
    }
    // The size check alone would pass on an empty log. The count makes sure that both expected
    // lines were there, one for the category and one for the satellite.
    EXPECT_EQ(bounded, 2);
}

// ---- Failures ------------------------------------------------------------------------------

// Whatever fails, every block of the request hears of it once, in its failure form.
TEST_F(RequestTest, EveryBlockHearsOfAFailure) {
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> serve;  // null: nobody listens at the address
    };
    const std::vector<Case> cases = {
        {"connection refused", nullptr},
        {"server error", [](httplib::Response& res) { res.status = 500; }},
        {"truncated body",
         [](httplib::Response& res) { res.set_content(R"({"data":{"satelliteMasterCategories":[{"id":)", "application/json"); }},
        {"body cut off in transfer",
         [](httplib::Response& res) {
             // The provider announces 4000 bytes, sends only the opening of the body and then
             // gives up, so the client sees a transfer that breaks off, unlike the complete but
             // unfinished text of the case before.
             res.set_content_provider(4000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                 const std::string part = R"({"data":{"satelliteMasterCategories":[)";
                 if (offset == 0) sink.write(part.data(), part.size());
                 return false;  // the connection ends before the announced length
             });
         }},
        {"HTML", [](httplib::Response& res) { res.set_content("<html>busy</html>", "text/html"); }},
        {"errors naming no block",
         [](httplib::Response& res) { res.set_content(R"({"errors":[{"message":"down"}]})", "application/json"); }},
        {"an error naming one block",
         [](httplib::Response& res) {
             // The error names only satelliteCategory and the data is null. The other four blocks
             // are mentioned nowhere and must be told of the failure all the same.
             res.set_content(R"({"data":null,"errors":[{"message":"no such category","path":["satelliteCategory"]}]})",
                             "application/json");
         }},
    };
    for (const Case& c : cases) {
        if (c.serve)
            server.Respond([serve = c.serve](const CatalogueClientTest::Asked&, httplib::Response& res) { serve(res); });
        states->url = c.serve ? server.Url() : "http://127.0.0.1:1";
        int calls = 0;
        // Every result starts with a value that is not its failure form, such as an empty list for
        // none. A completion that is skipped, or that reports an empty list, therefore shows up
        // below.
        std::optional<CategoryList> categories = CategoryList{};
        CategoryPtr page;
        std::optional<SatelliteList> pageSatellites = SatelliteList{}, listed = SatelliteList{}, found = SatelliteList{};
        SatellitePtr one = std::make_shared<Sky::Satellite>(SatellitesTest::Iss().satelliteNumber, "x",
                                                            SatellitesTest::Iss().line1, SatellitesTest::Iss().line2,
                                                            solar.earth.get(), 10.0);
        std::optional<std::string> bookmark = "b";
        std::string key;
        NewRequest()
            ->Categories([&](const std::optional<CategoryList>& v) { categories = v, ++calls; })
            .CategorySatellites("zl-v-2", [&](const CategoryPtr& p, const std::optional<SatelliteList>& s) {
                page = p, pageSatellites = s, ++calls;
            })
            .Satellites({"25544"}, [&](const std::optional<SatelliteList>& s) { listed = s, ++calls; })
            .Satellite("25544", [&](const SatellitePtr& s) { one = s, ++calls; })
            .Search("iss", std::nullopt,
                    [&](const std::string& k, const std::optional<std::string>& b, const std::optional<SatelliteList>& s) {
                        key = k, bookmark = b, found = s, ++calls;
                    })
            .Post(true);
        RunUntil([&] { return calls >= 5; });
        // The wait ends at the fifth call. Three more frames give a wrongly repeated call time to
        // arrive before the exact count is checked.
        for (int i = 0; i < 3; ++i) Frames(1);
        EXPECT_EQ(calls, 5) << c.name;
        EXPECT_FALSE(categories) << c.name;
        // A failed category page is not a null pointer: it carries the identifier asked for, a
        // total of -1 and no name, so the caller knows which category failed. The list beside it
        // is none.
        ASSERT_TRUE(page) << c.name;
        EXPECT_EQ(page->Identifier(), "zl-v-2") << c.name;
        EXPECT_EQ(page->TotalCount, -1) << c.name;
        EXPECT_FALSE(page->Name) << c.name;
        EXPECT_FALSE(pageSatellites) << c.name;
        EXPECT_FALSE(listed) << c.name;
        EXPECT_FALSE(one) << c.name;
        // The search key is handed back even on failure, so a caller can match the answer to its
        // question.
        EXPECT_EQ(key, "iss") << c.name;
        EXPECT_FALSE(bookmark) << c.name;
        EXPECT_FALSE(found) << c.name;
        // Saving was requested, but a failure writes no file. The new request serves only to
        // supply the path.
        EXPECT_FALSE(fs::exists(NewRequest()->CategoriesFilePath())) << c.name;
    }
}

// With no server configured nothing is sent and nothing is logged as an error: every block hears
// of a failure, on the next dispatcher step (never inside Post).
TEST_F(RequestTest, WithoutAServerNothingIsSentAndEveryBlockFailsLater) {
    states->url = "";
    int calls = 0;
    std::optional<CategoryList> categories = CategoryList{};
    std::optional<SatelliteList> listed = SatelliteList{};
    // Starting at -1 tells a completion that has not run from one that reports 0 refused entries.
    int refused = -1;
    NewRequest()
        ->Categories([&](const std::optional<CategoryList>& v) { categories = v, ++calls; })
        .SatellitesAnswered({"25544"}, [&](const std::optional<SatelliteList>& s, int r) { listed = s, refused = r, ++calls; })
        .Post(true);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(categories);
    EXPECT_FALSE(listed);
    // Nothing was received, so nothing was refused. A caller must look at the list first: 0
    // refused together with none still means failure.
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.HasInfo("SatelliteRequest.Post: no server configured; satelliteRequest not sent"));
}

// The satellites block tells how many entries it refused, so that a caller acting on what is
// missing can tell an answer parsed whole.
TEST_F(RequestTest, TheSatellitesBlockCountsTheEntriesItRefused) {
    const auto iss = SatellitesTest::Iss();
    Json broken = CatalogueClientTest::SatelliteNode(iss);
    broken["id"] = 5;  // not a string
    // One good satellite, one with a numeric id and one plain string: the list gets 1 and the
    // refused count is 2. Ids that were asked for but are absent from the answer do not enter that
    // count.
    server.RespondData({{"satellites", Json::array({CatalogueClientTest::SatelliteNode(iss), broken, "junk"})}});
    std::optional<SatelliteList> listed;
    int refused = -1;
    NewRequest()
        ->SatellitesAnswered({"25544", "5", "6"}, [&](const std::optional<SatelliteList>& s, int r) { listed = s, refused = r; })
        .Post(false);
    RunUntil([&] { return refused >= 0; });
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 1u);
    EXPECT_EQ(refused, 2);
}

// A revalidated answer (304) is served from the GraphQL client's cache as a complete answer.
TEST_F(RequestTest, ANotModifiedAnswerIsTheCachedOne) {
    const Json list = Json::array({SatelliteNode(SatellitesTest::Iss())});
    int served = 0;
    server.Respond([&](const CatalogueClientTest::Asked&, httplib::Response& res) {
        res.set_header("ETag", "\"v1\"");
        res.set_header("Cache-Control", "max-age=60");
        // The first request gets the list with its ETag, while the second gets status 304 and no
        // body.
        if (++served > 1) {
            res.status = 304;
            return;
        }
        res.set_content(Json{{"data", {{"satellites", list}}}}.dump(), "application/json");
    });
    std::vector<std::optional<SatelliteList>> answers;
    for (int i = 0; i < 2; ++i) {
        NewRequest()->Satellites({"25544"}, [&](const std::optional<SatelliteList>& s) { answers.push_back(s); }).Post(false);
        // Waiting for each answer in turn matters, because the second request can be revalidated
        // only once the first answer has been stored.
        RunUntil([&] { return answers.size() == static_cast<std::size_t>(i + 1); });
    }
    // Both requests reached the server, so the second answer was confirmed by it and not simply
    // reused within the 60 seconds of max-age. Post(false) keeps the satellite cache files out of
    // it.
    EXPECT_EQ(served, 2);
    ASSERT_TRUE(answers[1]);
    ASSERT_EQ(answers[1]->size(), 1u);
    EXPECT_EQ((*answers[1])[0]->NoradId, 25544);
}

// ---- Category file names --------------------------------------------------------------------

TEST_F(RequestTest, CategoryFileNamesNeverLeaveTheFolderAndDecodeBack) {
    struct Case {
        std::string identifier;
        std::string file;
    };
    // A dot is kept inside a plain name, as in "v1.2_beta", but once a name has to be encoded
    // every dot becomes %2E, as in ".hidden" or "list.json". A percent sign is itself encoded:
    // "%2E" gives "%252E" and so cannot collide with ".", which gives "%2E". The string with a NUL
    // needs its length of 8, or it would end after "nul".
    const std::vector<Case> cases = {
        {"zl-v-2", "zl-v-2"},
        {"100-or-so-brightest", "100-or-so-brightest"},
        {"v1.2_beta", "v1.2_beta"},
        {"a/b", "a%2Fb"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {".hidden", "%2Ehidden"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"back\\slash", "back%5Cslash"},
        {"100%", "100%25"},
        {"%2E", "%252E"},
        {"Categories.json", "Categories%2Ejson"},
        {"list.json", "list%2Ejson"},
        {"spa ce", "spa%20ce"},
        {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},
    };
    const fs::path folder = Request::CacheFolder();
    for (const Case& c : cases) {
        auto name = Request::CategoryFileName(c.identifier);
        ASSERT_TRUE(name) << c.file;
        EXPECT_EQ(*name, c.file);
        // Decoding must give back the exact identifier, which also means that no two identifiers
        // of the table share a file.
        EXPECT_EQ(Request::CategoryIdentifier(*name), c.identifier) << c.file;
        EXPECT_EQ(fs::path(*Request::CategoryFilePath(c.identifier)).parent_path(), folder) << c.file;
    }
    EXPECT_FALSE(Request::CategoryFileName(""));
    EXPECT_FALSE(Request::CategoryIdentifier("%2"));
    EXPECT_FALSE(Request::CategoryIdentifier("%2e"));  // never written: encoded names use capitals
    // All its characters are plain, but the name belongs to the master categories file, so it must
    // not be taken for a category when file names are read back.
    EXPECT_FALSE(Request::CategoryIdentifier("Categories.json"));
}

TEST_F(RequestTest, AServerCategoryNamedLikeAPathStaysInTheCacheFolder) {
    const std::string identifier = "../../outside";
    server.RespondData({{"satelliteCategory", CategoryPage(identifier, "Odd", 1, {SatelliteNode(SatellitesTest::Iss())})}});
    CategoryPtr result;
    NewRequest()
        ->CategorySatellites(identifier, [&](const CategoryPtr& c, const std::optional<SatelliteList>&) { result = c; })
        .Post(true);
    RunUntil([&] { return result != nullptr; });
    EXPECT_EQ(result->Identifier(), identifier);
    const fs::path folder = Request::CacheFolder();
    std::vector<std::string> files;
    // Listing the folder shows that the encoded name is the only file there; checking for that
    // file alone would miss an extra one.
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"%2E%2E%2F%2E%2E%2Foutside"}));
    // Taken as a path, "../../outside" would land two levels above the cache folder. That place
    // and the one a level below it must stay empty.
    EXPECT_FALSE(fs::exists(folder.parent_path().parent_path() / "outside"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside"));
    CategoryPtr replayed;
    NewRequest()
        ->CategorySatellites(identifier, [&](const CategoryPtr& c, const std::optional<SatelliteList>&) { replayed = c; })
        .Local();
    ASSERT_TRUE(replayed);
    // Local derives the file name by the same encoding, so the category is found again under its
    // original identifier.
    EXPECT_EQ(replayed->Count(), 1);
}

}  // namespace
}  // namespace Tarq::Sky::Satellites
