// The generator is a host tool; its test runs the built program on small row files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "sky/catalogue/RowMappings.h"
#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/testdata/SmallSky.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// `status` is the raw result of std::system, whose encoding depends on the platform, so the tests
// only compare it with zero. `errors` holds everything the tool wrote to its error stream.
struct GeneratorRun {
    int status;
    std::string errors;
};

// Runs the tool through the shell and waits for it. Row files are named relative to the folder,
// while options are passed as they are and so need full paths. Each argument stands in single
// quotes, which keeps spaces intact but means that no argument may contain a single quote itself.
GeneratorRun Generate(const CatalogueTest::TempFolder& folder, const std::vector<std::string>& rowFiles,
                      const std::vector<std::string>& options = {}) {
    std::string command = std::string("'") + ZANDREL_OBJECTS_DB_GENERATOR + "' '" + (folder / "out/objects.sqlite").string() +
                          "' '" + CatalogueTest::SchemaPath().string() + "'";
    for (const auto& o : options) command += " '" + o + "'";
    for (const auto& f : rowFiles) command += " '" + (folder / f).string() + "'";
    // The error stream goes to a file because std::system returns only a status; the text is read
    // back once the tool has ended.
    command += " 2> '" + (folder / "errors.txt").string() + "'";
    int status = std::system(command.c_str());
    return {status, CatalogueTest::ReadText(folder / "errors.txt")};
}

// The two CSV rows cover the quoting rules: a comma and doubled quotes inside a quoted field, and
// a line break inside one. Star.hipparcos.csv fills the table Star, so the middle part of the file
// name does not count towards the table.
TEST(ObjectsDbGeneratorTest, LoadsEveryRowFileItIsGiven) {
    CatalogueTest::TempFolder folder;
    CatalogueTest::WriteText(folder / "Star.hipparcos.csv",
                             "id,name,magnitude,spectralType,HR\n"
                             "1,\"Alpha, \"\"the\"\" first\",0.5,A0,1\n"
                             "2,Beta,,\"B\nmultiline\",\n");
    // An SQL file is loaded beside the CSV. Its pair joins stars 1 and 2, which the CSV supplies;
    // a pair naming an absent star would fail the run, as the next test shows.
    CatalogueTest::WriteText(folder / "figures.sql", "INSERT INTO StarsPair VALUES (3, 1, 2);\n");
    GeneratorRun run = Generate(folder, {"Star.hipparcos.csv", "figures.sql"});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto db = Tarq::SQLite::SQLiteFactory::Instance().CreateConnection((folder / "out/objects.sqlite").string(), false, false);
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT name FROM Star WHERE id = 1"), "Alpha, \"the\" first");
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT spectralType FROM Star WHERE id = 2"), "B\nmultiline");
    // typeof tells a real NULL from an empty text or a zero, which a plain read of the value could
    // blur. Below, it likewise shows that HR was stored as a number and not as the text "1".
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT typeof(magnitude) FROM Star WHERE id = 2"), "null");
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT typeof(HR) FROM Star WHERE id = 1"), "integer");
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT COUNT(*) FROM StarsPair"), 1);
}

TEST(ObjectsDbGeneratorTest, BrokenRowsFailWithFileAndLineAndLeaveNoFile) {
    const struct {
        const char* what;
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown column", "Star.csv", "id,nmae\n1,x\n", "Star.csv:1: table Star has no column \"nmae\""},
        {"field count", "Star.csv", "id,name\n1,x\n2\n", "Star.csv:3: 1 fields, the header has 2"},
        {"not a number", "Star.csv", "id,magnitude\n1,bright\n", "\"bright\" is not a number (magnitude)"},
        {"no such table", "Planets.csv", "id\n1\n", "no table Planets"},
        {"repeated key", "PlanetObject.csv", "id,name,parentID\n0,Sun,0\n0,Sun,0\n", "PlanetObject.csv:3: UNIQUE"},
        {"a figure without its star", "StarsPair.csv", "constellationID,star1,star2\n1,5,6\n",
         "a StarsPair names a star that is not in Star"},
        // Rows are read in id order: a moon must have a larger id than its planet.
        {"a moon read before its planet", "PlanetObject.csv", "id,name,parentID\n0,Sun,0\n5,Moonlet,40\n40,Planet,0\n",
         "a planet's parent is not an earlier row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so neither a row file nor an output left by an earlier case
        // can affect the checks.
        CatalogueTest::TempFolder folder;
        CatalogueTest::WriteText(folder / c.file, c.text);
        GeneratorRun run = Generate(folder, {c.file});
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite"));
        // The temporary file beside the output must be gone as well, so a failed run leaves
        // nothing half-built.
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite.tmp"));
    }
}

// `db` is null when the run failed, so check `run.status` before using it.
struct GeneratedSky {
    GeneratorRun run;
    std::shared_ptr<Tarq::SQLite::ISQLiteConnection> db;
};

