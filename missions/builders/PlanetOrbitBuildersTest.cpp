/*
 * Builds missions from packaged and hand-made records and checks the segments that come out: their
 * number, dates and parents, and whether neighbours meet. State goes into the fixture first, and
 * order matters there: a carrier is registered before its probe is built, and a table before the
 * mission that reads it. A join is tested by taking both segments' absolute positions at the
 * shared date and measuring the gap, in Earth radii. Refusals are tested by catching
 * MissionBuildError and comparing its reason or its text.
 */
#include "missions/builders/PlanetOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::MultiEllipseBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::ExpectFinite;
using Testing::Finite;
using Testing::MissionTest;
using Testing::Names;
using Testing::Real;
using Type = SolarOrbit::OrbitType;

namespace {

using PlanetOrbitBuildersTest = MissionTest;

}  // namespace

TEST_F(PlanetOrbitBuildersTest, ProbesLeaveTheirCarrierAndComeDownOnTheirSite) {
    struct Case {
        int probe, carrier;
        double onSurface;  // days from touchdown to the end of transmission
        double landing;    // the landing's length; 0 when the descent runs from the release
    };
    // The first row has no separate landing length, so its descent starts at the release and two
    // segments are expected; the other four have a drop in front and expect three.
    for (const Case& c : {Case{197006002, 197006001, 0.015856481481481482, 0}, Case{197808603, 197808601, 0.0763888888888889, 0.04},
                          Case{198110604, 198110601, 0.08819444444444445, 0.04},
                          Case{198111004, 198111001, 0.03958333333333333, 0.04},
                          Case{197104903, 197104901, 0.001388888888888889, 0.06}}) {
        SCOPED_TRACE(c.probe);
        const MissionData& record = Packaged(c.probe);
        MissionSolarObject& carrier = Carrier(Packaged(c.carrier));
        auto probe = Build(record);
        const auto& o = probe->baseObject()->orbits;
        const double release = record.launchJD, tl = record.stopJD - c.onSurface;
        ASSERT_EQ(o.size(), c.landing > 0 ? 3u : 2u) << ::testing::PrintToString(Names(*probe));
        const SolarOrbit& landing = *o[o.size() - 2];
        const SolarOrbit& surface = *o.back();
        EXPECT_EQ(o.front()->startJD, release);
        EXPECT_EQ(landing.name, record.name.value() + " landing");
        // Doubles near 2.4 million lie about 4.7e-10 apart, so a tolerance of 1e-12 asks for the
        // very same value: the builder has to round these dates as the test does.
        EXPECT_NEAR(landing.startJD, c.landing > 0 ? tl - c.landing : release, 1e-12);
        EXPECT_EQ(landing.finishJD, tl);
        EXPECT_EQ(surface.orbitType, Type::Stationary);
        EXPECT_EQ(surface.startJD, tl);
        EXPECT_EQ(probe->StopJD(), record.stopJD);
        // It leaves from where the carrier is and ends on the site.
        const Vector3D atCarrier = carrier.baseObject()->GetPosition(release, Vector3D::zero);
        EXPECT_LT((Real(*o.front(), release) - atCarrier).magnitude(), 1e-6);
        EXPECT_LT((Real(landing, tl) - Real(surface, tl)).magnitude(), 1e-6);
        if (c.landing > 0) {
            EXPECT_EQ(o[0]->name, record.name.value() + " drop");
            EXPECT_LT((Real(*o[0], tl - c.landing) - Real(landing, tl - c.landing)).magnitude(), 1e-6);
        }
        ExpectFinite(*probe);
    }
}

TEST_F(PlanetOrbitBuildersTest, AProbeWithoutItsCarrierOrReleasedAfterTouchdownIsLeftOut) {
    // No carrier in the registry: the probe would read a null leg.
    try {
        Build(Packaged(198110604));
        ADD_FAILURE() << "built without its carrier";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::MissingBody);
        EXPECT_EQ(std::string(e.what()), "no carrier 198110601");
    }
    // From here the carrier exists, so a refusal below can no longer come from the missing body
    // and has to come from the dates.
    Carrier(Packaged(198110601));
    // A release at the carrier's launch, as the list once had it, is fine; one at touchdown is not.
    MissionData late = Packaged(198110604);
    // Touchdown is 0.0882 days before the end and the landing starts 0.04 days before that. A
    // release at that moment leaves the drop a length of zero, which the builder must refuse.
    late.launchJD = late.stopJD - 0.08819444444444445 - 0.04;
    try {
        Build(late);
        ADD_FAILURE() << "released at the start of its landing";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::BadElements);
    }
}

