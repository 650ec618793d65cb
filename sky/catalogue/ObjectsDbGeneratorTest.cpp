// The generator is a host tool; its test runs the built program on small row files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "sky/catalogue/RowMappings.h"
#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct GeneratorRun {
    int status;
    std::string errors;
};

GeneratorRun Generate(const CatalogueTest::TempFolder& folder, const std::vector<std::string>& rowFiles,
                      const std::vector<std::string>& options = {}) {
    std::string command = std::string("'") + ZANDREL_OBJECTS_DB_GENERATOR + "' '" + (folder / "out/objects.sqlite").string() +
                          "' '" + CatalogueTest::SchemaPath().string() + "'";
    for (const auto& o : options) command += " '" + o + "'";
    for (const auto& f : rowFiles) command += " '" + (folder / f).string() + "'";
    command += " 2> '" + (folder / "errors.txt").string() + "'";
    int status = std::system(command.c_str());
    return {status, CatalogueTest::ReadText(folder / "errors.txt")};
}

TEST(ObjectsDbGeneratorTest, LoadsEveryRowFileItIsGiven) {
    CatalogueTest::TempFolder folder;
    CatalogueTest::WriteText(folder / "Star.hipparcos.csv",
                             "id,name,magnitude,spectralType,HR\n"
                             "1,\"Alpha, \"\"the\"\" first\",0.5,A0,1\n"
                             "2,Beta,,\"B\nmultiline\",\n");
    CatalogueTest::WriteText(folder / "figures.sql", "INSERT INTO StarsPair VALUES (3, 1, 2);\n");
    GeneratorRun run = Generate(folder, {"Star.hipparcos.csv", "figures.sql"});
    ASSERT_EQ(run.status, 0) << run.errors;
    auto db = Tarq::SQLite::SQLiteFactory::Instance().CreateConnection((folder / "out/objects.sqlite").string(), false, false);
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT name FROM Star WHERE id = 1"), "Alpha, \"the\" first");
    EXPECT_EQ(db->ExecuteScalar<std::string>("SELECT spectralType FROM Star WHERE id = 2"), "B\nmultiline");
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
        CatalogueTest::TempFolder folder;
        CatalogueTest::WriteText(folder / c.file, c.text);
        GeneratorRun run = Generate(folder, {c.file});
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite"));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite.tmp"));
    }
}

// A small sky: stars either side of 12 h joined by a figure line that the file cuts at the
// antimeridian, a figure vertex without its star, Serpens in two parts, a galaxy, a globular
// cluster, NGC objects (one bright, one faint, one that is a Messier object), two showers.
void WriteSmallSky(const CatalogueTest::TempFolder& folder) {
    auto feature = [](const std::string& properties, const std::string& geometry) {
        return "{\"type\": \"Feature\", \"properties\": {" + properties + "}, \"geometry\": " + geometry + "}";
    };
    auto collection = [](const std::vector<std::string>& features) {
        std::string s = "{\"type\": \"FeatureCollection\", \"features\": [";
        for (size_t i = 0; i < features.size(); ++i) s += (i ? ",\n" : "\n") + features[i];
        return s + "]}";
    };
    auto point = [](double lon, double lat) {
        return "{\"type\": \"Point\", \"coordinates\": [" + std::to_string(lon) + ", " + std::to_string(lat) + "]}";
    };
    auto star = [&](int hip, double lon, double lat) {
        return feature("\"id\": " + std::to_string(hip) + ", \"mag\": 4.5, \"bv\": 0.5", point(lon, lat));
    };
    CatalogueTest::WriteText(folder / "sky/stars.6.geojson",
                             collection({star(1, 179.9, 10), star(2, -179.9, 10), star(3, 10, 20), star(4, 20, 20),
                                         star(5, -120, 5), star(6, -118, 5), star(7, -80, 3), star(8, -78, 3)}));
    CatalogueTest::WriteText(folder / "sky/starnames.csv",
                             "id,name,bayer,flam,var,hd,gl,hip,c,desig\n"
                             "1,,\xce\xb1,,,HD 100,,HIP 1,Aaa,\xce\xb1\n"
                             "2,,NA,12,,,,HIP 2,Aaa,12\n");
    auto constellation = [&](const std::string& id, const std::string& latin, double lon, double lat) {
        return feature("\"id\": \"" + id + "\", \"name\": \"" + latin + "\", \"la\": \"" + latin +
                           "\", \"display_ra\": " + std::to_string(lon) + ", \"display_dec\": " + std::to_string(lat),
                       point(lon, lat));
    };
    CatalogueTest::WriteText(folder / "sky/constellations.geojson",
                             collection({constellation("Aaa", "Alpha", 15, 20), constellation("Ser", "Serpens", -120, 5),
                                         constellation("Ser", "Serpens", -80, 3)}));
    auto lines = [&](const std::string& id, const std::string& coordinates) {
        return feature("\"id\": \"" + id + "\"", "{\"type\": \"MultiLineString\", \"coordinates\": " + coordinates + "}");
    };
    CatalogueTest::WriteText(
        folder / "sky/constellations.lines.geojson",
        collection({lines("Aaa", "[[[179.9, 10], [180, 10]], [[-180, 10], [-179.9, 10]], [[10, 20], [20, 20], [30, 20]]]"),
                    lines("Ser", "[[[-120, 5], [-118, 5]]]"), lines("Ser", "[[[-80, 3], [-78, 3]]]")}));
    auto box = [](double lon1, double lat1, double lon2, double lat2) {
        char s[160];
        std::snprintf(s, sizeof s, "[[[%g, %g], [%g, %g], [%g, %g], [%g, %g], [%g, %g]]]", lon1, lat1, lon2, lat1, lon2,
                      lat2, lon1, lat2, lon1, lat1);
        return std::string(s);
    };
    CatalogueTest::WriteText(
        folder / "sky/constellations.bounds.geojson",
        collection({feature("\"id\": \"Ser\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-125, 0, -115, 10) + "]}"),
                    feature("\"id\": \"Ser\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-85, -5, -75, 8) + "]}"),
                    feature("\"id\": \"Aaa\"", "{\"type\": \"MultiPolygon\", \"coordinates\": [" + box(-180, -85, 180, 85) + "]}")}));
    CatalogueTest::WriteText(
        folder / "sky/messier.geojson",
        collection({feature("\"id\": \"M31\", \"desig\": \"NGC 224\", \"type\": \"s\", \"mag\": 3.4, \"dim\": \"190x60\", "
                            "\"cl\": \"SA(s)b LINER\"",
                            point(10.68, 41.27)),
                    feature("\"id\": \"M13\", \"desig\": \"NGC 6205\", \"type\": \"gc\", \"mag\": 5.9, \"dim\": \"17\", "
                            "\"cl\": \"V\"",
                            point(-109.3, 36.47))}));
    auto dso = [&](const std::string& id, const std::string& desig, double mag) {
        return feature("\"id\": \"" + id + "\", \"desig\": \"" + desig + "\", \"type\": \"oc\", \"mag\": " +
                           std::to_string(mag) + ", \"dim\": \"30\", \"morph\": null",
                       point(34.75, 57.13));
    };
    CatalogueTest::WriteText(folder / "sky/dsos.6.geojson",
                             collection({dso("NGC 869", "NGC 869", 3.8), dso("NGC 224", "M 31", 3.4), dso("NGC 9999", "NGC 9999", 8)}));
    CatalogueTest::WriteText(folder / "sky/dsos.bright.geojson", collection({}));
}

