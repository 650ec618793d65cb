// The application's registry: the tracked-satellites file byte for byte, its unreadable forms, the
// tracked set against the server's answers, the narrowed planet table, and a cold start offline.
#include "app/core/ZandrelObjects.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/core/testdata/AppFixture.h"
#include "engine/core/testdata/FuzzInputs.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionSolarObject.h"
#include "sky/SolarConstructor.h"
#include "sky/catalogue/MissionDataProvider.h"
#include "sky/catalogue/PackagedData.h"
#include "satellites/catalogue/PackagedCatalogue.h"
#include "satellites/catalogue/Request.h"

namespace Tarq::Zandrel {
namespace {

namespace fs = std::filesystem;
using namespace AppTest;
using Sky::SkyObjectType;

// Takes a list of ints rather than a string literal because the file is full of zero bytes, at
// which a literal read as a C string would end. Each value is narrowed to one char, so 0xF2 lands
// as the byte F2 whatever the sign of char.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}
// One number element of the file.
std::string Number(double value) {
    // The double's memory is copied as it lies, so the result matches the file only on a
    // little-endian host. 25544 is 0x40D8F20000000000 and gives 04, five zero bytes, F2 D8 40:
    // nine bytes in all.
    std::string s(1, '\x04');
    char raw[8];
    std::memcpy(raw, &value, 8);
    return s + std::string(raw, 8);
}
// Writes only the five header bytes and does not tie the count to what follows, so a case can
// announce more elements than it appends, or a negative number of them.
std::string Array(int32_t count) {
    std::string s(1, '\x01');
    char raw[4];
    std::memcpy(raw, &count, 4);
    return s + std::string(raw, 4);
}

// Pins the encoder to literal bytes first, since a round trip alone would also pass if encoder and
// decoder shared the same mistake.
TEST(TrackedIdentifiersFileTest, TheDefaultSetIsTheFourteenBytes) {
    EXPECT_EQ(ZandrelObjects::EncodeTrackedIdentifiers({25544}),
              Bytes({0x01, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF2, 0xD8, 0x40}));
    const auto two = ZandrelObjects::EncodeTrackedIdentifiers({25544, 20580});
    EXPECT_EQ(two.size(), 5u + 9 * 2);
    EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(two), (std::set<int>{25544, 20580}));
    // An empty set must come back as an empty set, not as none: the first means that the user
    // tracks nothing, the second that the file could not be read.
    EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(ZandrelObjects::EncodeTrackedIdentifiers({})), std::set<int>{});
}

TEST(TrackedIdentifiersFileTest, ReadsWhatItCanAndRefusesWhatItCannot) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // 5 + 9 * 3 = 32 bytes. Cutting four leaves 28: the header, two whole entries (18 bytes) and
    // five bytes of the third, so 694 and 3597 survive and 25544 does not.
    const std::string three = Array(3) + Number(694) + Number(3597) + Number(25544);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::set<int>> ids;
        bool damaged;
    };
    // Two outcomes are kept apart: a number that is no id is skipped without the file counting as
    // damaged, while a wrong count, tag or length is damage even when ids were read. Fractions are
    // cut toward zero, so 20580.9 gives 20580 and -3.5 gives -3.
    const std::vector<Case> cases = {
        {"no elements", Array(0), std::set<int>{}, false},
        {"extra bytes after the counted elements", Array(1) + Number(25544) + Number(5) + "xyz", std::set<int>{25544}, false},
        {"a fraction is dropped", Array(2) + Number(20580.9) + Number(-3.5), std::set<int>{20580, -3}, false},
        {"numbers that are no id are skipped", Array(4) + Number(nan) + Number(inf) + Number(1e300) + Number(7),
         std::set<int>{7}, false},
        {"a list cut by four bytes keeps its whole entries", three.substr(0, three.size() - 4),
         std::set<int>{694, 3597}, true},
        {"a count beyond the file's length", Array(1000000) + Number(25544), std::set<int>{25544}, true},
        {"a negative count", Array(-1) + Number(25544), std::set<int>{25544}, true},
        {"an unknown element tag ends the list", Array(3) + Number(1) + Bytes({9, 0, 0, 0, 0, 0, 0, 0, 0}) + Number(2),
         std::set<int>{1}, true},
        {"a root that is not an array", Number(25544), std::nullopt, true},
        {"an unknown root tag", Bytes({7, 0, 0, 0, 0}), std::nullopt, true},
        {"a torn file with no whole entry", Array(2) + Number(25544).substr(0, 5), std::nullopt, true},
        {"empty", "", std::nullopt, true},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(c.bytes, &why), c.ids) << c.what;
        // A sound file must leave the text untouched, so an empty string here stands for "no
        // damage" and is compared with the case's flag in both directions.
        EXPECT_EQ(!why.empty(), c.damaged) << c.what << ": " << why;
    }
}

