/*
 * Checks the SQLite catalogue store end to end, first on a small handmade database and then on the
 * one the build generates. The first fixture writes a packaged file into a temporary folder, and
 * opening the store copies it to "objects.sqlite" beside it, which the operations then read and
 * write. The opening tests steer that step through the options (version callback, fetch callback,
 * paths) and judge it by files, bytes and captured log lines. Later fixtures open a store over the
 * generated file and compare its rows with known facts. Log echo, application paths, the shared
 * database and the active language are process-wide, so tests that change them put them back.
 */
#include "sky/catalogue/SQLiteObjectsDB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "ephemeris/BaseBodyMath.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarConstructor.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteConnection.h"
#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/testdata/FixtureObjects.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using namespace Tarq::Sky;
using CatalogueTest::Body;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Rows for the operations: 70 stars named Al000..Al069 between others, a figure, meteors and
// layers out of order, missions of the Earth (3) and Mars (4), small bodies (2 and 3 packaged,
// 10 and 12 from the server), the ISS model row.
std::string FixtureRows() {
    // Betelgeuse doesn't begin with "Al", so the prefix searches must pass over it. Its id 1 is an
    // end of two lines of the figure below.
    std::string sql = "INSERT INTO Star (id, name, spectralType, HR) VALUES (1, 'Betelgeuse', 'M1', 2061);\n";
    for (int i = 0; i < 70; ++i) {
        char name[16];  // "Al" and three digits; room for any int all the same
        // The padding makes text order equal number order, so a page at offset 40 starts with
        // Al040. Ids run beside the names: i = 50 gives Al050 with id 150.
        std::snprintf(name, sizeof name, "Al%03d", i);
        sql += "INSERT INTO Star (id, name, spectralType) VALUES (" + std::to_string(100 + i) + ", '" + name + "', 'K0');\n";
    }
    // Tests name these ids and counts directly, so a new row here can change expectations far
    // below. Bellatrix matches "Al" through its spectral type and not its name. The three pairs of
    // constellation 7 close a triangle 1-200-100-1, while constellation 8 has no pair at all.
    sql += R"(
INSERT INTO Star (id, name, spectralType) VALUES (200, 'Bellatrix', 'Al9');
INSERT INTO NamedStar (id, name, HR) VALUES (1, 'Betelgeuse', 2061);
INSERT INTO Constellation (id, name, scale) VALUES (7, 'Ori', 1.5), (8, 'Empty', 1);
INSERT INTO StarsPair VALUES (7, 1, 200), (7, 200, 100), (7, 100, 1);
INSERT INTO Meteor (id, name, startDay, finishDay, peakDay) VALUES (1, 'Perseids', 197, 236, 223),
  (2, 'Quadrantids', 0, 11, 3), (3, 'Geminids', 333, 350, 347);
INSERT INTO InteriorObject (name, parentID, layer, radius) VALUES ('crust', 3, 3, 6371),
  ('inner core', 3, 1, 1220), ('mars core', 4, 1, 1800), ('outer core', 3, 2, 3480);
INSERT INTO LandingMissionObject (id, parent, name, modelTag) VALUES (11, 4, 'Lander', 'landerModel');
INSERT INTO PassingMissionObject (id, parent, name, modelTag) VALUES (12, 4, 'Hover', 'hoverModel');
INSERT INTO OrbitMissionObject (id, parent, name, modelTag) VALUES (13, 4, 'Orbiter', 'orbiterModel'),
  (14, 3, 'Earth orbiter', 'e');
INSERT INTO EllipticalObject (id, type, name, fromServer) VALUES (2, 7, 'Packaged two', 0),
  (3, 9, 'Packaged three', 0), (10, 7, 'Server ten', 1), (12, 8, 'Server twelve', 1);
INSERT INTO SatelliteObject (noradID, modelTag, launchSiteID, launchTime) VALUES (25544, '25544', 1, 2451137.5);
INSERT INTO DSOGalaxyInfo VALUES (31, 'SBb'), (32, 'E7');
INSERT INTO DeepSpaceObject (id, name, dimension) VALUES (31, 'M31', 3);
INSERT INTO Location VALUES (1, 'Moscow', 'moscow', 'Europe/Moscow', 'RU', 55.75, 37.62, 150),
  (2, 'Berlin', 'berlin', 'Europe/Berlin', 'DE', 52.52, 13.40, 34),
  (3, 'Amsterdam', 'amsterdam', 'Europe/Amsterdam', 'NL', 52.37, 4.90, -2),
  (4, 'Tenth Place', 'tenth', 'UTC', 'XX', 0, 0, 0),
  (5, 'Zurich', 'zurich', 'Europe/Zurich', 'CH', 47.37, 8.54, 408);
INSERT INTO LocationTranslations (id, de, es, fr, it, ja, ko, nl, ru, zh_CN, zh_TW, pt) VALUES
  (1, 'Moskau', 'Moscú', 'Moscou', 'Mosca', 'モスクワ', '모스크바', 'Moskou', 'Москва', '莫斯科简', '莫斯科繁', 'Moscou'),
  (2, 'Berlin', 'Berlín', 'Berlin', 'Berlino', 'ベルリン', '베를린', 'Berlijn', 'Берлин', '柏林简', '柏林繁', 'Berlim'),
  (3, 'Amsterdam', 'Ámsterdam', 'Amsterdam', 'Amsterdam', 'アムステルダム', '암스테르담', 'Amsterdam', 'Amsterdam', '阿姆斯特丹简', '阿姆斯特丹繁', 'Amesterdão'),
  (4, 'Zehnter', 'Décimo', 'Dixième', 'Decimo', '十', '십', 'Tiende', '10-е место', '十简', '十繁', 'Décimo'),
  (5, 'Zürich', 'Zúrich', 'Zurich', 'Zurigo', 'チューリッヒ', '취리히', 'Zürich', 'Zurich', '苏黎世简', '蘇黎世繁', 'Zurique');
)";
    return sql;
}

// Makes a row as the server would send it. The fromServer flag is what lets a later merge remove
// the row again, while packaged rows stay.
EllipticalObject Server(int id, const char* name = "from server") {
    EllipticalObject e;
    e.id = id;
    e.type = SkyObjectType::Asteroid;
    e.name = name;
    e.fromServer = true;
    return e;
}

class ObjectsDBFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo is a setting of the whole process, so TearDown turns it on again for the tests that
        // follow.
        Engine::Log::SetEcho(false);
        logConnection = Engine::Log::MessageReceived().Subscribe(
            [this](Engine::LogLevel level, const std::string& line) { log.push_back(line); });
        // The packaged file must exist before a test opens a store, because the first opening
        // copies it.
        CatalogueTest::MakeFixtureDatabase(packaged, FixtureRows());
    }
    void TearDown() override { Engine::Log::SetEcho(true); }

    // The braces fill the fields by position: working folder, packaged file, version callback,
    // fetch callback. The default callback reports no new version, so an existing working copy is
    // kept.
    SQLiteObjectsDB::Options Options(std::function<bool()> newVersion = [] { return false; }) {
        return {folder.path().string(), packaged.string(), std::move(newVersion), {}};
    }
    // Looks for a part of a line, so level marks or paths around the text don't matter.
    bool Logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // The order of these members counts: packaged is built from folder, so folder must come first.
    // The subscription comes last and is therefore destroyed before the log vector its callback
    // writes to.
    CatalogueTest::TempFolder folder;
    std::filesystem::path packaged = folder / "packaged/catalogs/objects.sqlite";
    std::vector<std::string> log;
    Engine::Connection logConnection;
};

// ---- Opening: the working copy -------------------------------------------------------------

