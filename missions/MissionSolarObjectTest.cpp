/*
 * Checks missions as solar objects from two sides: objects put together by hand from simple legs,
 * and objects built from database rows through MissionSolarObject::Create and the builders that
 * Install registers. The first tests need only a local Earth, while MissionFixture supplies a test
 * solar system, a set clock, an empty database and a one-pixel viewer. Its Mission and Segment
 * helpers let a test choose the id, the segment types and the dates, which decide the landed
 * coordinates, the icon and whether the mission is drawn as a point. The clock, database, viewer
 * hook and mission builders are shared by the whole process, so the fixtures set them before a
 * test or clear them after it.
 */
#include "missions/MissionSolarObject.h"
#include "missions/MissionCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "ephemeris/testdata/TestBodies.h"
#include "sky/FormatUtils.h"
#include "sky/SkyCoreBase.h"
#include "sky/TimeManager.h"
#include "sky/BaseObjects.h"
#include "sky/SolarBaseObjects.h"
#include "sky/SolarConstructor.h"
#include "sky/testdata/RegistryFixture.h"
#include "engine/core/Log.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "sky/catalogue/testdata/TestFolders.h"
#include "sky/testdata/SolarSystemFixture.h"
#include "sky/testdata/TestSky.h"
#include "sky/testdata/TestText.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::Testing::PointBody;
using Tarq::MathLib::Vector3D;

namespace {

// Launch data with constant answers, equal to the site 7 and date 2451000.5 that the direct
// constructor receives below, so the two ways of building a mission can be compared. The setters
// ignore their argument.
class TestLaunch : public ILaunched {
public:
    int launchSiteID() const override { return 7; }
    void SetLaunchSiteID(int) override {}
    double launchTime() const override { return 2451000.5; }
    void SetLaunchTime(double) override {}
};

// A craft 1.1 Earth radii from an Earth of radius 6371 km, with a 0.07-day period.
std::unique_ptr<BaseSolarObject> Body(BaseSolarObject* parent, double minValid = -1e300) {
    auto leg = PointBody(Vector3D(1.1, 0, 0), 0.07);
    // The default of -1e300 lies before any real date, so it leaves the launch date unbounded in
    // practice. A real date here becomes the mission's earliest launch, as LaunchAndStopOnlyNarrow
    // shows with 2450000.
    leg->SetMinValidDate(minValid);
    return std::make_unique<BaseSolarObject>("craft", leg, parent, 10, true, 0);
}

}  // namespace

// A mission's tag is its id written out, except for id 0, whose tag is Santa. The test also
// compares the constructor that takes an ILaunched with the one that takes a site and a date.
TEST(MissionSolarObjectTest, TagLaunchDataAndPointSizes) {
    // Missions keep a plain pointer to this parent, so it is declared first and outlives them.
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject santa(0, "Santa", Body(&earth), 0, 0.0);
    EXPECT_EQ(santa.tag(), "Santa");
    EXPECT_EQ(santa.type(), SkyObjectType::Mission);
    MissionSolarObject launched(200400601, "craft", Body(&earth), TestLaunch());
    MissionSolarObject direct(200400601, "craft", Body(&earth), 7, 2451000.5);
    EXPECT_EQ(launched.tag(), "200400601");
    EXPECT_EQ(launched.LaunchSiteID, direct.LaunchSiteID);
    EXPECT_EQ(launched.LaunchTimeJD, direct.LaunchTimeJD);
    EXPECT_EQ(launched.LaunchSiteID, 7);
    EXPECT_FLOAT_EQ(direct.MinAllowablePixelSize, 4 * CatalogueText::PixelScale());
    MissionSolarObject catalogue(5, "craft", Body(&earth), true);
    // The extra true argument doubles the smallest size at which the mission is still drawn as a
    // model, from 4 to 8 scaled pixels.
    EXPECT_FLOAT_EQ(catalogue.MinAllowablePixelSize, 8 * CatalogueText::PixelScale());
    EXPECT_FALSE(direct.IsStationaryMission());
}