// Generated damaged files: a file reads as its whole entries or as none, with the damage named;
// a cut of a sound file never reads an id it did not hold.
TEST(TrackedIdentifiersFileTest, GeneratedDamagedFilesReadAsWholeEntriesOrNone) {
    // The set sorts itself, so the entries lie in the file as 7, 694, 3597, 20580, 25544, and a
    // cut loses the largest ids first.
    const std::set<int> held{694, 3597, 25544, 20580, 7};
    const std::string sound = ZandrelObjects::EncodeTrackedIdentifiers(held);
    const auto inputs = Engine::Testing::FuzzInputs::Make(
        {sound, ZandrelObjects::EncodeTrackedIdentifiers({}), ZandrelObjects::EncodeTrackedIdentifiers({1})},
        {Number(1), Number(std::numeric_limits<double>::quiet_NaN()), Array(1000000), Array(-5), "\x04", "\x01"}, 3000);
    for (const auto& input : inputs) {
        std::string why;
        const auto ids = ZandrelObjects::DecodeTrackedIdentifiers(input, &why);
        // None without a reason would leave the caller nothing to log, so the text is required
        // here. An input that gives ids may be damaged or sound, and the text is not checked for
        // it.
        if (!ids) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        // Whatever the decoder accepts must survive being saved again. This holds because every
        // int is exact in a double, so no id shifts on the way through the file.
        EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(ZandrelObjects::EncodeTrackedIdentifiers(*ids)), ids);
        // Only a plain cut can be held to the original ids; other changes to the bytes may well
        // spell a different valid number. The uncut file counts as a prefix too.
        if (sound.starts_with(input)) {
            EXPECT_TRUE(std::includes(held.begin(), held.end(), ids->begin(), ids->end())) << ::testing::PrintToString(*ids);
        }
    }
}

// Gives each test a registry over the fixture's states, a scripted server and counters of category
// updates. The order matters: files and the server's answers are set up before Make and
// Initialize, because construction reads the tracked file and Initialize starts the load.
class ZandrelObjectsTest : public AppTestBase {
protected:
    std::string FilePath() const { return PersistentFile(ZandrelObjects::TrackedIdentifiersFileName); }
    // Two registries made in one test share the same file path, so a second Make shows what the
    // first one saved.
    std::unique_ptr<ZandrelObjects> Make() { return std::make_unique<ZandrelObjects>(states); }
    // The server: the initial request gets the main category (the first two element sets) and,
    // for the tracked ids, the nodes of those ids that `known` has; the brightest category is one
    // page of everything.
    void Serve(const std::vector<Sgp4::Tle>& known) {
        // The handler keeps its own copy of the list, since it runs for requests that arrive after
        // Serve has returned.
        server.Respond([known](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
            Json data;
            if (asked.variables.value("categoryId", "") == ZandrelSatelliteLoader::BrightestCategoryIdentifier) {
                data["satelliteCategory"] = CategoryPage(ZandrelSatelliteLoader::BrightestCategoryIdentifier, "Brightest",
                                                         static_cast<int>(known.size()), Nodes(known));
            } else {
                data["satelliteMasterCategories"] = Json::array();
                auto tles = Tles();
                // The total of 2 equals the number of nodes sent, so the main category is complete
                // with this one page.
                data["satelliteCategory"] = CategoryPage(ZandrelSatelliteLoader::MainCategoryIdentifier, "Main", 2,
                                                         Nodes({tles[0], tles[1]}));
                Json list = Json::array();
                // The ids arrive as decimal text, hence the comparison with to_string. An id that
                // is not in the list is simply left out of the answer, which is how a test makes
                // the server lack a satellite.
                for (const auto& id : asked.variables.value("ids", Json::array()))
                    for (const auto& tle : known)
                        if (id == std::to_string(tle.satelliteNumber)) list.push_back(SatelliteNode(tle));
                data["satellites"] = list;
            }
            res.set_content(Json{{"data", data}}.dump(), "application/json");
        });
    }
    // Initializes the registry, counting the updates of the two categories from then on.
    void Initialize(ZandrelObjects& objects) {
        // Subscribed before Initialize, because the replay of the cache is merged inside that call
        // and its updates would otherwise go uncounted. The category pointers are compared, so
        // updates of other categories do not count.
        _updates = objects.Loader()->CategoryUpdated().Subscribe([this, &objects](const Sky::Satellites::CategoryPtr& c) {
            if (c == objects.Loader()->MainCategory()) ++mainUpdates;
            if (c == objects.Loader()->BrightestCategory()) ++brightestUpdates;
        });
        objects.Initialize();
    }
    // Frames until the server's answers to both posted requests (the initial one and the brightest
    // page, which the packaged catalogue's replay preceded) have been merged.
    void RunUntilAnswered() {
        // Waiting for a single brightest update would end on the replay, before the server had
        // said anything about the tracked ids.
        RunUntil([&] { return mainUpdates >= 1 && brightestUpdates >= 2; });
    }
    int mainUpdates = 0, brightestUpdates = 0;

private:
    Engine::Connection _updates;
};

