/*
 * Checks the search request as it reaches a loopback server and the reports that come back for
 * good, unsuitable and too deeply nested answers. Find starts the routine on a host component and
 * runs frames while the server's handler stores the parameters it received; Param then reads them
 * under the same mutex. A test that needs another answer sets it before calling Find.
 */
#include "satellites/catalogue/SatellitesLoader.h"

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/TestSupport.h"

namespace Tarq::Sky::Network {
namespace {

using Status = BaseConnectionPool::RequestStatus;

class SatellitesLoaderTest : public Tarq::Testing::EngineTest {
protected:
    // The handler is registered before the server starts, and the address is known only after
    // that. serverURL() is static and outlives the test, so each SetUp points it at its own
    // server.
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        server.server.Get("/-/search", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            params = req.params;
            res.set_content(answer, "application/json");
        });
        server.Start();
        SatellitesLoader::serverURL() = server.Url();
    }
    void TearDown() override {
        // The handler uses members of this fixture, so the server stops before the rest is taken
        // down.
        server.Stop();
        EngineTest::TearDown();
    }
    // The search's reports, once the answer was parsed.
    std::vector<std::pair<Status, BaseConnectionPool::Details>> Find(const std::string& text, int limit = 10, int skip = 0) {
        std::vector<std::pair<Status, BaseConnectionPool::Details>> reports;
        auto& host = Engine::GameObject::Create("host").AddComponent<Engine::Component>();
        host.StartTask(SatellitesLoader::FindSatellites(
            text, limit, skip, [&](Status s, const BaseConnectionPool::Details& d) { reports.emplace_back(s, d); }));
        // Stops at the third report or after 200 frames; a missing report shows as a shorter list,
        // which is why callers assert the size before indexing.
        for (int i = 0; i < 200 && reports.size() < 3; ++i) Frames(1);
        return reports;
    }
    std::string Param(const std::string& name) {
        std::lock_guard lock(mutex);
        auto it = params.find(name);
        // The marker tells a parameter that was not sent from one sent empty.
        return it == params.end() ? "<none>" : it->second;
    }

    Engine::Testing::LoopbackServer server;
    std::mutex mutex;
    httplib::Params params;
    std::string answer = R"({"total_rows":1,"rows":[{"id":"25544"}],"offset":0})";
};

TEST_F(SatellitesLoaderTest, IssAsksForTheKeysIssToIst) {
    auto reports = Find("iss", 20, 40);
    ASSERT_EQ(reports.size(), 3u);  // sent, received, parsed
    EXPECT_EQ(reports[0].first, Status::Sended);
    EXPECT_EQ(reports[2].first, Status::Received);
    ASSERT_TRUE(reports[2].second);
    EXPECT_EQ(reports[2].second->at("total_rows"), "1");
    EXPECT_EQ(reports[2].second->at("rows"), R"([{"id":"25544"}])");
    EXPECT_EQ(Param("start_key"), "\"ISS\"");
    EXPECT_EQ(Param("end_key"), "\"IST\"");
    EXPECT_EQ(Param("include_docs"), "true");
    EXPECT_EQ(Param("limit"), "20");
    EXPECT_EQ(Param("skip"), "40");
    EXPECT_EQ(server.Requests().at(0).path, "/-/search");
}

// The user's text cannot change the request: it arrives as the one JSON string it is.
TEST_F(SatellitesLoaderTest, QuotesAmpersandsHashesAndBackslashesStayInTheKey) {
    const std::string text = "a\"b&limit=1#c\\d e+f%";
    Find(text);
    EXPECT_EQ(Param("start_key"), R"("A\"B&LIMIT=1#C\\D E+F%")");
    // The last character "%" (U+0025) moves on to "&" (U+0026), which would split the query if it
    // were sent raw. The limit still arriving as 10 shows that neither this one nor the "&limit=1"
    // in the text did so.
    EXPECT_EQ(Param("end_key"), R"("A\"B&LIMIT=1#C\\D E+F&")");
    EXPECT_EQ(Param("limit"), "10");
    EXPECT_EQ(Param("include_docs"), "true");
    // The target is the address as sent, before decoding, so it shows the encoding itself.
    auto target = server.Requests().at(0).target;
    EXPECT_EQ(target.find('#'), std::string::npos) << target;
    EXPECT_EQ(target.find('"'), std::string::npos) << target;
}

TEST_F(SatellitesLoaderTest, KeysOfUnicodeTextsAndAnAnswerThatIsNoObject) {
    // Upper-casing turns one letter into "SS", so the last character must be taken from the
    // upper-cased text. The literal is split because "e" would otherwise be read as part of the
    // hex escape.
    EXPECT_EQ(SatellitesLoader::SearchKeys("stra\xc3\x9f" "e"), std::make_pair(std::string("STRASSE"), std::string("STRASSF")));
    EXPECT_EQ(SatellitesLoader::SearchKeys("\xd0\xbc\xd0\xb8\xd1\x80"),  // мир
              std::make_pair(std::string("\xd0\x9c\xd0\x98\xd0\xa0"), std::string("\xd0\x9c\xd0\x98\xd0\xa1")));
    EXPECT_EQ(SatellitesLoader::SearchKeys("x\xf0\x9f\x9b\xb0").second, "X\xf0\x9f\x9b\xb1");  // U+1F6F0 -> U+1F6F1
    // No host or frame is needed, as the exception comes from the call and not from the routine.
    EXPECT_THROW(SatellitesLoader::FindSatellites("", 1, 0, {}), std::invalid_argument);
    // Valid JSON but not an object: still reported as Received, only without details.
    answer = "[1, 2]";
    auto reports = Find("iss");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].first, Status::Received);
    EXPECT_FALSE(reports[2].second);
}

// An answer whose member nests 400,000 arrays (800 KB) is refused by the depth limit: no
// details, as for any answer that does not parse, and nothing recurses into it.
TEST_F(SatellitesLoaderTest, AnAnswerNestedTooDeepGivesNoDetails) {
    // The brackets balance, so the text is well-formed and only its depth can be the ground for
    // refusing it.
    answer = R"({"total_rows":1,"rows":)" + std::string(400000, '[') + std::string(400000, ']') + "}";
    auto reports = Find("iss");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].first, Status::Received);
    EXPECT_FALSE(reports[2].second);
}

}  // namespace
}  // namespace Tarq::Sky::Network
