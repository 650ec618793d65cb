/*
 * Builds Lagrange, ICE and Genesis missions and checks the segment lists that come back: their
 * length, parents, dates, leg types and positions. The tests share the MissionTest fixture, in
 * which Body(0) is the Sun and Body(3) the Earth. A mission that reads a spline table or a comet
 * needs it registered before Build, so those tests put a small synthetic one in place first.
 * Positions are in Earth radii and dates are Julian days, while the ellipses of the LISA
 * Pathfinder leg are measured in km.
 */
#include "missions/builders/LagrangeOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/legs/HaloBodyMath.h"
#include "ephemeris/legs/LagrangeBodyMath.h"
#include "ephemeris/legs/MultiEllipseBodyMath.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::DynamicEllipseBodyMath;
using Tarq::Astronomy::HaloBodyMath;
using Tarq::Astronomy::LagrangeBodyMath;
using Tarq::Astronomy::MultiEllipseBodyMath;
using Tarq::MathLib::Vector3D;
using Testing::ExpectFinite;
using Testing::Finite;
using Testing::MissionTest;
using Testing::Real;
using Type = SolarOrbit::OrbitType;

namespace {

using LagrangeOrbitBuildersTest = MissionTest;

// Every segment starts where the one before it ends, within tol Earth radii.
void ExpectJoined(MissionSolarObject& m, double tol) {
    // Neighbouring segments can have different parents, so the two ends are compared through Real,
    // which puts them in one frame. The dates must be exactly equal, as a gap of even one rounding
    // step would leave a moment that belongs to no segment.
    const auto& o = m.baseObject()->orbits;
    for (std::size_t k = 1; k < o.size(); ++k) {
        const double t = o[k]->startJD;
        EXPECT_EQ(o[k - 1]->finishJD, t) << o[k]->name;
        EXPECT_LT((Real(*o[k - 1], t) - Real(*o[k], t)).magnitude(), tol) << o[k]->name;
    }
}

// Each coefficient scales the Sun-Earth vector to reach the point: c1 is a little below 1 (sunward
// of the Earth), c2 a little above 1 (beyond it).
const double c1 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 1);
const double c2 = LagrangeBodyMath::PosCoef(LagrangeBodyMath::EarthToSunMassRatio, 2);

}  // namespace

TEST_F(LagrangeOrbitBuildersTest, PackagedMissionsReachTheirPointAndStay) {
    struct Case {
        int id;
        const char* transfer;
        double launchSpan;
        int number;
    };
    for (const Case& c : {Case{199407101, " ellipse", 0.07, 1}, Case{199704501, " pass", 0.07, 1},
                          Case{201507001, " ellipses", 0.06, 1}, Case{201904001, " pass", 0.01, 2}}) {
        const MissionData& record = Packaged(c.id);
        SCOPED_TRACE(record.name.value());
        auto mission = Build(record);
        const auto& o = mission->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u);
        EXPECT_EQ(o[1]->name, record.name.value() + c.transfer);
        EXPECT_EQ(o[1]->parent, Body(3).baseObject());
        EXPECT_EQ(o[2]->parent, Body(0).baseObject());
        EXPECT_DOUBLE_EQ(o[1]->startJD, record.launchJD + c.launchSpan);
        EXPECT_EQ(o[2]->finishJD, record.stopJD);
        // Half an Earth radius is allowed here, against 1e-3 for the table missions below.
        ExpectJoined(*mission, 0.5);
        // A year after arrival it flies within its Lissajous figure of the point, beyond the Earth
        // for L2.
        const double t = o[2]->startJD + 365;
        const Vector3D E = Body(3).baseObject()->GetPosition(t, Vector3D::zero);
        const Vector3D p = mission->baseObject()->GetPosition(t, Vector3D::zero);
        const double coef = c.number == 1 ? c1 : c2;
        // The limit of 100 Earth radii leaves room for the Lissajous figure, so this tests that
        // the craft stays near the point, not that it sits on it.
        EXPECT_LT((p - E * coef).magnitude(), 100);
        EXPECT_EQ(p.magnitude() > E.magnitude(), c.number == 2);
        ExpectFinite(*mission);
    }
}

TEST_F(LagrangeOrbitBuildersTest, AceFliesItsFigureAboutTheShiftedL1In2005) {
    auto ace = Build(Packaged(199704501));
    const double t = 2453500.5;  // 2005 May 15
    const Vector3D E = Body(3).baseObject()->GetPosition(t, Vector3D::zero);
    const Vector3D p = ace->baseObject()->GetPosition(t, Vector3D::zero);
    // The figure is centred on c1 * 1.001, which lies about 23 Earth radii farther from the Sun
    // than the plain point. The lower bound of 1 shows that the craft moves around that centre and
    // does not rest on it.
    const double off = (p - E * (c1 * 1.001)).magnitude();
    EXPECT_LT(off, 36);
    EXPECT_GT(off, 1);
}

