/*
 * Builds missions from hand-made records and small made-up tables, then checks the segments that
 * come out: their number, dates, parents and leg types, and that neighbouring legs meet. A table
 * has to be registered under the path its builder asks for before Build runs, because builders
 * load tables by name while building. Dates that a builder passes straight through are compared
 * exactly, while computed positions get a tolerance.
 */
#include "missions/builders/DeepSpaceOrbitBuilders.h"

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
using Testing::Real;
using Type = SolarOrbit::OrbitType;

namespace {

using DeepSpaceOrbitBuildersTest = MissionTest;

// A heliocentric table from the Earth's place at its first date.
void FromEarth(MissionTest& t, const std::string& path, SolarObject& earth, std::vector<double> dates, double speed,
               const std::function<void(const std::string&, const std::vector<double>&, const Vector3D&, double)>& make) {
    // Starting the table at the Earth's heliocentric place puts it where a launch from the Earth
    // can reach it.
    make(path, dates, earth.baseObject()->GetPosition(dates.front(), Vector3D::zero), speed);
}

}  // namespace

TEST_F(DeepSpaceOrbitBuildersTest, MarinerPassesVenusThenMercuryThreeTimes) {
    // The same dates as in the builder; a change there has to be repeated here.
    constexpr double t[] = {2442084.0423611114, 2442136.1990509257, 2442312.2493055556, 2442488.2773495372};
    // Launch plus 40 minutes lies before t[0] and the stop lies after t[1], as the builder
    // demands. The stop also lies after the third Mercury pass.
    auto record = Record(197308501, "Mariner 10", OrbitKind::Mariner, 0, 2441990.69, 2442500.5);
    auto mariner = Build(record);
    const auto& o = mariner->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    // Doubles near 2.44 million are about 4.7e-10 apart, so subtracting two Julian dates gives the
    // 40 minutes back only to about that precision.
    EXPECT_NEAR(o[0]->finishJD - o[0]->startJD, 40.0 / 1440, 1e-9);
    EXPECT_EQ(o[1]->finishJD, t[0]);
    EXPECT_EQ(o[2]->startJD, t[0]);
    EXPECT_EQ(o[2]->finishJD, t[1]);
    EXPECT_EQ(o[3]->finishJD, record.stopJD);
    // A cast to a reference throws std::bad_cast when the last leg has another type, which fails
    // the test.
    auto& leg = dynamic_cast<MultiEllipseBodyMath&>(*o[3]->bodyMath);
    const auto& e = leg.Orbits();
    ASSERT_EQ(e.size(), 3u);
    // No pass follows the third one, so its ellipse repeats the second interval: about 176.05,
    // 176.03 and 176.03 days.
    const double periods[] = {t[2] - t[1], t[3] - t[2], t[3] - t[2]};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(e[j].eccentricity, 0.25);
        EXPECT_DOUBLE_EQ(e[j].period, periods[j]) << j;
    }
    // The second pass lies 20.27 Mercury radii beyond Mercury on the Sun-Mercury line.
    BaseSolarObject& mercury = *Body(1).baseObject();
    const Vector3D M = mercury.GetPosition(t[2], Vector3D::zero);
    const Vector3D p = mariner->baseObject()->GetPosition(t[2], Vector3D::zero);
    EXPECT_NEAR((p - M).magnitude(), 20.27 * mercury.Radius(), 0.01);
    // An angle near 0 means the offset points away from the Sun; a point on the sunward side of
    // Mercury would give the opposite direction.
    EXPECT_NEAR(Vector3D::Angle(p - M, M), 0, 1e-3);
    // The Venus transfer and the Mercury transfer meet at the Venus pass.
    EXPECT_LT((Real(*o[1], t[0]) - Real(*o[2], t[0])).magnitude(), 1e-6);
    ExpectFinite(*mariner);
}

TEST_F(DeepSpaceOrbitBuildersTest, CassiniPlungesOntoSaturnBelowItsLastPosition) {
    auto record = Record(199706101, "Cassini", OrbitKind::Cassini, 6, 2450736.86, 2458011.94);
    // The table starts 0.04 days, or 57.6 minutes, after the launch date, which is the time the
    // launch segment has.
    SplineTableResource("MissionOrbits/CassiniSun", {2450736.9, 2452000.5, 2453157.5},
                        Body(3).baseObject()->GetPosition(2450736.9, Vector3D::zero), 10);
    // Begins on the Sun table's last date and ends on the first element epoch, so the legs follow
    // each other without a gap.
    SplineTableResource("MissionOrbits/CassiniSaturn", {2453157.5, 2453180.5, 2453200.5}, {2000, 0, 0}, -20);
    ElementTableResource("MissionOrbits/CassiniElements", {{2453200.5, 0.5, 10, 20, 30, 0, 0.008, 16},
                                                           {2458000.5, 0.3, 60, 20, 30, 0, 0.006, 6.5}});
    auto cassini = Build(record);
    const auto& o = cassini->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[2]->parent, Body(6).baseObject());
    EXPECT_EQ(o[3]->startJD, 2453200.5);
    // The flight ends on the last element epoch, not on the record's later stop date.
    EXPECT_EQ(o[3]->finishJD, 2458000.5);
    auto& leg = dynamic_cast<MultiEllipseBodyMath&>(*o[3]->bodyMath);
    // 3.3 days before the end is earlier than the start of the 3.214-day pull, so the correction
    // is exactly zero.
    EXPECT_EQ(leg.GetCorrection(2458000.5 - 3.3), Vector3D::zero);
    const double R = Body(6).baseObject()->Radius();
    EXPECT_NEAR(leg.GetPosition(2458000.5).magnitude(), R, 1e-6);
    // At the first moment of the pull its factor is 0, so this is the plain ellipse, still far
    // above the surface.
    EXPECT_GT(leg.GetPosition(2458000.5 - 3.214).magnitude(), 2 * R);
    ExpectFinite(*cassini);
}