TEST_F(ZandrelObjectsTest, AFirstStartTracksTheIssAndTheFirstTrackedAnswerWritesTheFourteenBytes) {
    auto objects = Make();
    EXPECT_EQ(objects->TrackedIdentifiers(), std::set<int>{Iss});
    // Falling back to the default set does not write it; the file first appears when a tracked
    // answer arrives or the user tracks something.
    EXPECT_FALSE(fs::exists(FilePath()));
    auto tles = Tles();
    Serve(tles);
    Initialize(*objects);
    // No frame has run yet, so this object can only come from the replay of the cache during
    // Initialize.
    auto iss = objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, Iss);
    ASSERT_TRUE(iss);  // from the seeded packaged catalogue
    EXPECT_TRUE(objects->IsTracked(iss.get()));
    RunUntilAnswered();
    // Looked up again rather than reused, so that the test does not depend on whether merging the
    // server's answer keeps the earlier object. The registry's table and the tracked map must then
    // hold the same one.
    iss = objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, Iss);
    ASSERT_TRUE(iss);
    EXPECT_TRUE(objects->IsTracked(iss.get()));
    EXPECT_EQ(objects->TrackedSatellites().Find(Iss), iss);
    EXPECT_EQ(ReadBytes(FilePath()), ZandrelObjects::EncodeTrackedIdentifiers({Iss}));
}

// Initialize is not called, so nothing has been delivered and the map is empty although the id is
// in the set. IsTracked goes by the map, not by the set.
TEST_F(ZandrelObjectsTest, ATrackedIdThatIsNotDeliveredIsNotTracked) {
    WriteBytes(FilePath(), ZandrelObjects::EncodeTrackedIdentifiers({Iss, 99999}));
    auto objects = Make();
    EXPECT_EQ(objects->TrackedIdentifiers(), (std::set<int>{Iss, 99999}));
    Sky::Satellite other(99999, 99999, "X", IssTle().line1, IssTle().line2, nullptr, 10);
    EXPECT_FALSE(objects->IsTracked(&other));
}

// Two ids are tracked and both answers lack the ISS. The cached one is passed on with tracked
// false and changes nothing; the server's comes with tracked true and both ids as asked, so the
// ISS leaves the set, the map and the file.
TEST_F(ZandrelObjectsTest, AnAnswerLackingATrackedIdUntracksItButACachedOneRemovesNothing) {
    auto tles = Tles();
    WriteBytes(FilePath(), ZandrelObjects::EncodeTrackedIdentifiers({Iss, tles[0].satelliteNumber}));
    // The cache's list answer (tracked false) names only the first satellite.
    Json cached = Json::array({SatelliteNode(tles[0])});
    // Must be in place before Initialize, which reads the cache files while it runs.
    Sky::Satellites::Request::WriteCacheFile((fs::path(Sky::Satellites::Request::CacheFolder()) / "list.json").string(),
                                             cached);
    // The server no longer knows the ISS.
    std::vector<Sgp4::Tle> known;
    for (const auto& tle : tles)
        if (tle.satelliteNumber != Iss) known.push_back(tle);
    Serve(known);
    auto objects = Make();
    Initialize(*objects);
    // From the cache: nothing removed yet.
    EXPECT_EQ(objects->TrackedIdentifiers(), (std::set<int>{Iss, tles[0].satelliteNumber}));
    // Everything before this call saw only the cache; the server's answer is merged in the frames
    // that run here.
    RunUntilAnswered();
    EXPECT_EQ(objects->TrackedIdentifiers(), std::set<int>{tles[0].satelliteNumber});
    EXPECT_FALSE(objects->TrackedSatellites().Contains(Iss));
    EXPECT_TRUE(objects->TrackedSatellites().Contains(tles[0].satelliteNumber));
    EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(ReadBytes(FilePath())), std::set<int>{tles[0].satelliteNumber});
}