// Setting a stationary orbit is what turns a mission into a stationary one. Mission 199600801 is
// excluded by its id: it goes through the same steps as the lander and still answers false.
TEST(MissionSolarObjectTest, StationaryMissionAndItsException) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject lander(201100101, "lander", Body(&earth), 0, 0.0);
    // The orbit handed over is one of the mission's own segments, passed as a plain pointer while
    // the mission's base object keeps ownership.
    lander.SetStationaryOrbit(lander.baseObject()->orbits.front().get());
    EXPECT_TRUE(lander.IsStationaryMission());
    MissionSolarObject exception(199600801, "lander", Body(&earth), 0, 0.0);
    exception.SetStationaryOrbit(exception.baseObject()->orbits.front().get());
    EXPECT_FALSE(exception.IsStationaryMission());
}

// The setters can shrink the mission's time span but not widen it. A launch date is taken only if
// it is later than the present one and a stop date only if it is earlier: 2451000 replaces
// 2450000, but 2449000 is then ignored.
TEST(MissionSolarObjectTest, LaunchAndStopOnlyNarrow) {
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject craft(1, "craft", Body(&earth, 2450000.0), 0, 0.0);
    EXPECT_EQ(craft.LaunchJD(), 2450000.0);  // the leg's validity bounds the unbounded segment
    craft.SetLaunchJD(2451000.0);
    EXPECT_EQ(craft.LaunchJD(), 2451000.0);
    craft.SetLaunchJD(2449000.0);
    EXPECT_EQ(craft.LaunchJD(), 2451000.0);
    craft.SetStopJD(2460000.0);
    EXPECT_EQ(craft.StopJD(), 2460000.0);
    // A stop ten thousand days later than the present one leaves 2460000 in place.
    craft.SetStopJD(2470000.0);
    EXPECT_EQ(craft.StopJD(), 2460000.0);
}

// A translated text whose key joins the value's name and the mission's number wins over the
// computed value. Mission 42 has such a text for PERIOD, and mission 43 has none and so shows its
// formatted period of 0.07 days.
TEST(MissionSolarObjectTest, InfoValuesWithTranslationsFirst) {
    Testing::TestTables tables({{"Localization/en_info", "\"PERIOD_TAG_VALUE_42\" = \"about an hour\";"},
                                {"Localization/en_comment", "\"MISSION_TYPE_TAG_VALUE_Santa\" = \"sleigh\";"}});
    BaseSolarObject earth("Earth", PointBody(Vector3D(100, 0, 0)), nullptr, 6371, true, 0);
    MissionSolarObject craft(42, "craft", Body(&earth), 0, 0.0);
    MissionSolarObject other(43, "craft", Body(&earth), 0, 0.0);
    MissionSolarObject santa(0, "Santa", Body(&earth), 0, 0.0);
    Testing::FixedNavigator navigator;
    EXPECT_EQ(craft.GetValueForKey("PERIOD", 2451545.0, nullptr, navigator), "about an hour");
    EXPECT_EQ(other.GetValueForKey("PERIOD", 2451545.0, nullptr, navigator), FormatUtils::FormatPeriod(0.07));
    // 1.1 Earth radii from the centre of an Earth of 6371 km: 637.1 km high.
    EXPECT_EQ(other.GetValueForKey("ELEV", 2451545.0, nullptr, navigator), FormatUtils::FormatKM(637.1));
    // The craft's segment is not a landed one, so there is no latitude to give. An unknown key
    // also yields an empty string rather than an error.
    EXPECT_EQ(other.GetValueForKey("LAT", 2451545.0, nullptr, navigator), "");
    EXPECT_EQ(other.GetValueForKey("SOMETHING", 2451545.0, nullptr, navigator), "");
    // The comment's key is built from the tag, so mission 0 is looked up under Santa and not under
    // 0. When no text exists the key itself comes back, which is why the last check expects the
    // raw key.
    EXPECT_EQ(santa.Comment().value_or(""), "sleigh");
    EXPECT_EQ(other.Comment().value_or(""), "MISSION_TYPE_TAG_VALUE_43");
}

// ---- Database rows, landed values, icons and the point decision -----------------------------