TEST_F(ObjectsDBFixture, FirstLaunchCopiesWithoutAskingTheVersion) {
    int asked = 0;
    // The callback counts its calls and answers true, so a call would show in the counter. With no
    // working copy the file has to be copied whatever the version, and the question is not put.
    SQLiteObjectsDB db(Options([&] { return ++asked, true; }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "objects.sqlite"));
    EXPECT_TRUE(Logged("Database updated from bundle"));
    // The fixture rows hold no planets, so an empty list is right here; the four small bodies
    // prove that the rows did arrive.
    EXPECT_EQ(db.PlanetObjects().size(), 0u);
    EXPECT_EQ(db.EllipticalObjects().size(), 4u);
}

TEST_F(ObjectsDBFixture, SameVersionKeepsServerRowsNewVersionReplacesTheCopy) {
    {
        // Row 50 goes into the working copy and not the packaged file, which makes it a marker for
        // whether the copy was kept. The inner block closes the store before the next opening.
        SQLiteObjectsDB db(Options());
        db.UpdateEllipticalsFromServer(IObjectsDB::Ellipticals{Server(50)}, {});
    }
    // Without this the copy message of the first opening would still be in the log and fail the
    // check below.
    log.clear();
    {
        SQLiteObjectsDB db(Options([] { return false; }));
        EXPECT_TRUE(db.GetElliptical(50).has_value());
        EXPECT_FALSE(Logged("Database updated from bundle"));
    }
    {
        // The new version copies the packaged file over the old working copy, and the server's row
        // 50 goes with it until the next merge.
        SQLiteObjectsDB db(Options([] { return true; }));
        EXPECT_FALSE(db.GetElliptical(50).has_value());
        EXPECT_TRUE(Logged("Database updated from bundle"));
    }
    // The copy is built under the ".part" name, which must be gone once it has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder / "objects.sqlite.part"));
}

TEST_F(ObjectsDBFixture, PackagedAddressAndPathGiveTheSameWorkingCopy) {
    { SQLiteObjectsDB db(Options()); }
    // The bytes are kept before the file is removed, as the second opening has to make a new copy
    // for the comparison.
    const std::string fromPath = CatalogueTest::ReadText(folder / "objects.sqlite");
    std::filesystem::remove(folder / "objects.sqlite");
    std::string asked;
    auto options = Options();
    // An address with a scheme can't be opened as a file, so it goes to the fetch callback
    // unchanged. The callback hands back the same bytes the plain path would give.
    options.packagedDatabase = "jar:file:///app.apk!/assets/catalogs/objects.sqlite";
    options.fetch = [&](const std::string& address) -> std::optional<std::string> {
        asked = address;
        return CatalogueTest::ReadText(packaged);
    };
    { SQLiteObjectsDB db(options); }
    EXPECT_EQ(asked, options.packagedDatabase);
    EXPECT_EQ(CatalogueTest::ReadText(folder / "objects.sqlite"), fromPath);
}

TEST_F(ObjectsDBFixture, FailedCopyOfANewVersionKeepsTheOldCopyWhole) {
    { SQLiteObjectsDB db(Options()); }
    const std::string before = CatalogueTest::ReadText(folder / "objects.sqlite");
    auto options = Options([] { return true; });
    options.packagedDatabase = "jar:file:///app.apk!/assets/catalogs/objects.sqlite";
    // An empty optional stands for a read that failed. Since a new version was announced, the
    // store tries to replace its copy, and the failure must come before the old file is touched.
    options.fetch = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    SQLiteObjectsDB db(options);
    EXPECT_TRUE(Logged("the working copy was kept"));
    EXPECT_EQ(CatalogueTest::ReadText(folder / "objects.sqlite"), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "objects.sqlite.part"));
    // Keeping the file is not enough: the store must also open on it and answer.
    EXPECT_EQ(db.EllipticalObjects().size(), 4u);
}

TEST_F(ObjectsDBFixture, MissingPackagedFileOnFirstLaunchIsAnError) {
    auto options = Options();
    options.packagedDatabase = (folder / "nowhere.sqlite").string();
    EXPECT_THAT([&] { SQLiteObjectsDB db(options); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("nowhere.sqlite is missing")));
    // A leftover file here would make the next launch look like a later one, with a broken working
    // copy to deal with.
    EXPECT_FALSE(std::filesystem::exists(folder / "objects.sqlite"));
}

