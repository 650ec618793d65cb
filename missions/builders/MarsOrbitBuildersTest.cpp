/*
 * Builds Mars craft through the fixture and checks the joints of their chains: how many segments
 * there are, the dates where one hands over to the next, and whether the positions on both sides
 * of a handover agree. Packaged fetches a mission by its id, while Record makes one by hand for
 * tests that set their own elements. Positions are in Earth radii and orbital distances in km, so
 * 6371 converts between them.
 */
#include "missions/builders/MarsOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::DynamicEllipseBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::Finite;
using Testing::MissionTest;

namespace {

using MarsOrbitBuildersTest = MissionTest;

}  // namespace

TEST_F(MarsOrbitBuildersTest, VikingOrbitersArriveAtAPericentreAndLandersDescendFromIt) {
    struct Case {
        int orbiter, lander;
        double tp, tl, period;
        int n;
    };
    for (const Case& c : {Case{197507501, 197507503, 2442979.86875, 2442979.995138889, 1.9691666666666665, 16},
                          Case{197508301, 197508303, 2443025.3194328705, 2443025.456944444, 1.0033333333333332, 27}}) {
        auto orbiter = Build(Packaged(c.orbiter));
        const auto& o = orbiter->baseObject()->orbits;
        // A short chain must stop the test here, because the lines below index into it and EXPECT
        // would carry on past its end.
        ASSERT_EQ(o.size(), 3u);
        // The handover date is counted back from the start of the lander's descent by n whole
        // periods, so the orbiter stands at the same point of its orbit on both dates. For the
        // first pair that is 2442979.86875 - 16 x 1.96917 = 2442948.36208.
        const double tq = c.tp - c.period * c.n;
        EXPECT_DOUBLE_EQ(o[2]->startJD, tq) << c.orbiter;
        EXPECT_DOUBLE_EQ(o[1]->finishJD, tq);
        // The transfer ends on the orbit's pericentre, beyond Mars on the Sun-Mars line (the
        // ellipse runs on terrestrial time: a minute's lead at 4 km/s is a few hundred km).
        const Vector3D arrival = o[1]->orbit->GetRealPositionFromCache(tq);
        const Vector3D onOrbit = o[2]->orbit->GetRealPositionFromCache(tq);
        // 0.05 Earth radii is about 319 km, enough for the 240 km covered in that minute.
        EXPECT_LT((arrival - onOrbit).magnitude(), 0.05) << c.orbiter;

        auto lander = Build(Packaged(c.lander));
        const auto& l = lander->baseObject()->orbits;
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0]->startJD, c.tp);
        // The expected lengths are tl - tp rounded: 0.1264 day for the first pair and 0.1375 for
        // the second. Here n just tells the two cases apart.
        EXPECT_NEAR(l[0]->finishJD - l[0]->startJD, c.n == 16 ? 0.126 : 0.138, 0.001);
        EXPECT_EQ(l[1]->orbitType, SolarOrbit::OrbitType::Stationary);
        // The orbiter and its lander share the Mars orbit: the descent starts on it.
        EXPECT_LT((l[0]->bodyMath->GetPosition(c.tp) - o[2]->bodyMath->GetPosition(c.tp)).magnitude(), 1e-3);
    }
}

TEST_F(MarsOrbitBuildersTest, TheReconnaissanceOrbiterSettlesFromItsCaptureEllipse) {
    const MissionData& record = Packaged(200502901);
    auto mro = Build(record);
    const auto& o = mro->baseObject()->orbits;
    ASSERT_EQ(o.size(), 3u);
    const double insertion = 2453805.3916666666, P = record.OrbitData->Period;
    auto& orbit = dynamic_cast<DynamicEllipseBodyMath&>(*o[2]->bodyMath);
    EXPECT_DOUBLE_EQ(orbit.GetEccentricity(insertion), 0.5);
    // The settling is as good as done after two and a half periods, and after three the record's
    // value must be met to double precision.
    EXPECT_NEAR(orbit.GetEccentricity(insertion + 2.5 * P), record.OrbitData->Eccentricity, 1e-9);
    EXPECT_DOUBLE_EQ(orbit.GetEccentricity(insertion + 3 * P), record.OrbitData->Eccentricity);
    // 50 days on, about 290 km above Mars.
    const double h = orbit.GetPosition(insertion + 60).magnitude() * 6371 - Body(4).baseObject()->Radius() * 6371;
    EXPECT_GT(h, 200);
    EXPECT_LT(h, 400);
    // Mars 3 keeps its long ellipse.
    auto mars3 = Build(Packaged(197104901));
    EXPECT_EQ(mars3->baseObject()->orbits[2]->startJD, 2441288);
    for (const auto* m : {mro.get(), mars3.get()})
        for (double jd : Testing::SampleDates(*m->baseObject())) EXPECT_TRUE(Finite(m->baseObject()->GetEclipticPosition(jd)));
}

