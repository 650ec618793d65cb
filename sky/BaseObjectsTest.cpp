/*
 * Builds registries over a small test database and checks what stands in their tables, how lookups
 * answer and how a refresh reaches subscribers. The database is created before the registry,
 * because Initialize fills the tables from it, and so it also outlives the registry. Refreshes are
 * played by raising the loader's own event by hand once the database has been changed.
 * SolarConstructor holds static state that the tests share, so the fixture resets it after each
 * one.
 */
#include "sky/BaseObjects.h"

#include <gtest/gtest.h>

#include "sky/SmallSolarObject.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/catalogue/Star.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky {
namespace {

using Testing::EllipticalRowSql;
using Testing::PlanetRowsSql;
using Testing::RegistryDatabase;

// Two constellations, a deep-sky object, two showers, two named stars, one asteroid, one dwarf
// and one comet, beside the packaged planets.
std::string SkyRows() {
    return R"(
INSERT INTO Constellation (id, name, scale) VALUES (7, 'Ori', 1.5), (8, 'CMa', 1);
INSERT INTO DeepSpaceObject (id, name, dimension) VALUES (31, 'M31', 3);
INSERT INTO Meteor (id, name, startDay, finishDay, peakDay) VALUES (1, 'Perseids', 197, 236, 223), (2, 'Geminids', 333, 350, 347);
INSERT INTO NamedStar (id, name, HR, HIP, magnitude) VALUES (10, 'Sirius', 2491, 32349, -1.46), (11, 'Betelgeuse', 2061, 27989, 0.45);
)" + EllipticalRowSql(2000433, 7, "Eros", 0.22, 1.458) +
           EllipticalRowSql(2000001, 8, "Ceres", 0.08, 2.77) + EllipticalRowSql(1000500, 9, "Comet", 0.6, 3.1);
}

// Opens two protected parts of the class under test: the tables, so that a test can put objects
// in, and the filter of types.
class Registry : public SolarBaseObjects {
public:
    using SolarBaseObjects::Table;
    // Consulted while the tables are filled, so it must be set before Initialize. Left empty, it
    // permits each type.
    std::function<bool(SkyObjectType)> allow;

protected:
    bool IsAllowToFillObjects(SkyObjectType type) override { return allow ? allow(type) : true; }
};

class BaseObjectsTest : public ::testing::Test {
protected:
    // baseSun is static, so a Sun left behind by one test could otherwise be picked up by the
    // next.
    void TearDown() override { SolarConstructor::ResetForTesting(); }
};

std::vector<int> Ids(const std::vector<std::shared_ptr<SolarObject>>& objects) {
    std::vector<int> ids;
    for (const auto& obj : objects) ids.push_back(obj->id());
    return ids;
}

TEST_F(BaseObjectsTest, InitializeFillsEveryTypeOnce) {
    RegistryDatabase db(SkyRows());
    Registry registry;
    // Both events feed one counter, which must still be 0 at the end: neither the first fill nor a
    // repeated Initialize may raise one.
    int events = 0;
    auto c1 = registry.ObjectsUpdated().Subscribe([&](SkyObjectType, const SkyObjectList&) { ++events; });
    auto c2 = registry.ObjectUpdated().Subscribe([&](const SkyObjectPtr&) { ++events; });
    registry.Initialize();

    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Constellation)->size(), 2u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::DeepSpace)->size(), 1u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::MeteorShower)->size(), 2u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Star)->size(), 2u);
    // The table holds more than planets: the Sun (id 0) and the Moon (id 31) are among the 36.
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Planet)->size(), 36u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Asteroid)->size(), 1u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Dwarf)->size(), 1u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Comet)->size(), 1u);
    EXPECT_TRUE(registry.SkyObjects(SkyObjectType::Satellite)->empty());  // no loader installed
    // Fatal on failure, since the lines below dereference the three pointers.
    ASSERT_TRUE(registry.Sun() && registry.Earth() && registry.Moon());
    EXPECT_EQ(registry.Sun()->id(), 0);
    EXPECT_EQ(registry.Earth()->id(), 3);
    EXPECT_EQ(registry.Moon()->id(), 31);
    // Small bodies and planets share one Sun.
    EXPECT_EQ(SolarConstructor::baseSun, registry.Sun()->baseObject());
    auto eros = registry.SkyObject<SolarObject>(SkyObjectType::Asteroid, 2000433);
    ASSERT_TRUE(eros);
    EXPECT_EQ(eros->baseObject()->Parent(2451545), registry.Sun()->baseObject());
    // Planets first, then the asteroid, the dwarf and the comet.
    const auto solar = Ids(registry.SolarObjects());
    // 36 bodies of the Planet table plus one asteroid, one dwarf and one comet.
    ASSERT_EQ(solar.size(), 39u);
    EXPECT_EQ(std::vector<int>(solar.end() - 3, solar.end()), (std::vector<int>{2000433, 2000001, 1000500}));

    // Keeping the pointer shows that a second Initialize leaves the same table in place instead of
    // building an equal one.
    auto planets = registry.SkyObjects(SkyObjectType::Planet);
    registry.Initialize();
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Planet), planets);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Planet)->size(), 36u);
    EXPECT_EQ(events, 0);
}