TEST_F(ObjectsDBFixture, ADamagedWorkingCopyIsMovedAsideAndCopiedAgain) {
    namespace fs = std::filesystem;
    // The undamaged bytes serve twice: the cut case takes a third of them, and each round ends by
    // comparing the new copy with them.
    const std::string whole = CatalogueTest::ReadText(packaged);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    // The shapes fail in different ways. A folder can't be opened as a file, and a cut file still
    // begins with a good header. SQLite opens a file of zero bytes without complaint as a database
    // with no tables, so a successful open proves nothing there.
    const Case cases[] = {
        {"random bytes", [](const fs::path& p) { CatalogueTest::WriteText(p, std::string(8192, '\x5a') + "no database"); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a copy cut by a write limit", [&](const fs::path& p) { CatalogueTest::WriteText(p, whole.substr(0, whole.size() / 3)); }},
        {"an empty file", [](const fs::path& p) { CatalogueTest::WriteText(p, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path working = folder / "objects.sqlite";
        // The path may hold a file or a folder with contents, and a plain remove would fail on the
        // latter.
        fs::remove_all(working);
        // The previous round left a damaged file under this name, which would satisfy the
        // existence check below by itself.
        fs::remove_all(folder / "objects.sqlite.damaged");
        c.damage(working);
        log.clear();
        SQLiteObjectsDB db(Options());
        EXPECT_EQ(db.EllipticalObjects().size(), 4u);
        // The message names the new place, so a user's damaged file can still be found.
        EXPECT_TRUE(Logged("is moved to " + (folder / "objects.sqlite.damaged").string()));
        EXPECT_TRUE(fs::exists(folder / "objects.sqlite.damaged"));
        EXPECT_EQ(CatalogueTest::ReadText(working), whole);
    }
}

// A copy that cannot be written (here its temporary name is taken by a folder, as a full disk or
// a write limit would stop it) leaves the packaged file to be read as it is, never written.
TEST_F(ObjectsDBFixture, WithoutAWorkingCopyThePackagedFileIsReadAsItIs) {
    namespace fs = std::filesystem;
    const std::string before = CatalogueTest::ReadText(packaged);
    // Both ways into the fallback are tried: no working copy at all, and one that has to be
    // replaced but can't be.
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged working copy" : "a first launch");
        fs::remove_all(folder / "objects.sqlite");
        if (damaged) CatalogueTest::WriteText(folder / "objects.sqlite", "not a database");
        // A folder with something in it can't be opened for writing, nor removed by a plain
        // remove, so the temporary name stays taken.
        fs::create_directories(folder / "objects.sqlite.part/blocker");
        log.clear();
        {
            SQLiteObjectsDB db(Options());
            EXPECT_EQ(db.EllipticalObjects().size(), 4u);
            EXPECT_TRUE(Logged("is read instead, and the server's updates are not kept"));
            // The merge has to fail aloud, since a silent return would let the caller believe the
            // rows were stored. The check leaves the kind of exception open.
            EXPECT_ANY_THROW(db.UpdateEllipticalsFromServer(IObjectsDB::Ellipticals{Server(50)}, {}));
            EXPECT_FALSE(db.GetElliptical(50).has_value());
        }
        // Read after the store is closed, so a write delayed until closing would show as well.
        EXPECT_EQ(CatalogueTest::ReadText(packaged), before);
        fs::remove_all(folder / "objects.sqlite.part");
    }
    // With the temporary name free again, the same options make an ordinary working copy: the
    // fallback leaves nothing behind that blocks it.
    SQLiteObjectsDB db(Options());
    EXPECT_EQ(CatalogueTest::ReadText(folder / "objects.sqlite"), before);
}

TEST_F(ObjectsDBFixture, AWorkingCopyThatCannotBeMadeAgainIsAnError) {
    CatalogueTest::WriteText(folder / "objects.sqlite", "not a database, and the package has none either");
    auto options = Options();
    // Neither file is usable, so there is nothing to fall back on. The error names the packaged
    // file, as that is the one needed to recover.
    options.packagedDatabase = (folder / "nowhere.sqlite").string();
    EXPECT_THAT([&] { SQLiteObjectsDB db(options); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("nowhere.sqlite is missing")));
}

// One test for the shared access point: the application's persistent folder is read once per run.
TEST_F(ObjectsDBFixture, DatabaseOpensOnFirstUseFallsBackToAnEmptyCatalogueAndReopensAfterClose) {
    Engine::Application::SetPersistentDataPath(folder.path().string());
    // A packaged file that is not a database: the copy is made, the opening fails.
    Engine::Application::SetStreamingAssetsPath((folder / "broken").string());
    CatalogueTest::WriteText(folder / "broken/catalogs/objects.sqlite", "this is not a database, just text that fills a page");
    // A database opened earlier in the process would go on answering, so it is closed before the
    // new paths are tried.
    ObjectsDB::CloseDB();
    EXPECT_TRUE(ObjectsDB::PlanetObjects().empty());
    EXPECT_FALSE(ObjectsDB::GetPlanet(3).has_value());
    // The empty catalogue gives a graph without arcs and not null, so callers can dereference the
    // result even when the database failed to open.
    EXPECT_EQ(ObjectsDB::GetStarsPairs(Constellation())->arcs.size(), 0u);
    EXPECT_TRUE(Logged("ObjectsDB.Database: can't open the objects database, the catalogue is empty"));

    // With a good packaged file and no working copy, the next opening copies it.
    ObjectsDB::CloseDB();
    std::filesystem::remove(folder / "objects.sqlite");
    Engine::Application::SetStreamingAssetsPath((folder / "packaged").string());
    IObjectsDB* first = &ObjectsDB::Database();
    EXPECT_NE(dynamic_cast<SQLiteObjectsDB*>(first), nullptr);
    EXPECT_EQ(ObjectsDB::GetElliptical(2)->name, "Packaged two");
    // Closing forgets the connection; the next use opens a new one on the working copy.
    ObjectsDB::CloseDB();
    EXPECT_EQ(ObjectsDB::EllipticalObjects().size(), 4u);
    // The database is closed while its temporary folder still exists, and the assets path is
    // cleared so that later tests don't inherit it.
    ObjectsDB::CloseDB();
    Engine::Application::SetStreamingAssetsPath("");
}

// ---- Operations ----------------------------------------------------------------------------

class ObjectsDBOperations : public ObjectsDBFixture {
protected:
    void SetUp() override {
        // The base must run first: it writes the packaged file that the store opened on the next
        // line copies.
        ObjectsDBFixture::SetUp();
        db = std::make_unique<SQLiteObjectsDB>(Options());
    }
    // Sorted, so checks on which rows remain don't depend on the order the table returns them in.
    std::vector<int> EllipticalIds() {
        std::vector<int> ids;
        for (const auto& e : db->EllipticalObjects()) ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Members of the derived class are destroyed before those of the base, so the store closes its
    // file before the temporary folder goes.
    std::unique_ptr<SQLiteObjectsDB> db;
};

TEST_F(ObjectsDBOperations, MeteorsComeByStartDayAndLayersByLayer) {
    std::vector<std::string> meteors;
    // The rows were inserted with start days 197, 0 and 333; by start day that becomes Quadrantids
    // (0), Perseids (197), Geminids (333).
    for (const auto& m : db->MeteorObjects()) meteors.push_back(m->name());
    EXPECT_THAT(meteors, ElementsAre("Quadrantids", "Perseids", "Geminids"));
    std::vector<std::string> layers;
    // The crust was inserted first but is layer 3, so it comes last. The Mars core is a layer 1
    // too and must be left out by its parent.
    for (const auto& l : db->GetInteriorObjectsBySolarObject(Body(SkyObjectType::Planet, 3))) layers.push_back(l.name);
    EXPECT_THAT(layers, ElementsAre("inner core", "outer core", "crust"));
}

TEST_F(ObjectsDBOperations, StarSearchPagesByPrefix) {
    // The arguments are the row limit and then the offset: 20 rows after the first 40 are Al040 to
    // Al059. Offset 60 leaves 10 of the 70.
    auto page = db->StarObjects("name", "Al", 20, 40);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_EQ(page.front()->name(), "Al040");
    EXPECT_EQ(page.back()->name(), "Al059");
    EXPECT_EQ(db->StarObjects("name", "Al", 20, 60).size(), 10u);
    EXPECT_EQ(db->StarObjects("name", "al", 100, 0).size(), 70u);  // LIKE ignores ASCII case
    // Either column: the 70 names and the spectral type "Al9" of Bellatrix.
    EXPECT_EQ(db->StarObjects(IObjectsDB::StarColumns{{"name", ""}, {"spectralType", ""}}, "Al", 100, 0).size(), 71u);
}

TEST_F(ObjectsDBOperations, StarSearchTakesTextAsDataAndRefusesUnknownColumns) {
    // Pasted into the SQL, the quote would end the pattern and OR 1=1 would match every star.
    // Bound as a value, it is a name nobody has.
    EXPECT_TRUE(db->StarObjects("name", "x%' OR 1=1 --", 100, 0).empty());
    // SQL can't bind a column name as a parameter, so the name has to be compared with the known
    // columns before it becomes part of the query.
    EXPECT_THAT([&] { db->StarObjects("name = name OR 1", "Al", 20, 0); },
                ::testing::ThrowsMessage<Tarq::SQLite::SQLiteException>(HasSubstr("Unknown column")));
    // With no column there is no condition to build, and the call is an error and not a search
    // that finds everything.
    EXPECT_THROW(db->StarObjects(IObjectsDB::StarColumns{}, "Al", 20, 0), Tarq::SQLite::SQLiteException);
    // A pasted text of 50,000 bytes finds nothing; the database would refuse it as a LIKE pattern.
    EXPECT_TRUE(db->StarObjects("name", std::string(50000, 'A'), 20, 0).empty());
    // The limit counts the bytes of the text. Here "Al" makes it two bytes too long and the answer
    // is empty; the next line fills the limit exactly and is still searched. Its percent signs
    // work as wildcards, so it finds the 70 names.
    EXPECT_TRUE(db->StarObjects("name", "Al" + std::string(SQLiteObjectsDB::MaxStarSearchBytes, '%'), 20, 0).empty());
    EXPECT_EQ(db->StarObjects("name", "Al" + std::string(SQLiteObjectsDB::MaxStarSearchBytes - 2, '%'), 100, 0).size(), 70u);
    // The column is checked before the length: otherwise the long text would return an empty list
    // and hide the wrong column.
    EXPECT_THROW(db->StarObjects("no such column", std::string(50000, 'A'), 20, 0), Tarq::SQLite::SQLiteException);
    auto star = db->GetStarObject(150);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name(), "Al050");
}

TEST_F(ObjectsDBOperations, ConstellationFigureSharesItsStarsBetweenVerticesAndArcs) {
    Constellation ori;
    ori.SetId(7);
    auto graph = db->GetStarsPairs(ori);
    ASSERT_NE(graph, nullptr);
    std::set<int> ids;
    for (const auto& v : graph->vertices) ids.insert(v->id());
    // Three pairs have six ends but three different stars, so shared ends must be merged into one
    // vertex each.
    EXPECT_EQ(ids, (std::set<int>{1, 100, 200}));
    EXPECT_EQ(graph->vertices.size(), 3u);
    ASSERT_EQ(graph->arcs.size(), 3u);
    // The arcs keep the order of the pair rows, which lets the checks go by index.
    EXPECT_EQ(graph->arcs[0].first->id(), 1);
    EXPECT_EQ(graph->arcs[0].second->id(), 200);
    EXPECT_EQ(graph->arcs[1].first, graph->arcs[0].second);  // the same vertex object
    EXPECT_EQ(graph->arcs[2].second->id(), 1);

    Constellation empty;
    empty.SetId(8);
    // A constellation without pairs is a valid, empty figure. Null is kept for a figure whose data
    // is broken, so callers need to test for both.
    auto none = db->GetStarsPairs(empty);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->vertices.empty());
    EXPECT_TRUE(none->arcs.empty());

    db->connection().Execute("INSERT INTO StarsPair VALUES (8, 1, 999)");
    EXPECT_EQ(db->GetStarsPairs(empty), nullptr);  // a pair without its star: no graph
}

TEST_F(ObjectsDBOperations, MissionsByPlanetTagsAndModelTags) {
    Body mars(SkyObjectType::Planet, 4);
    // The tags are the ids as text, gathered from the landing, passing and orbit tables in turn.
    // Mission 14 is in the orbit table too, but belongs to planet 3.
    EXPECT_THAT(db->MissionsTags(mars), ElementsAre("11", "12", "13"));
    ASSERT_EQ(db->OrbitMissionObjectsByPlanet(mars).size(), 1u);
    EXPECT_EQ(db->LandingMissionObjectsByPlanet(mars)[0].modelTag, "landerModel");
    EXPECT_EQ(db->PassingMissionObjectsByPlanet(Body(SkyObjectType::Planet, 3)).size(), 0u);

    using T = SolarOrbit::OrbitType;
    // The orbit type picks the table: Passing, Stationary for landers, Orbiting. An id is looked
    // up in that table alone, so 13 is known as Orbiting and unknown as Stationary.
    EXPECT_EQ(db->MissionModelTag(12, T::Passing), "hoverModel");
    EXPECT_EQ(db->MissionModelTag(11, T::Stationary), "landerModel");
    EXPECT_EQ(db->MissionModelTag(13, T::Orbiting), "orbiterModel");
    EXPECT_EQ(db->MissionModelTag(13, T::Stationary), std::nullopt);  // no lander row 13
    EXPECT_EQ(db->MissionModelTag(11, T::Orbiting), std::nullopt);    // no orbiter row 11
}

TEST_F(ObjectsDBOperations, SatelliteRowsAndIcons) {
    auto iss = db->GetSatellite(25544);
    ASSERT_TRUE(iss.has_value());
    EXPECT_EQ(iss->modelTag, "25544");
    EXPECT_EQ(iss->launchSiteID(), 1);
    EXPECT_DOUBLE_EQ(iss->launchTime(), 2451137.5);
    EXPECT_EQ(db->GetSatelliteIcon(25544), "25544");
    // An unknown satellite gives no value and not an empty string, so callers can tell the two
    // apart.
    EXPECT_EQ(db->GetSatelliteIcon(1), std::nullopt);
    EXPECT_FALSE(db->GetSatellite(1).has_value());
}

TEST_F(ObjectsDBOperations, SingleLookupsAnswerNoneWhenTheQueryFailsCollectionsReportIt) {
    // With the table gone, every query on it fails. The single lookup turns that into "not found",
    // while the list throws, since an empty list would pass for a true answer. The other tables go
    // on answering.
    db->connection().Execute("DROP TABLE EllipticalObject");
    EXPECT_FALSE(db->GetElliptical(2).has_value());
    EXPECT_THROW(db->EllipticalObjects(), Tarq::SQLite::SQLiteException);
    auto galaxy = db->GetDSOGalaxyInfo(31);
    ASSERT_TRUE(galaxy.has_value());
    EXPECT_EQ(galaxy->Type(), GalaxyType::SBb);
    EXPECT_EQ(db->GetDSOGalaxyInfo(32)->Type(), GalaxyType::E7);
    // Pins the number behind E7, so an enumerator added or moved before it fails here.
    EXPECT_EQ(static_cast<int>(*db->GetDSOGalaxyInfo(32)->Type()), 14);
    EXPECT_EQ(db->GetDeepSpaceObject(31)->dimension, 3);
    // Meteors come as pointers, so "not found" is null here where the plain rows use an empty
    // optional.
    EXPECT_EQ(db->GetMeteorObject(99), nullptr);
}

TEST_F(ObjectsDBOperations, WritesInsertOrReplaceTheirRow) {
    Constellation c;
    c.SetId(8);
    c.SetName("Renamed");
    c.scale = 2.5f;
    db->UpdateConstellation(c);
    auto all = db->ConstellationObjects();
    // Still two: the row with id 8 was replaced, not added beside the old one.
    ASSERT_EQ(all.size(), 2u);
    auto renamed = std::find_if(all.begin(), all.end(), [](const auto& x) { return x->id() == 8; });
    EXPECT_EQ((*renamed)->name(), "Renamed");
    EXPECT_FLOAT_EQ((*renamed)->scale, 2.5f);
    // The fixture rows have no such entry, so this takes the insert side of the same write. The
    // third value is the concentration index read back below.
    db->UpdateDSOClusterInfo({5, 1.5f, 4});
    EXPECT_EQ(db->GetDSOGlobularInfo(5)->concentrationIndex, 4);
}

// Keeps the order of the rows, because that order is what the tests compare.
std::vector<std::string> Names(const std::vector<ProxyLocation>& places) {
    std::vector<std::string> names;
    for (const auto& p : places) names.push_back(p.Name);
    return names;
}

TEST_F(ObjectsDBOperations, PlacesInEnglishComeBySearchWords) {
    // A region after "en" makes no difference: the names come from the Location table itself.
    for (const char* language : {"en", "en_US", "en_GB"}) {
        SCOPED_TRACE(language);
        EXPECT_THAT(Names(db->LocationRows(language)), ElementsAre("Amsterdam", "Berlin", "Moscow", "Tenth Place", "Zurich"));
    }
    auto moscow = db->LocationRow(1, "en");
    ASSERT_TRUE(moscow.has_value());
    EXPECT_EQ(moscow->Name, "Moscow");
    EXPECT_EQ(moscow->TimeZone, "Europe/Moscow");
    EXPECT_DOUBLE_EQ(moscow->Latitude, 55.75);
    EXPECT_DOUBLE_EQ(moscow->Altitude, 150);
    EXPECT_FALSE(db->LocationRow(99).has_value());
}

TEST_F(ObjectsDBOperations, PlaceRowsBecomeUserPlaces) {
    auto moscow = db->GetLocation(1);
    ASSERT_NE(moscow, nullptr);
    EXPECT_EQ(moscow->type(), Tarq::LocationService::Location::Type::User);
    EXPECT_DOUBLE_EQ(moscow->Latitude(), 55.75);
    EXPECT_DOUBLE_EQ(moscow->Longitude(), 37.62);
    EXPECT_DOUBLE_EQ(moscow->Altitude(), 150);
    // A Location row has no column for population or airport type, so both must be zero and not
    // left unset.
    EXPECT_EQ(moscow->Population(), 0);
    EXPECT_EQ(moscow->AirportType(), 0);
    EXPECT_EQ(moscow->Name(), "Moscow");
    EXPECT_EQ(db->GetLocation(1, "ru")->Name(), "Москва");
    EXPECT_EQ(db->GetLocation(99), nullptr);
    EXPECT_EQ(db->Locations().size(), 5u);
    // Lists are sorted by the names of the language asked for, so the first place differs between
    // Russian and English.
    EXPECT_EQ(db->GetLocations("ru").front()->Name(), "Берлин");
    EXPECT_EQ(db->GetLocations("en").front()->Name(), "Amsterdam");
}

TEST_F(ObjectsDBOperations, RussianPlacesBeginWithCyrillicThenLatin) {
    // Names that begin with a Cyrillic letter come first, the rest after them. "10-е место" begins
    // with a digit, so it belongs to the second group in spite of its Cyrillic letters, and stands
    // before Amsterdam because "1" sorts before "A".
    EXPECT_THAT(Names(db->LocationRows("ru")), ElementsAre("Берлин", "Москва", "10-е место", "Amsterdam", "Zurich"));
    // A list all in Latin script stays in name order (case ignored).
    EXPECT_THAT(Names(db->LocationRows("de")), ElementsAre("Amsterdam", "Berlin", "Moskau", "Zehnter", "Zürich"));
}

TEST_F(ObjectsDBOperations, ChineseAndPortugueseCodesPickTheirColumn) {
    // Chinese without a region, and with any region tried here but CN, reads the zh_TW column.
    // Other codes lose their region (pt_BR reads pt, de_AT reads de), and an unknown code gives
    // the English name. The fixture ends the two Chinese names differently so that a mix-up shows.
    const struct {
        const char* language;
        const char* moscow;
    } cases[] = {{"zh", "莫斯科繁"}, {"zh_HK", "莫斯科繁"}, {"zh_TW", "莫斯科繁"}, {"zh_CN", "莫斯科简"},
                 {"pt_BR", "Moscou"}, {"de_AT", "Moskau"}, {"xx", "Moscow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        auto place = db->LocationRow(1, c.language);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->Name, c.moscow);
        EXPECT_EQ(place->Country, "RU");  // the other fields come from Location
        EXPECT_EQ(place->id, 1);
    }
    EXPECT_FALSE(db->LocationRow(99, "ru").has_value());
    // The language never becomes SQL: an unknown code falls back to English.
    EXPECT_EQ(db->LocationRows("ru\" FROM Location; --").size(), 5u);
}

TEST_F(ObjectsDBOperations, UpdateLocationWritesTheEightValues) {
    // The values are bound by position, so a column moved in this text without its value would
    // store data in the wrong field. Comparing the whole text catches that.
    EXPECT_EQ(SQLiteObjectsDB::InsertOrReplaceLocationQuery(),
              "INSERT OR REPLACE INTO Location (id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Id 2 exists and is replaced; id 6 is new and is inserted. The apostrophe in the second name
    // would end the string if values were written into the SQL.
    db->UpdateLocation({2, "Berlin Mitte", "berlin mitte", "Europe/Berlin", "DE", 52.5, 13.4, 35});
    db->UpdateLocation({6, "O'Higgins", "o'higgins", "America/Santiago", "CL", -50, -73, 200});
    EXPECT_EQ(db->LocationRow(2)->Name, "Berlin Mitte");
    EXPECT_EQ(db->LocationRow(6)->Name, "O'Higgins");
    // The values follow the column order of the table: id first, then the eleven languages, with
    // Russian as the ninth value.
    db->UpdateLocationTranslations({6, "de", "es", "fr", "it", "ja", "ko", "nl", "О'Хиггинс", "cn", "tw", "pt"});
    EXPECT_EQ(db->LocationRow(6, "ru")->Name, "О'Хиггинс");
}

// ---- The server merge -----------------------------------------------------------------------

struct MergeResult {
    // Ids in the order the merge reports them; the tests compare them unsorted.
    std::vector<int> inserted, updated, removed;
    // Tells a report with three empty lists from no report at all.
    bool called = false;
};

// The delegate holds a reference, so the result must outlive the merge call. The three lists
// arrive as inserted, updated, removed.
IObjectsDB::OnUpdateEllipticalsDelegate Into(MergeResult& r) {
    return [&r](const auto& ins, const auto& upd, const auto& rem) {
        r.called = true;
        for (const auto& e : ins) r.inserted.push_back(e.id);
        for (const auto& e : upd) r.updated.push_back(e.id);
        for (const auto& e : rem) r.removed.push_back(e.id);
    };
}

TEST_F(ObjectsDBOperations, MergeCases) {
    struct Case {
        const char* what;
        IObjectsDB::Ellipticals server;
        std::vector<int> inserted, updated, removed, after;
    };
    // The table starts with packaged rows 2 and 3 and server rows 10 and 12. In the mixture the
    // server sends 1, 11 and 12: 1 and 11 are new, 12 is updated, 10 is no longer sent and goes,
    // and 2 and 3 stay because they are not the server's. The second case sends 40, 30, 50 and
    // expects the report by rising id.
    const Case cases[] = {
        {"an empty list removes every server row and keeps the packaged ones", {}, {}, {}, {10, 12}, {2, 3}},
        {"three ids beyond the last are each inserted once",
         {Server(40), Server(30), Server(50), Server(10), Server(12)}, {30, 40, 50}, {10, 12}, {}, {2, 3, 10, 12, 30, 40, 50}},
        {"a packaged row with a server id is replaced and reported as updated",
         {Server(2, "replaced"), Server(10), Server(12)}, {}, {2, 10, 12}, {}, {2, 3, 10, 12}},
        {"a mixture", {Server(1), Server(11), Server(12)}, {1, 11}, {12}, {10}, {1, 2, 3, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the starting rows again. As the options report no new version, the store
        // opens this file as it stands.
        CatalogueTest::MakeFixtureDatabase(folder / "objects.sqlite", FixtureRows());
        SQLiteObjectsDB fresh(Options());
        MergeResult r;
        fresh.UpdateEllipticalsFromServer(c.server, Into(r));
        EXPECT_TRUE(r.called);
        EXPECT_EQ(r.inserted, c.inserted);
        EXPECT_EQ(r.updated, c.updated);
        EXPECT_EQ(r.removed, c.removed);
        std::vector<int> ids;
        for (const auto& e : fresh.EllipticalObjects()) ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.after);
    }
    EXPECT_EQ(db->GetElliptical(2)->name, "Packaged two");
}

TEST_F(ObjectsDBOperations, MergeThatFailsHalfwayLeavesTheTableAsItWas) {
    // Row 5 goes in before the trigger refuses row 666. RAISE(ABORT) undoes just the failing
    // statement, so it takes the rollback of the whole transaction to remove row 5 and keep rows
    // 10 and 12.
    db->connection().Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON EllipticalObject WHEN NEW.id = 666 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    MergeResult r;
    EXPECT_THROW(db->UpdateEllipticalsFromServer(IObjectsDB::Ellipticals{Server(5), Server(666)}, Into(r)),
                 Tarq::SQLite::SQLiteException);
    // A failed merge must not be reported, or listeners would act on rows that were rolled back.
    EXPECT_FALSE(r.called);
    EXPECT_EQ(EllipticalIds(), (std::vector<int>{2, 3, 10, 12}));
    // A transaction left open would make the next one on this connection fail to begin.
    EXPECT_FALSE(db->connection().IsInTransaction());
}

TEST_F(ObjectsDBOperations, UnreadableAnswerChangesNothing) {
    MergeResult r;
    // No list is not the same as an empty list: an empty one means the server has no bodies left
    // and removes rows 10 and 12, while this one must leave them.
    db->UpdateEllipticalsFromServer(std::nullopt, Into(r));
    EXPECT_FALSE(r.called);
    EXPECT_EQ(EllipticalIds(), (std::vector<int>{2, 3, 10, 12}));
    EXPECT_TRUE(Logged("nothing changed"));
}

// ---- The packaged file the build generates --------------------------------------------------

TEST(GeneratedObjectsDatabase, OpensAndAnswersTheSolarSystem) {
    CatalogueTest::TempFolder folder;
    // The store copies the built file to a temporary folder and works there.
    SQLiteObjectsDB db({folder.path().string(), ZANDREL_OBJECTS_DB, [] { return false; }, {}});
    auto planets = db.PlanetObjects();
    ASSERT_EQ(planets.size(), 36u);
    EXPECT_EQ(planets.front().name, "Sun");
    EXPECT_EQ(planets.front().parentID, 0);
    // Every parent comes before its children, as the solar-system constructor needs.
    std::set<int> seen;
    for (const auto& p : planets) {
        // The Sun is its own parent (id 0, parent 0) and is therefore excused from the check.
        if (p.parentID != p.id) {
            EXPECT_TRUE(seen.count(p.parentID)) << p.ToString();
        }
        seen.insert(p.id);
    }
    // The set holds 36 ids and the list has 36 rows, so equality also rules out a repeated id.
    const std::set<int> expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  31, 41, 42, 51, 52, 53, 54, 61,
                                    62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 74, 75, 81, 82, 83, 84, 91, 92};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(db.GetPlanet(3)->name, "Earth");
    EXPECT_EQ(db.GetPlanet(31)->parentID, 3);
    EXPECT_EQ(db.GetPlanet(92)->parentID, 9);
    EXPECT_FLOAT_EQ(db.GetPlanet(0)->radius, 696300);
    EXPECT_EQ(db.GetSatelliteIcon(25544), "25544");
}

// The packaged catalogue, read back through the operations, against what its sources hold.
class PackagedCatalogue : public ::testing::Test {
protected:
    // The store is opened once for the whole suite, as copying and opening the full catalogue for
    // each test would be repeated work. The tests share it, so they must not write to it.
    static void SetUpTestSuite() {
        folder = new CatalogueTest::TempFolder;
        db = new SQLiteObjectsDB({folder->path().string(), ZANDREL_OBJECTS_DB, [] { return false; }, {}});
        // A second connection, straight to the packaged file, lets the tests count rows in SQL
        // without going through the operations they check.
        connection = Tarq::SQLite::SQLiteFactory::Instance().CreateConnection(ZANDREL_OBJECTS_DB, false, false);
    }
    static void TearDownTestSuite() {
        // The order matters: both databases are closed before the folder with the working copy is
        // removed.
        connection.reset();
        delete db;
        delete folder;
    }
    // Returns the first value of any query with a whole-number result, so it serves for ids and
    // catalogue numbers as well as counts.
    static int Count(const std::string& sql) { return connection->ExecuteScalar<int>(sql); }

    static CatalogueTest::TempFolder* folder;
    static SQLiteObjectsDB* db;
    static std::shared_ptr<Tarq::SQLite::ISQLiteConnection> connection;
};
CatalogueTest::TempFolder* PackagedCatalogue::folder = nullptr;
SQLiteObjectsDB* PackagedCatalogue::db = nullptr;
std::shared_ptr<Tarq::SQLite::ISQLiteConnection> PackagedCatalogue::connection;

TEST_F(PackagedCatalogue, EveryTableHoldsItsSourceAndItsInvariants) {
    // Every star of the magnitude-6 file, with dense ids; the named ones among them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Star"), 5044);
    // 5044 rows with a lowest id of 1 and a highest of 5044 leave no gap, provided no id repeats.
    // EveryStarHasATagOfItsOwn walks the ids from 1 on this ground.
    EXPECT_EQ(Count("SELECT MIN(id) FROM Star"), 1);
    EXPECT_EQ(Count("SELECT MAX(id) FROM Star"), 5044);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT HIP) FROM Star WHERE HIP > 0"), 5044);
    const int named = Count("SELECT COUNT(*) FROM NamedStar");
    EXPECT_GT(named, 2500);
    // A named row is counted if a star has the same id, HIP number and name. Equality with the
    // table's size means the two tables agree on every named star.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NamedStar n JOIN Star s ON s.id = n.id AND s.HIP = n.HIP AND s.name = n.name"),
              named);
    EXPECT_EQ(db->StarNamedObjects().size(), static_cast<size_t>(named));
    // 88 constellations, one row each, and figures that point at stars.
    auto constellations = db->ConstellationObjects();
    ASSERT_EQ(constellations.size(), 88u);
    std::set<std::string> tags;
    for (const auto& c : constellations) tags.insert(c->tag());
    EXPECT_EQ(tags.size(), 88u);
    EXPECT_GT(Count("SELECT COUNT(*) FROM StarsPair"), 600);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM StarsPair WHERE star1 NOT IN (SELECT id FROM Star) OR star2 NOT IN "
                    "(SELECT id FROM Star)"),
              0);
    // Together with the 88 rows above, this means no constellation lacks a figure.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT constellationID) FROM StarsPair"), 88);
    // Every object lies in a constellation.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Star WHERE constellation NOT IN (SELECT name FROM Constellation)"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE constellation NOT IN (SELECT name FROM "
                    "Constellation)"),
              0);
    // The 110 Messier objects (ids 1..110) and the bright NGC and IC objects beside them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE id BETWEEN 1 AND 110"), 110);
    EXPECT_GT(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE name LIKE 'NGC%' OR name LIKE 'IC%'"), 50);
    // The detail tables must have as many rows as there are objects of their kind: infoType 3 has
    // galaxy details and 2 has globular cluster details.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE infoType = 3"), Count("SELECT COUNT(*) FROM DSOGalaxyInfo"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE infoType = 2"), Count("SELECT COUNT(*) FROM DSOGlobularInfo"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DeepSpaceObject WHERE dimension <= 0 OR magnitude <= -2"), 0);
    // Every place once, with one translation row each, every name non-empty.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Location"), 24361);
    // The join drops places without a translation and repeats places with two, so the equal count
    // speaks against both.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Location l JOIN LocationTranslations t ON t.id = l.id"), 24361);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LocationTranslations WHERE '' IN (de, es, fr, it, ja, ko, nl, ru, zh_CN, "
                    "zh_TW, pt) OR NULL IN (de, es, fr, it, ja, ko, nl, ru, zh_CN, zh_TW, pt)"),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Location WHERE Altitude <> 0 OR TimeZone = '' OR length(Country) <> 2"), 0);
}