namespace {

using Tarq::Astronomy::LaunchBodyMath;
using Tarq::Astronomy::StationaryBodyMath;
using Tarq::Astronomy::TwoPointSplineBodyMath;

// Segments below are laid out around this date, for example from kJ - 0.5 to kJ + 10, so moving
// the clock by a fraction of a day changes which of them is current.
constexpr double kJ = 2451545.25;

// The Earth of the test solar system (radius 6371 km: one Earth radius), the clock at kJ, an
// empty catalogue unless a test installs one, and a viewer on which every object is one pixel.
class MissionFixture : public ::testing::Test {
protected:
    // The solar system and the viewer are members, so they already exist when this runs.
    void SetUp() override {
        TimeManager::Instance().SetJD(kJ);
        ObjectsDB::SetDatabase(std::make_unique<FakeObjectsDB>());
        // The hook captures the fixture and hands out a pointer to its member, so it must not
        // outlive the fixture. TearDown clears it for that reason.
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(&viewer); };
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        ObjectsDB::SetDatabase(nullptr);
    }
    // A mission over the given segments, drawn as a point only by the mission rules.
    std::unique_ptr<MissionSolarObject> Mission(int id, BaseSolarObject::OrbitList segments) {
        auto m = std::make_unique<MissionSolarObject>(
            id, "craft", std::make_unique<BaseSolarObject>("craft", std::move(segments), 10), 0, 0.0);
        // The viewer shows every object at one pixel, which is above this minimum of 0.5, so the
        // size rule cannot make the mission a point. Tests that want the size rule raise the
        // minimum to 4.
        m->MinAllowablePixelSize = 0.5;
        return m;
    }
    // Wraps a leg as a segment around the Earth with the given dates. Tests that need a single
    // segment for all time pass -1e300 and 1e300, so it is current whatever the clock says.
    std::shared_ptr<SolarOrbit> Segment(SolarOrbit::OrbitType type, std::shared_ptr<Tarq::Astronomy::IBodyMath> leg,
                                        double start, double finish) {
        auto s = std::make_shared<SolarOrbit>("leg", sky.earth->baseObject(), type, std::move(leg), false, 0);
        s->startJD = start;
        s->finishJD = finish;
        return s;
    }

    Testing::SolarSystem sky;
    Testing::TestViewer viewer;
};

}  // namespace

// Checks that each element of the row reaches the orbit: size and eccentricity through the
// distance, inclination through the angle between the orbit's plane and the Earth's pole.
TEST_F(MissionFixture, OrbitRowIsAKeplerEllipseInTheParentsEquator) {
    OrbitMissionObject row;
    row.id = 201300101;
    row.name = "orbiter";
    row.launchSiteID = 4;
    row.launchTime = 2456000.5;
    row.epoch = kJ;
    row.period = 0.07;
    // One AU is about 23481 Earth radii, so the row holds roughly 0.0000511 AU. Positions come
    // back in Earth radii, which is why the distance is later compared with 1.2 directly.
    row.semiMajorAxis = 1.2 / 23481.065876628472;  // 1.2 Earth radii, in AU
    row.eccentricity = 0.01;
    row.inclination = 51.6;
    row.ascendingNode = 20;
    row.argOfPericenter = 30;
    row.meanAnomaly = 10;
    auto m = MissionSolarObject::Create(row, *sky.earth);
    EXPECT_EQ(m->id(), 201300101);
    EXPECT_EQ(m->name(), "orbiter");
    EXPECT_EQ(m->type(), SkyObjectType::Mission);
    EXPECT_EQ(m->LaunchSiteID, 4);
    EXPECT_EQ(m->LaunchTimeJD, 2456000.5);
    EXPECT_FALSE(m->IsStationaryMission());
    BaseSolarObject* body = m->baseObject();
    ASSERT_EQ(body->orbits.size(), 1u);
    const SolarOrbit& s = *body->orbits[0];
    EXPECT_EQ(s.orbitType, SolarOrbit::OrbitType::Orbiting);
    EXPECT_FALSE(s.regularOrbit);
    EXPECT_EQ(s.orbit->Accuracy(), 0);
    EXPECT_EQ(s.parent, sky.earth->baseObject());
    EXPECT_FALSE(std::isfinite(s.startJD));
    // The row gives no size, yet the body has a radius of 10 km, expressed in Earth radii as about
    // 0.00157.
    EXPECT_NEAR(body->Radius(), 10 / 6371.0, 1e-12);
    // 1.2 Earth radii with e = 0.01, in a plane 51.6 degrees from the Earth's equator.
    const Vector3D p = body->GetEclipticPosition(kJ), q = body->GetEclipticPosition(kJ + 0.005);
    // With eccentricity 0.01 the distance swings by 1.2 * 0.01 = 0.012 either way, between 1.188
    // and 1.212. The tolerance of 0.013 covers that swing wherever the craft is on its ellipse.
    EXPECT_NEAR(p.magnitude(), 1.2, 0.013);
    const Vector3D pole =
        LaunchBodyMath::LocalRotation(*sky.earth->baseObject()->orbits[0]->bodyMath, kJ) * Vector3D::up;
    // The two positions are 0.005 of a 0.07-day period apart, about 26 degrees, so their cross
    // product is well defined. The later position comes first: swapping the operands would reverse
    // the normal and give 128.4 degrees instead of 51.6.
    EXPECT_NEAR(Vector3D::Angle(Vector3D::Cross(q, p), pole) * 180 / std::numbers::pi, 51.6, 0.05);
    EXPECT_EQ(m->GetValueForKey("LAT", kJ, nullptr, Testing::FixedNavigator()), "");
}

