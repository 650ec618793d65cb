/*
 * Checks how a category keeps its books. The tests build categories directly, pass pages to Fill
 * and satellites to AddOrReplace, and then read the figures that IsLoaded compares. The satellites
 * come from the fixture and share one set of orbital elements, so they differ just in id and name.
 */
#include "satellites/catalogue/Category.h"

#include <gtest/gtest.h>

#include "satellites/testdata/SatelliteFixture.h"

namespace Tarq::Sky::Satellites {
namespace {

class CategoryTest : public ::testing::Test {
protected:
    // The Earth is passed as a plain pointer that `solar` owns, so the satellites are for use
    // within the test.
    std::shared_ptr<Sky::Satellite> Make(int id, const std::string& name) {
        auto tle = SatellitesTest::Iss();
        auto satellite = std::make_shared<Sky::Satellite>(id, tle.satelliteNumber, name, tle.line1, tle.line2,
                                                          solar.earth.get(), 10.0);
        satellite->Name = name;
        return satellite;
    }
    Testing::SolarSystem solar;
};

TEST_F(CategoryTest, AnIdentifierAloneIsNotLoaded) {
    Category category("zl-v-2");
    EXPECT_EQ(category.Count(), 0);
    EXPECT_EQ(category.TotalCount, -1);
    EXPECT_EQ(category.InvalidCount, 0);
    EXPECT_FALSE(category.Name);
    EXPECT_FALSE(category.Cursor);
    EXPECT_FALSE(category.SubCategories);
    // 0 satellites against -1 - 0: the -1 keeps a category without an answer from passing as
    // loaded.
    EXPECT_FALSE(category.IsLoaded());
    // An empty page: total 0, nothing invalid, loaded.
    EXPECT_TRUE(Category("x", "X", 0, 0).IsLoaded());
}

TEST_F(CategoryTest, FillTakesTheLatestValuesAndAddsTheInvalidEntries) {
    Category category("a");
    category.Fill(Category("b", "B", 10, 7, std::optional<std::string>("cb")));
    EXPECT_FALSE(category.Name);
    EXPECT_EQ(category.TotalCount, -1);
    category.Fill(Category("a", "First", 40, 2, std::optional<std::string>("c1")));
    category.Fill(Category("a", "Second", 41, 3, std::optional<std::string>("c2")));
    EXPECT_EQ(category.Name, "Second");
    EXPECT_EQ(category.TotalCount, 41);
    EXPECT_EQ(category.Cursor, "c2");
    // 2 + 3 from the pages of "a"; the 7 of "b" was turned away with the rest of that page.
    EXPECT_EQ(category.InvalidCount, 5);
}

TEST_F(CategoryTest, SatellitesOnePerIdInTheOrderFirstAdded) {
    Category category("a", "A", 2, 0);
    category.AddOrReplace(Make(7, "seven"));
    category.AddOrReplace(Make(3, "three"));
    auto later = Make(7, "seven again");
    category.AddOrReplace(later);
    EXPECT_EQ(category.Count(), 2);
    // The same pointer, so the second satellite took the place of the first rather than being
    // copied into it.
    EXPECT_EQ(category.Satellite(7), later);
    EXPECT_FALSE(category.Satellite(8));
    EXPECT_TRUE(category.Contains(3));
    ASSERT_EQ(category.Satellites().size(), 2u);
    EXPECT_EQ(category.Satellites()[0]->Name, "seven again");  // kept its place
    EXPECT_TRUE(category.IsLoaded());
    category.RemoveAll();
    EXPECT_EQ(category.Count(), 0);
    EXPECT_EQ(category.Name, "A");
    EXPECT_EQ(category.TotalCount, 2);
    // Before RemoveAll, 0 satellites against 0 - 3 is not loaded; with the invalid count cleared,
    // 0 equals 0.
    Category empty("e", "E", 0, 3);
    empty.RemoveAll();
    EXPECT_EQ(empty.InvalidCount, 0);
    EXPECT_TRUE(empty.IsLoaded());
}

TEST_F(CategoryTest, EqualByIdentifierAlone) {
    Category a("a", "One", 1, 0), same("a", "Other", 9, 4), other("b");
    EXPECT_TRUE(a.Equals(&same));
    EXPECT_FALSE(a.Equals(&other));
    EXPECT_FALSE(a.Equals(nullptr));
}

}  // namespace
}  // namespace Tarq::Sky::Satellites
