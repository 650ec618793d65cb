/*
 * Checks AtlasProvider against a small atlas of the Moon that the fixture writes in binary form to
 * a scratch folder, and in the last test against the packaged one. The provider is a single shared
 * instance, so the fixture resets it before and after each test; otherwise a search or an open
 * group would leak into the next. A test first loads the atlas, then opens groups or searches and
 * reads the list back.
 */
#include "render/atlas/AtlasProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "framework/TestSupport.h"
#include "render/atlas/LocationConverter.h"

namespace Tarq::Sky::Atlas {
namespace {

FeatureData Feature(const std::string& name, int kind, float realSize) {
    FeatureData f;
    f.name = name;
    f.kind = kind;
    f.realSize = realSize;
    return f;
}

Category Named(const std::string& name, const std::string& code) {
    Category c;
    c.name = name;
    c.code = code;
    return c;
}

class AtlasProviderTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AtlasProvider::Instance().ResetForTesting();
        // The folder carries the test's name, so a test that damages its files does not disturb
        // the others.
        dir = Testing::ScratchFolder("provider-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir + "/Atlas");
        Engine::Application::SetStreamingAssetsPath(dir);
        // The file names start with "moon" because the provider lower-cases the planet's name
        // before loading.
        LocationConverter::WriteCategoriesBinary(dir + "/Atlas/moon_categories.bin",
                                                 {Named("Craters", "AA"), Named("Montes", "MO")});
        // The second value is the index of the category: 0 for Craters, 1 for Montes. "Stray" has
        // 7, which matches neither, and "Simon" holds "mon" inside a word to try the search.
        LocationConverter::WriteFeaturesBinary(
            dir + "/Atlas/moon_features.bin",
            {Feature("Simon", 0, 1), Feature("Tycho", 0, 86), Feature("Lacus Mortis Mons", 1, 10),
             Feature("Mons Huygens", 1, 40), Feature("Stray", 7, 5)});
    }
    void TearDown() override {
        AtlasProvider::Instance().ResetForTesting();
        EngineTest::TearDown();
    }
    AtlasProvider& provider = AtlasProvider::Instance();
    std::string dir;
    // About 0.2727, as the provider takes the planet's radius in Earth radii.
    static constexpr float MoonRadiusEarthRadii = 1737.4f / 6371.0f;
};

TEST_F(AtlasProviderTest, CategoriesListTheirFeaturesWithLabelSizesOfThePlanet) {
    provider.LoadAtlasForPlanet("Moon", MoonRadiusEarthRadii);
    EXPECT_EQ(provider.PlanetName(), "Moon");
    ASSERT_EQ(provider.GetSectionsCount(0), 2);
    EXPECT_EQ(provider.GetItemsCount(0), 2);
    EXPECT_EQ(provider.GetItemsCount(1), 2);  // the feature of no category is in no list
    EXPECT_EQ(provider.GetAtlasSection(1).Title, "Montes");
    EXPECT_TRUE(provider.GetAtlasSection(1).IsGroup);
    const AtlasItem item = provider.GetAtlasItem(1, 1);
    EXPECT_EQ(item.Title, "Mons Huygens");
    EXPECT_FALSE(item.IsGroup);
    EXPECT_TRUE(item.IsSelectable);
    // The label size is the feature's size over the planet's radius, both in km: 86 / 1737.4 is
    // about 0.0495.
    EXPECT_NEAR(provider.GetFeatureData(0, 1).drawSize, 86 / 1737.4f, 1e-5);
    // A 1 km feature keeps the smallest label, not 1/1737.
    EXPECT_FLOAT_EQ(provider.GetFeatureData(0, 0).drawSize, 0.005f);
    EXPECT_TRUE(provider.ShouldOpenGroup(0, 0));
    provider.SetCurrentGroup(1);
    EXPECT_EQ(provider.GroupTitle(), "Montes");
    EXPECT_FALSE(provider.ShouldOpenGroup(0, 0));

    // An unknown name gives a default feature, whose kind 0 is also the index of a real category;
    // the empty name is what tells that nothing was found.
    const FeatureData none = provider.CurrentAtlas()->GetFeatureDataByName("Nowhere");
    EXPECT_EQ(none.kind, 0);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(provider.CurrentAtlas()->GetLocationCoordinates("Nowhere"), Engine::Vector3(0, 0, 0));
}

TEST_F(AtlasProviderTest, SearchFindsWordStartsCaseBlindInOneSection) {
    provider.LoadAtlasForPlanet("Moon", MoonRadiusEarthRadii);
    // A group is opened first so that the check below can show the search closing it.
    provider.SetCurrentGroup(0);
    provider.UpdateSearchResults("mon");
    EXPECT_TRUE(provider.SearchMode());
    EXPECT_EQ(provider.CurrentGroup(), -1);
    EXPECT_EQ(provider.GetSectionsCount(0), 1);
    ASSERT_EQ(provider.GetItemsCount(0), 2);
    // Section 5 does not exist; during a search the section is ignored and only the index counts.
    EXPECT_EQ(provider.GetFeatureData(5, 0).name, "Lacus Mortis Mons");
    EXPECT_EQ(provider.GetFeatureData(5, 1).name, "Mons Huygens");
    // The text may run across a space: it has to begin at the start of a word, here the second of
    // "Lacus Mortis Mons", at index 2.
    provider.UpdateSearchResults("MORTIS M");
    EXPECT_EQ(provider.results(), (std::vector<int>{2}));
    // Read as a pattern this would match every name.
    provider.UpdateSearchResults(".*");  // taken literally
    EXPECT_TRUE(provider.results().empty());
    provider.UpdateSearchResults("");
    EXPECT_FALSE(provider.SearchMode());
    EXPECT_TRUE(provider.results().empty());
    EXPECT_EQ(provider.GetSectionsCount(0), 2);
}

TEST_F(AtlasProviderTest, AnUnreadableAtlasIsEmptyAndLogged) {
    // Only the features file is cut short. The categories file stays whole, yet the atlas must
    // come out with no sections either.
    std::filesystem::resize_file(dir + "/Atlas/moon_features.bin", 10);
    provider.LoadAtlasForPlanet("Moon", MoonRadiusEarthRadii);
    EXPECT_EQ(provider.GetSectionsCount(0), 0);
    EXPECT_EQ(provider.CurrentAtlas()->FeatureDataCount(), 0);
    provider.LoadAtlasForPlanet("Vulcan", 1);
    EXPECT_EQ(provider.CurrentAtlas()->FeatureDataCount(), 0);
    ASSERT_FALSE(log.errors.empty());
    // rfind from position 0 tests the start of the line only, leaving the rest of the message
    // free.
    EXPECT_EQ(log.errors.front().rfind("ERROR: LoadAtlas FileNotLoaded with exception ", 0), 0u) << log.errors.front();
}

}  // namespace
}  // namespace Tarq::Sky::Atlas

