/*
 * Runs the crew download against a local HTTP server and checks the answers, the log and the
 * number of requests. The server sends one fixed ETag with each full answer and replies 304 to a
 * request that carries it, so a second run can be played by resetting the class while the file
 * stays. Ask runs frames until the answer is there; tests of immediate or parallel answers call
 * GetPeople themselves. Parser, country codes and flag names are also checked directly.
 */
#include "app_interface/SatellitePeople.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "framework/Dispatcher.h"
#include "framework/DownloadFile.h"
#include "framework/TestSupport.h"

namespace Tarq::Zandrel {
namespace {

using Person = SatellitePeople::Person;
// Has to equal SkyCore::IssId, otherwise GetPeople would answer with an empty list and ask no
// server.
constexpr int Iss = 25544;

// Two missions under way from 1 March to 1 September 2024, one of them over on 1 June.
const char* const Crews = R"({"missions": [
  {"startDay": 1, "startMonth": 3, "startYear": 2024, "finishDay": 1, "finishMonth": 9, "finishYear": 2024,
   "crew": [{"name": "Ana", "country": "USA"}, {"name": "Boris", "country": "RUS"}, {"name": "Chen", "country": "cn"},
            {"name": "Dee", "country": "u"}, {"name": "", "country": "de"}, {"name": "Eve"}]},
  {"startDay": 1, "startMonth": 3, "startYear": 2024, "finishDay": 1, "finishMonth": 6, "finishYear": 2024,
   "crew": [{"name": "Finn", "country": "ESA-de"}]},
  {"startDay": 1, "startMonth": 13, "startYear": 2024, "finishDay": 1, "finishMonth": 9, "finishYear": 2025,
   "crew": [{"name": "Bad month", "country": "fr"}]},
  {"startDay": 0, "startMonth": 3, "startYear": 2024, "finishDay": 1, "finishMonth": 9, "finishYear": 2025,
   "crew": [{"name": "Bad day", "country": "fr"}]},
  {"startDay": 1, "startMonth": 3.0, "startYear": 2024, "finishDay": 1, "finishMonth": 9, "finishYear": 2025,
   "crew": [{"name": "Decimal", "country": "fr"}]},
  {"startDay": 1, "startMonth": "3", "startYear": 2024, "finishDay": 1, "finishMonth": 9, "finishYear": 2025,
   "crew": [{"name": "String", "country": "fr"}]}
]})";

class SatellitePeopleTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        SatellitePeople::ResetForTesting();
        Engine::Config::Reset();
        server.server.Get("/orbinet/ISSCrew.json", [this](const httplib::Request& req, httplib::Response& res) {
            // Tested first, so a status such as 500 is sent whether or not the request carries an
            // ETag.
            if (status != 200) {
                res.status = status;
                return;
            }
            // The 304 has no body, so the client has to use the file it kept.
            if (req.get_header_value("If-None-Match") == "\"v1\"") {
                res.status = 304;
                return;
            }
            res.set_header("ETag", "\"v1\"");
            res.set_content(body, "application/json");
        });
        server.Start();
    }
    void TearDown() override {
        // Stopped first, because the handler reads the status and body of this fixture.
        server.Stop();
        Engine::Config::Reset();
        SatellitePeople::ResetForTesting();
        EngineTest::TearDown();
    }
    // SetUp leaves the address unset, as one test needs it that way; tests that go through the
    // server call this first.
    void UseServer() { Engine::Config::Set(SatellitePeople::UrlSetting, server.Url("/orbinet/ISSCrew.json")); }
    std::string CachePath() const { return DownloadFile::TemporaryFolder() + "/ISSCrew.json"; }

    struct Answer {
        bool called = false;
        // Shows a completion that is called more than once, which the flag alone would hide.
        int calls = 0;
        SatellitePeople::People people;
        bool immediately = false;
    };
    // The completion keeps a reference, so the answer has to live until the call has come.
    SatellitePeople::Completion Record(Answer& answer) {
        return [&answer](SatellitePeople::People people, bool immediately) {
            answer.called = true;
            ++answer.calls;
            answer.people = std::move(people);
            answer.immediately = immediately;
        };
    }
    Answer Ask(const Engine::DateTime& dt) {
        Answer answer;
        SatellitePeople::GetPeople(Iss, dt, Record(answer));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(FramesUntil([&] { return answer.called; }));
        return answer;
    }

    Engine::Testing::LoopbackServer server;
    std::string body = Crews;
    // Atomic, as the handler runs on a server thread while the tests change the value.
    std::atomic<int> status = 200;
};