TEST_F(PackagedCatalogue, KnownStarsAndTheirFigure) {
    // Sirius (HIP 32349, alpha Canis Majoris) is the brightest star.
    auto stars = db->StarNamedObjects();
    // Magnitudes run backwards: the smaller the number, the brighter the star, so the brightest is
    // the minimum.
    auto brightest = std::min_element(stars.begin(), stars.end(),
                                      [](const auto& a, const auto& b) { return a->magnitude() < b->magnitude(); });
    ASSERT_NE(brightest, stars.end());
    EXPECT_EQ((*brightest)->HIP, 32349);
    // The name column holds just the Greek letter; the constellation stands in its own field, and
    // titles are put together from the two.
    EXPECT_EQ((*brightest)->name(), "\u03b1");
    EXPECT_EQ((*brightest)->constellation, "CMa");
    // Right ascension is in hours and declination in degrees: 6.7525 h is about 101.3 degrees.
    EXPECT_NEAR((*brightest)->ra(), 6.7525, 1e-3);
    EXPECT_NEAR((*brightest)->dec(), -16.716, 1e-3);
    EXPECT_EQ(db->GetStarObject((*brightest)->id())->HIP, 32349);
    // Stars keep the HD numbers of the name list (Sirius is HD 48915, Betelgeuse HD 39801): all the
    // 3,337 of the 5,044 that it gives one.
    EXPECT_EQ((*brightest)->HD, 48915);
    EXPECT_EQ(Count("SELECT HD FROM Star WHERE HIP = 27989"), 39801);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Star WHERE HD > 0"), 3337);

    // Orion's figure joins Betelgeuse (HIP 27989) and Bellatrix (HIP 25336).
    auto constellations = db->ConstellationObjects();
    auto orion = std::find_if(constellations.begin(), constellations.end(), [](const auto& c) { return c->tag() == "Ori"; });
    ASSERT_NE(orion, constellations.end());
    EXPECT_EQ((*orion)->latinName, "Orion");
    auto figure = db->GetStarsPairs(**orion);
    ASSERT_TRUE(figure);
    // The stored number counts different stars, as the vertices do, and not the ends of lines.
    EXPECT_EQ(static_cast<int>(figure->vertices.size()), (*orion)->numberOfStars);
    // An arc has no meaningful direction here, so the pair is accepted either way round.
    bool joined = false;
    for (const auto& [a, b] : figure->arcs)
        joined |= (a->HIP == 27989 && b->HIP == 25336) || (a->HIP == 25336 && b->HIP == 27989);
    EXPECT_TRUE(joined);

    // Serpens is one constellation whose figure has both its parts: the Head west of Ophiuchus
    // (about 15.5 h) and the Tail east of it (about 18 h).
    auto serpens = std::find_if(constellations.begin(), constellations.end(), [](const auto& c) { return c->tag() == "Ser"; });
    ASSERT_NE(serpens, constellations.end());
    auto serpensFigure = db->GetStarsPairs(**serpens);
    ASSERT_TRUE(serpensFigure);
    // The limits of 16.5 h and 17.5 h leave a gap between the two parts, so a star in the middle
    // counts for neither.
    bool head = false, tail = false;
    for (const auto& star : serpensFigure->vertices) {
        head |= star->ra() < 16.5;
        tail |= star->ra() > 17.5;
    }
    EXPECT_TRUE(head && tail);
}