namespace Tarq::Sky::Atlas {
namespace {

TEST_F(AtlasProviderTest, TheMoonsPackagedAtlasFromTheGazetteerLoadsAndSearches) {
    // Replaces the scratch folder that SetUp chose, so it must come before the load.
    Engine::Application::SetStreamingAssetsPath("");  // the packaged data folder, with the build's files
    provider.LoadAtlasForPlanet("Moon", MoonRadiusEarthRadii);
    const PlanetAtlas& atlas = *provider.CurrentAtlas();
    ASSERT_GT(atlas.FeatureDataCount(), 1500);
    std::vector<std::string> titles;
    for (int i = 0; i < atlas.CategoriesCount(); ++i) titles.push_back(atlas.GetCategoryByIndex(i).name);
    // The order is that of CompareNames, which the test uses in place of the plain comparison of
    // strings.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [](auto& a, auto& b) { return CompareNames(a, b) < 0; }));
    for (const char* title : {"Craters", "Maria", "Montes", "Albedo feature"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    // The gazetteer's satellite features (lettered craters) are not listed.
    EXPECT_TRUE(atlas.GetFeatureDataByName("Tycho U").name.empty());

    const FeatureData huygens = atlas.GetFeatureDataByName("Mons Huygens");
    EXPECT_EQ(atlas.GetCategoryByIndex(huygens.kind).name, "Montes");
    EXPECT_NEAR(huygens.lat, 19.9188f, 1e-4);
    EXPECT_NEAR(huygens.drawSize, 41.9678 / 1737.4, 1e-4);
    const Engine::Vector3 at = atlas.GetLocationCoordinates("Mons Huygens");
    // The height on the unit sphere is the sine of the latitude less 0.4 degrees: sin 19.5188° is
    // about 0.334.
    EXPECT_NEAR(at.y, std::sin((19.9188 - 0.4) * M_PI / 180), 1e-5);

    provider.UpdateSearchResults("mon");
    std::vector<std::string> found;
    for (int i = 0; i < provider.GetItemsCount(0); ++i) found.push_back(provider.GetFeatureData(0, i).name);
    EXPECT_NE(std::find(found.begin(), found.end(), "Mons Huygens"), found.end());
    // Each of these names holds "mon" after its first letters, so a plain substring search would
    // list them.
    for (const char* inside : {"Ammonius", "Artamonov", "Amontons"})
        EXPECT_EQ(std::find(found.begin(), found.end(), inside), found.end()) << inside;
}

}  // namespace
}  // namespace Tarq::Sky::Atlas