TEST_F(BaseObjectsTest, AnApplicationRegistryThatAllowsStarsPlanetsAndSatellitesOnly) {
    RegistryDatabase db(SkyRows());
    Registry registry;
    registry.allow = [](SkyObjectType t) {
        return t == SkyObjectType::Star || t == SkyObjectType::Planet || t == SkyObjectType::Satellite;
    };
    registry.Initialize();
    // A type that is not allowed still has a table, empty rather than null, so callers can iterate
    // it without a check.
    for (SkyObjectType t : {SkyObjectType::Constellation, SkyObjectType::DeepSpace, SkyObjectType::MeteorShower,
                            SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet, SkyObjectType::Mission,
                            SkyObjectType::UFO})
        EXPECT_TRUE(registry.SkyObjects(t)->empty()) << static_cast<int>(t);
    EXPECT_TRUE(registry.SkyObjects<SolarObject>(SkyObjectType::Comet).empty());
    // With the three small-body tables empty, the Planet table alone supplies the moving bodies.
    EXPECT_EQ(registry.SolarObjects().size(), 36u);
    EXPECT_EQ(registry.SkyObjects(SkyObjectType::Star)->size(), 2u);
}

TEST_F(BaseObjectsTest, LookupsNeverFail) {
    // Mars renamed so that a planet and a star share the tag "hr2491".
    RegistryDatabase db(SkyRows(), PlanetRowsSql("4=hr2491"));
    Registry registry;
    registry.Initialize();
    // Sirius has HR 2491 in the test rows, which gives it the tag hr2491.
    auto byTag = registry.SkyObject("hr2491");
    ASSERT_TRUE(byTag);
    EXPECT_EQ(byTag->type(), SkyObjectType::Star);  // the Star table comes first
    EXPECT_EQ(byTag->name(), "Sirius");
    EXPECT_TRUE(registry.SkyObject<Star>("hr2491"));
    // The lookup settles on its first match, the star, and only then applies the type; it does not
    // go on to the planet with the same tag.
    EXPECT_FALSE(registry.SkyObject<SolarObject>("hr2491"));
    EXPECT_EQ(registry.SkyObject("Jupiter"), registry.SkyObject(SkyObjectType::Planet, 5));
    EXPECT_FALSE(registry.SkyObject("jupiter"));  // exact comparison
    // An unknown id and the two marker values of the enum give an empty pointer, whereas asking
    // for the whole table of None throws.
    EXPECT_FALSE(registry.SkyObject(SkyObjectType::Planet, 10));
    EXPECT_FALSE(registry.SkyObject(SkyObjectType::None, 0));
    EXPECT_FALSE(registry.SkyObject(SkyObjectType::LastSkyObjectType, 0));
    EXPECT_FALSE(registry.SkyObject<SmallSolarObject>(SkyObjectType::Planet, 3));  // the Earth is no small body
    EXPECT_THROW(registry.SkyObjects(SkyObjectType::None), std::out_of_range);
    EXPECT_EQ(registry.SkyObjects<SolarObject>(SkyObjectType::Planet).front()->id(), 0);  // storage order
}

TEST_F(BaseObjectsTest, FakeSizeProgressReachesEveryMovingBodyMissionAndSatellite) {
    RegistryDatabase db(SkyRows());
    Registry registry;
    registry.Initialize();
    // A mission and a satellite stand-in: small bodies put into those tables.
    auto e = *ObjectsDB::GetElliptical(2000433);
    // Two separate objects are built from the row, so each table must be reached in its own right.
    // The keys 1 and 2 are free choices and differ from the objects' own id.
    registry.Table(SkyObjectType::Mission)->Set(1, SolarConstructor::CreateAsteroid(e));
    registry.Table(SkyObjectType::Satellite)->Set(2, SolarConstructor::CreateAsteroid(e));
    registry.SetFakeSizeProgress(0.25f);
    EXPECT_FLOAT_EQ(registry.FakeSizeProgress(), 0.25f);
    for (SkyObjectType t : {SkyObjectType::Planet, SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet,
                            SkyObjectType::Mission, SkyObjectType::Satellite})
        for (const auto& obj : registry.SkyObjects<SolarObject>(t))
            EXPECT_FLOAT_EQ(obj->FakeSizeProgress(), 0.25f) << static_cast<int>(t) << " " << obj->id();
}

