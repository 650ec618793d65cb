#include "missions/builders/VenusOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/TwoPointSplineBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::TwoPointSplineBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::Finite;
using Testing::MissionTest;
using Testing::Named;

namespace {

using VenusOrbitBuildersTest = MissionTest;

}  // namespace

TEST_F(VenusOrbitBuildersTest, VeneraSevenArrivesBesideVenusAtNinetyFivePercentOfItsSpeed) {
    const MissionData& record = Packaged(197006001);
    auto venera = Build(record);
    ASSERT_EQ(venera->baseObject()->orbits.size(), 2u);
    const SolarOrbit& arc = Named(*venera, " transvenus");
    EXPECT_EQ(arc.finishJD, record.stopJD);  // open, closed by the record
    // h is 1e-4 day, about 8.6 seconds: short enough for a straight difference to stand for the
    // speed on arrival.
    const double A = record.stopJD, h = 1e-4;
    Vector3D X2, S2;
    // Takes the place and speed of Venus on the arrival date from the motions of the Sun and Venus
    // themselves, so the expected values do not come from the arc under test.
    TwoPointSplineBodyMath::SetFinishXS(*Body(0).baseObject()->orbits.front()->bodyMath,
                                        *Body(2).baseObject()->orbits.front()->bodyMath, A, X2, S2);
    const Vector3D end = arc.bodyMath->GetPosition(A);
    // This and the next check belong together. A point 1.1 from Venus could lie on any side of it;
    // only when its distance from the Sun is also greater by the full 1.1 does it lie on the line
    // from the Sun through Venus.
    EXPECT_NEAR((end - X2).magnitude(), 1.1, 1e-6);
    EXPECT_NEAR(end.magnitude() - X2.magnitude(), 1.1, 1e-6);  // on the side away from the Sun
    // The difference is taken backwards, from A - h to A, because the arc ends at A.
    const Vector3D speed = (end - arc.bodyMath->GetPosition(A - h)) / h;
    EXPECT_NEAR(speed.magnitude() / S2.magnitude(), 0.95, 0.005);
}

// The clock is pinned by the fixture, so the last finish is a fixed date: 2461394.5 + 365 =
// 2461759.5. The second and third segments must share 2455538.5 exactly.
TEST_F(VenusOrbitBuildersTest, IkarosFliesTwoMoreArcsUntilAYearFromNow) {
    auto ikaros = Build(Packaged(201002005));
    const auto& o = ikaros->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[1]->finishJD, 2455538.5);
    EXPECT_EQ(o[2]->startJD, 2455538.5);
    EXPECT_EQ(o[3]->name, "IKAROS after2");
    EXPECT_EQ(o[3]->finishJD, Testing::kNowJD + 365);
}

TEST_F(VenusOrbitBuildersTest, TheOrbitersSpiralInTheEclipticOntoTheirOrbit) {
    for (int id : {197805101, 198305301, 198305401}) {
        auto orbiter = Build(Packaged(id));
        const auto& o = orbiter->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u) << id;
        const SolarOrbit& spiral = *o[1];
        const SolarOrbit& orbit = *o[2];
        EXPECT_EQ(spiral.finishJD, orbit.startJD);
        // The spiral starts where the launch ends and arrives where the orbit starts.
        const Vector3D launchEnd = o[0]->orbit->GetRealPositionFromCache(spiral.startJD);
        const Vector3D start = spiral.orbit->GetRealPositionFromCache(spiral.startJD);
        // The tolerance is relative, a millionth of the distance, so it suits whatever size the
        // positions have.
        EXPECT_LT((start - launchEnd).magnitude(), 1e-6 * launchEnd.magnitude()) << id;
        const Vector3D arrival = orbit.orbit->GetRealPositionFromCache(orbit.startJD);
        const Vector3D end = spiral.orbit->GetRealPositionFromCache(spiral.finishJD);
        EXPECT_LT((end - arrival).magnitude(), 1e-6 * arrival.magnitude()) << id;
        // The record's orbit: the apocentre of Pioneer Venus is about 73,000 km from the centre.
        double far = 0;
        // A hundred samples 0.01 day apart cover 0.99 day from the start of the orbit; the largest
        // distance found stands for the apocentre.
        for (int k = 0; k < 100; ++k) far = std::max(far, orbit.bodyMath->GetPosition(orbit.startJD + k * 0.01).magnitude());
        // Distances are in Earth radii, hence the factor 6371 to reach km; 60,000 km is about 9.4
        // radii.
        EXPECT_GT(far * 6371, 60000) << id;
    }
    // Without elements the orbiter is refused.
    auto bare = Packaged(197805101);
    // bare is a copy, so clearing its elements leaves the packaged record, which the fixture
    // shares between calls, as it was.
    bare.OrbitData->Period = 0;
    bare.OrbitData->SemiMajorAxis = 0;
    try {
        Build(bare);
        ADD_FAILURE() << "an orbit of period 0 was built";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::BadElements);
    }
}

