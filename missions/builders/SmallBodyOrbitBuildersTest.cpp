/*
 * Runs the asteroid-mission builders on small made-up bodies and tables and checks the legs they
 * return. Each builder test places its bodies and registers its table resources before it calls
 * Build, because the legs are made from them. The legs are then read by index, so the tests also
 * pin how many there are and their order in time. Where a leg changes shape as it goes, its body
 * math is cast to DynamicEllipseBodyMath and sampled at key dates.
 */
#include "missions/builders/SmallBodyOrbitBuilders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::DynamicEllipseBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::ExpectFinite;
using Testing::Finite;
using Testing::LogLines;
using Testing::MissionTest;
using Testing::Real;
using Type = SolarOrbit::OrbitType;

namespace {

using SmallBodyOrbitBuildersTest = MissionTest;

// The heliocentric place of the Earth at jd.
Vector3D EarthAt(MissionTest&, SolarObject& earth, double jd) { return earth.baseObject()->GetPosition(jd, Vector3D::zero); }

}  // namespace

TEST(SmallBodySchedules, EaseBetweenKeysAndHoldOutside) {
    const std::vector<double> down{0, 0.9, 1, 0.3};   // crosses 0.5 downward
    const std::vector<double> up{0, 0.3, 1, 0.9};     // crosses 0.5 upward
    const std::vector<double> plain{0, 3, 1, 1, 2, 5};
    struct Case {
        const std::vector<double>* data;
        double jd, osiris, hayabusa;
    };
    // Halfway between keys the OSIRIS ease works with sin 45°, about 0.707. Falling, 0.9 has only
    // reached 0.9 - 0.6 * 0.293 = 0.724; rising, 0.3 is already at 0.724. The cosine ease gives
    // the plain mean 0.6 both ways.
    const double s = std::sin(M_PI / 4);
    // No step of the plain data crosses 0.5, so OSIRIS stays linear there: a quarter of the way
    // from 3 to 1 is 2.5, while the cosine ease gives 2.707. Dates -1 and 7 lie outside the keys
    // and take the end values 3 and 5; dates 1 and 2 fall exactly on keys.
    for (const Case& c : {Case{&down, 0.5, 0.9 - 0.6 * (1 - s), 0.6}, Case{&up, 0.5, 0.3 + 0.6 * s, 0.6},
                          Case{&plain, 0.25, 2.5, 3 - 2 * (0.5 - 0.5 * std::cos(M_PI / 4))},
                          Case{&plain, -1, 3, 3}, Case{&plain, 2, 5, 5}, Case{&plain, 7, 5, 5}, Case{&plain, 1, 1, 1}}) {
        EXPECT_NEAR(OsirisOrbitBuilder::GetValue(c.jd, *c.data), c.osiris, 1e-12) << c.jd;
        EXPECT_NEAR(HayabusaOrbitBuilder::GetValue(c.jd, *c.data), c.hayabusa, 1e-12) << c.jd;
    }
}

TEST_F(SmallBodyOrbitBuildersTest, OsirisTouchesBennuOnItsSampleDateAndComesHome) {
    constexpr double arrival = 2458455.5, sample = 2459051;
    SolarObject& earth = Body(3);
    const Vector3D bennu(15000, 200, 17000);
    SmallBody(2101955, SkyObjectType::Asteroid, "101955 Bennu", bennu, 0.25);
    SplineTableResource("MissionOrbits/OSIRIS-REx1", {2457640.5, 2458000.5, 2458455.5}, bennu - Vector3D(3000, 0, 0), 6.6);
    const double returnFirst = 2459320.7, returnLast = 2460210.5;
    SplineTableResource("MissionOrbits/OSIRIS-REx2", {returnFirst, 2459800.5, returnLast}, bennu, -3);
    auto record = Record(201605501, "OSIRIS-REx", OrbitKind::Osiris, 2101955, 2457640.46, 2488069.5);
    auto osiris = Build(record);
    const auto& o = osiris->baseObject()->orbits;
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[2]->name, "OSIRIS-REx around 101955 Bennu");
    const double departure = o[2]->finishJD;
    // The stay is cut to whole days from arrival: 2459320.7 - 2458455.5 is 865.2, so departure is
    // 865 days on, at 2459320.5, a little before the return table begins.
    EXPECT_DOUBLE_EQ(departure, arrival + std::floor(returnFirst - arrival));
    auto& orbit = dynamic_cast<DynamicEllipseBodyMath&>(*o[2]->bodyMath);
    EXPECT_EQ(orbit.GetPericenter(arrival), 10);
    // At the sample date the pericentre equals the body's radius of 0.25, which is contact with
    // the surface; a day later it is 3 above it.
    EXPECT_DOUBLE_EQ(orbit.GetPericenter(sample), 0.25);
    EXPECT_DOUBLE_EQ(orbit.GetPericenter(sample + 1), 3.25);
    EXPECT_DOUBLE_EQ(orbit.GetEccentricity(departure - 30), 0.13513513513513511);
    EXPECT_DOUBLE_EQ(orbit.GetEccentricity(departure), 0.95);
    // Below 0.375 km the crossing of 0.5 km starts slowly.
    const double a = sample - 0.17916666666666667, b = sample - 0.013888888888888888;
    // The two dates bracket a step from 0.25 + 0.7 = 0.95 down to 0.375. A straight line would
    // give 0.6625 in the middle, so a larger value proves that the ease is in use.
    EXPECT_GT(orbit.GetPericenter((a + b) / 2), 0.25 + (0.7 + 0.125) / 2);
    // It lands at the record's new end, 15 minutes after the return table.
    EXPECT_NEAR(o[4]->finishJD, returnLast + 15.0 / 1440, 1e-9);
    EXPECT_NEAR(osiris->StopJD(), returnLast + 15.0 / 1440, 1e-9);
    // Only the distances from the Sun are compared, so this bounds the height at landing and says
    // nothing about the place on the globe.
    EXPECT_NEAR(Real(*o[4], o[4]->finishJD).magnitude() - EarthAt(*this, earth, o[4]->finishJD).magnitude(), 0, 1.1);
    ExpectFinite(*osiris);
}