// The small bodies: the asteroids, the dwarf planet and the comets that spacecraft visited, with
// elements whose units the solar-system model reads right (the checks are published facts of the
// bodies: Ceres between 2.55 and 2.98 AU from the Sun once in 4.60 years; Halley at perihelion,
// 0.587 AU, on 1986 February 9.46).
TEST_F(PackagedCatalogue, SmallBodiesOfTheSpacecraftVisits) {
    const std::map<int, std::pair<SkyObjectType, std::string>> expected = {
        {2000001, {SkyObjectType::Dwarf, "Ceres"}},
        {2000004, {SkyObjectType::Asteroid, "Vesta"}},
        {2000433, {SkyObjectType::Asteroid, "Eros"}},  // the parent NEAR Shoemaker's record names
        {1000012, {SkyObjectType::Comet, "67P/Churyumov-Gerasimenko"}},
        {1000036, {SkyObjectType::Comet, "1P/Halley"}},
        {1000041, {SkyObjectType::Comet, "103P/Hartley"}},
        {1000093, {SkyObjectType::Comet, "9P/Tempel"}},
    };
    // Keyed by id, so row order doesn't matter. The comparison with the expected map fails on an
    // extra body as well as on an absent one.
    std::map<int, std::pair<SkyObjectType, std::string>> rows;
    for (const auto& e : db->EllipticalObjects()) {
        rows[e.id] = {e.type, e.name};
        EXPECT_FALSE(e.fromServer) << e.id;
        EXPECT_GT(e.radius, 0) << e.id;
        // Kepler's third law: the period in years is a^1.5 with a in AU (the bodies' masses aside).
        EXPECT_NEAR(e.period, std::pow(e.semiMajorAxis, 1.5), 2e-3 * e.period) << e.id;
        // The perihelion distance must agree with a(1 - e): an axis of 2 and an eccentricity of
        // 0.25 give 1.5. The tiny tolerance allows for rounding alone.
        EXPECT_NEAR(e.pericenterDistance, e.semiMajorAxis * (1 - e.eccentricity), 1e-12) << e.id;
    }
    EXPECT_EQ(rows, expected);
    const auto halley = db->GetElliptical(1000036);
    ASSERT_TRUE(halley);
    EXPECT_NEAR(halley->timeOfPericenter, 2446470.959, 0.01);
    EXPECT_NEAR(halley->pericenterDistance, 0.5871, 1e-4);

    // Built by the solar-system constructor over this database.
    CatalogueTest::TempFolder working;
    // The constructor reads its rows through the shared access point, so a store is put there for
    // the call. It gets its own folder and its own instance, because the access point takes
    // ownership.
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{working.path().string(), ZANDREL_OBJECTS_DB, [] { return false; }, {}}));
    const auto bodies = SolarConstructor::CreateEllipticals();
    // Let go as soon as the bodies are built, before the temporary folder under the store's file
    // is removed.
    ObjectsDB::SetDatabase(nullptr);
    ASSERT_EQ(bodies.size(), expected.size());
    // The pointer is borrowed from the bodies list and is null for an unknown id.
    auto object = [&](int id) -> SolarObject* {
        for (const auto& b : bodies)
            if (b->id() == id) return b.get();
        return nullptr;
    };
    // From the Sun (the frame's origin is the solar system's barycentre).
    BaseSolarObject* sun = SolarConstructor::CreateBaseSun();
    // Positions are in Earth radii, so the distance is divided by the length of one AU in that
    // unit.
    auto au = [&](BaseSolarObject* b, double jd) {
        return (b->GetHeliocentricEclipticPosition(jd, false) - sun->GetHeliocentricEclipticPosition(jd, false))
                   .magnitude() /
               Tarq::Astronomy::BaseBodyMath::AUToEarthRadii;
    };
    for (const auto& [id, kind] : expected) {
        ASSERT_TRUE(object(id)) << id;
        EXPECT_EQ(object(id)->type(), kind.first) << id;
    }
    BaseSolarObject* ceres = object(2000001)->baseObject();
    // Ninety samples 50 days apart cover 4,500 days, about 2.7 turns of Ceres, so both the nearest
    // and the farthest part of its orbit are visited.
    for (double jd = 2457000.5; jd < 2461500.5; jd += 50) {
        EXPECT_GT(au(ceres, jd), 2.55) << jd;
        EXPECT_LT(au(ceres, jd), 2.98) << jd;
    }
    // 4.6048 years are about 1,681.9 days. After one full turn the body must be back within 0.001
    // AU, which a period read in the wrong unit would not give.
    const double ceresEpoch = 2457134.5, ceresYear = 4.6048 * 365.25;
    EXPECT_LT((ceres->GetHeliocentricEclipticPosition(ceresEpoch + ceresYear, false) -
               ceres->GetHeliocentricEclipticPosition(ceresEpoch, false)).magnitude() /
                  Tarq::Astronomy::BaseBodyMath::AUToEarthRadii,
              1e-3);
    BaseSolarObject* comet = object(1000036)->baseObject();
    const double perihelion = 2446470.959;
    EXPECT_NEAR(au(comet, perihelion), 0.5871, 5e-4);  // through the drawn orbit's samples
    // Five days to either side the comet must be clearly farther out, which puts the nearest point
    // at this date and not merely the right distance.
    EXPECT_GT(au(comet, perihelion - 5), au(comet, perihelion) + 1e-3);
    EXPECT_GT(au(comet, perihelion + 5), au(comet, perihelion) + 1e-3);
    // Comes after the last use of the Sun and the bodies, whose positions are read right up to
    // here.
    SolarConstructor::ResetForTesting();
}

