/*
 * Builds lunar missions and checks the chain of segments that comes out: names, start and finish
 * dates, the kind of leg behind a segment, and positions at chosen dates. Records are either
 * packaged ones fetched by id through the fixture or made inside the test. Where a test supplies
 * tables, it registers them before Build, under paths that hold the mission's name. Dates are
 * Julian, so differences are in days, and distances are in Earth radii.
 */
#include "missions/builders/MoonOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/ApolloTwoPointBodyMath.h"
#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "math/MathEx.h"
#include "missions/builders/MoonLanderOrbitBuilder.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::DynamicEllipseBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::Finite;
using Testing::MissionTest;
using Testing::Named;

namespace {

using MoonOrbitBuildersTest = MissionTest;

// The cast is to a reference, so a leg of another kind throws std::bad_cast and fails the test.
// The result refers to the leg held by the segment and must not be used after the built mission is
// gone.
DynamicEllipseBodyMath& Ellipse(const SolarOrbit& s) { return dynamic_cast<DynamicEllipseBodyMath&>(*s.bodyMath); }

}  // namespace

TEST_F(MoonOrbitBuildersTest, ApolloElevenTurnsItsPlaneLandsAndMeetsTheCommandModule) {
    const MissionData& record = Packaged(196905903);
    const double L = record.launchJD;
    auto eagle = Build(record);
    ASSERT_EQ(eagle->baseObject()->orbits.size(), 9u);
    auto& lunar = Ellipse(Named(*eagle, " seleno1"));
    // The period is two hours; the turn of the plane starts at the insertion and is over one
    // period later.
    const double insertion = L + 3.159610763888889 + 0.03, period = 0.08333333333333333;
    EXPECT_DOUBLE_EQ(Named(*eagle, " seleno1").startJD, insertion);
    // 178.7 lies between 90 and 270, so StartInclination adds 180 to the Moon's 5.145.
    EXPECT_DOUBLE_EQ(lunar.GetInclination(insertion), 185.145);
    EXPECT_NEAR(lunar.GetInclination(insertion + period), 178.7, 1e-12);
    // Six periods after the insertion the angle is still 178.7, so the turn stops at its target
    // instead of running on past it.
    EXPECT_NEAR(lunar.GetInclination(insertion + 0.5), 178.7, 1e-12);
    // The ascent ends three lunar periods after lift-off, before the departure from lunar orbit.
    EXPECT_DOUBLE_EQ(Named(*eagle, " launch2").finishJD, L + 5.431953587962963);
    EXPECT_DOUBLE_EQ(Named(*eagle, " seleno2").finishJD, L + 5.641461574074074);
    // On the surface, at 1.01 Moon radii, on the night of 21 July 1969.
    const SolarOrbit& surface = *eagle->StationaryOrbit();
    EXPECT_EQ(surface.orbitType, SolarOrbit::OrbitType::Stationary);
    EXPECT_TRUE(surface.IsInside(2440423.5));
    // The lookup by date must give this same segment, which shows that no neighbour in the chain
    // takes that moment.
    EXPECT_EQ(eagle->baseObject()->OrbitByJD(2440423.5), &surface);
    // The leg gives positions from the Moon's centre, so the length is compared with the Moon's
    // radius and not with 1.01 Earth radii.
    EXPECT_NEAR(surface.bodyMath->GetPosition(2440423.5).magnitude(), 1.01 * Body(31).baseObject()->Radius(), 1e-12);
    // The chain ends at the splashdown, which is also the record's stop.
    EXPECT_NEAR(eagle->StopJD(), L + 8.137905092592593, 1e-9);
}

