/*
 * These tests run SolarConstructor's builders and look at the bodies that come out: their parents,
 * the class and elements of their models, whether the orbit is regular, and where the body stands
 * at a date. Planet tests install a database first, because CreateSolar takes its rows from there.
 * Most small-body tests pass a row made in memory straight to a builder, and so need no database.
 * The link between tests is the static state of SolarConstructor and ObjectsDB, which has to be
 * put back after use.
 */
#include "sky/SolarConstructor.h"

#include <gtest/gtest.h>

#include <map>

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky {
namespace {

using Astronomy::BaseBodyMath;
using Astronomy::MultiEllipseBodyMath;
using Testing::EllipticalRowSql;
using Testing::RegistryDatabase;

class SolarConstructorTest : public ::testing::Test {
protected:
    // baseSun is static, so a Sun made in one test would still be there in the next. The bodies
    // are locals of the test and are destroyed before TearDown runs, so none of them outlives the
    // Sun it orbits.
    void TearDown() override { SolarConstructor::ResetForTesting(); }
};

// The elements agree with one another: the period in years is a^1.5 (2.5 AU gives about 3.95) and
// the mean motion in degrees per day follows from it (about 0.249). Epoch and time of pericentre
// are the same day, so with mean anomaly 0 both ways of giving the orbit put the body at
// perihelion on 2451545.
EllipticalObject Row(int id, SkyObjectType type, double eccentricity, double a = 2.5, double meanAnomaly = 0) {
    EllipticalObject e;
    e.id = id;
    e.type = type;
    e.name = "body" + std::to_string(id);
    e.epoch = 2451545;
    e.semiMajorAxis = a;
    e.eccentricity = eccentricity;
    e.period = std::pow(a, 1.5);
    e.inclination = 10;
    e.ascendingNode = 80;
    e.argOfPericenter = 70;
    e.meanAnomaly = meanAnomaly;
    e.pericenterDistance = a * (1 - eccentricity);
    e.timeOfPericenter = 2451545;
    e.meanMotion = 0.9856076686 / e.period;
    e.radius = 100;
    return e;
}

TEST_F(SolarConstructorTest, ThePackagedSolarSystemWithItsParentsAndMoons) {
    RegistryDatabase db;
    auto bodies = SolarConstructor::CreateSolar();
    ASSERT_EQ(bodies.size(), 36u);
    std::map<int, PlanetSolarObject*> byId;
    // The map borrows the objects; bodies owns them and must stay alive as long as byId is used.
    for (auto& body : bodies) byId[body->id()] = body.get();
    struct Case {
        int id;
        int parent;  // -1: none
        bool moon;
    };
    // Bodies 91 and 92 share parent 9 but differ in the moon flag, so the flag cannot be worked
    // out from having a planet as parent.
    for (const Case& c : {Case{0, -1, false}, Case{3, 0, false}, Case{4, 0, false}, Case{31, 3, true},
                          Case{41, 4, true}, Case{9, 0, false}, Case{91, 9, false}, Case{92, 9, true}}) {
        PlanetSolarObject* body = byId.at(c.id);
        EXPECT_EQ(body->IsMoon, c.moon) << c.id;
        BaseSolarObject* parent = body->baseObject()->Parent(2451545);
        EXPECT_EQ(parent, c.parent < 0 ? nullptr : byId.at(c.parent)->baseObject()) << c.id;
    }
    // Every body stands over the catalogue's model of its id.
    EXPECT_EQ(byId.at(3)->baseObject()->orbits.front()->bodyMath, Astronomy::PrimaryPlanets::earth());
    // The Earth is about one astronomical unit from the Sun.
    const double au = BaseBodyMath::AUToEarthRadii;
    // 2451545 is noon on 1 January 2000, a few days before the Earth's perihelion, which is why
    // 0.983 is expected and not 1.
    const double r = byId.at(3)->baseObject()->GetHeliocentricEclipticPosition(2451545, false).magnitude();
    EXPECT_NEAR(r / au, 0.983, 0.01);
}

// A stand-in database whose planet rows the test chooses (ids are not unique here).
class PlanetRowsDB : public FakeObjectsDB {
public:
    // Fill this before the database is handed to SetDatabase, since ownership moves there. The
    // order is kept, and CreateSolar depends on it to meet parents before children.
    std::vector<PlanetObject> rows;
    std::vector<PlanetObject> PlanetObjects() override { return rows; }
};

// Two rows carry id 3. The Moon names parent 3 and must end up at bodies[2], the second of them,
// so a later row takes over its id for the rows after it. The ids used here need body models, or
// CreateSolar would throw.
TEST_F(SolarConstructorTest, AChildAttachesToTheLaterOfTwoParentsWithItsId) {
    auto db = std::make_unique<PlanetRowsDB>();
    db->rows = {{0, "Sun", 0, 696300, 1, 1, 1, true, 0, false},
                {3, "Earth", 0, 6371, 1, 1, 1, true, 0, false},
                {3, "Earth again", 0, 6371, 1, 1, 1, true, 0, false},
                {31, "Moon", 3, 1737, 1, 1, 1, true, 0, false}};
    ObjectsDB::SetDatabase(std::move(db));
    auto bodies = SolarConstructor::CreateSolar();
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[3]->baseObject()->Parent(2451545), bodies[2]->baseObject());
    // The installed database is static as well, and TearDown resets SolarConstructor alone, so the
    // test takes its own rows out here.
    ObjectsDB::SetDatabase(nullptr);
}

// The Sun's row comes first and has a model, so the exception arises from id 10, in the middle of
// the construction.
TEST_F(SolarConstructorTest, AnIdWithoutAModelEndsTheConstruction) {
    auto db = std::make_unique<PlanetRowsDB>();
    db->rows = {{0, "Sun", 0, 696300, 1, 1, 1, true, 0, false}, {10, "Vulcan", 0, 1000, 1, 1, 1, true, 0, false}};
    ObjectsDB::SetDatabase(std::move(db));
    EXPECT_THROW(SolarConstructor::CreateSolar(), std::out_of_range);
    ObjectsDB::SetDatabase(nullptr);
}

// The row's ellipse: pericentre a(1 - e) AU, the period in years: at the epoch (mean anomaly 0)
// the body is at its perihelion, half a period later at its aphelion.
TEST_F(SolarConstructorTest, AnAsteroidFollowsItsElementsInAstronomicalUnitsAndYears) {
    const auto e = Row(433, SkyObjectType::Asteroid, 0.2, 1.458);
    auto asteroid = SolarConstructor::CreateAsteroid(e);
    const double au = BaseBodyMath::AUToEarthRadii;
    BaseSolarObject* body = asteroid->baseObject();
    // CreateBaseSun returns the Sun already kept in baseSun, so this compares with the very object
    // the asteroid was attached to and makes no second one.
    EXPECT_EQ(body->Parent(e.epoch), SolarConstructor::CreateBaseSun());
    EXPECT_NEAR(body->GetEclipticPosition(e.epoch).magnitude() / au, 1.458 * 0.8, 1e-6);
    // The period is 1.458^1.5, about 1.76 years, so this date lies some 321.5 days after the
    // epoch. The distance goes from 1.1664 AU at perihelion to 1.7496 AU here.
    EXPECT_NEAR(body->GetEclipticPosition(e.epoch + e.period * 365.25 / 2).magnitude() / au, 1.458 * 1.2, 1e-6);
    EXPECT_EQ(asteroid->type(), SkyObjectType::Asteroid);
    EXPECT_EQ(asteroid->id(), 433);
}

// The limit itself is outside: an asteroid of eccentricity 0.59 is regular, one of 0.6 is not.
// Dwarfs and comets are irregular even at 0.1.
TEST_F(SolarConstructorTest, RegularOrbitsBelowSixTenthsAndNeverForADwarf) {
    struct Case {
        SkyObjectType type;
        double eccentricity;
        bool regular;
    };
    for (const Case& c : {Case{SkyObjectType::Asteroid, 0.59, true}, Case{SkyObjectType::Asteroid, 0.6, false},
                          Case{SkyObjectType::Dwarf, 0.1, false}, Case{SkyObjectType::Comet, 0.1, false}}) {
        auto obj = SolarConstructor::CreateEllipticalObject(Row(500, c.type, c.eccentricity));
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->type(), c.type);
        EXPECT_EQ(obj->baseObject()->orbits.front()->regularOrbit, c.regular) << c.eccentricity;
    }
    EXPECT_FALSE(SolarConstructor::CreateEllipticalObject(Row(500, SkyObjectType::Planet, 0.1)));
}