TEST_F(SatellitePeopleTest, AnotherSatelliteHasNobodyAtOnce) {
    Answer answer;
    SatellitePeople::GetPeople(20580, Engine::DateTime(2024, 4, 1), Record(answer));
    ASSERT_TRUE(answer.called);
    EXPECT_TRUE(answer.immediately);
    // An empty list says that nobody is on board; none would say that the crew is not known.
    ASSERT_TRUE(answer.people);
    EXPECT_TRUE(answer.people->empty());
}

TEST_F(SatellitePeopleTest, WithoutAnAddressNothingIsAskedAndNoErrorIsLogged) {
    Answer answer;
    SatellitePeople::GetPeople(Iss, Engine::DateTime(2024, 4, 1), Record(answer));
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.people);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.HasInfo("SatellitePeople.GetPeople: no crew list address is set (ISSCrewURL)"));
}

TEST_F(SatellitePeopleTest, CrewsOfTheMissionsUnderWayWithTheirCountryCodes) {
    UseServer();
    // Noon on 1 April lies in both valid missions: three usable people come from the first and
    // Finn from the second.
    const Answer april = Ask(Engine::DateTime(2024, 4, 1, 12, 0, 0));
    EXPECT_FALSE(april.immediately);
    ASSERT_TRUE(april.people);
    // USA and RUS are alpha-3 codes; "ESA-de" keeps its last two letters; a one-letter country, an
    // empty name and a missing country drop the person; invalid dates drop only their mission.
    EXPECT_EQ(*april.people, (std::vector<Person>{{"Ana", "US"}, {"Boris", "RU"}, {"Chen", "cn"}, {"Finn", "de"}}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SatellitePeopleTest, AMissionCountsFromItsStartDayUntilItsFinishDayBegins) {
    UseServer();
    Ask(Engine::DateTime(2024, 4, 1));  // downloads once
    // The first mission has three usable people, the second has one. At 00:00 on 1 March both
    // begin, which gives 4; at 00:00 on 1 June the second is over, which leaves 3; at 00:00 on 1
    // September nobody is left.
    struct Case {
        Engine::DateTime at;
        size_t people;
    } cases[] = {{Engine::DateTime(2024, 2, 29, 23, 59, 59), 0}, {Engine::DateTime(2024, 3, 1, 0, 0, 0), 4},
                 {Engine::DateTime(2024, 6, 1, 0, 0, 0), 3},     {Engine::DateTime(2024, 8, 31, 23, 59, 59), 3},
                 {Engine::DateTime(2024, 9, 1, 0, 0, 0), 0}};
    for (const auto& c : cases) {
        Answer answer;
        SatellitePeople::GetPeople(Iss, c.at, Record(answer));
        // No frame is run here: with the file already fetched, the answer comes before GetPeople
        // returns.
        ASSERT_TRUE(answer.called);
        EXPECT_TRUE(answer.immediately);
        ASSERT_TRUE(answer.people);
        EXPECT_EQ(answer.people->size(), c.people) << c.at.Month() << "-" << c.at.Day();
    }
    // The one request is the download at the top; the five dates were answered from its file.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(SatellitePeopleTest, ANextRunRevalidatesWithTheETagAndReadsTheKeptFile) {
    UseServer();
    Ask(Engine::DateTime(2024, 4, 1));
    SatellitePeople::ResetForTesting();  // a new run
    body = "{}";                         // what a new download would bring
    const Answer answer = Ask(Engine::DateTime(2024, 4, 1));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].Header("If-None-Match"), "\"v1\"");
    ASSERT_TRUE(answer.people);
    // Four people prove that the kept file was read, since the new body has no missions and would
    // give none.
    EXPECT_EQ(answer.people->size(), 4u);
}

