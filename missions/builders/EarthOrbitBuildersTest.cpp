/*
 * Builds whole missions from short records and checks the chain of orbits that the Earth builders
 * make: segment names, the dates where segments meet, and distances from the Earth's centre. The
 * tests go through Build and then read baseObject()->orbits in flight order. Positions are in
 * Earth radii, so checks in kilometres multiply by 6371, and dates are Julian dates in days.
 */
#include "missions/builders/EarthOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/SplineBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;
using Testing::MissionTest;
using Testing::Names;

namespace {

using EarthOrbitBuildersTest = MissionTest;

}  // namespace

TEST_F(EarthOrbitBuildersTest, SputnikLaunchesIntoItsOrbitAfterTenMinutes) {
    const double L = 2436115.3, S = 2436205.5;
    auto sputnik = Build(Record(195700102, "Sputnik 1", OrbitKind::Sputnik, 3, L, S, 1));
    const auto& orbits = sputnik->baseObject()->orbits;
    ASSERT_EQ(Names(*sputnik), (std::vector<std::string>{"Sputnik 1 launch", "Sputnik 1 geo"}));
    EXPECT_EQ(orbits[0]->startJD, L);
    // 0.007 days is 10.08 minutes. The orbit has to start on the date where the launch ends, or
    // the craft would have a gap with no segment.
    EXPECT_DOUBLE_EQ(orbits[0]->finishJD, L + 0.007);
    EXPECT_DOUBLE_EQ(orbits[1]->startJD, L + 0.007);
    EXPECT_EQ(orbits[1]->finishJD, S);
    // 0.0668056 days times 1440 is 96.2 minutes. The date asked for, ten days after launch, is
    // well inside the orbit segment.
    EXPECT_DOUBLE_EQ(orbits[1]->bodyMath->OrbitPeriod(L + 10), 0.06680555555555556);
    // Within the orbit: between its perigee (6586 km) and apogee.
    const double r = orbits[1]->bodyMath->GetPosition(L + 3).magnitude() * 6371;
    EXPECT_GT(r, 6585.9);
    // The apogee follows from perigee and eccentricity as rp (1 + e) / (1 - e): 6586 times 1.10973
    // is about 7309 km.
    EXPECT_LT(r, 6586 * (1 + 0.05201) / (1 - 0.05201) + 0.1);
}

TEST_F(EarthOrbitBuildersTest, MirSinksAndCirclesAtItsEnd) {
    const double L = 2446476.3, S = 2451992.75;
    auto mir = Build(Record(198601701, "Mir", OrbitKind::Sputnik, 3, L, S, 1));
    auto& geo = *mir->baseObject()->orbits[1];
    // At the stop the orbit is a circle of 6421 km; more than a sixth of a revolution before it,
    // the pericentre is still 6549 km.
    EXPECT_NEAR(geo.bodyMath->GetPosition(S).magnitude() * 6371, 6421, 1e-6);
    const double P = 0.06194444444444445;
    // One period is 89.2 minutes, so this samples three full revolutions before the stop, ahead of
    // the final change of shape.
    const double early = geo.bodyMath->GetPosition(S - 3 * P).magnitude() * 6371;
    EXPECT_GT(early, 6548.9);
}

TEST_F(EarthOrbitBuildersTest, TiangongRisesThenMergesIntoItsFinalOrbit) {
    const double L = 2455834.06, S = 2458211.5;
    auto tiangong = Build(Record(201105301, "Tiangong-1", OrbitKind::Sputnik, 3, L, S, 5));
    const auto& o = tiangong->baseObject()->orbits;
    ASSERT_EQ(Names(*tiangong), (std::vector<std::string>{"Tiangong-1 launch", "Tiangong-1 geo", "Tiangong-1 merge",
                                                           "Tiangong-1 finish"}));
    // Each date is both the end of segment k and the start of segment k + 1, so four segments give
    // three joins.
    const double joins[] = {L + 0.007, 2457704, 2458196};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(o[k]->finishJD, joins[k]);
        EXPECT_DOUBLE_EQ(o[k + 1]->startJD, joins[k]);
    }
    EXPECT_EQ(o[3]->finishJD, S);
    // The raised orbit at its end: between its pericentre of 6731 km and the apocentre.
    const double e = 0.0029735355337496285;
    // With this eccentricity the apocentre is 6731 times 1.005965, about 6771 km. Both bounds get
    // 10 m of slack.
    const double r = o[1]->bodyMath->GetPosition(2457704).magnitude() * 6371;
    EXPECT_GT(r, 6731 - 0.01);
    EXPECT_LT(r, 6731 * (1 + e) / (1 - e) + 0.01);
}