TEST_F(VenusOrbitBuildersTest, VegaAimsAtHalleyOrItsStoredPlace) {
    const double E = 2446496;
    // The offset along y between the aim and the comet's place: added to the stored y below,
    // subtracted from that of a registered comet.
    const double h = 1.3953853398210643;
    {
        // No comet is set in the registry yet, so this build has to fall back on the stored place.
        auto vega = Build(Packaged(198412501));
        const SolarOrbit& toHalley = Named(*vega, " transhalley");
        const Vector3D aim = toHalley.bodyMath->GetPosition(E);
        EXPECT_LT((aim - Vector3D(15818.9484, -1544.5549 + h, 16696.9768)).magnitude(), 1e-3);
    }
    // A registered comet 3 Earth radii above the ecliptic plane.
    auto sun = Body(0).baseObject();
    auto comet = std::make_unique<BaseSolarObject>(
        "1P/Halley", Tarq::Astronomy::Testing::PointBody(Vector3D(16000, 3, 16000)), sun, 5.5, false, 0);
    // The registry answers the tag "1P_Halley" with this object, so it has to be set before the
    // second build.
    registry.halley = std::make_shared<SolarObject>(1000036, SkyObjectType::Comet, "1P/Halley", std::move(comet), false);
    auto vega = Build(Packaged(198412501));
    const Vector3D Hc = registry.halley->baseObject()->GetHeliocentricEclipticPosition(E, false);
    const Vector3D aim = Named(*vega, " transhalley").bodyMath->GetPosition(E);
    EXPECT_NEAR(aim.y, Hc.y - h, 1e-3);
    EXPECT_NEAR(aim.x, Hc.x, 1e-3);
}

TEST_F(VenusOrbitBuildersTest, VenusExpressAndAkatsukiFollowTheirTables) {
    // The first table ends on 2453835.5, where the second begins, and the second ends on
    // 2453837.5, where the final orbit must start.
    SplineTableResource("MissionOrbits/Venus ExpressSun", {2453690.5, 2453750.5, 2453835.5}, {-20000, 0, 10000}, 10);
    SplineTableResource("MissionOrbits/Venus ExpressTarget", {2453835.5, 2453836.5, 2453837.5}, {50, 0, 0}, -20);
    auto record = Record(200502901 + 1, "Venus Express", OrbitKind::VenusExpress, 2, 2453689.67, 2457000.5, 7);
    auto vex = Build(record);
    std::vector<std::string> names;
    for (const auto& s : vex->baseObject()->orbits) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Venus Express launch", "Venus Express splineSun",
                                               "Venus Express splineTarget", "Venus Express"}));
    EXPECT_EQ(vex->baseObject()->orbits[3]->startJD, 2453837.5);

    SplineTableResource("MissionOrbits/Akatsuki", {2455540.5, 2456000.5, 2457380.5}, {-15000, 0, 12000}, 5);
    ElementTableResource("MissionOrbits/AkatsukiElements",
                         {{2457390.5, 0.9, 3, 0, 0, 0, 0.00013, 10.5}, {2457600.5, 0.9, 3, 0, 0, 0, 0.00013, 10.5}});
    auto akatsuki = Build(Record(201002001, "Akatsuki", OrbitKind::Akatsuki, 2, 2455337.4, 2488069.5, 8));
    const auto& o = akatsuki->baseObject()->orbits;
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[1]->finishJD, 2455537.492361111);
    // The last ellipse runs a year past its own date, to 2457965.5, and not to the record's stopJD
    // of 2488069.5.
    EXPECT_EQ(o[4]->finishJD, 2457600.5 + 365);
    for (double jd : Testing::SampleDates(*akatsuki->baseObject())) {
        const Vector3D p = akatsuki->baseObject()->GetEclipticPosition(jd);
        EXPECT_TRUE(Finite(p)) << jd;
    }
}

// Id 7 is known to none of these builders. Comparing the whole message shows that the builder for
// that kind refused it, and not another check.
TEST_F(VenusOrbitBuildersTest, UnknownIdsAreRefused) {
    struct Case {
        OrbitKind kind;
        const char* message;
    };
    for (const Case& c : {Case{OrbitKind::VenusPassing, "Unknown Venus Passing"},
                          Case{OrbitKind::VenusOrbiter, "Unknown Venus Orbiter"}, Case{OrbitKind::Vega, "Unknown Vega"}}) {
        try {
            Build(Record(7, "Nobody", c.kind, 2, 2450000.5, 2450001.5));
            ADD_FAILURE() << c.message;
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
