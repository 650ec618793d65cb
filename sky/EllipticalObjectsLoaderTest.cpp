/*
 * Runs the loader against a small HTTP server on the loopback and an objects database filled by
 * the test, and checks what it sends, merges, logs and reports. The builders at the top write view
 * answers as text; a test hands them to Serve, and the server's handlers read them under a mutex.
 * Listen collects the events, and RunUntilReported turns frames until the expected total has come,
 * so a test serves first, listens, requests and then waits. The clock is fixed by SetNow, which
 * makes the day in the address known. The last test calls ParseRows directly, without a server.
 */
#include "sky/EllipticalObjectsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "ephemeris/BaseBodyMath.h"
#include "framework/PlayerPrefsEx.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"
#include "framework/Versions.h"
#include "sky/BaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/TimeManager.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::LoopbackServer;
using Testing::EllipticalRowSql;
using Testing::RegistryDatabase;

constexpr double Day = 2460876;  // 2025-07-20 12:00 UTC is 2460877.0
constexpr const char* EphemerisPath = "/tarq-horizons/_design/ephemeris/_view/by_jd";
constexpr const char* InfoPath = "/tarq-horizons/_design/objects/_view/by_name";

// The _id inside value pairs the row with its description; the outer id, r-a1 for a1, is not read
// by the loader. A PR of 365.25 days gives a period of 1 year.
std::string Elements(const std::string& id, double a, double pr = 1500) {
    return R"({"id":"r-)" + id + R"(","value":{"_id":")" + id + R"(","elements":{"JD":2460800.5,"PR":)" +
           std::to_string(pr) + R"(,"A":)" + std::to_string(a) +
           R"(,"EC":0.1,"IN":10,"OM":80,"W":70,"MA":5,"QR":2.25,"Tp":2460000.5,"N":0.24,"TA":6,"AD":2.75}}})";
}

// In a raw string the doubled backslash reaches the JSON as it stands, so the parsed info holds a
// backslash and a letter, which the loader turns into a line break or tab. extra follows the last
// member and must begin with a comma.
std::string Info(const std::string& id, int spk, const std::string& subtype, const std::string& name,
                 const std::string& extra = "") {
    return R"({"value":{"_id":")" + id + R"(","spk_id":)" + std::to_string(spk) + R"(,"subtype":")" + subtype +
           R"(","name":")" + name + R"(","info":"first\\nsecond\\tcolumn","info_url":"info/)" + id + "\"" + extra + "}}";
}

std::string View(const std::vector<std::string>& rows) {
    std::string text = R"({"total_rows":)" + std::to_string(rows.size()) + R"(,"rows":[)";
    for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
    return text + "]}";
}

// One view's answer: a body with its ETag (304 when the request names it), or a status.
struct Answer {
    std::string body;
    std::string etag;
    int status = 200;
};

struct Report {
    SkyObjectType type;
    std::vector<int> ids;
};