// A landing row becomes one stationary segment just above the surface, at 1.01 radii from the
// Earth's centre. Being on a stationary segment is enough for the place to be shown, even though
// the mission does not count as a stationary one.
TEST_F(MissionFixture, LandingRowRestsOnTheSurfaceAndGivesItsPlace) {
    LandingMissionObject row;
    row.id = 197000101;
    row.name = "lander";
    row.latitude = -12.5;
    row.longitude = 40.25;
    auto m = MissionSolarObject::Create(row, *sky.earth);
    const SolarOrbit& s = *m->baseObject()->orbits.at(0);
    EXPECT_EQ(s.orbitType, SolarOrbit::OrbitType::Stationary);
    EXPECT_TRUE(s.regularOrbit);
    EXPECT_EQ(s.orbit->Accuracy(), 1);
    EXPECT_NEAR(m->baseObject()->GetEclipticPosition(kJ).magnitude(), 1.01, 1e-6);  // through the spline
    // Neither the stationary orbit nor the dates are set: not a stationary mission, all time.
    EXPECT_FALSE(m->IsStationaryMission());
    EXPECT_FALSE(std::isfinite(m->StopJD()));
    Testing::FixedNavigator navigator;
    // The sign turns into the letter: -12.5 is 12 degrees 30 minutes south, and 40.25 is 40
    // degrees 15 minutes east.
    EXPECT_EQ(m->GetValueForKey("LAT", kJ, nullptr, navigator), "12° 30' 00\"S");
    EXPECT_EQ(m->GetValueForKey("LON", kJ, nullptr, navigator), "40° 15' 00\"E");
}

// The row's orbit is a distance from the centre in radii of the parent, so 3 around the Earth
// gives 3. The segment is Passing, so no latitude is shown although the row holds one.
TEST_F(MissionFixture, PassingRowHoversAtItsDistance) {
    PassingMissionObject row;
    row.id = 12;
    row.name = "hover";
    row.latitude = 10;
    row.longitude = -20;
    row.orbit = 3;
    auto m = MissionSolarObject::Create(row, *sky.earth);
    const SolarOrbit& s = *m->baseObject()->orbits.at(0);
    EXPECT_EQ(s.orbitType, SolarOrbit::OrbitType::Passing);
    EXPECT_FALSE(s.regularOrbit);
    EXPECT_NEAR(m->baseObject()->GetEclipticPosition(kJ).magnitude(), 3, 1e-4);  // through the spline
    EXPECT_EQ(m->GetValueForKey("LAT", kJ, nullptr, Testing::FixedNavigator()), "");
}

// A landing leg is placed relative to the parent's own segment, so a parent without one is refused
// with an exception rather than giving an empty mission.
TEST_F(MissionFixture, ParentWithoutASegmentIsAnError) {
    PlanetObject row{77, "Nowhere", 0, 100, 1, 1, 1, true, 0, false};
    PlanetSolarObject nowhere(row, nullptr, Tarq::Astronomy::Testing::PointBody(Vector3D::zero), false);
    nowhere.baseObject()->orbits.clear();
    EXPECT_THROW(MissionSolarObject::Create(LandingMissionObject{}, nowhere), std::invalid_argument);
}