TEST_F(PackagedCatalogue, KnownDeepSkyObjectsMeteorsAndPlaces) {
    // M31 is a spiral galaxy in Andromeda; M13 a globular cluster in Hercules.
    auto m31 = db->GetDeepSpaceObject(31);
    ASSERT_TRUE(m31);
    EXPECT_EQ(m31->tag(), "M31");
    EXPECT_EQ(m31->constellation, "And");
    EXPECT_EQ(m31->infoType, DeepSpaceObject::InfoType::Galaxy);
    ASSERT_TRUE(db->GetDSOGalaxyInfo(31));
    EXPECT_EQ(db->GetDSOGalaxyInfo(31)->Type(), GalaxyType::Sb);
    // The source gives 190 arcminutes and the table holds degrees, so about 3.167 is expected.
    EXPECT_NEAR(m31->dimension, 190.0 / 60, 1e-6);
    auto m13 = db->GetDeepSpaceObject(13);
    ASSERT_TRUE(m13);
    EXPECT_EQ(m13->constellation, "Her");
    EXPECT_EQ(m13->infoType, DeepSpaceObject::InfoType::Globular);
    EXPECT_EQ(db->GetDSOGlobularInfo(13)->concentrationIndex, 5);

    // The showers by start day: the Quadrantids, active across the new year, come first and
    // start before 1 January; the Perseids peak in mid-August (12 August is day 223).
    auto meteors = db->MeteorObjects();
    ASSERT_FALSE(meteors.empty());
    EXPECT_EQ(meteors.front()->name(), "Quadrantids");
    EXPECT_LT(meteors.front()->startDay, 0);
    EXPECT_GE(meteors.front()->peakDay, 0);
    auto perseids = std::find_if(meteors.begin(), meteors.end(), [](const auto& m) { return m->name() == "Perseids"; });
    ASSERT_NE(perseids, meteors.end());
    // Three days to either side of day 223, so a peak given slightly differently still passes.
    EXPECT_GE((*perseids)->peakDay, 220);
    EXPECT_LE((*perseids)->peakDay, 226);
    EXPECT_EQ((*perseids)->rating, 4);
    // Days count on across the new year, with negative numbers before 1 January. A shower from day
    // -5 with its peak on day 3 therefore keeps the order without a special case.
    for (const auto& m : meteors) EXPECT_TRUE(m->startDay <= m->peakDay && m->peakDay <= m->finishDay) << m->name();

    // Sydney (New South Wales) near 33.87 S 151.21 E, with its names in other languages.
    auto places = db->Locations();
    // The name alone may fit more than one place, so the time zone picks the Australian one.
    auto sydney = std::find_if(places.begin(), places.end(), [](const auto& p) {
        return p->Name() == "Sydney" && p->TimeZone() == "Australia/Sydney";
    });
    ASSERT_NE(sydney, places.end());
    EXPECT_NEAR((*sydney)->Latitude(), -33.87, 0.01);
    EXPECT_NEAR((*sydney)->Longitude(), 151.21, 0.01);
    EXPECT_EQ((*sydney)->Country(), "AU");
    EXPECT_EQ(db->GetLocation((*sydney)->id(), "ja")->Name(), "\u30b7\u30c9\u30cb\u30fc");
    EXPECT_EQ(db->GetLocation((*sydney)->id(), "ru")->Name(), "\u0421\u0438\u0434\u043d\u0435\u0439");
}

