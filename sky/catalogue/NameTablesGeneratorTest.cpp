// The name-table generator is a host tool; its test runs the built program on a small sky.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/StringList.h"
#include "sky/catalogue/testdata/SmallSky.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct ToolRun {
    int status;
    std::string errors;
};

ToolRun Generate(const CatalogueTest::TempFolder& folder) {
    const std::string command = std::string("'") + ZANDREL_NAME_TABLES_GENERATOR + "' '" + (folder / "out").string() +
                                "' '" + (folder / "out/stamp").string() + "' '--sky=" + (folder / "sky").string() +
                                "' '--meteors=" + (folder / "meteors.csv").string() + "' '--strings=" +
                                (folder / "strings").string() + "' 2> '" + (folder / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {status, CatalogueTest::ReadText(folder / "errors.txt")};
}

void WriteSources(const CatalogueTest::TempFolder& folder) {
    CatalogueTest::WriteSmallSky(folder);
    CatalogueTest::WriteText(folder / "meteors.csv",
                             "# rating 1 ZHR>=0: Weak\n"
                             "name,ra,dec,speed,zhr,start,peak,finish\n"
                             "Lyrids,271,34,49,18,04-14,04-22,04-30\n");
    CatalogueTest::WriteText(folder / "strings/en_name.strings",
                             "// hand-written\n\"Mtype1\" = \"Galaxy\";\n\"name_M13\" = \"Great Cluster\";");
    CatalogueTest::WriteText(folder / "strings/de_name.strings", "\xEF\xBB\xBF\"Mtype1\" = \"Galaxie\";\n");
}

// A generated table as the localisation reads it.
Tarq::StringList Table(const CatalogueTest::TempFolder& folder, const std::string& file) {
    return Tarq::StringList::Read(CatalogueTest::ReadText(folder / "out" / file));
}

TEST(NameTablesGeneratorTest, NamesEachObjectInTheLanguagesTheListsGive) {
    CatalogueTest::TempFolder folder;
    WriteSources(folder);
    // A table of an earlier run for a language that now has no names is removed.
    CatalogueTest::WriteText(folder / "out/pt_name.strings", "\"name_Aaa\" = \"old\";");
    ToolRun run = Generate(folder);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(folder / "out/stamp"));

    const struct {
        const char* file;
        const char* key;
        const char* text;  // nullptr: not in the table
    } cases[] = {
        // English: the IAU name (not the gloss), Serpens by its Latin name, proper names by
        // Hipparcos number, deep-sky names by Messier or NGC designation, the showers; the
        // hand-written entries win.
        {"en_name.strings", "name_Aaa", "Alpha"},
        {"en_name.strings", "name_Ser", "Serpens"},
        {"en_name.strings", "name_hip1", "Primus"},
        {"en_name.strings", "name_hip4", "Quartus"},
        {"en_name.strings", "name_hip2", nullptr},   // a designation only
        {"en_name.strings", "name_hip99", nullptr},  // not in the catalogue
        {"en_name.strings", "name_M31", "Great Spiral"},
        {"en_name.strings", "name_M13", "Great Cluster"},
        {"en_name.strings", "name_NGC869", "Double Cluster"},
        {"en_name.strings", "name_NGC9999", nullptr},
        {"en_name.strings", "name_Lyrids", "Lyrids"},
        {"en_name.strings", "Mtype1", "Galaxy"},
        // German: its own names, the proper name where it has none of its own for a star; no
        // deep-sky or shower name it lacks; its hand-written entry over the English one.
        {"de_name.strings", "name_Aaa", "Erstes Bild"},
        {"de_name.strings", "name_Ser", "Schlange"},
        {"de_name.strings", "name_hip1", "Primus"},
        {"de_name.strings", "name_hip4", "Vierter"},
        {"de_name.strings", "name_M31", nullptr},
        {"de_name.strings", "name_Lyrids", nullptr},
        {"de_name.strings", "Mtype1", "Galaxie"},
        // Russian: no proper name in Latin letters; the English hand-written text stands in.
        {"ru_name.strings", "name_Aaa", "\u0410\u043b\u044c\u0444\u0430"},
        {"ru_name.strings", "name_hip1", "\u041f\u0440\u0438\u043c\u0443\u0441"},
        {"ru_name.strings", "name_hip4", nullptr},
        {"ru_name.strings", "name_M31", "\u0421\u043f\u0438\u0440\u0430\u043b\u044c"},
        {"ru_name.strings", "Mtype1", "Galaxy"},
        {"ru_name.strings", "name_M13", "Great Cluster"},
        // Chinese in either script, whichever the list wrote it in; a constellation's name keeps
        // its Traditional form in a converted text (后 would otherwise become 後).
        {"zh_CN_name.strings", "name_Aaa", "\u540e\u53d1\u5ea7"},                  // 后发座
        {"zh_name.strings", "name_Aaa", "\u540e\u9aee\u5ea7"},                     // 后髮座
        {"zh_CN_name.strings", "name_hip1", "\u53c2\u5bbf\u4e03"},                 // 参宿七
        {"zh_name.strings", "name_hip1", "\u53c3\u5bbf\u4e03"},                    // 參宿七
        {"zh_CN_name.strings", "name_NGC869", "\u53cc\u661f\u56e2"},               // 双星团
        {"zh_name.strings", "name_NGC869", "\u96d9\u661f\u5718"},                  // 雙星團
        {"zh_CN_name.strings", "name_M13", "\u540e\u53d1\u5ea7\u661f\u56e2"},    // 后发座星团
        {"zh_name.strings", "name_M13", "\u540e\u9aee\u5ea7\u661f\u5718"},       // 后髮座星團
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        const Tarq::StringList table = Table(folder, c.file);
        if (c.text) {
            ASSERT_TRUE(table.Contains(c.key));
            EXPECT_EQ(table.Item(c.key), c.text);
        } else {
            EXPECT_FALSE(table.Contains(c.key));
        }
    }
    // No names at all for Portuguese (nor for Spanish in this small sky): no table, so that the
    // English one is read in its place.
    EXPECT_FALSE(fs::exists(folder / "out/pt_name.strings"));
    EXPECT_FALSE(fs::exists(folder / "out/es_name.strings"));
}

TEST(NameTablesGeneratorTest, ABrokenListFailsTheBuildWithItsFileAndLine) {
    CatalogueTest::TempFolder folder;
    WriteSources(folder);
    CatalogueTest::WriteText(folder / "sky/dsonames.csv", "id,name,ru\nNGC 224,Great Spiral\n");
    ToolRun run = Generate(folder);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("dsonames.csv:2: 2 fields, the header has 3"));
    EXPECT_FALSE(fs::exists(folder / "out/stamp"));
    EXPECT_FALSE(fs::exists(folder / "out/en_name.strings"));
}

}  // namespace