// The loader took its ids when it was built, so the question names the ISS alone. The answer
// therefore lacks the fourth satellite, and only the set of asked ids that comes with it shows
// that the server was never asked about that one.
TEST_F(ZandrelObjectsTest, ASatelliteTrackedBeforeTheTrackedAnswerSurvivesIt) {
    auto tles = Tles();
    Serve(tles);
    auto objects = Make();
    Initialize(*objects);
    // Tracked while the question (for the ISS only) is out.
    auto other = std::make_shared<Sky::Satellite>(tles[3].satelliteNumber, tles[3].satelliteNumber, tles[3].name,
                                                  tles[3].line1, tles[3].line2, objects->Earth(), 10);
    objects->Track(other);
    RunUntilAnswered();
    EXPECT_EQ(objects->TrackedIdentifiers(), (std::set<int>{Iss, tles[3].satelliteNumber}));
    // The file is checked as well as the set, because both Track and the tracked answer write it,
    // and the later write must still contain both ids.
    EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(ReadBytes(FilePath())),
              (std::set<int>{Iss, tles[3].satelliteNumber}));
}

TEST_F(ZandrelObjectsTest, AnAnswerWithARefusedEntryRemovesNoTrackedId) {
    auto tles = Tles();
    WriteBytes(FilePath(), ZandrelObjects::EncodeTrackedIdentifiers({Iss, tles[1].satelliteNumber}));
    // One body serves both requests. Its category page is empty, so for the brightest category it
    // adds nothing and the paging ends there, while the list of tracked satellites carries one
    // sound and one unreadable entry.
    server.Respond([tles](const CatalogueClientTest::Asked& asked, httplib::Response& res) {
        Json broken = SatelliteNode(tles[1]);
        broken["id"] = 12;  // not a string: refused
        Json data{{"satelliteMasterCategories", Json::array()},
                  {"satelliteCategory", CategoryPage("x", "x", 0, {})},
                  {"satellites", Json::array({SatelliteNode(IssTle()), broken})}};
        res.set_content(Json{{"data", data}}.dump(), "application/json");
    });
    auto objects = Make();
    Initialize(*objects);
    RunUntilAnswered();
    // The second id was refused, not missing. One refusal makes the loader pass the whole answer
    // on as untracked, so both ids stay.
    EXPECT_EQ(objects->TrackedIdentifiers(), (std::set<int>{Iss, tles[1].satelliteNumber}));
    EXPECT_TRUE(log.HasInfo("ZandrelSatelliteLoader.CreateInitialRequest: 1 tracked satellites refused; no tracked id is removed"));
}

TEST_F(ZandrelObjectsTest, TrackAndUntrackSaveAndAnnounceEveryTime) {
    auto objects = Make();
    int events = 0;
    size_t lastCount = 0;
    // The list holds all tracked satellites, not just the changed one, so its size shows whether
    // tracking the same id twice made a second entry.
    auto c = objects->ObjectsUpdated().Subscribe([&](SkyObjectType type, const Sky::SkyObjectList& list) {
        EXPECT_EQ(type, SkyObjectType::Satellite);
        ++events;
        lastCount = list.size();
    });
    auto iss = std::make_shared<Sky::Satellite>(Iss, Iss, "ISS", IssTle().line1, IssTle().line2, nullptr, 10);
    objects->Track(iss);
    objects->Track(iss);  // again: replaced, rewritten, announced
    EXPECT_EQ(events, 2);
    EXPECT_EQ(lastCount, 1u);
    EXPECT_EQ(ReadBytes(FilePath()), ZandrelObjects::EncodeTrackedIdentifiers({Iss}));
    // Leaves the tracked set empty, and the file is still written: five bytes with a count of
    // zero.
    objects->Untrack(iss);
    EXPECT_EQ(events, 3);
    EXPECT_FALSE(objects->IsTracked(iss.get()));
    EXPECT_EQ(ReadBytes(FilePath()), ZandrelObjects::EncodeTrackedIdentifiers({}));
    // A file of no elements is an empty set, not the default.
    EXPECT_TRUE(Make()->TrackedIdentifiers().empty());
}