TEST_F(PlanetOrbitBuildersTest, PlanetLandersDescendFromTheirTransfer) {
    // Pioneer Venus: spiral transfer, vertical entry; the mission ends at touchdown.
    const MissionData& pioneer = Packaged(197807801);
    auto probe = Build(pioneer);
    const auto& o = probe->baseObject()->orbits;
    ASSERT_EQ(Names(*probe), (std::vector<std::string>{"Pioneer Venus Multiprobe launch",
                                                       "Pioneer Venus Multiprobe transPlanet",
                                                       "Pioneer Venus Multiprobe landing"}));
    // With touchdown as the mission's end there is no surface stay, hence the last segment is the
    // landing and StationaryOrbit is null.
    EXPECT_EQ(o[2]->finishJD, pioneer.stopJD);
    EXPECT_EQ(probe->StationaryOrbit(), nullptr);
    const double venusR = Body(2).baseObject()->Radius();
    // The leg's own position is counted from the centre of Venus, so it can be compared with the
    // planet's radius; the descent stops 1 percent above it.
    EXPECT_NEAR(o[2]->bodyMath->GetPosition(pioneer.stopJD).magnitude(), venusR * 1.01, 1e-6);
    // The transfer starts where the launch ends and arrives ten Earth radii from Venus.
    const double t1 = pioneer.launchJD + 0.059, t2 = pioneer.stopJD - 0.1;
    // The launch takes 0.059 days, about 85 minutes, and the landing the last 0.1 days, or 2.4
    // hours. This join is allowed 1e-3 Earth radii, about 6 km.
    EXPECT_LT((Real(*o[0], t1) - Real(*o[1], t1)).magnitude(), 1e-3);
    const Vector3D venus = Body(2).baseObject()->GetPosition(t2, Vector3D::zero);
    EXPECT_NEAR((Real(*o[1], t2) - venus).magnitude(), 10, 0.05);
    ExpectFinite(*probe);

    // A planar lander: circle transfer to 0.02 Earth radii above the site, then down onto it.
    auto record = Record(201804601, "Planar", OrbitKind::PlanetLander, 31, 2458449.2, 2488069.5, 2);
    record.OrbitData->Latitude = 45;
    record.OrbitData->Longitude = 177;
    auto lander = Build(record);
    const auto& l = lander->baseObject()->orbits;
    ASSERT_EQ(l.size(), 4u);
    // Insertion is 0.0833 days, 2 hours, after launch, and touchdown 0.05 days, 72 minutes, after
    // that.
    const double insertion = 2458449.2833333337, tl = 2458449.3333333335;
    const Vector3D site = l[3]->bodyMath->GetPosition(insertion);
    // The transfer's leg counts from the Sun (Body 0), while Real gives an absolute position.
    // Adding the Sun's own position brings both to one frame, and the length left over is the
    // height above the site.
    EXPECT_NEAR((l[1]->bodyMath->GetPosition(insertion) - Real(*l[3], insertion) + Body(0).baseObject()->GetPosition(insertion, Vector3D::zero)).magnitude(),
                0.02, 1e-6);
    EXPECT_NEAR((Real(*l[2], tl) - Real(*l[3], tl)).magnitude(), 0, 1e-6);
    EXPECT_GT(site.magnitude(), 0);
    ExpectFinite(*lander);
}