// Builds a database from the small sky and the given meteor list, without any row files. The
// folder comes from the caller because the database stays open on a file inside it after this
// returns.
GeneratedSky GenerateSky(const CatalogueTest::TempFolder& folder, const std::string& meteors) {
    CatalogueTest::WriteSmallSky(folder);
    CatalogueTest::WriteText(folder / "meteors.csv", meteors);
    GeneratorRun run = Generate(folder, {}, {"--sky=" + (folder / "sky").string(), "--meteors=" + (folder / "meteors.csv").string()});
    if (run.status != 0) return {run, nullptr};
    return {run, Tarq::SQLite::SQLiteFactory::Instance().CreateConnection((folder / "out/objects.sqlite").string(), false, false)};
}

// Both showers satisfy the first class, so the Quadrantids with ZHR 80 show that the higher class
// wins, while the Lyrids with 18 stay in class 1. The Quadrantids also run across the new year,
// from 12-28 to 01-12.
const char* SmallShowers =
    "# rating 1 ZHR>=0: Weak\n"
    "# rating 2 ZHR>=50: Strong\n"
    "name,ra,dec,speed,zhr,start,peak,finish\n"
    "Lyrids,271,34,49,18,04-14,04-22,04-30\n"
    "Quadrantids,230,49,41,80,12-28,01-04,01-12\n";

// Lines copied unchanged from data/celestial (testdata/real-names): every star keeps the HD
// number of the name list, whose numbers follow a thin space; a name-list star outside the star
// file (HIP 2247, without an HD number) is ignored.
TEST(ObjectsDbGeneratorTest, StarsKeepTheHdNumbersOfTheRealNameList) {
    CatalogueTest::TempFolder folder;
    CatalogueTest::WriteSmallSky(folder);
    // Copied after WriteSmallSky so that the real lists replace any small ones of the same name;
    // without overwrite_existing, copy_file would fail on a file that is already there.
    for (const char* name : {"starnames.csv", "stars.6.geojson"})
        std::filesystem::copy_file(CatalogueTest::Testdata("real-names") / name,
                                   folder / "sky" / name, std::filesystem::copy_options::overwrite_existing);
    CatalogueTest::WriteText(folder / "meteors.csv", SmallShowers);
    GeneratorRun run = Generate(folder, {}, {"--sky=" + (folder / "sky").string(), "--meteors=" + (folder / "meteors.csv").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto db = Tarq::SQLite::SQLiteFactory::Instance().CreateConnection((folder / "out/objects.sqlite").string(), false, false);
    // Three stars in all: the extra entry of the name list has not added a row.
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT COUNT(*) FROM Star"), 3);
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT HD FROM Star WHERE HIP = 145"), 224926);
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT HD FROM Star WHERE HIP = 27989"), 39801);
    EXPECT_EQ(db->ExecuteScalar<int>("SELECT HD FROM Star WHERE HIP = 32349"), 48915);
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT name FROM Star WHERE HIP = 32349"), "\u03b1");
}

// An HD field that is not "HD" and a number fails the build at its line.
TEST(ObjectsDbGeneratorTest, AnUnreadableHdNumberFailsTheBuild) {
    // In turn: the prefix and a thin space with no digits, digits followed by a letter, and a
    // different prefix.
    for (const char* hd : {"HD\u2009", "HD 12a", "HIP 12"}) {
        SCOPED_TRACE(hd);
        CatalogueTest::TempFolder folder;
        CatalogueTest::WriteSmallSky(folder);
        CatalogueTest::WriteText(folder / "sky/starnames.csv",
                                 "id,name,bayer,flam,var,hd,gl,hip,c,desig\n1,,,,,HD 1,,,Aaa,NA\n3,,,,," + std::string(hd) +
                                     ",,,Aaa,NA\n");
        CatalogueTest::WriteText(folder / "meteors.csv", SmallShowers);
        GeneratorRun run =
            Generate(folder, {}, {"--sky=" + (folder / "sky").string(), "--meteors=" + (folder / "meteors.csv").string()});
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr("starnames.csv:3: \"" + std::string(hd) + "\" is not an HD number"));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite"));
    }
}

// Reads one generated database from several sides: stars, constellations and their figures,
// deep-sky objects, then showers. The status is asserted first because `sky.db` is null after a
// failed run.
TEST(ObjectsDbGeneratorTest, ReadsTheSkyCatalogue) {
    CatalogueTest::TempFolder folder;
    GeneratedSky sky = GenerateSky(folder, SmallShowers);
    ASSERT_EQ(sky.run.status, 0) << sky.run.errors;
    auto& db = *sky.db;
    // Dense ids in file order; designations and HD numbers by Hipparcos number.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(*) FROM Star"), 8);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT HIP FROM Star WHERE id = 8"), 8);
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT name FROM Star WHERE HIP = 1"), "\xce\xb1");
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT HD FROM Star WHERE HIP = 1"), 100);
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT name FROM NamedStar WHERE HIP = 2"), "12");
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(*) FROM NamedStar"), 2);
    // Right ascension is stored in hours from 0 to 24. A source longitude of -179.9 degrees
    // becomes 180.1 degrees, and divided by 15 gives about 12.007 h.
    EXPECT_NEAR(db.ExecuteScalar<double>("SELECT ra FROM Star WHERE HIP = 2"), (360 - 179.9) / 15, 1e-9);
    // Serpens in one row, its stars found in either part by the boundaries.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(*) FROM Constellation"), 2);
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT constellation FROM Star WHERE HIP = 5"), "Ser");
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT constellation FROM Star WHERE HIP = 7"), "Ser");
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT constellation FROM Star WHERE HIP = 3"), "Aaa");
    // The figure: the line cut at 12 h joins its stars; the vertex without a star is reported
    // and leaves only the line between the stars that exist.
    auto pairs = [&](const std::string& tag) {
        std::set<std::pair<int, int>> out;
        auto rows = db.Query<Tarq::Sky::StarsPair>(
            "SELECT constellationID, star1, star2 FROM StarsPair WHERE constellationID = (SELECT id FROM Constellation WHERE name = ?)",
            {tag});
        // The smaller id goes first, so a line stored as 2, 1 still equals the expected {1, 2};
        // the set also makes the order of the rows irrelevant. std::minmax returns references into
        // `p`, which insert copies while `p` is still alive.
        for (const auto& p : rows) out.insert(std::minmax(p.star1, p.star2));
        return out;
    };
    EXPECT_EQ(pairs("Aaa"), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(pairs("Ser"), (std::set<std::pair<int, int>>{{5, 6}, {7, 8}}));
    EXPECT_THAT(sky.run.errors, HasSubstr("Aaa: figure vertex at 30.0000, 20.0000 matches no star"));
    // The points where a line is cut at 180 degrees are no star positions, yet they must not be
    // reported as unmatched vertices.
    EXPECT_THAT(sky.run.errors, Not(HasSubstr("180.0000")));
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT numberOfStars FROM Constellation WHERE name = 'Ser'"), 4);
    // Messier objects by number, the bright NGC object beside them; the faint one and the NGC
    // row of a Messier object are left out.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(*) FROM DeepSpaceObject"), 3);
    // NGC 869 has the id 1869, which keeps it apart from the Messier objects, whose ids are their
    // own numbers, such as 13 and 31.
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT name FROM DeepSpaceObject WHERE id = 1869"), "NGC869");
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT type FROM DSOGalaxyInfo WHERE id = 31"), "Sb");
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT infoType FROM DeepSpaceObject WHERE id = 31"), 3);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT concentrationIndex FROM DSOGlobularInfo WHERE id = 13"), 5);
    // The size is divided by 60 on the way in: 190 is stored as about 3.17.
    EXPECT_NEAR(db.ExecuteScalar<double>("SELECT dimension FROM DeepSpaceObject WHERE id = 31"), 190.0 / 60, 1e-9);
    // Showers: ratings by the ZHR classes; the Quadrantids start before 1 January.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT rating FROM Meteor WHERE name = 'Lyrids'"), 1);
    // Days count from 0 at 1 January in a year of 365 days: 14 April is 31 + 28 + 31 + 13 = 103.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT startDay FROM Meteor WHERE name = 'Lyrids'"), 103);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT rating FROM Meteor WHERE name = 'Quadrantids'"), 2);
    // A start in the previous year goes below zero: 28 December is day 361, and 361 - 365 = -4.
    // This keeps start, peak and finish in rising order, here -4, 3 and 11.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT startDay FROM Meteor WHERE name = 'Quadrantids'"), -4);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT peakDay FROM Meteor WHERE name = 'Quadrantids'"), 3);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT finishDay FROM Meteor WHERE name = 'Quadrantids'"), 11);
}

