/*
 * Checks the atlas conversion from end to end: each test builds a gazetteer text or raw record
 * bytes, runs them through the converter, and compares what is read back. The fixture gives every
 * test a scratch folder and helpers that compose well-formed lines. Besides the normal path, the
 * tests cover category titles, a process locale with decimal commas, malformed lines, and counts
 * or lengths that exceed the bytes present.
 */
#include "render/atlas/LocationConverter.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "framework/TestSupport.h"

namespace Tarq::Sky::Atlas {
namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened yields an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Writes 1234.5 as 1.234,5, so code that formats or parses through the global locale would give
// different text or values.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class LocationConverterTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder is named after the running test, so tests do not meet each other's files.
        dir = Testing::ScratchFolder("atlas-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // Returns the path without ".csv", the form ConvertDataTextToBinary takes.
    std::string Csv(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name + ".csv", std::ios::binary) << text;
        return dir + "/" + name;
    }
    static std::string Line(const std::string& name, const std::string& size, const std::string& lat,
                            const std::string& lon, const std::string& title, const std::string& code,
                            const std::string& status = "Approved") {
        // The two fixed fields at the end are read and discarded by the converter, but the comma
        // after the last one is required.
        return "\"" + name + "\"," + size + "," + lat + "," + lon + ",\"" + title + "\"," + code + ",\"" + status +
               "\",\"Moon\",\"1\",\n";
    }
    std::string dir;
};

TEST_F(LocationConverterTest, TheGazetteerBecomesSortedCategoriesAndFeatures) {
    // Five lines are kept besides "Alpha". "Alpha A" falls to the suffix rule, "Tiny" is under
    // 1.5, "Draft" is not approved and "Satellite" has code SF. "Alpha AB" stays for its two
    // letters and "Alphas" for having no space.
    const std::string base = Csv("moon", "1.5\n" + Line("Huygens", "40", "20.0", "357.1", "Mons, montes", "MO") +
                                             Line("Alpha", "10", "-1.25", "10", "Crater, craters", "AA") +
                                             Line("Alpha A", "10", "0", "0", "Crater, craters", "AA") +
                                             Line("Alpha AB", "10", "0", "0", "Crater, craters", "AA") +
                                             Line("Alphas", "10", "0", "0", "Crater, craters", "AA") +
                                             Line("Tiny", "1", "0", "0", "Crater, craters", "AA") +
                                             Line("Draft", "10", "0", "0", "Crater, craters", "AA", "Dropped") +
                                             Line("Satellite", "10", "0", "0", "Satellite Feature", "SF") +
                                             Line("Ames", "3", "0", "0", "Crater, craters", "AA") +
                                             Line("Mare Vaporum", "230", "13.3", "3.6", "Mare, maria", "ME"));
    LocationConverter::ConvertDataTextToBinary(base);
    const auto categories = LocationConverter::ReadCategories(Read(base + "_categories.bin"));
    const auto features = LocationConverter::ReadFeatures(Read(base + "_features.bin"));
    ASSERT_EQ(categories.size(), 3u);
    // The codes first appear as MO, AA, ME; sorting by title puts them in the order AA, ME, MO.
    EXPECT_EQ(categories[0].name, "Craters");
    EXPECT_EQ(categories[0].code, "AA");
    EXPECT_EQ(categories[1].name, "Maria");
    EXPECT_EQ(categories[2].name, "Montes");
    EXPECT_EQ(Read(dir + "/moon_cat.txt"), "Craters\nMaria\nMontes\n");

    std::vector<std::string> names;
    for (const auto& f : features) names.push_back(f.name);
    // Kind outranks name, so "Mare Vaporum" (kind 1) comes before "Huygens" (kind 2) although H
    // sorts before M.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Alpha AB", "Alphas", "Ames", "Mare Vaporum", "Huygens"}));
    const FeatureData& alpha = features[0];
    EXPECT_EQ(alpha.kind, 0);
    EXPECT_FLOAT_EQ(alpha.lat, -1.25f);
    EXPECT_FLOAT_EQ(alpha.lon, 10.0f);
    EXPECT_FLOAT_EQ(alpha.realSize, 10.0f);
    // ReadFeatures alone leaves the marker set by Load, whatever value the conversion had in
    // memory.
    EXPECT_EQ(alpha.drawSize, -1.0f);
    // The label stands 0.4 degrees below the feature.
    const double lat = (-1.25 - 0.4) * M_PI / 180, lon = 10 * M_PI / 180;
    EXPECT_NEAR(alpha.loc.x, std::cos(lon) * std::cos(lat), 1e-6);
    EXPECT_NEAR(alpha.loc.y, std::sin(lat), 1e-6);
    EXPECT_NEAR(alpha.loc.z, std::sin(lon) * std::cos(lat), 1e-6);
    EXPECT_EQ(features[5].kind, 2);  // Huygens follows its category to the end
}

TEST_F(LocationConverterTest, CategoryTitlesTakeThePluralOfATwoPartTerm) {
    // The last letters of the alphabet are not enough here: "ærus" needs a two-byte first letter
    // raised, and "rupēs" must keep its two-byte letter further in.
    const std::pair<std::string, std::string> cases[] = {{"Crater, craters", "Craters"},
                                                         {"Plains", "Plains"},
                                                         {"A, b, c", "A, b, c"},
                                                         {"Rupes, rupēs", "Rupēs"},
                                                         {"Lacus, ærus", "Ærus"},
                                                         {"Albedo feature", "Albedo feature"}};
    for (const auto& [title, shown] : cases) EXPECT_EQ(LocationConverter::CategoryTitle(title), shown) << title;
}