TEST_F(EarthOrbitBuildersTest, TheBuildersRefuseIdsOutsideTheirTables) {
    struct Case {
        OrbitKind kind;
        const char* message;
    };
    // The same id goes to both builders, so the exact message shows which of them refused it.
    for (const Case& c : {Case{OrbitKind::Sputnik, "Unknown Sputnik"}, Case{OrbitKind::Vostok, "Unknown Vostok"}}) {
        try {
            Build(Record(123, "Nobody", c.kind, 3, 2450000.5, 2450001.5));
            ADD_FAILURE() << c.message;
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(EarthOrbitBuildersTest, VostokKeepsItsFixedDatesAndLands) {
    auto record = Record(196101201, "Vostok 1", OrbitKind::Vostok, 3, 2437401.7, 2437401.8701, 1);
    record.OrbitData->Latitude = 51.271;
    record.OrbitData->Longitude = 45.997;
    // The launch moves by 0.02 days, 28.8 minutes, while the two later joins must stay put at
    // 06:17 and 07:25 UT. Both launches lie before the first join, so the launch segment keeps a
    // positive length.
    for (double launch : {2437401.7, 2437401.72}) {
        record.launchJD = launch;
        auto vostok = Build(record);
        const auto& o = vostok->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u);
        EXPECT_EQ(o[0]->finishJD, 2437401.761805556);
        EXPECT_EQ(o[1]->finishJD, 2437401.809027778);
        EXPECT_EQ(o[2]->name, "Vostok 1 landing");
        // Down at the landing point, 1.01 Earth radii from the centre.
        EXPECT_NEAR(o[2]->bodyMath->GetPosition(record.stopJD).magnitude(), 1.01, 1e-6);
    }
}

TEST_F(EarthOrbitBuildersTest, TheShuttleGlidesOntoItsRunwayWithItsNoseAlongThePath) {
    const double L = 2444707.0, S = L + 2.2591;
    auto record = Record(198103401, "STS-1 Columbia", OrbitKind::Vostok, 3, L, S, 3);
    record.OrbitData->Latitude = 34.9055;
    record.OrbitData->Longitude = -117.8838;
    auto shuttle = Build(record);
    const auto& glide = *shuttle->baseObject()->orbits.back();
    EXPECT_EQ(glide.name, "STS-1 Columbia airplane");
    auto* spline = dynamic_cast<Tarq::Astronomy::SplineBodyMath*>(glide.bodyMath.get());
    ASSERT_TRUE(spline);
    // The count is asserted, not merely expected, because the checks below index points 2 and 3.
    ASSERT_EQ(spline->JD.size(), 4u);
    // The last two points a minute apart, with one velocity.
    EXPECT_NEAR(spline->JD[3] - spline->JD[2], 0.0006944444444444445, 1e-9);
    EXPECT_LT((spline->S[3] - spline->S[2]).magnitude(), 1e-12);
    ASSERT_TRUE(glide.GetSelfRotation);
    // No bank at the first instant: the attitude is the plain look along the path.
    const double t0 = glide.startJD;
    auto& G = *glide.bodyMath;
    // The direction of flight is a backward difference over 0.00005 days, 4.32 seconds, so the leg
    // is also evaluated just before its segment starts.
    const Vector3D p = G.GetPosition(t0), v = OrbitBuilder::Unit(p - G.GetPosition(t0 - 0.00005));
    // Removing the part of the radial direction that lies along v leaves a top at right angles to
    // the nose.
    const Vector3D up = OrbitBuilder::Unit(OrbitBuilder::Unit(p) - v * Vector3D::Dot(v, OrbitBuilder::Unit(p)));
    const QuaternionD plain = QuaternionD::LookRotation(v, up);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows a difference of about 0.005 degrees.
    EXPECT_GT(std::abs(QuaternionD::Dot(glide.GetSelfRotation(t0), plain)), 1 - 1e-9);
    for (double f : {0.0, 0.3, 0.6, 0.9, 1.0}) {
        const QuaternionD q = glide.GetSelfRotation(glide.startJD + f * (glide.finishJD - glide.startJD));
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << f;
    }
}

TEST_F(EarthOrbitBuildersTest, GeocentricMergesForADayOrUntilThePericentre) {
    struct Case {
        double e;
        bool toPericentre;
    };
    // The nearly round orbit merges for exactly one day, the eccentric one until its pericentre. A
    // mean anomaly of 100 at L leaves 260 / 360 of the half-day period, so that pericentre comes
    // about 0.361 days after L.
    for (const Case c : {Case{0.05, false}, Case{0.7, true}}) {
        const double L = 2450000.5;
        auto record = Record(42, "Orbiter", OrbitKind::Geocentric, 3, L, L + 100, 2);
        auto& o = *record.OrbitData;
        o.Period = 0.5;
        o.SemiMajorAxis = 0.00017;
        o.Eccentricity = c.e;
        o.Inclination = 30;
        o.ArgOfPericenter = 40;
        o.MeanAnomaly = 100;
        o.Epoch = L;
        auto mission = Build(record);
        const auto& chain = mission->baseObject()->orbits;
        ASSERT_EQ(chain.size(), 3u);
        const double mergeJD = L + 0.007;
        EXPECT_DOUBLE_EQ(chain[1]->startJD, mergeJD);
        const double T0 = chain[2]->startJD;
        if (!c.toPericentre) {
            EXPECT_DOUBLE_EQ(T0, mergeJD + 1);
            continue;
        }
        EXPECT_GE(T0, mergeJD);
        // A pericentre comes once in each revolution, so the wait must be shorter than one period.
        EXPECT_LT(T0, mergeJD + o.Period);
        // A local minimum of the distance, to about a minute.
        auto r = [&](double jd) { return chain[2]->bodyMath->GetPosition(jd).magnitude(); };
        // The neighbours are 0.002 days, 2.88 minutes, to either side. The earlier one lies before
        // the segment starts, so it is read from the leg itself.
        EXPECT_LE(r(T0), r(T0 - 0.002) + 1e-9);
        EXPECT_LE(r(T0), r(T0 + 0.002) + 1e-9);
    }
}