TEST_F(LagrangeOrbitBuildersTest, LisaPathfinderRaisesSixEllipsesToL1) {
    const MissionData& record = Packaged(201507001);
    auto lisa = Build(record);
    // A cast to a reference throws std::bad_cast if the transfer is some other kind of leg, so the
    // test fails here and never reads a null pointer.
    auto& leg = dynamic_cast<MultiEllipseBodyMath&>(*lisa->baseObject()->orbits[1]->bodyMath);
    const auto& ellipses = leg.Orbits();
    ASSERT_EQ(ellipses.size(), 6u);
    const double start = record.launchJD + 0.06;
    EXPECT_DOUBLE_EQ(ellipses[0].epoch, start);
    for (int i = 0; i < 6; ++i) {
        const auto& e = ellipses[i];
        const double ra = e.pericenterDistance * (1 + e.eccentricity) / (1 - e.eccentricity);
        if (i < 5) {
            // Apocentres grow with the square of the ellipse's number: 6562.13 km for the first,
            // which is a circle, 26248.52 km for the second and 164053.25 km for the fifth. The
            // sixth breaks the pattern and is checked after the loop.
            EXPECT_NEAR(ra, 6562.13 * (i + 1) * (i + 1), 1e-6) << i;
        }
        // Kepler's third law about a 6562.13 km circle of 0.06 days.
        EXPECT_NEAR(e.period, std::pow((ra + 6562.13) / 13124.26, 1.5) * 0.06, 1e-9) << i;
        // For the second ellipse the semi-major axis is 2.5 times the circle's radius, so its
        // period is 2.5^1.5 * 0.06, about 0.237 days.
        if (i > 0) {
            // An ellipse is flown for exactly one period before the next takes over, so the epochs
            // form a chain from the end of the launch.
            EXPECT_DOUBLE_EQ(e.epoch, ellipses[i - 1].epoch + ellipses[i - 1].period);
        }
    }
    // The last apocentre is the Earth-L1 distance, a million and a half km.
    const auto& last = ellipses.back();
    const double ra = last.pericenterDistance * (1 + last.eccentricity) / (1 - last.eccentricity);
    EXPECT_NEAR(ra, 1.5e6, 0.05e6);
}

TEST_F(LagrangeOrbitBuildersTest, TableMissionsBlendTheirTableIntoTheFigure) {
    struct Case {
        int id;
        const char* name;
        int number;
    };
    for (const Case& c : {Case{199506501, "SOHO", 1}, Case{201307401, "Gaia", 2}, Case{201500701, "DSCOVR", 1}}) {
        SCOPED_TRACE(c.name);
        const MissionData& record = Packaged(c.id);
        // A heliocentric table starting near the Earth.
        const double t0 = record.launchJD + 0.1, t1 = t0 + 300;
        const Vector3D E = Body(3).baseObject()->GetPosition(t0, Vector3D::zero);
        // The table has to exist before Build runs, under the name the builder looks up. Its last
        // date, t1, must then become the end of the passing segment and the start of the final
        // orbit.
        SplineTableResource(std::string("MissionOrbits/") + c.name, {t0, t0 + 150, t1}, E, 0.5);
        auto mission = Build(record);
        const auto& o = mission->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u);
        EXPECT_EQ(o[1]->parent, Body(0).baseObject());
        EXPECT_EQ(o[1]->orbitType, Type::Passing);
        EXPECT_EQ(o[1]->finishJD, t1);
        EXPECT_EQ(o[2]->startJD, t1);
        ExpectJoined(*mission, 1e-3);
        ExpectFinite(*mission);
    }
}

TEST_F(LagrangeOrbitBuildersTest, UnknownIdsAreRefusedByNumber) {
    try {
        Build(Record(7, "Nobody", OrbitKind::Lagrange, 3, 2450000.5, 2450001.5));
        // Reached only if Build returns. Without it the test would pass when nothing is thrown.
        ADD_FAILURE() << "built";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::UnknownMission);
        EXPECT_EQ(std::string(e.what()), "Unknown Lagrange 7");
    }
}

TEST_F(LagrangeOrbitBuildersTest, SohoVariantEndsOnThePlainL1Point) {
    const MissionData& record = Packaged(199506501);
    const double t0 = record.launchJD + 0.07, t1 = t0 + 100;
    SplineTableResource("MissionOrbits/SOHO", {t0, t0 + 50, t1}, Body(3).baseObject()->GetPosition(t0, Vector3D::zero),
                        0.5);
    // The builder is called directly on a hand-made object, with a null parent.
    MissionSolarObject soho(record.id, "SOHO", std::make_unique<BaseSolarObject>("SOHO", 10.0), false);
    auto o = SohoOrbitBuilder(registry).CreateOrbits(soho, record, nullptr);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[1]->startJD, t0);
    EXPECT_EQ(o[2]->startJD, t1);
    EXPECT_TRUE(o[2]->regularOrbit);
    const double t = t1 + 20;
    // The point reads the Earth through its cache: a few thousandths of an Earth radius.
    EXPECT_LT((o[2]->bodyMath->GetPosition(t) - Body(3).baseObject()->orbits[0]->bodyMath->GetPosition(t) * c1).magnitude(),
              0.01);
}