// Follows one mission from its launch segment to its landed segment, then tries the point rules
// one at a time on hovering craft.
TEST_F(MissionFixture, LaunchThenLandedPointInfoAndPointDecision) {
    auto& earthModel = sky.earth->baseObject()->orbits[0]->bodyMath;
    auto launch =
        std::make_shared<LaunchBodyMath>(earthModel, nullptr, kJ - 1, kJ - 0.98, Vector3D(63.25, 45.75, 1), 51.6);
    // This leg takes latitude before longitude, while the launch leg above takes them in a vector
    // with longitude first. Both describe the same place, 45.75 north and 63.25 east.
    auto landed = std::make_shared<StationaryBodyMath>(earthModel, 45.75, 63.25, 1.01);
    auto m = Mission(201100101, {Segment(SolarOrbit::OrbitType::Passing, launch, kJ - 1, kJ - 0.5),
                                 Segment(SolarOrbit::OrbitType::Stationary, landed, kJ - 0.5, kJ + 10)});
    Testing::FixedNavigator navigator;
    // During the launch: no place, drawn as a point.
    TimeManager::Instance().SetJD(kJ - 0.7);
    EXPECT_EQ(m->GetValueForKey("LAT", kJ - 0.7, nullptr, navigator), "");
    // IsPoint takes no date and goes by the shared clock, while GetValueForKey is given its date.
    // The clock and the argument therefore have to be moved together.
    EXPECT_TRUE(m->IsPoint());
    // Landed: the place, and drawn as a model.
    TimeManager::Instance().SetJD(kJ);
    EXPECT_EQ(m->GetValueForKey("LAT", kJ, nullptr, navigator), "45° 45' 00\"N");
    EXPECT_EQ(m->GetValueForKey("LON", kJ, nullptr, navigator), "63° 15' 00\"E");
    EXPECT_FALSE(m->IsPoint());
    // A stationary mission is a point wherever it is off its landed point.
    m->SetStationaryOrbit(m->baseObject()->orbits[1].get());
    // The mission now counts as stationary, but at kJ it is on its landed segment, so it stays a
    // model.
    EXPECT_FALSE(m->IsPoint());
    auto offPoint = std::make_shared<Tarq::Astronomy::Testing::FunctionBody>([](double) { return Vector3D(2, 0, 0); });
    auto hovering = Mission(201100101, {Segment(SolarOrbit::OrbitType::Passing, offPoint, -1e300, 1e300)});
    // Same id and leg as below, but no stationary orbit has been set, so the stationary rule does
    // not apply yet.
    EXPECT_FALSE(hovering->IsPoint());
    hovering->SetStationaryOrbit(hovering->baseObject()->orbits[0].get());
    // The leg stays at a fixed (2, 0, 0), away from a landed point, so setting the stationary
    // orbit alone switches the answer to true.
    EXPECT_TRUE(hovering->IsPoint());
    // Below its minimum pixel size any mission is a point.
    hovering->MinAllowablePixelSize = 4;
    // Mission 5 has no special rule and no stationary orbit. The viewer's one pixel is less than
    // the minimum of 4, and that alone makes it a point.
    auto plain = Mission(5, {Segment(SolarOrbit::OrbitType::Passing, offPoint, -1e300, 1e300)});
    plain->MinAllowablePixelSize = 4;
    EXPECT_TRUE(plain->IsPoint());
}