TEST_F(MoonOrbitBuildersTest, TheSampleReturnsFlyStraightHome) {
    for (int id : {197007201, 197200701, 197608101}) {
        auto luna = Build(Packaged(id));
        const auto& o = luna->baseObject()->orbits;
        ASSERT_EQ(o.size(), 7u) << id;
        EXPECT_EQ(o[5]->name, luna->name() + " launch2");
        const SolarOrbit& home = *o[6];
        EXPECT_EQ(home.name, luna->name() + " spline2");
        // The arc holds the landing place after its end.
        EXPECT_EQ(home.bodyMath->MaxValidDate(), home.finishJD);
        // A day past the end gives the same point because later dates are held at MaxValidDate;
        // otherwise the arc would run on past the landing place.
        EXPECT_LT((home.bodyMath->GetPosition(home.finishJD + 1) - home.bodyMath->GetPosition(home.finishJD)).magnitude(),
                  1e-12);
        // This leg is centred on the Earth, whose radius is the unit of length, so 1.01 needs no
        // factor.
        EXPECT_NEAR(home.bodyMath->GetPosition(home.finishJD).magnitude(), 1.01, 1e-9);
    }
    // A chain that ends of itself keeps that end, even after the record's stop.
    auto record = Packaged(197007201);
    // The record is a copy, so moving its stop does not touch the packaged one.
    record.stopJD = record.launchJD + 1;
    EXPECT_NEAR(Build(record)->StopJD(), 2440853.851388889, 1e-9);
}

TEST_F(MoonOrbitBuildersTest, UnknownIdsAreRefused) {
    struct Case {
        OrbitKind kind;
        const char* message;
    };
    // Id 7 belongs to no mission of either kind. ADD_FAILURE reports a build that returns normally
    // but does not stop the loop, so the second kind is still tried.
    for (const Case& c : {Case{OrbitKind::Apollo, "Unknown Apollo Lander"}, Case{OrbitKind::MoonLander, "Unknown Moon Lander"}}) {
        try {
            Build(Record(7, "Nobody", c.kind, 31, 2450000.5, 2450001.5));
            ADD_FAILURE() << c.message;
        } catch (const MissionBuildError& e) {
            // Making a std::string compares the characters; two char pointers would be compared by
            // address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(MoonOrbitBuildersTest, TheLunarOrbiterBlendsFromItsTableIntoItsElements) {
    // The table ends at 2455003.5 and the elements set below have their epoch at 2455004, which
    // leaves half a day for the merge segment.
    SplineTableResource("MissionOrbits/LRO", {2454998.5, 2455000.5, 2455002.5, 2455003.5}, {20, 5, 30}, 10);
    auto record = Record(200903101, "LRO", OrbitKind::LRO, 31, 2454998.4, 2460000.5, 2);
    auto& o = *record.OrbitData;
    o.Period = 0.08;
    o.SemiMajorAxis = 0.0000125;
    o.Eccentricity = 0.01;
    o.Inclination = 90;
    o.Epoch = 2455004;
    auto lro = Build(record);
    const auto& chain = lro->baseObject()->orbits;
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0]->name, "LRO launch");
    EXPECT_EQ(chain[0]->finishJD, 2454998.5);
    EXPECT_EQ(chain[2]->name, "LRO merge");
    EXPECT_EQ(chain[2]->startJD, 2455003.5);
    EXPECT_EQ(chain[2]->finishJD, 2455004.0);
    EXPECT_EQ(chain[3]->startJD, 2455004.0);
    EXPECT_EQ(lro->baseObject()->OrbitByJD(2455003.7), chain[2].get());
    EXPECT_EQ(lro->baseObject()->OrbitByJD(2455004.2), chain[3].get());
    // The expected distance is about 0.2935. With eccentricity 0.01 it swings by about 0.003
    // either way, so the tolerance of 0.01 holds wherever on the orbit the date falls.
    EXPECT_NEAR(chain[3]->bodyMath->GetPosition(2455004.2).magnitude(), 0.0000125 * 23481.065876628472, 0.01);
}