TEST_F(SolarConstructorTest, WellKnownBodiesFollowTheirFixedElementSetsFirst) {
    struct Case {
        int id;
        SkyObjectType type;
        // This is the order in the model, not order in time: the row's own 2451545 comes last
        // although it is the earliest date.
        std::vector<double> epochs;  // of the fixed sets, then the row's own
        double spinPeriod;
    };
    const std::vector<Case> cases = {
        {1000012, SkyObjectType::Comet, {2456992.5, 2457662.5, 2451545}, 0.5168458333333333},
        {1000093, SkyObjectType::Comet, {2453556, 2451545}, 1.6958333333333335},
        {2000001, SkyObjectType::Dwarf, {2457134.5, 2451545}, 10},
        {2000433, SkyObjectType::Asteroid, {2451968.5, 2451545}, 0.21958333333333332},
    };
    for (const Case& c : cases) {
        auto obj = SolarConstructor::CreateEllipticalObject(Row(c.id, c.type, 0.3));
        // The pointer is borrowed from obj, which lives to the end of this pass of the loop.
        auto* model = dynamic_cast<MultiEllipseBodyMath*>(obj->baseObject()->orbits.front()->bodyMath.get());
        ASSERT_TRUE(model) << c.id;
        ASSERT_EQ(model->Orbits().size(), c.epochs.size()) << c.id;
        for (std::size_t i = 0; i < c.epochs.size(); ++i) EXPECT_EQ(model->Orbits()[i].epoch, c.epochs[i]) << c.id;
        // Days: 0.21958 is 5.27 hours.
        EXPECT_NEAR(model->RotationPeriod(), c.spinPeriod, 1e-12) << c.id;
    }
    // Comet 1000012's first set is D: pericentre 185987104.8 km, eccentricity 0.64097.
    auto comet = SolarConstructor::CreateComet(Row(1000012, SkyObjectType::Comet, 0.3));
    auto* model = dynamic_cast<MultiEllipseBodyMath*>(comet->baseObject()->orbits.front()->bodyMath.get());
    // The row itself has eccentricity 0.3 and a pericentre of 1.75, so these numbers can come only
    // from the fixed set.
    EXPECT_DOUBLE_EQ(model->Orbits()[0].pericenterDistance, 185987104.8236872);
    EXPECT_DOUBLE_EQ(model->Orbits()[0].eccentricity, 0.640970211757909);
    // Any other comet: one conic from its perihelion elements, spinning every 10 days.
    auto plain = SolarConstructor::CreateComet(Row(1000500, SkyObjectType::Comet, 0.3));
    EXPECT_TRUE(dynamic_cast<Astronomy::BodyMath*>(plain->baseObject()->orbits.front()->bodyMath.get()));
    EXPECT_NEAR(plain->baseObject()->orbits.front()->bodyMath->RotationPeriod(), 10, 1e-12);
}