// Each pair of checks uses the same leg and dates and differs in the id alone, so the ids
// 200400601 and 199600801 are what bring in the special rule.
TEST_F(MissionFixture, TwoMissionsArePointsOnParticularLegs) {
    auto& earthModel = sky.earth->baseObject()->orbits[0]->bodyMath;
    // The clock stands at kJ, halfway through the two days this leg spans.
    auto spline = std::make_shared<TwoPointSplineBodyMath>(earthModel, Vector3D(2, 0, 0), Vector3D(0, 0, 1),
                                                           Vector3D(3, 0, 0), Vector3D(0, 0, 1), kJ - 1, kJ + 1);
    auto landed = std::make_shared<StationaryBodyMath>(earthModel, 0, 0, 1.01);
    EXPECT_TRUE(Mission(200400601, {Segment(SolarOrbit::OrbitType::Passing, spline, -1e300, 1e300)})->IsPoint());
    EXPECT_FALSE(Mission(200400602, {Segment(SolarOrbit::OrbitType::Passing, spline, -1e300, 1e300)})->IsPoint());
    EXPECT_TRUE(Mission(199600801, {Segment(SolarOrbit::OrbitType::Stationary, landed, -1e300, 1e300)})->IsPoint());
    EXPECT_FALSE(Mission(199600802, {Segment(SolarOrbit::OrbitType::Stationary, landed, -1e300, 1e300)})->IsPoint());
}

TEST_F(MissionFixture, IconNamesFromTheModelTagOrTheTag) {
    auto leg = Tarq::Astronomy::Testing::PointBody(Vector3D(2, 0, 0));
    auto santa = Mission(0, {Segment(SolarOrbit::OrbitType::Orbiting, leg, -1e300, 1e300)});
    EXPECT_EQ(santa->IconName(), "Missions/Santa");
    EXPECT_EQ(santa->IconResource(), CatalogueText::WithPixelSuffix("Textures/Interface/Search/Missions/craft"));
    // With a catalogue whose landing row 11 has a model tag, the landed segment names that model.
    CatalogueTest::TempFolder folder;
    const auto packaged = folder / "packaged/catalogs/objects.sqlite";
    CatalogueTest::MakeFixtureDatabase(
        packaged,
        "INSERT INTO LandingMissionObject (id, parent, name, modelTag) VALUES (11, 3, 'Lander', 'landerModel');");
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{folder.path().string(), packaged.string(), [] { return false; }, {}}));
    // The segment's type decides whether the landing row is looked up. On a stationary segment
    // mission 11 takes the row's model tag, while on an orbiting one the same id falls back to its
    // tag, 11.
    auto landed = Mission(11, {Segment(SolarOrbit::OrbitType::Stationary, leg, -1e300, 1e300)});
    EXPECT_EQ(landed->IconName(), "Missions/landerModel");
    auto orbiting = Mission(11, {Segment(SolarOrbit::OrbitType::Orbiting, leg, -1e300, 1e300)});
    EXPECT_EQ(orbiting->IconName(), "Missions/11");
}

namespace {

// Missions of the Earth (an orbiter, a lander, a hoverer) and of Mars (an orbiter), in the
// objects database beside the packaged planets; only the Earth's row lists missions.
std::string MissionRows() {
    // Mars's row is left without the hasMissions flag on purpose: mission 401 belongs to it, so
    // the two registries below give different lists. The ids also show the kind, with 301 and 401
    // orbiting, 302 landed and 303 hovering.
    return R"(
UPDATE PlanetObject SET hasMissions = 1 WHERE id = 3;
INSERT INTO OrbitMissionObject (id, parent, name, modelTag, launchSiteID, launchTime, epoch, period, semiMajorAxis,
  eccentricity, inclination, ascendingNode, argOfPericenter, meanAnomaly) VALUES
  (301, 3, 'Earth orbiter', 'o', 1, 2451000.5, 2451545, 0.07, 0.0000453, 0.001, 51.6, 0, 0, 0),
  (401, 4, 'Mars orbiter', 'm', 2, 2452000.5, 2451545, 0.3, 0.00003, 0.01, 90, 0, 0, 0);
INSERT INTO LandingMissionObject (id, parent, name, modelTag, launchSiteID, launchTime, latitude, longitude) VALUES
  (302, 3, 'Earth lander', 'l', 1, 2451000.5, 45, 30);
INSERT INTO PassingMissionObject (id, parent, name, modelTag, launchSiteID, launchTime, latitude, longitude, orbit) VALUES
  (303, 3, 'Earth hover', 'h', 1, 2451000.5, 0, 0, 3);
)";
}

// Adds nothing to its base, so the results below are the base's own behaviour. The same holds for
// the next class.
class RegistryWithMissions : public SolarBaseObjects {};

class BaseRegistryWithMissions : public BaseObjects {};

class DatabaseMissionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Install puts the builders into a static member that would carry over into the next test.
        // The first test below expects them to be absent at its start, so they are emptied here.
        SolarConstructor::Missions = {};
        SolarConstructor::ResetForTesting();
    }
};

// Gathers ids in the registry's own iteration order, so comparing the result with a list checks
// the order as well as the contents.
std::vector<int> MissionIds(const IObjects& registry) {
    std::vector<int> ids;
    for (const auto& [id, obj] : *registry.SkyObjects(SkyObjectType::Mission)) ids.push_back(id);
    return ids;
}

}  // namespace

TEST_F(DatabaseMissionsTest, TheConstructorBuildsThemOnceTheMissionsLayerIsInstalled) {
    // Must come before CreateSolar, so that the bodies are built from a database that already
    // holds the mission rows.
    Tarq::Sky::Testing::RegistryDatabase db(MissionRows());
    auto bodies = SolarConstructor::CreateSolar();
    // Points into bodies, which keeps ownership and must stay alive as long as this is used.
    SolarObject* earth = nullptr;
    for (auto& body : bodies)
        if (body->id() == 3) earth = body.get();
    ASSERT_TRUE(earth);
    // Without the builders the rows are left out, and said so.
    std::vector<std::string> errors;
    auto connection = Engine::Log::MessageReceived().Subscribe([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    EXPECT_TRUE(SolarConstructor::CreateMissions(*earth).empty());
    // One message for each kind of row, since orbit, landing and passing missions have separate
    // builders.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "SolarConstructor.CreateMissions: no builder of orbit missions; 1 of Earth left out");

    MissionSolarObject::Install();
    auto missions = SolarConstructor::CreateMissions(*earth);
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0]->id(), 301);  // orbit, landing, passing
    EXPECT_EQ(missions[1]->id(), 302);
    EXPECT_EQ(missions[2]->id(), 303);
    auto* lander = dynamic_cast<MissionSolarObject*>(missions[1].get());
    ASSERT_TRUE(lander);
    EXPECT_EQ(lander->baseObject()->orbits.front()->orbitType, SolarOrbit::OrbitType::Stationary);
    EXPECT_EQ(lander->LaunchSiteID, 1);
    // The orbiter circles the Earth about 1.1 radii out.
    const double r = missions[0]->baseObject()->GetEclipticPosition(2451545).magnitude();
    // 0.0000453 AU is about 1.064 Earth radii. The eccentricity of 0.001 moves the distance by
    // only about 0.001, well within the tolerance.
    EXPECT_NEAR(r, 0.0000453 * 23481.065876628472, 0.01);
}

// Compares the two registries on the same rows: the base one gives three missions, and the
// application's one also finds 401 around Mars.
TEST_F(DatabaseMissionsTest, TheRegistryFillsTheMissionsOfItsBodies) {
    Tarq::Sky::Testing::RegistryDatabase db(MissionRows());
    MissionSolarObject::Install();
    {
        // The base registry asks only the planets that list missions.
        BaseRegistryWithMissions registry;
        registry.Initialize();
        EXPECT_EQ(MissionIds(registry), (std::vector<int>{301, 302, 303}));
        auto orbiter = registry.SkyObject<MissionSolarObject>(SkyObjectType::Mission, 301);
        ASSERT_TRUE(orbiter);
        // The pointers themselves are compared: the mission must hang from the registry's own
        // Earth and not from a second one with equal data.
        EXPECT_EQ(orbiter->baseObject()->Parent(2451545), registry.Earth()->baseObject());
    }
    // The application's registry builds the missions of every moving body (here without the
    // packaged list's).
    const auto packaged = MissionCatalogue::Source();
    // The source returns a reference and the lambda captures nothing, so the empty list has to be
    // static to be reachable and to outlive the call.
    static const std::vector<MissionData> none;
    MissionCatalogue::Source() = []() -> const std::vector<MissionData>& { return none; };
    RegistryWithMissions registry;
    registry.Initialize();
    // The replaced source would stay in force for later tests, so it is put back as soon as the
    // registry has been filled.
    MissionCatalogue::Source() = packaged;
    EXPECT_EQ(MissionIds(registry), (std::vector<int>{301, 302, 303, 401}));
}