// The loader's refresh of a type: the table is rebuilt from the database, the moving bodies follow,
// and the registry's subscribers receive the objects that now stand in the table (not the
// loader's own copies), once.
TEST_F(BaseObjectsTest, ARefreshRebuildsTheTableAndReportsItsOwnObjects) {
    RegistryDatabase db(SkyRows());
    Registry registry;
    registry.Initialize();
    // Holding the old object and the old table keeps their addresses from being reused, so the
    // comparisons after the refresh are reliable.
    auto oldComet = registry.SkyObject(SkyObjectType::Comet, 1000500);
    auto view = registry.SkyObjects(SkyObjectType::Comet);

    // Starts from the existing row, so the new comet has valid elements and differs only in id,
    // name and origin.
    EllipticalObject second = *ObjectsDB::GetElliptical(1000500);
    second.id = 1000600;
    second.name = "Second comet";
    second.fromServer = true;
    // The row must be in the database before the event is raised, because the handler reads the
    // new contents from there and not from the event's list.
    ObjectsDB::UpdateEllipticalsFromServer(IObjectsDB::Ellipticals{second}, {});

    std::vector<std::pair<SkyObjectType, SkyObjectList>> reports;
    auto c = registry.ObjectsUpdated().Subscribe(
        [&](SkyObjectType type, const SkyObjectList& list) { reports.emplace_back(type, list); });
    // The loader's own objects, built apart from the table.
    SkyObjectList loaderCopies;
    for (auto& obj : SolarConstructor::CreateEllipticals(SkyObjectType::Comet)) loaderCopies.push_back(std::move(obj));
    // The handler runs within this call, so its report can be checked on the next lines.
    registry.EllipticalLoader().ObjectsUpdated().Raise(SkyObjectType::Comet, loaderCopies);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, SkyObjectType::Comet);
    auto table = registry.SkyObjects(SkyObjectType::Comet);
    ASSERT_EQ(table->size(), 2u);
    // The lists hold pointers, so equality means the same objects in the same order, not just
    // equal ones.
    EXPECT_EQ(reports[0].second, table->Values());
    EXPECT_NE(reports[0].second[0], loaderCopies[0]);
    EXPECT_NE(table->Find(1000500), oldComet);
    EXPECT_TRUE(view->empty());  // the replaced table was cleared
    const auto solar = Ids(registry.SolarObjects());
    // Comets come last in the flat list, so its final two entries are the existing comet and the
    // new one.
    EXPECT_EQ(std::vector<int>(solar.end() - 2, solar.end()), (std::vector<int>{1000500, 1000600}));
    // A failed refresh (an empty list) reports the table as the unchanged database has it.
    registry.EllipticalLoader().ObjectsUpdated().Raise(SkyObjectType::Comet, {});
    ASSERT_EQ(reports.size(), 2u);
    // Still two, because the database holds both comets and the loader's empty list is not taken
    // as the new contents.
    EXPECT_EQ(reports[1].second.size(), 2u);
    EXPECT_EQ(reports[1].second, registry.SkyObjects(SkyObjectType::Comet)->Values());
}

TEST_F(BaseObjectsTest, ARegistryThatGoesTakesItsSunOutOfTheConstructor) {
    RegistryDatabase db(SkyRows());
    {
        // The inner block ends the registry's life before the checks that follow, while the
        // database stays available for them.
        Registry registry;
        registry.Initialize();
        EXPECT_EQ(SolarConstructor::baseSun, registry.Sun()->baseObject());
    }
    EXPECT_EQ(SolarConstructor::baseSun, nullptr);
    // Small bodies built later get a Sun of the constructor's own.
    auto asteroid = SolarConstructor::CreateAsteroid(*ObjectsDB::GetElliptical(2000433));
    EXPECT_NE(asteroid->baseObject()->Parent(2451545), nullptr);
}

TEST_F(BaseObjectsTest, ThePlainRegistryHoldsOnlyTheSunTheEarthAndTheMoon) {
    RegistryDatabase db(SkyRows());
    SimpleObjects simple;
    simple.Initialize();
    auto planets = simple.SkyObjects(SkyObjectType::Planet);
    // The same database serves the full registry with 36 planet rows and three small bodies; the
    // plain one takes just these three.
    ASSERT_EQ(planets->size(), 3u);
    std::vector<int> ids;
    for (const auto& [id, obj] : *planets) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 31}));
    EXPECT_EQ(simple.SolarObjects().size(), 3u);
    // The plain registry shares its Sun with the constructor too, just as the full one does.
    EXPECT_EQ(SolarConstructor::baseSun, simple.Sun()->baseObject());
}

}  // namespace
}  // namespace Tarq::Sky