struct GeneratedSky {
    GeneratorRun run;
    std::shared_ptr<Tarq::SQLite::ISQLiteConnection> db;
};

GeneratedSky GenerateSky(const CatalogueTest::TempFolder& folder, const std::string& meteors) {
    WriteSmallSky(folder);
    CatalogueTest::WriteText(folder / "meteors.csv", meteors);
    GeneratorRun run = Generate(folder, {}, {"--sky=" + (folder / "sky").string(), "--meteors=" + (folder / "meteors.csv").string()});
    if (run.status != 0) return {run, nullptr};
    return {run, Tarq::SQLite::SQLiteFactory::Instance().CreateConnection((folder / "out/objects.sqlite").string(), false, false)};
}

const char* SmallShowers =
    "# rating 1 ZHR>=0: Weak\n"
    "# rating 2 ZHR>=50: Strong\n"
    "name,ra,dec,speed,zhr,start,peak,finish\n"
    "Lyrids,271,34,49,18,04-14,04-22,04-30\n"
    "Quadrantids,230,49,41,80,12-28,01-04,01-12\n";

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
        for (const auto& p : rows) out.insert(std::minmax(p.star1, p.star2));
        return out;
    };
    EXPECT_EQ(pairs("Aaa"), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(pairs("Ser"), (std::set<std::pair<int, int>>{{5, 6}, {7, 8}}));
    EXPECT_THAT(sky.run.errors, HasSubstr("Aaa: figure vertex at 30.0000, 20.0000 matches no star"));
    EXPECT_THAT(sky.run.errors, Not(HasSubstr("180.0000")));
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT numberOfStars FROM Constellation WHERE name = 'Ser'"), 4);
    // Messier objects by number, the bright NGC object beside them; the faint one and the NGC
    // row of a Messier object are left out.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT COUNT(*) FROM DeepSpaceObject"), 3);
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT name FROM DeepSpaceObject WHERE id = 1869"), "NGC869");
    EXPECT_EQ(db.ExecuteScalar<std::string>("SELECT type FROM DSOGalaxyInfo WHERE id = 31"), "Sb");
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT infoType FROM DeepSpaceObject WHERE id = 31"), 3);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT concentrationIndex FROM DSOGlobularInfo WHERE id = 13"), 5);
    EXPECT_NEAR(db.ExecuteScalar<double>("SELECT dimension FROM DeepSpaceObject WHERE id = 31"), 190.0 / 60, 1e-9);
    // Showers: ratings by the ZHR classes; the Quadrantids start before 1 January.
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT rating FROM Meteor WHERE name = 'Lyrids'"), 1);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT startDay FROM Meteor WHERE name = 'Lyrids'"), 103);
    EXPECT_EQ(db.ExecuteScalar<int>("SELECT rating FROM Meteor WHERE name = 'Quadrantids'"), 2);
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
        EXPECT_NE(sky.run.status, 0);
        EXPECT_THAT(sky.run.errors, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(folder / "out/objects.sqlite"));
    }
}

}  // namespace