TEST_F(MoonOrbitBuildersTest, ArtemisRunsItsTablesAndKeepsItsLastLunarEllipseAYearPastNow) {
    const std::string name = "ARTEMIS P2";
    // The tables join by date: this one ends at 2455200.5, the epoch of the first lunar ellipse,
    // while the first Earth ellipse, at 2454160.5, is where the start segment has to end.
    SplineTableResource("MissionOrbits/" + name, {2455000.5, 2455100.5, 2455200.5}, {40, 0, 10}, 0.1);
    ElementTableResource("MissionOrbits/" + name + "EarthElements",
                         {{2454160.5, 0.8, 10, 20, 30, 40, 0.0005, 4}, {2454500.5, 0.85, 10, 20, 30, 40, 0.0006, 5}});
    ElementTableResource("MissionOrbits/" + name + "MoonElements",
                         {{2455200.5, 0.9, 20, 0, 0, 0, 0.0001, 1}, {2455900.5, 0.9, 20, 0, 0, 0, 0.0001, 1}});
    auto record = Record(200700403, name, OrbitKind::Artemis, 31, 2454153.5, 2488069.5, 3);
    auto artemis = Build(record);
    const auto& o = artemis->baseObject()->orbits;
    std::vector<std::string> names;
    for (const auto& s : o) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{name + " launch", name + " start", name + " geo", name + " spline",
                                               name + " lunar"}));
    EXPECT_DOUBLE_EQ(o[1]->startJD, 2454153.56);
    EXPECT_EQ(o[1]->finishJD, 2454160.5);
    // The present is later than the last lunar ellipse less a year.
    EXPECT_EQ(o[4]->finishJD, Testing::kNowJD + 365);
    // The drift: 48 degrees off the first ellipse at the launch's end, on it at its epoch.
    auto& drift = Ellipse(*o[1]);
    // The first Earth row has mean anomaly 40 at its epoch, hence 40 + 48 = 88 here.
    EXPECT_DOUBLE_EQ(drift.GetMeanAnomalyInEpoch(2454153.56), 88);
    EXPECT_DOUBLE_EQ(drift.GetMeanAnomalyInEpoch(2454160.5), 40);
}

// ---- The landers -------------------------------------------------------------------------------

TEST_F(MoonOrbitBuildersTest, LunaSeventeenOrbitsOnACircleTurningItsPlane) {
    struct Case {
        int id;
        double start, inclination, period;
    };
    // The two ids cover both starting planes: 141 degrees is retrograde and starts from 185.145,
    // 60 is prograde and starts from 5.145. The periods are 1 h 56 min and 1 h 58 min.
    for (const Case& c : {Case{197009501, 185.145, 141, 0.08055555555555556}, Case{197300101, 5.145, 60, 0.08194444444444444}}) {
        auto luna = Build(Packaged(c.id));
        const SolarOrbit& seleno = Named(*luna, " seleno");
        auto& leg = Ellipse(seleno);
        EXPECT_DOUBLE_EQ(leg.GetInclination(seleno.startJD), c.start) << c.id;
        EXPECT_NEAR(leg.GetInclination(seleno.startJD + c.period), c.inclination, 1e-12) << c.id;
        EXPECT_TRUE(seleno.regularOrbit);
        ASSERT_EQ(luna->baseObject()->orbits.size(), 5u);
    }
    // Equal pericentre and apocentre: the same distance all round.
    auto luna17 = Build(Packaged(197009501));
    auto& leg = *Named(*luna17, " seleno").bodyMath;
    const double r = leg.GetPosition(2440906).magnitude();
    // 0.0805 day is close to one period, so the samples fall at well separated places round the
    // orbit, where an ellipse would show different distances.
    for (double f : {0.1, 0.3, 0.7}) EXPECT_NEAR(leg.GetPosition(2440906 + f * 0.0805).magnitude(), r, 1e-9);
}