// The return table starts at 2459071.5, only 20.5 days after the sample at 2459051. The key thirty
// days before departure would then fall ahead of the sample, and the schedule's dates would no
// longer rise.
TEST_F(SmallBodyOrbitBuildersTest, OsirisLeavingWithinAMonthOfItsSampleIsRefused) {
    const Vector3D bennu(15000, 200, 17000);
    SmallBody(2101955, SkyObjectType::Asteroid, "101955 Bennu", bennu, 0.25);
    SplineTableResource("MissionOrbits/OSIRIS-REx1", {2457640.5, 2458000.5, 2458455.5}, bennu, 1);
    SplineTableResource("MissionOrbits/OSIRIS-REx2", {2459071.5, 2459800.5, 2460210.5}, bennu, -3);
    LogLines log;
    try {
        Build(Record(201605501, "OSIRIS-REx", OrbitKind::Osiris, 2101955, 2457640.46, 2488069.5));
        // Reached only if Build returns normally; without it the test would pass when nothing is
        // thrown.
        ADD_FAILURE() << "built with a schedule running backwards";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::BadElements);
    }
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], ::testing::StartsWith("OsirisOrbitBuilder.CreateOrbits: OSIRIS-REx departs"));
}

TEST_F(SmallBodyOrbitBuildersTest, HayabusaTouchesRyuguTwiceAndTurnsForHome) {
    constexpr double insertion = 2458296.8993055555;
    const Vector3D ryugu(20000, 100, 12000);
    SolarObject& asteroid = SmallBody(2162173, SkyObjectType::Asteroid, "162173 Ryugu", ryugu, 0.45);
    ElementTableResource("MissionOrbits/Hayabusa2Elements", {{2457000.5, 0.1, 5, 0, 0, 0, 1.1, 420},
                                                             {2458200.5, 0.1, 5, 0, 0, 0, 1.1, 420}});
    auto hayabusa = Build(Record(201407601, "Hayabusa2", OrbitKind::Hayabusa, 2162173, 2456994.68, 2488069.5));
    const auto& o = hayabusa->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    auto& target = dynamic_cast<DynamicEllipseBodyMath&>(*o[2]->bodyMath);
    const double R = 0.45;
    // The pericentre meets the radius on two separate dates, and between them and insertion the
    // schedule also climbs as high as 110 above the surface.
    EXPECT_NEAR(target.GetPericenter(2458536.4625), R, 1e-12);
    EXPECT_NEAR(target.GetPericenter(2458675.5208333335), R, 1e-12);
    EXPECT_NEAR(target.GetPericenter(2458454), R + 110, 1e-12);
    // The orbit starts long and narrow, to meet the incoming cruise, and is a circle a week later.
    EXPECT_EQ(target.GetEccentricity(insertion), 0.9);
    EXPECT_EQ(target.GetEccentricity(insertion + 7), 0);
    const double departure = o[2]->finishJD;
    EXPECT_EQ(target.GetInclination(departure - 7), -5);
    EXPECT_EQ(target.GetAscendingNode(departure), 250);
    // The cruise ends on the target orbit; the way home ends above the Earth.
    EXPECT_LT((Real(*o[1], insertion) - Real(*o[2], insertion)).magnitude(), 1e-6);
    // The craft's last leg ends on its own date, well before the record's stop at 2488069.5.
    EXPECT_EQ(o[3]->finishJD, 2459185);
    (void)asteroid;
    ExpectFinite(*hayabusa);
}