TEST_F(ZandrelObjectsTest, ADamagedFileKeepsItsWholeEntriesAndIsKeptAsideBeforeAnySave) {
    const std::string three = ZandrelObjects::EncodeTrackedIdentifiers({694, 3597, 25544});
    struct Case {
        const char* what;
        std::string bytes;
        std::set<int> ids;
    };
    // The first case keeps the two entries before the cut. The second has no array at its root, so
    // nothing can be read and the default set takes over.
    const Case cases[] = {
        {"cut by four bytes", three.substr(0, three.size() - 4), {694, 3597}},
        {"no array", Number(5), {Iss}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy left by the previous case; otherwise the check further down could read
        // old bytes.
        fs::remove(FilePath() + ".damaged");
        WriteBytes(FilePath(), c.bytes);
        // Cleared for each case, so that exactly one error has to come from this construction.
        log.errors.clear();
        auto objects = Make();
        EXPECT_EQ(objects->TrackedIdentifiers(), c.ids);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("ZandrelObjects.LoadTrackedIdentifiers:"), std::string::npos);
        EXPECT_NE(log.errors[0].find("kept as " + FilePath() + ".damaged"), std::string::npos);
        // A save after it writes a new file; the damaged one stays as it was.
        auto a = std::make_shared<Sky::Satellite>(1, 1, "A", IssTle().line1, IssTle().line2, nullptr, 10);
        objects->Track(a);
        // Compared after Track has saved, to show that the write goes to the normal path and
        // leaves the copy alone.
        EXPECT_EQ(ReadBytes(FilePath() + ".damaged"), c.bytes);
        auto saved = c.ids;
        // The new id joins what was rescued: {1, 694, 3597} in the first case, {1, 25544} in the
        // second.
        saved.insert(1);
        EXPECT_EQ(ZandrelObjects::DecodeTrackedIdentifiers(ReadBytes(FilePath())), saved);
    }
}

// Nothing is tracked or saved here, so the file in the persistent folder can only have been put
// there by the constructor.
TEST_F(ZandrelObjectsTest, TheOldFileOfTheCacheFolderIsTakenOver) {
    WriteBytes((fs::path(Engine::Application::temporaryCachePath()) / "TrackedSatellites.json").string(),
               ZandrelObjects::EncodeTrackedIdentifiers({7, 8}));
    EXPECT_EQ(Make()->TrackedIdentifiers(), (std::set<int>{7, 8}));
    EXPECT_TRUE(fs::exists(FilePath()));
}

TEST_F(ZandrelObjectsTest, AFailedSaveLeavesTheOldBytesAndTheSet) {
    // One id takes 14 bytes, and {1, 25544} takes 5 + 9 * 2 = 23, so a limit of 20 bytes lies
    // between the old file and the new one.
    const std::string old = ZandrelObjects::EncodeTrackedIdentifiers({Iss});
    WriteBytes(FilePath(), old);
    auto objects = Make();
    auto a = std::make_shared<Sky::Satellite>(1, 1, "A", IssTle().line1, IssTle().line2, nullptr, 10);
    // A file-size limit below the new file's 32 bytes (and the signal it raises ignored).
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
    // one again afterwards.
    rlimit limited = saved;
    limited.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    objects->Track(a);
    // Limit and signal handling belong to the whole process, so both are put back before the
    // expectations, where a failing ASSERT would leave the test early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadBytes(FilePath()), old);
    // The id stays in memory although it never reached the disk, so the set and the file differ
    // until a later save succeeds.
    EXPECT_EQ(objects->TrackedIdentifiers(), (std::set<int>{1, Iss}));
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("ZandrelObjects.SaveTrackedIdentifiers: can't save"), std::string::npos);
}