TEST_F(PlanetOrbitBuildersTest, PlanetOrbitersFlyTheirCruiseTableThenTheirEllipses) {
    struct Case {
        int id;
        const char* name;
        int parent;
        std::size_t segments;
        Type cruiseType;
        bool closed;  // the ellipses end at the last element row
    };
    // BepiColombo is the case with no ellipses after its cruise, and Geo the one whose cruise is
    // flown about its own planet, the Earth, and so counts as orbiting.
    for (const Case& c : {Case{200403001, "MESSENGER", 1, 3, Type::Passing, true},
                          Case{201306301, "MAVEN", 4, 3, Type::Passing, false},
                          Case{201808001, "BepiColombo", 1, 2, Type::Passing, false},
                          Case{7, "Geo", 3, 3, Type::Orbiting, false}}) {
        SCOPED_TRACE(c.name);
        const std::string table = std::string("MissionOrbits/") + c.name;
        // The cruise table ends on 2456200.5, the date of the first element row, so the ellipses
        // can take over without a gap.
        SplineTableResource(table, {2456000.5, 2456100.5, 2456200.5}, {-20000, 300, 1000}, 100);
        ElementTableResource(table + "Elements", {{2456200.5, 0.7, 80, 10, 20, 0, 0.0001, 0.5},
                                                  {2456300.5, 0.3, 80, 10, 20, 0, 0.0001, 0.5}});
        auto mission = Build(Record(c.id, c.name, OrbitKind::PlanetOrbiter, c.parent, 2455990.5, 2488069.5));
        const auto& o = mission->baseObject()->orbits;
        ASSERT_EQ(o.size(), c.segments);
        EXPECT_EQ(o[1]->orbitType, c.cruiseType);
        EXPECT_EQ(o[1]->parent, c.parent == 3 ? Body(3).baseObject() : Body(0).baseObject());
        EXPECT_EQ(o[0]->finishJD, 2456000.5);
        if (c.segments == 3) {
            EXPECT_EQ(o[2]->startJD, 2456200.5);
            // An open orbit is closed at the record's end.
            EXPECT_EQ(o[2]->finishJD, c.closed ? 2456300.5 : 2488069.5);
            EXPECT_FALSE(o[2]->regularOrbit);  // the first row's 0.7 is not regular
        }
        ExpectFinite(*mission);
    }
}

TEST_F(PlanetOrbitBuildersTest, TianwenTurnsItsCaptureOrbitThenParks) {
    const MissionData& record = Packaged(202004901);
    const double P = record.OrbitData->Period;
    // The launch ends 0.03 days in, or at the table's first date when that comes sooner.
    for (double first : {record.launchJD + 0.01, record.launchJD + 1}) {
        // With the table starting 0.01 days after launch, the launch is cut to 0.01; with a start
        // one day after, it keeps its full 0.03.
        SplineTableResource("MissionOrbits/Tianwen-1", {first, 2459150.5, 2459255.5}, {-20000, 500, 0}, 100);
        auto tianwen = Build(record);
        const auto& o = tianwen->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u);
        EXPECT_DOUBLE_EQ(o[0]->finishJD, std::min(first, record.launchJD + 0.03));
        EXPECT_EQ(o[1]->startJD, o[0]->finishJD);
        // Three ellipses from the cruise's end: the plane turns half a revolution later, the
        // 2-day parking orbit starts one revolution after arrival.
        auto& leg = dynamic_cast<MultiEllipseBodyMath&>(*o[2]->bodyMath);
        // The leg's dates span one revolution, yet the third ellipse stays in force beyond LastJD:
        // at 1.5 P the period is the 2-day one. At 0.6 P the index is 1, the second ellipse, which
        // began at 0.5 P.
        EXPECT_EQ(leg.FirstJD(), 2459255.5);
        EXPECT_EQ(leg.LastJD(), 2459255.5 + P);
        EXPECT_EQ(leg.OrbitIndex(2459255.5 + 0.6 * P), 1);
        EXPECT_NEAR(leg.OrbitPeriod(2459255.5 + 1.5 * P), 2, 1e-9);
        ExpectFinite(*tianwen);
    }
}

TEST_F(PlanetOrbitBuildersTest, ExpressOrbitersArriveOnTheirOrbitAndTheLanderLeavesItsCarrier) {
    SplineTableResource("MissionOrbits/ExoMars Trace Gas OrbiterTarget", {2457680.5, 2457685.5, 2457690.5}, {800, 0, 0},
                        -100);
    MissionSolarObject& tgo = Carrier(Packaged(201601701));
    const auto& o = tgo.baseObject()->orbits;
    ASSERT_EQ(Names(tgo), (std::vector<std::string>{"ExoMars Trace Gas Orbiter launch", "ExoMars Trace Gas Orbiter splineSun",
                                                    "ExoMars Trace Gas Orbiter splineTarget", "ExoMars Trace Gas Orbiter"}));
    EXPECT_EQ(o[3]->startJD, 2457690.5);
    // The heliocentric leg and the table about the target both have to give the same place on
    // 2457680.5, where one hands over to the other.
    EXPECT_LT((Real(*o[1], 2457680.5) - Real(*o[2], 2457680.5)).magnitude(), 1e-6);
    ExpectFinite(tgo);

    const MissionData& schiaparelli = Packaged(201601702);
    auto lander = Build(schiaparelli);
    const auto& l = lander->baseObject()->orbits;
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->startJD, schiaparelli.launchJD);
    EXPECT_NEAR(l[0]->finishJD, schiaparelli.stopJD - 0.001, 1e-12);
    const Vector3D atCarrier = tgo.baseObject()->GetPosition(schiaparelli.launchJD, Vector3D::zero);
    EXPECT_LT((Real(*l[0], schiaparelli.launchJD) - atCarrier).magnitude(), 1e-6);
    ExpectFinite(*lander);
}