TEST_F(LocationConverterTest, NumbersAreReadInTheInvariantCultureUnderACommaDecimalLocale) {
    // The locale takes ownership of the facet, so nothing here deletes it.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const icu::Locale icuBefore = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    // A stream picks up the global locale when it is constructed, so the probe has to come after
    // the change.
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the locale is in force
    const std::string base = Csv("mars", "0.5\n" + Line("Olympus Mons", "624.5", "18.65", "226.2", "Mons, montes", "MO"));
    LocationConverter::ConvertDataTextToBinary(base);
    const auto features = LocationConverter::ReadFeatures(Read(base + "_features.bin"));
    // Both locales are put back before the assertions, because a failing ASSERT_EQ returns from
    // the test at once.
    std::locale::global(before);
    icu::Locale::setDefault(icuBefore, status);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_FLOAT_EQ(features[0].realSize, 624.5f);
    EXPECT_FLOAT_EQ(features[0].lat, 18.65f);
    EXPECT_FLOAT_EQ(features[0].lon, 226.2f);
}

TEST_F(LocationConverterTest, AMalformedLineStopsTheConversion) {
    // In the first case the name runs on to the next quote, and the size is then read as "rater".
    // The second lacks the final comma, the third has a word for its size, and the fourth ends
    // where the latitude needs a comma.
    const std::string cases[] = {"\"Open,10,0,0,\"Crater, craters\",AA,\"Approved\",\"a\",\"b\",\n",
                                 "\"Short\",10,0,0,\"Crater, craters\",AA,\"Approved\",\"a\",\"b\"\n",
                                 "\"Word\",ten,0,0,\"Crater, craters\",AA,\"Approved\",\"a\",\"b\",\n",
                                 "\"Few\",10,0\n"};
    for (const std::string& line : cases) {
        const std::string base = Csv("bad", "0\n" + line);
        EXPECT_THROW(LocationConverter::ConvertDataTextToBinary(base), std::runtime_error) << line;
    }
}

TEST_F(LocationConverterTest, RecordsRoundTripWithVariableLengthNames) {
    FeatureData f;
    f.name = std::string(200, 'n');
    f.lat = 1;
    f.kind = 3;
    AtlasWriter w;
    f.Save(w);
    // 200 = 0xC8 0x01 after the five floats.
    EXPECT_EQ(static_cast<uint8_t>(w.bytes()[20]), 0xC8);
    EXPECT_EQ(static_cast<uint8_t>(w.bytes()[21]), 0x01);
    // Seven four-byte values make 28, then come two length bytes and the 200 of the name.
    EXPECT_EQ(w.bytes().size(), 28u + 2 + 200);

    const std::string path = dir + "/x_features.bin";
    // With two records, the second reads back correctly only if the first consumed exactly its own
    // bytes.
    LocationConverter::WriteFeaturesBinary(path, {f, f});
    const auto back = LocationConverter::ReadFeatures(Read(path));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, f.name);
    EXPECT_EQ(back[1].kind, 3);
    // A shorter rewrite leaves no stale bytes behind.
    LocationConverter::WriteFeaturesBinary(path, {});
    // An empty list is still a valid file: just the four-byte count of zero.
    EXPECT_EQ(Read(path), std::string(4, '\0'));
    EXPECT_TRUE(LocationConverter::ReadFeatures(Read(path)).empty());
    LocationConverter::WriteCategoriesBinary(dir + "/x_categories.bin", {});
    EXPECT_TRUE(LocationConverter::ReadCategories(Read(dir + "/x_categories.bin")).empty());
}

TEST_F(LocationConverterTest, CountsAndLengthsBeyondTheFileAreRefused) {
    FeatureData f;
    f.name = "Huygens";
    AtlasWriter w;
    w.Int32(1);
    f.Save(w);
    const std::string good = w.bytes();
    ASSERT_EQ(LocationConverter::ReadFeatures(good).size(), 1u);

    std::string hugeCount = good;
    // The count becomes 0x7F000001, over two billion, and is refused before any record is created.
    hugeCount[3] = 0x7F;  // 2^31 - ... records
    std::string negative = good;
    // Sets the sign bit, so the count reads as -2147483647.
    negative[3] = static_cast<char>(0x80);
    std::string longName = good;
    // The length byte follows the four-byte count and five floats. 0xFF 0x7F decodes to 127 + 127
    // * 128 = 16383, far more than is left.
    longName[4 + 20] = static_cast<char>(0xFF);  // length 127 + more groups
    longName.insert(4 + 21, 1, static_cast<char>(0x7F));
    // 37 of 40 bytes remain. The count check passes, as one record needs only 29, and the read
    // fails at kind, with one byte left of its four.
    std::string cut = good.substr(0, good.size() - 3);
    for (const std::string& bytes : {hugeCount, negative, longName, cut, std::string("\x01\x00", 2)})
        EXPECT_THROW(LocationConverter::ReadFeatures(bytes), std::runtime_error);
    // The count is 0x0FFFFFFF with no bytes after it, so even two-byte records cannot fit.
    std::string categories("\xFF\xFF\xFF\x0F", 4);
    EXPECT_THROW(LocationConverter::ReadCategories(categories), std::runtime_error);
}

}  // namespace
}  // namespace Tarq::Sky::Atlas