TEST_F(SolarConstructorTest, EllipticalsOfATypeInStorageOrder) {
    // The rows go in as 7, 3, 5 and come back as 3, 5, 7, so storage order is by id and not by
    // insertion. Row 9 has the type of a planet and must be left out.
    RegistryDatabase db(EllipticalRowSql(7, 7, "Seven") + EllipticalRowSql(3, 8, "Three") +
                        EllipticalRowSql(5, 7, "Five") + EllipticalRowSql(9, 2, "Not small"));
    auto all = SolarConstructor::CreateEllipticals();
    std::vector<int> ids;
    for (auto& obj : all) ids.push_back(obj->id());
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 7}));
    auto asteroids = SolarConstructor::CreateEllipticals(SkyObjectType::Asteroid);
    ASSERT_EQ(asteroids.size(), 2u);
    EXPECT_EQ(asteroids[0]->name(), "Five");
    EXPECT_TRUE(SolarConstructor::CreateEllipticals(SkyObjectType::Comet).empty());
}

TEST_F(SolarConstructorTest, ResetKeepsTheObjectAndReplacesItsSegmentsOnce) {
    auto asteroid = SolarConstructor::CreateAsteroid(Row(433, SkyObjectType::Asteroid, 0.1, 2.0));
    SolarObject* before = asteroid.get();
    auto oldSegment = asteroid->baseObject()->orbits.front();
    int raised = 0;
    auto connection = asteroid->baseObject()->OrbitsNeedToUpdate.Subscribe([&] { ++raised; });
    SolarConstructor::ResetEllipticalObject(*asteroid, Row(433, SkyObjectType::Asteroid, 0.1, 3.0));
    EXPECT_EQ(asteroid.get(), before);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(asteroid->baseObject()->orbits.size(), 1u);
    EXPECT_NE(asteroid->baseObject()->orbits.front(), oldSegment);
    const double au = BaseBodyMath::AUToEarthRadii;
    // At mean anomaly 0 the distance is a(1 - e): 2.7 AU with the new elements, where the old ones
    // would give 1.8.
    EXPECT_NEAR(asteroid->baseObject()->GetEclipticPosition(2451545).magnitude() / au, 3.0 * 0.9, 1e-6);
    // Another type is ignored.
    SolarConstructor::ResetEllipticalObject(*asteroid, Row(433, SkyObjectType::Planet, 0.1, 5.0));
    // The count has not moved, so the row with the wrong type raised no second update.
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace Tarq::Sky