TEST_F(PlanetOrbitBuildersTest, SplineLandersBendFromTheirCarrier) {
    // Huygens: the cruise is Saturn's, the descent Titan's.
    const MissionData& huygens = Packaged(199706103);
    auto cassini = Record(199706101, "Cassini", OrbitKind::Passing, 6, 2450736.8, 2458011.9);
    cassini.OrbitData->Orbit = 30;
    MissionSolarObject& carrier = Carrier(cassini);
    SplineTableResource("MissionOrbits/Huygens", {2453350.5, 2453360.5, 2453370.5}, {1500, 0, 0}, -10);
    auto probe = Build(huygens);
    const auto& o = probe->baseObject()->orbits;
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0]->parent, Body(6).baseObject());
    EXPECT_EQ(o[1]->parent, Body(63).baseObject());
    // The switch from Saturn to Titan comes 0.1225 days, just under 3 hours, before the table's
    // last date.
    EXPECT_NEAR(o[0]->finishJD, 2453370.5 - 0.1225, 1e-9);
    EXPECT_EQ(o[1]->startJD, o[0]->finishJD);
    // The table starts where the carrier is.
    EXPECT_LT((Real(*o[0], 2453350.5) - carrier.baseObject()->GetPosition(2453350.5, Vector3D::zero)).magnitude(), 1e-6);
    ExpectFinite(*probe);

    // The impactor ends inside its comet, 0.85 of its radius from the centre.
    SmallBody(1000032, SkyObjectType::Comet, "9P/Tempel", Vector3D(20000, 100, 5000), 3);
    auto impactorRecord = Packaged(200500104);
    // The packaged record names the Sun; this copy points at the comet registered above, and the
    // last part of the test builds the untouched record.
    impactorRecord.OrbitData->ParentID = 1000032;
    auto deepImpact = Record(200500101, "Deep Impact", OrbitKind::Passing, 0, 2453383.28, 2456512.5);
    deepImpact.OrbitData->Orbit = 3;
    Carrier(deepImpact);
    SplineTableResource("MissionOrbits/Deep Impact impactor", {2453554.5, 2453555.0, 2453555.744444}, {19990, 100, 5000}, 5);
    auto impactor = Build(impactorRecord);
    ASSERT_EQ(impactor->baseObject()->orbits.size(), 1u);
    const Vector3D end = impactor->baseObject()->GetPosition(2453555.744444, Vector3D::zero);
    // 0.85 of 3 km is 2.55 km, or 0.0004 Earth radii, from the comet's centre. The 1e-6 limit,
    // about 6 metres, is tight enough to tell that from the surface at 3 km.
    EXPECT_NEAR((end - Vector3D(20000, 100, 5000)).magnitude(), 0.85 * 3 / 6371, 1e-6);
    // Named with the Sun as its parent, it is left out.
    try {
        Build(Packaged(200500104));
        ADD_FAILURE() << "built about the Sun";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::MissingBody);
    }
}

// Id 7 belongs to none of these four kinds. PlanetOrbiter is not in the list because it takes such
// an id: the cruise table test builds Geo with it.
TEST_F(PlanetOrbitBuildersTest, UnknownIdsAreRefused) {
    struct Case {
        OrbitKind kind;
        const char* message;
    };
    for (const Case& c : {Case{OrbitKind::PlanetLander, "Unknown Planet Lander"},
                          Case{OrbitKind::PlanetExpress, "Unknown Planet Express"}, Case{OrbitKind::Probe, "Unknown Probe"},
                          Case{OrbitKind::SplineLander, "Unknown Spline Lander"}}) {
        try {
            Build(Record(7, "Nobody", c.kind, 4, 2450000.5, 2450001.5));
            ADD_FAILURE() << c.message;
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
