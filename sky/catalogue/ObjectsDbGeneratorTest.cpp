// The generator is a host tool; its test runs the built program on small row files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "sky/catalogue/SQLiteFactory.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using ::testing::HasSubstr;

struct GeneratorRun {
    int status;
    std::string errors;
};

GeneratorRun Generate(const CatalogueTest::TempFolder& folder, const std::vector<std::string>& rowFiles) {
    std::string command = std::string("'") + ZANDREL_OBJECTS_DB_GENERATOR + "' '" + (folder / "out/objects.sqlite").string() +
                          "' '" + CatalogueTest::SchemaPath().string() + "'";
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

}  // namespace