// Handlers run on the server's own threads, so answers is touched only under the mutex; reports
// and single are filled by the events while frames run and need no lock.
class EllipticalObjectsLoaderTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        Versions::ResetForTesting();
        // The stored version is the running one, so a request does not count as the first of a new
        // version and the cached elements are kept.
        PlayerPrefsEx::SetString("Version", Versions::Version().ToString());
        // The time 0.7 into the day makes a wrong rounding show: rounding to the nearest would ask
        // for 2460877 instead of 2460876.
        SetNow(Day + 0.7);
        auto serve = [this](const char* which) {
            return [this, which](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                // A view with no answer set yet gets a default one here: status 200, an empty body
                // and no tag.
                const Answer& a = answers[which];
                res.status = a.status;
                if (a.status != 200) return;
                if (!a.etag.empty()) {
                    res.set_header("ETag", a.etag);
                    // The server answers 304 by comparing tags alone and not by the keys asked,
                    // which lets a tag sent for the wrong day show up as stale rows.
                    if (req.get_header_value("If-None-Match") == a.etag) {
                        res.status = 304;
                        return;
                    }
                }
                res.set_content(a.body, "application/json");
            };
        };
        server.server.Get(EphemerisPath, serve("ephemeris"));
        server.server.Get(InfoPath, serve("info"));
        server.Start();
        Engine::Config::Set("CouchServerURL", server.Url());
    }
    void TearDown() override {
        // The server is the first member and so the last to be destroyed; it is stopped here while
        // the mutex and answers its handlers use still exist.
        server.Stop();
        Engine::Config::Reset();
        Versions::ResetForTesting();
        TimeManager::SetInstance(nullptr);
        SolarConstructor::ResetForTesting();
        EngineTest::TearDown();
    }
    // The clock stands still at jd, so the day can't turn in the middle of a test.
    void SetNow(double jd) {
        TimeManager::SetInstance(std::make_unique<TimeManager>([jd] { return jd; }, [] { return 0.0; }));
    }
    void Serve(const char* which, Answer answer) {
        std::lock_guard lock(mutex);
        answers[which] = std::move(answer);
    }
    void Listen(IObjectsLoader& loader) {
        connections.push_back(loader.ObjectsUpdated().Subscribe([this](SkyObjectType type, const SkyObjectList& list) {
            Report r{type, {}};
            for (const auto& obj : list) r.ids.push_back(obj->id());
            reports.push_back(r);
        }));
        // A null body is counted too, since a failed request for one body reports exactly that.
        connections.push_back(loader.ObjectUpdated().Subscribe([this](const SkyObjectPtr& obj) {
            single.push_back(obj);
            ++singleReports;
        }));
    }
    // Frames until the request has reported (a real hang ends the test after many frames).
    void RunUntilReported(std::size_t expected) {
        // expected is the total since the start of the test, not the number of new reports: a
        // second full request waits for 6. The assertion also fails when more have come, but it
        // leaves only this function, so the test goes on after it.
        for (int i = 0; i < 400 && reports.size() + singleReports < expected; ++i) Frames(1);
        ASSERT_EQ(reports.size() + singleReports, expected);
    }
    std::vector<EllipticalObject> ServerRows() {
        std::vector<EllipticalObject> rows;
        for (auto& row : ObjectsDB::EllipticalObjects())
            if (row.fromServer) rows.push_back(row);
        return rows;
    }

    LoopbackServer server;
    std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::vector<Engine::Connection> connections;
    std::vector<Report> reports;
    std::vector<SkyObjectPtr> single;
    std::size_t singleReports = 0;
};

// A database whose asteroid 2000433 has a model and a texture of its own.
std::string PackagedRows() {
    // The server never sends 1000500 in these tests, so it shows that merging and removing leave
    // packaged rows alone; 2000433 is the id that both sides have.
    return EllipticalRowSql(2000433, 7, "Eros packaged", 0.2, 1.46) +
           "UPDATE EllipticalObject SET hasModel = 1, hasTexture = 1 WHERE id = 2000433;\n" +
           EllipticalRowSql(1000500, 9, "Packaged comet", 0.5, 3.0);
}