TEST_F(SmallBodyOrbitBuildersTest, ShoemakerMergesOntoErosAndRestsWhereItEnded) {
    const Vector3D eros(30000 - 2 * (2451545 - 2451520), 500, -5000 - 3 * (2451545 - 2451520));
    SmallBody(2000433, SkyObjectType::Asteroid, "433 Eros", eros, 8.4, Vector3D(2, 0, 3));
    const double launch = 2450131.36;
    SplineTableResource("MissionOrbits/NEAR ShoemakerSun", {launch + 1, 2450800.5, 2451500.5},
                        Body(3).baseObject()->GetPosition(launch + 1, Vector3D::zero), 30);
    // The Sun table ends at 2451500.5 and this one starts at 2451520.5, which leaves twenty days
    // for the merging leg to bridge.
    SplineTableResource("MissionOrbits/NEAR ShoemakerTarget", {2451520.5, 2451700.5, 2451960.5}, {0.1, 0, 0}, -0.0001);
    auto near = Build(Record(199600801, "NEAR Shoemaker", OrbitKind::Shoemaker, 2000433, launch, 2488069.5));
    const auto& o = near->baseObject()->orbits;
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[2]->finishJD, 2451520.5 - 20);
    EXPECT_EQ(o[5]->orbitType, Type::Stationary);
    EXPECT_EQ(o[5]->startJD, 2451960.5);
    // The pointers are compared, so the craft must hand back the very leg in its list and not an
    // equal copy.
    EXPECT_EQ(near->StationaryOrbit(), o[5].get());
    // The rest point keeps the table's last distance from the centre, held on the body.
    const double t = 2451960.5;
    // Lengths are compared and not vectors, since a point held on the body may change direction as
    // the body turns. The second check repeats this a hundred days later to show that the craft
    // stays put.
    EXPECT_NEAR(o[5]->bodyMath->GetPosition(t).magnitude(), o[4]->bodyMath->GetPosition(t).magnitude(), 1e-9);
    EXPECT_NEAR(o[5]->bodyMath->GetPosition(t + 100).magnitude(), o[4]->bodyMath->GetPosition(t).magnitude(), 1e-9);
    ExpectFinite(*near);
}

TEST_F(SmallBodyOrbitBuildersTest, DawnOrbitsVestaThenCeres) {
    const Vector3D vesta(40000, 0, 0), ceres(-45000, 1000, 30000);
    SmallBody(2000004, SkyObjectType::Asteroid, "Vesta", vesta, 260);
    SmallBody(2000001, SkyObjectType::Dwarf, "Ceres", ceres, 470);
    const double launch = 2454361.98;
    SplineTableResource("MissionOrbits/DawnSunA", {launch + 1, 2455000.5, 2455763.5},
                        Body(3).baseObject()->GetPosition(launch + 1, Vector3D::zero), 30);
    // This table starts a day before the Sun table ends at 2455763.5. The overlap gives the
    // builder room to join them, and the join is checked below at 2455762.95, inside it.
    SplineTableResource("MissionOrbits/DawnVesta", {2455762.5, 2455770.5, 2455778.5}, {1, 0, 0}, 0);
    ElementTableResource("MissionOrbits/DawnVestaElements", {{2455778.25, 0.01, 90, 0, 0, 0, 0.00002, 1},
                                                             {2456171.55, 0.7, 90, 0, 0, 0, 0.00002, 1}});
    SplineTableResource("MissionOrbits/DawnSunB", {2456171.5, 2456600.5, 2457088.5}, vesta, -80);
    SplineTableResource("MissionOrbits/DawnCeres", {2457087.5, 2457100.5, 2457134.5}, {1, 0, 0}, 0);
    ElementTableResource("MissionOrbits/DawnCeresElements", {{2457134.5, 0.01, 90, 0, 0, 0, 0.00003, 1},
                                                             {2458400.5, 0.01, 90, 0, 0, 0, 0.00003, 1}});
    // The parent id is 0 because the craft has two targets, so the builder has to find Vesta and
    // Ceres by itself.
    auto dawn = Build(Record(200706001, "Dawn", OrbitKind::Dawn, 0, launch, 2488069.5));
    const auto& o = dawn->baseObject()->orbits;
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[3]->parent->Name(), "Vesta");
    EXPECT_FALSE(o[3]->regularOrbit);  // its largest eccentricity is 0.7
    // The last leg runs 3650 days past the final Ceres elements, to 2462050.5, and not to the
    // record's stop.
    EXPECT_EQ(o[6]->finishJD, 2458400.5 + 3650);
    // Exact equality is wanted here: a gap between two legs, however small, would leave a moment
    // with no leg, and an overlap would leave two.
    for (std::size_t k = 1; k < o.size(); ++k) EXPECT_EQ(o[k - 1]->finishJD, o[k]->startJD) << o[k]->name;
    EXPECT_LT((Real(*o[1], 2455762.95) - Real(*o[2], 2455762.95)).magnitude(), 1e-6);
    EXPECT_LT((Real(*o[4], 2457087.5) - Real(*o[5], 2457087.5)).magnitude(), 1e-6);
    ExpectFinite(*dawn);
}