TEST_F(MoonOrbitBuildersTest, ChangECircularisesInOnePeriodAndDescendsForNineHours) {
    auto change = Build(Packaged(201307001));
    const SolarOrbit& orbiting = Named(*change, " orbiting");
    auto& leg = Ellipse(orbiting);
    const double insertion = 2456632.9118055557, D = 2456641.0493055554;
    EXPECT_DOUBLE_EQ(leg.GetEccentricity(insertion), 0.5);
    // EXPECT_DOUBLE_EQ scales its tolerance with the values and would allow almost nothing near
    // zero, hence the absolute bound.
    EXPECT_NEAR(leg.GetEccentricity(insertion + 0.15), 0, 1e-15);
    // The craft is still in orbit three days on; an eccentricity that kept falling at the same
    // rate would be below zero by now.
    EXPECT_NEAR(leg.GetEccentricity(insertion + 3), 0, 1e-15);
    // The descent is counted back from the touchdown D, not forward from the insertion; 0.45 day
    // is 10.8 hours.
    EXPECT_DOUBLE_EQ(Named(*change, " landing").startJD, D - 0.45);
    EXPECT_EQ(change->StationaryOrbit()->startJD, D);
}

TEST_F(MoonOrbitBuildersTest, LunaNineDropsStraightDown) {
    auto luna9 = Build(Packaged(196600601));
    const SolarOrbit& drop = Named(*luna9, " drop");
    const double D = 2439160.281597222;
    EXPECT_DOUBLE_EQ(drop.startJD, D - 0.01);
    EXPECT_EQ(drop.finishJD, D);
    auto& fall = dynamic_cast<Tarq::Astronomy::TwoPointSplineBodyMath&>(*drop.bodyMath);
    const Vector3D site = luna9->StationaryOrbit()->bodyMath->GetPosition(D);
    EXPECT_LT((fall.X2 - site).magnitude(), 1e-12);
    EXPECT_NEAR(fall.S2.magnitude(), 5, 1e-12);
    // A dot product of -1 between unit vectors means that the final velocity points straight at
    // the Moon's centre.
    EXPECT_NEAR(Vector3D::Dot(fall.S2.normalized(), site.normalized()), -1, 1e-12);
}

TEST_F(MoonOrbitBuildersTest, LunaTwoEndsOnTheMoonAndStaysAtTheImpactPoint) {
    const MissionData& record = Packaged(195901401);
    auto luna2 = Build(record);
    const auto& o = luna2->baseObject()->orbits;
    ASSERT_EQ(o.size(), 2u);
    const SolarOrbit& arc = *o[1];
    EXPECT_EQ(arc.finishJD, record.stopJD);
    const Vector3D at = arc.bodyMath->GetPosition(record.stopJD);
    EXPECT_LT((arc.bodyMath->GetPosition(record.stopJD + 1) - at).magnitude(), 1e-12);
    // The impact point is on the Moon's surface (1.01 radii).
    const Vector3D moon = Body(31).baseObject()->GetEclipticPosition(record.stopJD);
    // The arc and the Moon are given from the same centre, so the difference is the impact point
    // as seen from the Moon's centre.
    EXPECT_NEAR((at - moon).magnitude(), 1.01 * Body(31).baseObject()->Radius(), 1e-6);
}

TEST_F(MoonOrbitBuildersTest, ChandrayaanLandsFromItsTabulatedOrbits) {
    ElementTableResource("MissionOrbits/Chandrayaan-2 VikramElements",
                         {{2458685.5, 0.5, 20, 10, 30, 0, 0.00015, 0.387}, {2458700.5, 0.9, 20, 10, 30, 0, 0.0008, 4.77}});
    auto vikram = Build(Packaged(201904201));
    const auto& o = vikram->baseObject()->orbits;
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[5]->finishJD, 2458748);
    auto& lunar = Ellipse(*o[3]);
    EXPECT_NEAR(lunar.GetEccentricity(o[3]->startJD + 7), 0, 1e-15);
    EXPECT_DOUBLE_EQ(lunar.GetEccentricity(o[3]->startJD), 0.5);
    // Sampling along the chain catches a leg that yields NaN or infinity, which the checks of
    // dates and elements above would miss.
    for (double jd : Testing::SampleDates(*vikram->baseObject())) {
        const Vector3D p = vikram->baseObject()->GetEclipticPosition(jd);
        EXPECT_TRUE(Finite(p)) << jd;
    }
}