TEST_F(DeepSpaceOrbitBuildersTest, HeliocentricTablesEndOnTheirElements) {
    struct Case {
        int id;
        const char* name;
        double tableDays;
        int tableParent;
        double end;  // 0: a year after the last element epoch
    };
    // The cases cover the builder's special branches: an Earth-centred table, an end set by the
    // mission's stop date, and a table shorter than the ten-day blend.
    for (const Case& c : {Case{200604701, "STEREO-A", 60, 3, 0}, Case{200500101, "Deep Impact", 60, 0, 2456512.5},
                          Case{201800101, "Observer", 4, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const double t0 = 2454034.6, t1 = t0 + c.tableDays;
        // The Earth-centred table starts near the Earth; the others on the Earth's heliocentric place.
        const Vector3D from = c.tableParent == 3 ? Vector3D(2, 0, 0) : Body(3).baseObject()->GetPosition(t0, Vector3D::zero);
        SplineTableResource(std::string("MissionOrbits/") + c.name, {t0, (t0 + t1) / 2, t1}, from, 1);
        // The first epoch is the table's last date and the second lies 400 days later, which gives
        // the expected end of t1 + 400 + 365.
        ElementTableResource(std::string("MissionOrbits/") + c.name + "Elements",
                             {{t1, 0.02, 0.1, 0, 0, 0, 0.96, 346}, {t1 + 400, 0.02, 0.1, 0, 0, 0, 0.96, 346}});
        auto mission = Build(Record(c.id, c.name, OrbitKind::Heliocentric, 0, 2454034.5, 2456512.5));
        const auto& o = mission->baseObject()->orbits;
        ASSERT_EQ(o.size(), 3u);
        EXPECT_EQ(o[1]->parent, Body(c.tableParent).baseObject());
        EXPECT_EQ(o[2]->finishJD, c.end > 0 ? c.end : t1 + 400 + 365);
        // The table ends on the elements, also when it is shorter than the ten days' blend.
        EXPECT_LT((Real(*o[1], t1) - Real(*o[2], t1)).magnitude(), 1e-6);
        ExpectFinite(*mission);
    }
}

TEST_F(DeepSpaceOrbitBuildersTest, UlyssesGalileoAndFarCruiseOnTheirTables) {
    SolarObject& earth = Body(3);
    const double t0 = 2448186.5;
    auto table = [this](const std::string& path, const std::vector<double>& dates, const Vector3D& from, double speed) {
        SplineTableResource(path, dates, from, speed);
    };
    FromEarth(*this, "MissionOrbits/Ulysses", earth, {t0, t0 + 100, t0 + 400}, 30, table);
    ElementTableResource("MissionOrbits/UlyssesElements", {{t0 + 400, 0.6, 80, 0, 0, 0, 3.37, 2264},
                                                          {t0 + 6000, 0.6, 80, 0, 0, 0, 3.37, 2264}});
    auto ulysses = Build(Record(199005901, "Ulysses", OrbitKind::Ulysses, 0, t0 - 0.1, 2488069.5));
    ASSERT_EQ(ulysses->baseObject()->orbits.size(), 3u);
    // The builder moves the position at the table's start but not its first date, so the launch
    // still ends at t0.
    EXPECT_EQ(ulysses->baseObject()->orbits[0]->finishJD, t0);
    EXPECT_EQ(ulysses->baseObject()->orbits[2]->finishJD, t0 + 6000);
    ExpectFinite(*ulysses);

    FromEarth(*this, "MissionOrbits/GalileoSun", earth, {t0, t0 + 1000, t0 + 2000}, 20, table);
    SplineTableResource("MissionOrbits/GalileoJupiter", {t0 + 2000, t0 + 2500, t0 + 3000}, {3000, 0, 0}, -5);
    auto galileo = Build(Record(198908401, "Galileo", OrbitKind::Galileo, 5, t0 - 0.1, 2452900.5));
    const auto& g = galileo->baseObject()->orbits;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[2]->parent, Body(5).baseObject());
    EXPECT_EQ(g[2]->startJD, t0 + 2000);
    EXPECT_EQ(g[2]->finishJD, t0 + 3000);
    ExpectFinite(*galileo);

    FromEarth(*this, "MissionOrbits/Voyager", earth, {t0, t0 + 1000, t0 + 2000}, 50, table);
    auto far = Build(Record(197707601, "Voyager", OrbitKind::Far, 0, t0 - 0.1, 2488069.5));
    ASSERT_EQ(far->baseObject()->orbits.size(), 2u);
    // 3650 days past the last record is 2453836.5, well before the record's stop date: the table
    // sets the end here.
    EXPECT_EQ(far->baseObject()->orbits[1]->finishJD, t0 + 2000 + 3650);
    ExpectFinite(*far);
    // Without its table a cruise is left out.
    try {
        // Only "Voyager" has been registered, so the lookup under the full name "Voyager 2" finds
        // no table.
        Build(Record(197707602, "Voyager 2", OrbitKind::Far, 0, t0 - 0.1, 2488069.5));
        // Reached only when Build returns normally. An exception of another type would pass the
        // handler below and fail the test as well.
        ADD_FAILURE() << "built without a table";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::MissingTable);
    }
}
