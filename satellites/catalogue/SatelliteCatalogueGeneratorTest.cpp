// The generator of the packaged first-start catalogue is a host tool; its test runs the built
// program on small files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "satellites/testdata/TestTles.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Outcome of one run: the raw status from std::system, and what the program wrote to stderr. The
// status encoding depends on the platform, so the tests only compare it with zero.
struct GeneratorRun {
    int status;
    std::string errors;
};

// Writes both inputs into the caller's folder and runs the program there. The caller owns the
// folder, so the output under "out" can still be read after this returns.
GeneratorRun Generate(const CatalogueTest::TempFolder& folder, const std::string& snapshot, const std::string& magnitudes) {
    CatalogueTest::WriteText(folder / "snapshot.txt", snapshot);
    CatalogueTest::WriteText(folder / "magnitudes.tsv", magnitudes);
    // The single quotes keep a path with spaces as one argument; stderr goes to a file because
    // std::system hands back only a status.
    const std::string command = std::string("'") + ZANDREL_SATELLITE_CATALOGUE_GENERATOR + "' '" +
                                (folder / "snapshot.txt").string() + "' '" + (folder / "magnitudes.tsv").string() +
                                "' '" + (folder / "out").string() + "' 2> '" + (folder / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {status, CatalogueTest::ReadText(folder / "errors.txt")};
}

std::string ThreeLines(const Sgp4::Tle& tle) { return tle.name + "\n" + tle.line1 + "\n" + tle.line2 + "\n"; }

// An unreadable file gives an empty buffer, on which from_cbor throws, so the calling test fails.
nlohmann::json ReadPage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return nlohmann::json::from_cbor(bytes);
}

// Quicksat's full-phase magnitude becomes the half-lit intrinsic magnitude (2.5 log10 2 fainter);
// a satellite the list does not know keeps none.
TEST(SatelliteCatalogueGeneratorTest, MagnitudesAreMovedToHalfPhase) {
    CatalogueTest::TempFolder folder;
    // The second satellite has no row in the list and the row for 00005 matches neither, so the
    // page must hold two edges, the second with a null magnitude.
    const GeneratorRun run = Generate(folder, ThreeLines(SatellitesTest::Iss()) + ThreeLines(SatellitesTest::Geostationary()),
                             "# NORAD<TAB>magnitude\n25544\t-2.5\n00005\t9.5\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto page = ReadPage(folder / "out/100-or-so-brightest");
    const auto& edges = page["satellites"]["edges"];
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0]["node"]["noradId"], "25544");
    // -2.5 + 0.752575 gives -1.747425; a larger magnitude is fainter.
    EXPECT_NEAR(edges[0]["node"]["intrinsicMagnitude"].get<double>(), -2.5 + 0.752575, 1e-6);
    EXPECT_TRUE(edges[1]["node"]["intrinsicMagnitude"].is_null());
}

TEST(SatelliteCatalogueGeneratorTest, ABrokenMagnitudeListFailsTheBuildAtItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"# header\n25544 -2.5\n", "magnitudes.tsv:2: not \"NORAD<TAB>magnitude\""},
        {"25544\tbright\n", "magnitudes.tsv:1: \"bright\" is not a magnitude"},
        {"ISS\t-2.5\n", "magnitudes.tsv:1: \"ISS\" is not a NORAD number"},
        {"25544\t-2.5\n25544\t-2.0\n", "magnitudes.tsv:2: NORAD 25544 appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CatalogueTest::TempFolder folder;
        const GeneratorRun run = Generate(folder, ThreeLines(SatellitesTest::Iss()), c.text);
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr(c.message));
        // A rejected list must leave no category index behind.
        EXPECT_FALSE(fs::exists(folder / "out/Categories.json"));
    }
}

}  // namespace