TEST(ObjectsDbGeneratorTest, BrokenMeteorListsFailTheBuild) {
    const struct {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"no classes", "name,ra,dec,speed,zhr,start,peak,finish\nLyrids,271,34,49,18,04-14,04-22,04-30\n",
         "no \"# rating N ZHR>=Z: text\" lines"},
        {"a ZHR below every class", "# rating 1 ZHR>=10: Moderate\nname,ra,dec,speed,zhr,start,peak,finish\nX,1,1,1,5,04-14,04-22,04-30\n",
         "no rating class holds ZHR 5"},
        {"a peak outside the activity", "# rating 1 ZHR>=0: Weak\nname,ra,dec,speed,zhr,start,peak,finish\nX,1,1,1,5,04-14,05-22,04-30\n",
         "the peak must lie within the activity"},
        {"a bad date", "# rating 1 ZHR>=0: Weak\nname,ra,dec,speed,zhr,start,peak,finish\nX,1,1,1,5,April,04-22,04-30\n",
         "meteors.csv:3: \"April\" is not a date MM-DD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueTest::TempFolder folder;
        GeneratedSky sky = GenerateSky(folder, c.text);
        // Only `sky.run` may be used here, since a failed run comes without a database.
        EXPECT_NE(sky.run.status, 0);
        EXPECT_THAT(sky.run.errors, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite"));
    }
}

}  // namespace