TEST_F(EllipticalObjectsLoaderTest, TheDaysElementsArePairedWithTheirDescriptionsAndMerged) {
    RegistryDatabase db(PackagedRows());
    // Each id covers one path: a1 meets a packaged row, c1 and d1 are new, m1 has elements but an
    // unused subtype, and z9 below has a description without elements.
    Serve("ephemeris", {View({Elements("a1", 1.458, 365.25), Elements("c1", 3.1), Elements("d1", 2.77),
                              Elements("m1", 2.0)}),
                        "\"e1\""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros"), Info("c1", 1000600, "comet", "Comet two"),
                         Info("d1", 2000001, "dwarf", "Ceres", R"(,"radius":470,"albedo":0.09,"config":{"k":1})"),
                         Info("m1", 3000001, "moonlet", "Not small"), Info("z9", 2000002, "asteroid", "Pallas")}),
                    "\"i1\""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    loader.RequestUpdate();
    RunUntilReported(3);

    // The address asks for the keys [N] to [N,{}] of the clock's day.
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, EphemerisPath);
    EXPECT_EQ(EllipticalObjectsLoader::RequestEphemerisUrl(),
              server.Url(EphemerisPath) + "?start_key=[2460876]&end_key=[2460876,{}]");
    EXPECT_EQ(sent[1].path, InfoPath);
    EXPECT_TRUE(log.HasInfo("EllipticalObjectsLoader.RequestUpdate: url: " + EllipticalObjectsLoader::RequestEphemerisUrl() +
                            " path: " + EllipticalObjectsLoader::FileEphemerisPath()));

    // Comets, then asteroids, then dwarfs, each from the merged database.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].type, SkyObjectType::Comet);
    // 1000500 was not in the answer: the list is built from the whole database after the merge.
    EXPECT_EQ(reports[0].ids, (std::vector<int>{1000500, 1000600}));
    EXPECT_EQ(reports[1].type, SkyObjectType::Asteroid);
    EXPECT_EQ(reports[1].ids, (std::vector<int>{2000433}));
    EXPECT_EQ(reports[2].type, SkyObjectType::Dwarf);
    EXPECT_EQ(reports[2].ids, (std::vector<int>{2000001}));
    EXPECT_TRUE(log.HasError("EllipticalObjectsLoader.ParseData: No orbit ephemeris for Pallas"));
    // m1 is skipped silently, unlike z9, as a subtype outside the three is no error.
    for (const auto& line : log.errors) EXPECT_EQ(line.find("Not small"), std::string::npos) << line;

    auto eros = ObjectsDB::GetElliptical(2000433);
    ASSERT_TRUE(eros);
    EXPECT_EQ(eros->name, "Eros");
    EXPECT_TRUE(eros->fromServer);
    EXPECT_DOUBLE_EQ(eros->period, 1);  // PR 365.25 days
    EXPECT_DOUBLE_EQ(eros->semiMajorAxis, 1.458);
    EXPECT_DOUBLE_EQ(eros->epoch, 2460800.5);
    EXPECT_EQ(eros->hasModel, 1);  // kept from the packaged row
    EXPECT_TRUE(eros->hasTexture);
    EXPECT_EQ(eros->info, "first\nsecond\tcolumn");
    EXPECT_EQ(eros->descriptionURL, "info/a1");
    EXPECT_EQ(eros->config, "null");
    auto ceres = ObjectsDB::GetElliptical(2000001);
    ASSERT_TRUE(ceres);
    EXPECT_EQ(ceres->type, SkyObjectType::Dwarf);
    EXPECT_FLOAT_EQ(ceres->radius, 470);
    EXPECT_FLOAT_EQ(ceres->albedo, 0.09f);
    EXPECT_EQ(ceres->config, R"({"k":1})");
    EXPECT_EQ(ceres->hasModel, 0);
    EXPECT_FALSE(ObjectsDB::GetElliptical(3000001));
    EXPECT_EQ(loader.RequestedType(), SkyObjectType::None);
    EXPECT_EQ(loader.RequestedId(), EllipticalObjectsLoader::NoId);
}

// An answer the server reports as not modified is current: it is read again from the cache, not
// reported as a failure.
TEST_F(EllipticalObjectsLoaderTest, NotModifiedElementsAreCurrent) {
    RegistryDatabase db(PackagedRows());
    Serve("ephemeris", {View({Elements("a1", 1.458)}), "\"e1\""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros")}), "\"i1\""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    loader.RequestUpdate(SkyObjectType::Asteroid);
    RunUntilReported(1);
    loader.RequestUpdate(SkyObjectType::Asteroid);
    RunUntilReported(2);

    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].Header("If-None-Match"), "\"e1\"");
    EXPECT_EQ(sent[3].Header("If-None-Match"), "\"i1\"");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].type, SkyObjectType::Asteroid);
    // A 304 taken for a failure would give an empty list here.
    EXPECT_EQ(reports[1].ids, (std::vector<int>{2000433}));
    EXPECT_EQ(ObjectsDB::GetElliptical(2000433)->name, "Eros");
}