TEST_F(MarsOrbitBuildersTest, MangalyaanLeavesTheEarthAtThePericentreNearestItsInjection) {
    auto record = Record(201305801, "Mangalyaan", OrbitKind::Mangalyaan, 4, 2456596.875, 2488069.5, 9);
    auto& o = *record.OrbitData;
    o.Period = 3.2;
    o.SemiMajorAxis = 0.00027;
    o.Eccentricity = 0.9;
    o.Inclination = 150;
    auto mom = Build(record);
    const auto& chain = mom->baseObject()->orbits;
    ASSERT_EQ(chain.size(), 4u);
    const double transmarsJD = chain[1]->finishJD;
    // The injection moves from the nominal date to a pericentre, so the two must differ, yet by
    // less than the 3.2 day period of the record.
    EXPECT_NE(transmarsJD, 2456627.304861111);
    EXPECT_LT(std::abs(transmarsJD - 2456627.304861111), 3);
    auto& geo = dynamic_cast<DynamicEllipseBodyMath&>(*chain[1]->bodyMath);
    EXPECT_DOUBLE_EQ(geo.GetPericenter(record.launchJD + 0.1), 6562.13);
    // Both distances are from the Earth's centre: 215000 km and 600 km above a radius of 6371 km,
    // which gives an eccentricity of about 0.939.
    EXPECT_NEAR(geo.GetEccentricity(2456627.304861111), (221371.0 - 6971) / (221371 + 6971), 1e-12);
    for (double jd : Testing::SampleDates(*mom->baseObject())) EXPECT_TRUE(Finite(mom->baseObject()->GetEclipticPosition(jd)));
}

TEST_F(MarsOrbitBuildersTest, CuriosityDropsFromItsCruiseTable) {
    // The made-up table ends at 2456145.5, earlier than 2456145.6208, which is touchdown less 0.1
    // day. This forces the case in which the drop has to begin at the table's end.
    SplineTableResource("MissionOrbits/Curiosity", {2455886.5, 2456000.5, 2456145.5}, {-20000, 0, 20000}, 20);
    auto curiosity = Build(Packaged(201107001));
    const auto& o = curiosity->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0]->finishJD, 2455886.5);
    // The table ends before touchdown less 0.1 day: the drop starts at its end.
    EXPECT_EQ(o[2]->startJD, 2456145.5);
    EXPECT_EQ(o[3]->startJD, 2456145.720798611);
    const Vector3D site = o[3]->bodyMath->GetPosition(2456145.720798611);
    // The drop must end on the site itself, within about 6 m.
    EXPECT_LT((o[2]->bodyMath->GetPosition(2456145.720798611) - site).magnitude(), 1e-6);
}

TEST_F(MarsOrbitBuildersTest, PathfinderDescendsForAHundredthOfADay) {
    auto record = Record(199603001, "Mars Pathfinder", OrbitKind::Pathfinder, 4, 2450424.29, 2450724.5, 2);
    record.OrbitData->Latitude = 19.13;
    record.OrbitData->Longitude = -33.22;
    auto pathfinder = Build(record);
    const auto& o = pathfinder->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    // Neighbouring doubles near 2450000 lie about 4.7e-10 apart, so a difference of two Julian
    // dates cannot be held to a tighter bound than about 1e-9.
    EXPECT_NEAR(o[2]->finishJD - o[2]->startJD, 0.01, 1e-9);
    // The transfer ends where the descent starts.
    const double t = o[2]->startJD;
    EXPECT_LT((o[1]->orbit->GetRealPositionFromCache(t) - o[2]->orbit->GetRealPositionFromCache(t)).magnitude(), 1e-6);
}

TEST_F(MarsOrbitBuildersTest, UnknownIdsAreRefused) {
    struct Case {
        OrbitKind kind;
        const char* message;
    };
    for (const Case& c : {Case{OrbitKind::Viking, "Unknown Viking"}, Case{OrbitKind::MarsOrbiter, "Unknown Mars Orbiter"},
                          Case{OrbitKind::MarsLander, "Unknown Mars Lander"}}) {
        try {
            Build(Record(7, "Nobody", c.kind, 4, 2450000.5, 2450001.5));
            // Reached when Build returns normally, which means the builder accepted id 7.
            ADD_FAILURE() << c.message;
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