TEST_F(LagrangeOrbitBuildersTest, GenesisHaloShrinksOnItsMoveToL2) {
    auto record = Record(200103401, "Genesis", OrbitKind::Genesis, 3, 2452130.1, 2453614.5);
    SplineTableResource("MissionOrbits/Genesis", {2453300.5, 2453450.5, 2453600.5},
                        Vector3D(0, 0, 0) + Vector3D(-200, 10, 50), 1);
    auto genesis = Build(record);
    const auto& o = genesis->baseObject()->orbits;
    ASSERT_EQ(o.size(), 5u);
    auto& halo = dynamic_cast<HaloBodyMath&>(*o[2]->bodyMath);
    // The full halo radius is half the Earth-L1 distance, in Earth radii.
    const double radius = (1 - c1) * 23481.065876628472 * 0.5;
    const double d1 = 2453006.9565217393, i2 = 2453249.0434782607;
    EXPECT_DOUBLE_EQ(halo.GetRadius(d1 - 1), radius);
    // The radius dips during the move: full until d1, 0.65 of it at the midpoint, and full again
    // after i2.
    EXPECT_NEAR(halo.GetRadius((d1 + i2) / 2), 0.65 * radius, 1e-9);
    EXPECT_DOUBLE_EQ(halo.GetRadius(i2 + 1), radius);
    EXPECT_DOUBLE_EQ(halo.GetCenter(d1 - 1), c1);
    EXPECT_DOUBLE_EQ(halo.GetCenter(i2 + 1), c2);
    // The halo stops 15 days before the table's first date and the last segment starts 15 days
    // after it, which leaves segment 3 a bridge of 30 days.
    EXPECT_EQ(o[2]->finishJD, 2453300.5 - 15);
    EXPECT_EQ(o[4]->startJD, 2453300.5 + 15);
    ExpectJoined(*genesis, 1e-3);
    ExpectFinite(*genesis);
}

TEST_F(LagrangeOrbitBuildersTest, IceWandersFromL1ToL2AndLeavesPastItsComet) {
    SmallBody(1000032, SkyObjectType::Comet, "21P/Giacobini-Zinner", Vector3D(14000, 800, -17000), 1);
    auto record = Record(197807901, "ICE", OrbitKind::ICE, 3, 2443730.2, 2488069.5);
    auto ice = Build(record);
    const auto& o = ice->baseObject()->orbits;
    ASSERT_EQ(o.size(), 7u);
    auto& halo = dynamic_cast<HaloBodyMath&>(*o[2]->bodyMath);
    // Insertion comes 40.07 days after launch, at 2443770.27, so period is about 166.2 days. The
    // cosine below runs through pi in that time, so one full wobble takes two periods.
    const double insertion = record.launchJD + 0.07 + 40, period = (2445079 - insertion) / 7.875;
    for (double jd : {insertion + 10, 2445079.0, 2445200.0, 2445296.5}) {
        // The drift a stays 0 until 2445079, then rises along a half cosine to 1 at 2445296.5. At
        // 2445200 it is about 0.59.
        const double a = jd <= 2445079 ? 0 : 0.5 - 0.5 * std::cos((jd - 2445079) / (2445296.5 - 2445079) * M_PI);
        EXPECT_NEAR(halo.GetCenter(jd), c1 + (0.03 * std::cos((jd - insertion) / period * M_PI) + a) * (c2 - c1), 1e-12);
    }
    // With the drift complete the centre still swings about L2 by up to 0.03 of the L1-L2
    // distance.
    EXPECT_NEAR(halo.GetCenter(2445296.5), c2 + 0.03 * std::cos((2445296.5 - insertion) / period * M_PI) * (c2 - c1), 1e-12);
    // The loops' apocentres: L, 85, L, 80, L, 90 Earth radii.
    auto& loops = dynamic_cast<DynamicEllipseBodyMath&>(*o[4]->bodyMath);
    const double L = (c2 - 1) * 23481.065876628472;
    const double epochs[] = {2445325.5, 2445427.0, 2445445.5, 2445608.5, 2445625.5, 2445693.5};
    const double apo[] = {L, 85, L, 80, L, 90};
    // With a pericentre of 3 Earth radii, an apocentre of 85 gives 82 / 88, about 0.932. Reading
    // half a day after each epoch makes sure that the new loop has taken over.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(loops.GetEccentricity(epochs[i] + 0.5), (apo[i] - 3) / (apo[i] + 3), 1e-12) << i;
    EXPECT_EQ(o[6]->parent, Body(0).baseObject());
    EXPECT_EQ(o[6]->startJD, 2445691.2805555556);
    ExpectFinite(*ice);
    // Without its comet it is left out.
    registry.smallBodies.clear();
    // The same record built above, so the missing comet is what makes it throw.
    EXPECT_THROW(Build(record), MissionBuildError);
}