TEST_F(ZandrelObjectsTest, ThePlanetTableHoldsTheSunToSaturnAndTheMoon) {
    // With an empty address no request goes out, so the tables hold only what the application
    // brings with it.
    states->url = "";
    auto objects = Make();
    objects->Initialize();
    std::vector<int> ids;
    for (const auto& [id, object] : *objects->SkyObjects(SkyObjectType::Planet)) ids.push_back(id);
    // Sorted first so that the comparison does not depend on the table's own iteration order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 31}));
    ASSERT_EQ(objects->SolarObjects().size(), 8u);
    for (const auto& body : objects->SolarObjects()) {
        // A callable that may be unset; it is checked before the call on the next lines, since
        // calling an empty one would not give an answer. It must say false for 0, 3 and 31 and
        // true for the other five.
        ASSERT_TRUE(body->IsPointCustom);
        const bool asBody = body->id() == 0 || body->id() == 3 || body->id() == 31;
        EXPECT_EQ(body->IsPointCustom(), !asBody) << body->id();
        EXPECT_EQ(body->currentRadiusScale, 1);
    }
    EXPECT_TRUE(objects->SkyObjects(SkyObjectType::Comet)->empty());
    // Stays empty only while the missions layer is not installed, which is why the next test
    // undoes its installation at the end.
    EXPECT_TRUE(objects->SkyObjects(SkyObjectType::Mission)->empty());
}

// With the missions layer installed the registry holds the packaged missions it can build: 43, and
// the sleigh from 16 to 26 December; the rest are named in one warning line, none is an error.
TEST_F(ZandrelObjectsTest, TheMissionTableHoldsThePackagedMissionsAndTheSleighInDecember) {
    states->url = "";
    Sky::MissionSolarObject::Install();
    // Kept as a copy, because the source is shared by the whole process and is replaced for each
    // day below.
    const auto packaged = Sky::MissionCatalogue::Source();
    struct Case {
        Sky::MissionDataProvider::LocalDate day;
        std::size_t missions;
        bool santa;
    };
    // A day well outside the range, one inside it and the first day after it; the count rises by
    // one only on the middle day.
    for (const Case c : {Case{{1, 10}, 53, false}, Case{{12, 20}, 54, true}, Case{{12, 27}, 53, false}}) {
        const Sky::MissionDataProvider list(Sky::PackagedData::LoadText("MissionData.json"), c.day);
        // The lambda refers to a list that lives for one turn of the loop. The registry is
        // declared after it and so is destroyed first.
        Sky::MissionCatalogue::Source() = [&list]() -> const std::vector<Sky::MissionData>& { return list.AllMissions(); };
        log.errors.clear();
        log.infos.clear();
        auto objects = Make();
        objects->Initialize();
        const auto& missions = *objects->SkyObjects(SkyObjectType::Mission);
        EXPECT_EQ(missions.size(), c.missions) << c.day.month << "/" << c.day.day;
        // The sleigh is the mission with id 0, so its presence is checked directly and not only
        // through the count.
        EXPECT_EQ(missions.Contains(0), c.santa);
        EXPECT_TRUE(missions.Contains(196905903));
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        std::size_t reports = 0;
        // rfind with position 0 tests whether the line starts with the text, and the bool adds 0
        // or 1. A registry must report the left-out missions once, not once for each.
        for (const auto& line : log.infos) reports += line.rfind("MissionCatalogue.Report: 28 missions left out", 0) == 0;
        EXPECT_EQ(reports, 1u);
    }
    // Both settings outlive this test; left in place, they would fill the mission table of tests
    // that expect it to be empty.
    Sky::MissionCatalogue::Source() = packaged;
    Sky::SolarConstructor::Missions = {};
}

// Offline over the packaged catalogue: the ISS is tracked from the seeded cache, the file stays
// as it was, and nothing is logged as an error.
TEST_F(ZandrelObjectsTest, AColdStartOfflineTracksTheIssAndLeavesTheFileUntouched) {
    states->url = "";
    const std::string bytes = ZandrelObjects::EncodeTrackedIdentifiers({Iss});
    WriteBytes(FilePath(), bytes);
    // The bytes alone could not tell an untouched file from one rewritten with the same set, so
    // the time of the last write is compared too.
    const auto written = fs::last_write_time(FilePath());
    auto objects = Make();
    objects->Initialize();
    // Gives queued work the chance to run, so that a late save, error or request would still show
    // in the checks below.
    for (int i = 0; i < 20; ++i) Frames(1);
    auto iss = objects->TrackedSatellites().Find(Iss);
    ASSERT_TRUE(iss);
    EXPECT_EQ(iss, objects->SkyObject<Sky::Satellite>(SkyObjectType::Satellite, Iss));
    EXPECT_EQ(ReadBytes(FilePath()), bytes);
    EXPECT_EQ(fs::last_write_time(FilePath()), written);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace Tarq::Zandrel