// The packaged tables (the project's data folder, whose name tables the build generates) read in
// one of the application's languages.
class PackagedLanguage {
public:
    // Sets the list of languages and clears the earlier state before choosing the active language,
    // so the choice is made against this list.
    explicit PackagedLanguage(const std::string& code) {
        Tarq::Localization::SetSupportedLanguagesHolder([] {
            return std::optional(std::vector<std::string>{"en", "de", "es", "fr", "it", "ja", "ko", "ru", "zh_CN",
                                                          "zh_TW", "pt", "nl"});
        });
        Tarq::Localization::ResetForTesting();
        Tarq::Localization::SetActiveLanguage(code);
    }
    // Restores the process-wide state at the end of the scope, also when a failed ASSERT leaves
    // the test early.
    ~PackagedLanguage() {
        Tarq::Localization::SetSupportedLanguagesHolder(nullptr);
        Tarq::Localization::ResetForTesting();
    }
    // A copy would reset the language in its destructor while the first object still relied on it.
    PackagedLanguage(const PackagedLanguage&) = delete;
    PackagedLanguage& operator=(const PackagedLanguage&) = delete;
};

TEST_F(PackagedCatalogue, EveryStarHasATagOfItsOwn) {
    // The source has no Bright Star numbers: every star is tagged by its Hipparcos number.
    const int stars = Count("SELECT COUNT(*) FROM Star");
    ASSERT_EQ(stars, 5044);
    std::set<std::string> tags;
    // Goes by id without asking the table, which works because the ids run from 1 without gaps.
    for (int id = 1; id <= stars; ++id) {
        auto star = db->GetStarObject(id);
        ASSERT_TRUE(star) << id;
        EXPECT_EQ(star->tag(), "hip" + std::to_string(star->HIP));
        tags.insert(star->tag());
    }
    EXPECT_EQ(tags.size(), static_cast<size_t>(stars));
}