TEST_F(SatellitePeopleTest, AFailedDownloadAnswersNoneAndTheNextRequestTriesAgain) {
    UseServer();
    status = 500;
    const Answer failed = Ask(Engine::DateTime(2024, 4, 1));
    EXPECT_FALSE(failed.people);
    EXPECT_FALSE(failed.immediately);
    ASSERT_EQ(log.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the status text open.
    EXPECT_EQ(log.errors[0].rfind("SatellitePeople.GetPeople: completion: Failed to download. ", 0), 0u);
    status = 200;
    // The failure did not mark the file as updated, so this request goes to the server again and
    // makes the second one.
    const Answer next = Ask(Engine::DateTime(2024, 4, 1));
    ASSERT_TRUE(next.people);
    EXPECT_EQ(next.people->size(), 4u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(SatellitePeopleTest, TwoRequestsAtOnceShareOneDownload) {
    UseServer();
    Answer first, second;
    SatellitePeople::GetPeople(Iss, Engine::DateTime(2024, 4, 1), Record(first));
    // No frame runs between the two calls, so this one finds the first download pending and joins
    // its queue.
    SatellitePeople::GetPeople(Iss, Engine::DateTime(2024, 7, 1), Record(second));
    ASSERT_TRUE(FramesUntil([&] { return first.called && second.called; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(server.Requests().size(), 1u);
    ASSERT_TRUE(first.people && second.people);
    // 1 April lies in both missions, 1 July only in the first.
    EXPECT_EQ(first.people->size(), 4u);
    EXPECT_EQ(second.people->size(), 3u);  // each with its own date
}

TEST_F(SatellitePeopleTest, AFileThatIsNoCrewListAnswersNone) {
    UseServer();
    body = "not json";
    const Answer broken = Ask(Engine::DateTime(2024, 4, 1));
    // The download itself succeeded, so the missing answer comes from reading the file.
    EXPECT_FALSE(broken.people);
    EXPECT_TRUE(log.HasError("SatellitePeople.LoadISSPeopleLocal: Failed to parse JSON. "));
    // This and the next call pass well-formed JSON of the wrong shape, an array as root and a
    // number for the missions; both give none, not an empty list.
    EXPECT_FALSE(SatellitePeople::ParseISSDataObj(nlohmann::json::array(), Engine::DateTime(2024, 4, 1)));
    EXPECT_FALSE(SatellitePeople::ParseISSDataObj({{"missions", 3}}, Engine::DateTime(2024, 4, 1)));
    EXPECT_FALSE(SatellitePeople::LoadISSPeopleLocal(CachePath() + ".missing", Engine::DateTime(2024, 4, 1)));
}

TEST(SatellitePeopleFlagTest, OnlyTwoAsciiLettersNameAFlag) {
    EXPECT_EQ(SatellitePeople::FlagName("US"), "us");
    EXPECT_EQ(SatellitePeople::FlagName("jp"), "jp");
    // The last entry is a single accented letter of two bytes: it passes the length check and
    // fails as non-ASCII.
    for (const char* bad : {"", "u", "USA", "1a", "/.", "\xc3\xa9"}) EXPECT_FALSE(SatellitePeople::FlagName(bad)) << bad;
    EXPECT_EQ(SatellitePeople::CountryCode("DEU"), "DE");
    // No region has this alpha-3 code, so the last two characters are kept in lower case.
    EXPECT_EQ(SatellitePeople::CountryCode("xyz"), "yz");
}

}  // namespace
}  // namespace Tarq::Zandrel