// Each day has its own address; the tag of one day's rows is never offered for another day's.
TEST_F(EllipticalObjectsLoaderTest, TheElementsTagBelongsToItsAddress) {
    RegistryDatabase db(PackagedRows());
    Serve("ephemeris", {View({Elements("a1", 1.458)}), "\"same\""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros")}), "\"i1\""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    loader.RequestUpdate();
    RunUntilReported(3);

    // 2460877.2 falls in the next day, so the address changes while the server keeps its tag.
    SetNow(Day + 1.2);
    // The server's view tag does not change with the keys asked (as a view's tag does not).
    Serve("ephemeris", {View({Elements("a1", 1.5)}), "\"same\""});
    loader.RequestUpdate();
    RunUntilReported(6);
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 4u);
    // Each request sends two, elements first, so index 2 is the elements of the second request.
    // With the tag sent, the server would have answered 304 and the axis would still be 1.458.
    EXPECT_FALSE(sent[2].HasHeader("If-None-Match"));
    EXPECT_NE(sent[2].target.find("start_key=[2460877]"), std::string::npos) << sent[2].target;
    EXPECT_DOUBLE_EQ(ObjectsDB::GetElliptical(2000433)->semiMajorAxis, 1.5);
    // The same day again: the tag is offered.
    loader.RequestUpdate();
    RunUntilReported(9);
    EXPECT_EQ(server.Requests()[4].Header("If-None-Match"), "\"same\"");
}

TEST_F(EllipticalObjectsLoaderTest, TheFirstRequestOfANewVersionDownloadsTheElementsAgain) {
    RegistryDatabase db(PackagedRows());
    Serve("ephemeris", {View({Elements("a1", 1.458)}), "\"e1\""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros")}), "\"i1\""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    loader.RequestUpdate();
    RunUntilReported(3);
    // The tag exists and the day stays the same, so only the change of version can keep the tag
    // from being sent below.
    ASSERT_TRUE(fs::exists(EllipticalObjectsLoader::FileEphemerisPath() + ".etag"));
    // The next run is of a newer version.
    Versions::ResetForTesting();
    PlayerPrefsEx::SetString("Version", "9.9.9");
    loader.RequestUpdate();
    RunUntilReported(6);
    EXPECT_TRUE(log.HasInfo("EllipticalObjectsLoader.ClearEphemerisFiles"));
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_FALSE(sent[2].HasHeader("If-None-Match"));  // the elements came again
    EXPECT_EQ(sent[3].Header("If-None-Match"), "\"i1\"");  // the descriptions stay
}

// A failed or unreadable answer leaves the rows the server sent earlier; a list the server really
// sent empty removes them.
TEST_F(EllipticalObjectsLoaderTest, FailuresKeepTheServerRowsAndAnEmptyListRemovesThem) {
    RegistryDatabase db(PackagedRows());
    // Without tags the server never answers 304, so each 200 answer below is really downloaded and
    // read anew.
    Serve("ephemeris", {View({Elements("a1", 1.458), Elements("c1", 3.1)}), ""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros"), Info("c1", 1000600, "comet", "Comet two")}), ""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    loader.RequestUpdate();
    RunUntilReported(3);
    ASSERT_EQ(ServerRows().size(), 2u);

    // A null logged means that the case checks only the reports and the database; the refused
    // downloads end before ParseData writes its error.
    struct Case {
        const char* name;
        Answer ephemeris, info;
        const char* logged;
    };
    // Where a case serves readable elements for a1, the axis is 1.6 and not 1.458, so a row that
    // slipped into the database would show.
    const std::vector<Case> failures = {
        {"elements refused", {"", "", 500}, {View({}), ""}, nullptr},
        {"descriptions refused", {View({Elements("a1", 1.6)}), ""}, {"", "", 404}, nullptr},
        {"truncated elements", {View({Elements("a1", 1.6)}).substr(0, 60), ""}, {View({}), ""}, "Can't parse server objects"},
        {"rows not a list", {R"({"rows":{"a":1}})", ""}, {View({}), ""}, "Can't parse ephemeris data"},
        {"descriptions not a view", {View({}), ""}, {R"({"error":"not_found"})", ""}, "Can't parse info data"},
        {"member missing", {View({Elements("a1", 1.6)}), ""},
         {View({R"({"value":{"_id":"a1","subtype":"asteroid","name":"Eros","info":"","info_url":""}})"}), ""},
         "missing member \"spk_id\""},
        {"not a number", {View({R"({"value":{"_id":"a1","elements":{"JD":"soon"}}})"}), ""},
         {View({Info("a1", 2000433, "asteroid", "Eros")}), ""}, "\"JD\" is not a number"},
        {"empty body", {"", ""}, {View({}), ""}, "Can't read server objects"},
        // 400,000 nested arrays (800 KB) in a row's value: refused before any copy recurses into them.
        {"nested too deep",
         {View({R"({"value":{"_id":"a1","x":)" + std::string(400000, '[') + std::string(400000, ']') + "}}"}), ""},
         {View({Info("a1", 2000433, "asteroid", "Eros")}), ""}, "JSON text nested deeper than 256 levels"},
    };
    std::size_t expected = 3;
    for (const Case& c : failures) {
        Serve("ephemeris", c.ephemeris);
        Serve("info", c.info);
        log.errors.clear();
        loader.RequestUpdate();
        expected += 3;
        RunUntilReported(expected);
        // Failed requests still report all three types, empty, though two server rows and the
        // packaged comet are in the database.
        for (std::size_t i = expected - 3; i < expected; ++i) EXPECT_TRUE(reports[i].ids.empty()) << c.name;
        EXPECT_EQ(reports[expected - 3].type, SkyObjectType::Comet) << c.name;
        EXPECT_EQ(reports[expected - 1].type, SkyObjectType::Dwarf) << c.name;
        EXPECT_EQ(ServerRows().size(), 2u) << c.name;
        EXPECT_DOUBLE_EQ(ObjectsDB::GetElliptical(2000433)->semiMajorAxis, 1.458) << c.name;
        if (c.logged) {
            bool found = false;
            for (const auto& line : log.errors) found = found || line.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.name;
        }
    }
    Serve("ephemeris", {View({}), ""});
    Serve("info", {View({}), ""});
    loader.RequestUpdate();
    RunUntilReported(expected + 3);
    EXPECT_TRUE(ServerRows().empty());
    EXPECT_TRUE(ObjectsDB::GetElliptical(1000500));  // the packaged rows stay
    // A successful empty answer differs from a failure in its report too: the comet list now holds
    // the packaged comet instead of nothing.
    EXPECT_EQ(reports[expected].ids, (std::vector<int>{1000500}));
}

TEST_F(EllipticalObjectsLoaderTest, ARequestOfOneTypeReportsThatTypeOnce) {
    RegistryDatabase db(PackagedRows());
    Serve("ephemeris", {View({Elements("a1", 1.458), Elements("c1", 3.1)}), ""});
    Serve("info", {View({Info("a1", 2000433, "asteroid", "Eros"), Info("c1", 1000600, "comet", "Comet two")}), ""});
    EllipticalObjectsLoader loader;
    Listen(loader);
    // Both objects are merged; the type only narrows what is reported.
    loader.RequestUpdate(SkyObjectType::Comet);
    RunUntilReported(1);
    // The extra frames give a second report the time to show up; RunUntilReported stops at the
    // first.
    for (int i = 0; i < 5; ++i) Frames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, SkyObjectType::Comet);
    EXPECT_EQ(reports[0].ids, (std::vector<int>{1000500, 1000600}));
}

// A request for one body reports that body (not the first row of the answer), and the registry's
// subscribers receive the registry's own object of that id, with the new elements.
TEST_F(EllipticalObjectsLoaderTest, ARequestForOneBodyReachesTheRegistrysSubscribersWithItsOwnObject) {
    RegistryDatabase db(PackagedRows());
    BaseObjects registry;
    registry.Initialize();
    auto erosBefore = registry.SkyObject<SolarObject>(SkyObjectType::Asteroid, 2000433);
    ASSERT_TRUE(erosBefore);
    const double au = Astronomy::BaseBodyMath::AUToEarthRadii;
    // Dividing by the Earth radii in one AU turns the distance into AU. It is taken before the
    // request because the registry's object is changed in place.
    const double before = erosBefore->baseObject()->GetEclipticPosition(2460800.5).magnitude() / au;

    // c1 comes first in both lists, so a loader that took the first row would report the comet's
    // id.
    Serve("ephemeris", {View({Elements("c1", 3.1), Elements("a1", 2.0)}), ""});
    Serve("info", {View({Info("c1", 1000600, "comet", "Comet two"), Info("a1", 2000433, "asteroid", "Eros")}), ""});
    // This listens to the loader itself, while registryReports below hears the registry, so the
    // two stages can be told apart.
    Listen(registry.EllipticalLoader());
    std::vector<SkyObjectPtr> registryReports;
    auto c = registry.ObjectUpdated().Subscribe([&](const SkyObjectPtr& obj) { registryReports.push_back(obj); });
    registry.EllipticalLoader().RequestUpdate(*erosBefore);
    RunUntilReported(1);

    ASSERT_EQ(single.size(), 1u);
    ASSERT_TRUE(single[0]);
    EXPECT_EQ(single[0]->id(), 2000433);
    ASSERT_EQ(registryReports.size(), 1u);
    // Same pointer: the loader makes a new body, but the registry passes on the one that others
    // already hold.
    EXPECT_EQ(registryReports[0], erosBefore);  // the table's own object
    EXPECT_EQ(registry.SkyObject(SkyObjectType::Asteroid, 2000433), erosBefore);
    // Mean anomaly 5 degrees past perihelion at 2460800.5: about a(1 - e) = 1.8 AU.
    const double after = erosBefore->baseObject()->GetEclipticPosition(2460800.5).magnitude() / au;
    EXPECT_NE(after, before);
    // With a = 2.0 and e = 0.1 the distance is about 1.801 AU at 5 degrees, inside the margin of
    // 0.01 around 1.8.
    EXPECT_NEAR(after, 2.0 * 0.9, 0.01);

    // A failed request for one body reports none.
    Serve("ephemeris", {"", "", 500});
    registry.EllipticalLoader().RequestUpdate(*erosBefore);
    RunUntilReported(2);
    ASSERT_EQ(registryReports.size(), 2u);
    EXPECT_FALSE(registryReports[1]);
}

TEST(EllipticalObjectsParseTest, CometObservationsNeedTheirComaAndMagnitude) {
    const std::string ephemeris = View({Elements("c1", 3.1)});
    auto rows = EllipticalObjectsLoader::ParseRows(
        ephemeris,
        View({Info("c1", 1000600, "comet", "C",
                   R"(,"comet_observation_jd":2460000.5,"comet_coma_diameter":12000,"comet_magnitude":9.5)")}),
        {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].cometObservationJD, 2460000.5);
    EXPECT_FLOAT_EQ(rows[0].cometLinearComaDiameter, 12000);
    EXPECT_FLOAT_EQ(rows[0].cometMagnitude, 9.5f);
    // The date is given without diameter and magnitude, which fails the whole answer; a comet
    // without the date would pass.
    EXPECT_THROW(EllipticalObjectsLoader::ParseRows(
                     ephemeris, View({Info("c1", 1000600, "comet", "C", R"(,"comet_observation_jd":2460000.5)")}), {}),
                 std::runtime_error);
    // A later row with the same id replaces the earlier one.
    rows = EllipticalObjectsLoader::ParseRows(View({Elements("c1", 3.1), Elements("c1", 4.2)}),
                                              View({Info("c1", 1000600, "comet", "C")}), {});
    ASSERT_EQ(rows.size(), 1u);
    // The axis is 4.2 from the second c1, and a single row comes out because the descriptions
    // decide the rows.
    EXPECT_DOUBLE_EQ(rows[0].semiMajorAxis, 4.2);
}

}  // namespace
}  // namespace Tarq::Sky