TEST_F(PackagedCatalogue, ObjectsAreTitledFromTheNameTables) {
    // Looked up by HIP number because the id is a position in the generated table and can change
    // with its source.
    const int sirius = Count("SELECT id FROM Star WHERE HIP = 32349");
    const int m31 = 31, m2 = 2;
    // The list dies with the lambda, so the found pointer is moved out of it. An unknown tag gives
    // null.
    auto constellation = [&](const std::string& tag) {
        auto all = db->ConstellationObjects();
        auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c->tag() == tag; });
        return found == all.end() ? nullptr : std::move(*found);
    };
    const struct {
        const char* language;
        const char *sirius, *orion, *m31;
    } cases[] = {
        {"en", "Sirius", "Orion", "Andromeda Galaxy"},
        {"ru", "\u0421\u0438\u0440\u0438\u0443\u0441", "\u041e\u0440\u0438\u043e\u043d",
         "\u0413\u0430\u043b\u0430\u043a\u0442\u0438\u043a\u0430 \u0410\u043d\u0434\u0440\u043e\u043c\u0435\u0434\u044b"},
        // German spells Sirius as English does: the list gives no name of its own.
        {"de", "Sirius", "Orion", "Andromeda-Galaxie"},
        {"zh_CN", "\u5929\u72fc", "\u730e\u6237\u5ea7", "\u4ed9\u5973\u5ea7\u661f\u7cfb"},
        {"zh_TW", "\u5929\u72fc", "\u7375\u6236\u5ea7", "\u4ed9\u5973\u5ea7\u661f\u7cfb"},
        // No Portuguese names in the sources: the English table stands in.
        {"pt", "Sirius", "Orion", "Andromeda Galaxy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Lives for one round of the loop, so the language is reset before the next one is set.
        // The objects below are fetched anew each time for the same reason.
        PackagedLanguage language(c.language);
        EXPECT_EQ(db->GetStarObject(sirius)->Title(), c.sirius);
        auto orion = constellation("Ori");
        ASSERT_TRUE(orion);
        EXPECT_EQ(orion->Title(), c.orion);
        EXPECT_EQ(db->GetDeepSpaceObject(m31)->Title(), c.m31);
    }

    PackagedLanguage english("en");
    // A star with a designation and no proper name: the designation and its constellation's name;
    // one with neither: its Hipparcos number.
    const int tauPhoenicis = Count("SELECT id FROM Star WHERE HIP = 88");
    EXPECT_EQ(db->GetStarObject(tauPhoenicis)->Title(), "\u03c4 Phoenix");
    // The lowest id makes the choice of an unnamed star the same on each run.
    auto anonymous = db->GetStarObject(Count("SELECT MIN(id) FROM Star WHERE name IS NULL"));
    EXPECT_EQ(anonymous->Title(), "HIP " + std::to_string(anonymous->HIP));
    // A deep-sky object without a proper name is called by its tag.
    EXPECT_EQ(db->GetDeepSpaceObject(m2)->Title(), "M2");
    auto meteors = db->MeteorObjects();
    auto perseids = std::find_if(meteors.begin(), meteors.end(), [](const auto& m) { return m->name() == "Perseids"; });
    ASSERT_NE(perseids, meteors.end());
    EXPECT_EQ((*perseids)->Title(), "Perseids");
    EXPECT_EQ((*perseids)->EnglishTitle(), "Perseids");

    // The English object is still alive, but this later one sets the active language, so titles
    // are Russian from here. Both reset the state at the end of the test.
    PackagedLanguage russian("ru");
    EXPECT_EQ(db->GetStarObject(tauPhoenicis)->Title(), "\u03c4 \u0424\u0435\u043d\u0438\u043a\u0441");  // τ Феникс
}

TEST_F(PackagedCatalogue, EveryLanguageKeepsTheEnglishTextsItHasNoTranslationOf) {
    for (const char* code : {"ru", "de"}) {
        SCOPED_TRACE(code);
        PackagedLanguage language(code);
        // The comment has no Russian or German text in the tables, so the English one must appear
        // and not an empty string or a key.
        EXPECT_EQ(db->GetDeepSpaceObject(31)->Comment(), "Spiral galaxy");
    }
}

}  // namespace
