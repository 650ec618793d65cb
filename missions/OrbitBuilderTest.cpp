/*
 * Checks the helpers that builders share, then the road from a mission record to a built mission
 * object. The first tests call static functions of OrbitBuilder directly; the fixture tests make
 * records, mostly pass them to Build, and look at the segments, the logged lines or the
 * MissionBuildError that comes out. Text resources, the packaged data folder and the catalogue's
 * source outlive a single test, so a test that changes one removes or restores its change.
 */
#include "missions/OrbitBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/legs/StationaryBodyMath.h"
#include "missions/MissionCatalogue.h"
#include "missions/builders/DefaultOrbitBuilder.h"
#include "missions/builders/EarthOrbitBuilders.h"
#include "missions/testdata/MissionFixture.h"
#include "sky/catalogue/PackagedData.h"

using namespace Tarq::Sky;
using Tarq::MathLib::Vector3D;
using Testing::LogLines;
using Testing::MissionTest;
using Type = SolarOrbit::OrbitType;

TEST(OrbitBuilderTest, RegularBelowSixTenthsEitherWay) {
    EXPECT_TRUE(OrbitBuilder::IsRegular(0));
    EXPECT_TRUE(OrbitBuilder::IsRegular(0.5999));
    EXPECT_TRUE(OrbitBuilder::IsRegular(-0.5999));
    EXPECT_FALSE(OrbitBuilder::IsRegular(0.6));
    EXPECT_FALSE(OrbitBuilder::IsRegular(-0.6));
    EXPECT_FALSE(OrbitBuilder::IsRegular(0.97));
    EXPECT_EQ(OrbitBuilder::MagicStationaryLift, 1.01);
}

// Without the clamp std::asin and std::acos return NaN for an argument past 1, and the NaN would
// spread into whatever is computed from it. The excess of 1e-12 is thousands of times the spacing
// of doubles near 1, so the argument really lies out of range. The vector (3, 4, 0) has length 5,
// hence the unit x of 3 / 5 = 0.6.
TEST(OrbitBuilderTest, GuardsGiveNoNaN) {
    // A cosine or a dot product of unit vectors a rounding past 1.
    EXPECT_DOUBLE_EQ(OrbitBuilder::Asin(1 + 1e-12), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(OrbitBuilder::Asin(-1 - 1e-12), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(OrbitBuilder::Acos(1 + 1e-12), 0);
    EXPECT_EQ(OrbitBuilder::Unit(Vector3D::zero), Vector3D::zero);
    EXPECT_NEAR(OrbitBuilder::Unit(Vector3D(3, 4, 0)).x, 0.6, 1e-15);
    EXPECT_DOUBLE_EQ(OrbitBuilder::Ease(0), 0);
    EXPECT_DOUBLE_EQ(OrbitBuilder::Ease(1), 1);
    EXPECT_DOUBLE_EQ(OrbitBuilder::Ease(0.5), 0.5);
}

TEST(OrbitBuilderTest, ElementTablesKeepOnlyTheirLinesAndSplinesTheirBytes) {
    // The text mixes CRLF and LF endings, with an empty line of each sort. A reader that split at
    // LF alone would leave a carriage return on the first line and keep the second as a line
    // holding just that character.
    Engine::TextResources::Register("MissionOrbits/TestElements", "first line\r\n\r\nsecond line\n\nthird\r\n");
    auto lines = OrbitBuilder::LoadEllipseElements("MissionOrbits/TestElements");
    Engine::TextResources::Unregister("MissionOrbits/TestElements");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first line", "second line", "third"}));
    EXPECT_FALSE(OrbitBuilder::LoadEllipseElements("MissionOrbits/None"));
    EXPECT_FALSE(OrbitBuilder::LoadSpline("MissionOrbits/None"));

    // A path ending in ".bin" is a file of the packaged data folder, any other a text resource.
    const std::string bytes("\x01\x00\x02\xff", 4);
    const auto file = std::filesystem::path(PackagedData::PathOf("MissionOrbits/OrbitBuilderTest.bin"));
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before LoadSpline opens the file. The explicit length of 4 keeps the bytes after the
    // embedded zero, so a reader that stops at a zero fails the comparison.
    std::ofstream(file, std::ios::binary) << bytes;
    // The same name without the extension holds other content, so the two reads show that the
    // ending picks the source.
    Engine::TextResources::Register("MissionOrbits/OrbitBuilderTest", "text");
    EXPECT_EQ(OrbitBuilder::LoadSpline("MissionOrbits/OrbitBuilderTest.bin"), bytes);
    EXPECT_EQ(OrbitBuilder::LoadSpline("MissionOrbits/OrbitBuilderTest"), "text");
    Engine::TextResources::Unregister("MissionOrbits/OrbitBuilderTest");
    std::filesystem::remove(file);
    // A table too short for one record is no table.
    Engine::TextResources::Register("MissionOrbits/Short", "abc");
    // The resource exists, so the exception comes from its content and not from a failed lookup;
    // both share one reason. Catching it here lets the test go on to unregister the name.
    try {
        OrbitBuilder::SplineTable("MissionOrbits/Short");
        ADD_FAILURE() << "a short table was read";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::MissingTable);
    }
    Engine::TextResources::Unregister("MissionOrbits/Short");
}

// ---- The catalogue road ------------------------------------------------------------------------

using OrbitBuilderFrameworkTest = MissionTest;

// 41 is one past Santa, the last kind, so the table gives null. The mission is still built, with a
// logged error in place of an exception.
TEST_F(OrbitBuilderFrameworkTest, AKindOutsideTheTableGetsTheDefaultPointAndOneErrorLine) {
    LogLines log;
    auto record = Record(5, "Drifter", static_cast<OrbitKind>(41), 4, 2450000.5, 2451000.5);
    auto mission = Build(record);
    ASSERT_EQ(mission->baseObject()->orbits.size(), 1u);
    const SolarOrbit& point = *mission->baseObject()->orbits.front();
    EXPECT_EQ(point.orbitType, Type::Passing);
    EXPECT_EQ(point.parent, Body(4).baseObject());
    auto* leg = dynamic_cast<Tarq::Astronomy::StationaryBodyMath*>(point.bodyMath.get());
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->Latitude(), 0);
    EXPECT_EQ(leg->Longitude(), 0);
    EXPECT_NEAR(point.bodyMath->GetPosition(2450500).magnitude(), 2 * Body(4).baseObject()->Radius(), 1e-12);
    EXPECT_THAT(log.errors, ::testing::ElementsAre("MissionSolarObject.CreateFromMissionData: No orbit builder for Drifter"));
    // Its span is the record's.
    EXPECT_EQ(mission->LaunchJD(), 2450000.5);
    EXPECT_EQ(mission->StopJD(), 2451000.5);
}

// The landed case sets Orbit to 0 and still expects 1.01 radii, so that field must not enter a
// landed craft's distance; the hovering case takes its 3 straight from it.
TEST_F(OrbitBuilderFrameworkTest, LandedHoveringAndOrbitingRecords) {
    struct Case {
        OrbitKind kind;
        double orbit;       // hovering radii
        double radii;       // expected distance in parent radii
        Type type;
    };
    for (const Case& c : {Case{OrbitKind::Stationary, 0, 1.01, Type::Stationary}, Case{OrbitKind::Passing, 3, 3, Type::Passing}}) {
        auto record = Record(7, "Probe", c.kind, 31, 2450000.5, 2451000.5);
        record.OrbitData->Latitude = -12.5;
        record.OrbitData->Longitude = 40;
        record.OrbitData->Orbit = c.orbit;
        auto mission = Build(record);
        const SolarOrbit& s = *mission->baseObject()->orbits.front();
        EXPECT_EQ(s.orbitType, c.type);
        EXPECT_NEAR(s.bodyMath->GetPosition(2450500).magnitude(), c.radii * Body(31).baseObject()->Radius(), 1e-12);
        EXPECT_EQ(mission->StationaryOrbit() != nullptr, c.type == Type::Stationary);
    }
    // A Kepler orbit of the record's elements about Mars, 0.0001 AU out.
    auto record = Record(8, "Orbiter", OrbitKind::Orbiting, 4, 2450000.5, 2451000.5);
    record.OrbitData->Period = 1;
    record.OrbitData->SemiMajorAxis = 0.0001;
    auto mission = Build(record);
    // Positions are in Earth radii: 0.0001 AU times about 23481.07 Earth radii per AU is about
    // 2.348.
    EXPECT_NEAR(mission->baseObject()->GetEclipticPosition(2450500).magnitude(), 0.0001 * 23481.065876628472, 1e-6);
    // Elements that make no orbit are refused.
    record.OrbitData->Period = 0;
    try {
        Build(record);
        ADD_FAILURE() << "a period of 0 was taken";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(e.reason, MissionBuildError::Reason::BadElements);
    }
}

TEST_F(OrbitBuilderFrameworkTest, SiteOneLaunchesAtFiftySixDegrees) {
    EXPECT_EQ(OrbitBuilder::SiteInclination(Record(1, "a", OrbitKind::Geocentric, 3, 0, 1, 1)), 56.1);
    EXPECT_EQ(OrbitBuilder::SiteInclination(Record(1, "a", OrbitKind::Geocentric, 3, 0, 1, 2)), 0);
    EXPECT_EQ(OrbitBuilder::LaunchLonLatAlt(Record(1, "a", OrbitKind::Geocentric, 3, 0, 1, 1)), Vector3D(63.305, 45.965, 1));
    EXPECT_EQ(OrbitBuilder::LaunchLonLatAlt(Record(1, "a", OrbitKind::Geocentric, 3, 0, 1, 999)), Vector3D(-80.5, 28.5, 1));
    // CreateLaunch's ascent is the one at 56.1 degrees from the site.
    DefaultOrbitBuilder builder(registry);
    const auto record = Record(1, "Rocket", OrbitKind::Geocentric, 3, 2450000.5, 2450001.5, 1);
    auto earthLeg = Body(3).baseObject()->orbits.front()->bodyMath;
    // There is no next leg here, and both comparison ascents get null as well, so they differ from
    // each other in the inclination alone.
    auto launch = builder.CreateLaunch(record, *Body(3).baseObject(), nullptr, 2450000.6);
    EXPECT_EQ(launch->name, "Rocket launch");
    EXPECT_EQ(launch->startJD, 2450000.5);
    EXPECT_EQ(launch->finishJD, 2450000.6);
    Tarq::Astronomy::LaunchBodyMath reference(earthLeg, nullptr, 2450000.5, 2450000.6, Vector3D(63.305, 45.965, 1), 56.1);
    Tarq::Astronomy::LaunchBodyMath eastward(earthLeg, nullptr, 2450000.5, 2450000.6, Vector3D(63.305, 45.965, 1), 0);
    // At the launch both paths leave from the same site, so they are compared halfway. The first
    // check alone would also pass if LaunchBodyMath ignored its inclination; the second rules that
    // out.
    const double mid = 2450000.55;
    EXPECT_LT((launch->bodyMath->GetPosition(mid) - reference.GetPosition(mid)).magnitude(), 1e-12);
    EXPECT_GT((launch->bodyMath->GetPosition(mid) - eastward.GetPosition(mid)).magnitude(), 1e-3);
}

TEST_F(OrbitBuilderFrameworkTest, TheChainIsNarrowedToTheRecordsSpan) {
    // Sputnik 1's chain starts at its launch: a later record launch cuts it, a stop closes nothing
    // that already ends.
    auto record = Record(195700102, "Sputnik 1", OrbitKind::Sputnik, 3, 2436115.3, 2436205.5, 1);
    auto mission = Build(record);
    EXPECT_EQ(mission->LaunchJD(), 2436115.3);
    record.launchJD = 2436115.3;
    auto kept = Build(record);
    auto& first = *kept->baseObject()->orbits.front();
    EXPECT_EQ(first.startJD, 2436115.3);
    // An open chain (a Kepler orbit for all time) ends at the record's stop.
    auto orbiter = Record(8, "Orbiter", OrbitKind::Orbiting, 4, 2450000.5, 2451000.5);
    orbiter.OrbitData->Period = 1;
    orbiter.OrbitData->SemiMajorAxis = 0.0001;
    auto open = Build(orbiter);
    // The Kepler segment has no ends of its own, so its start and stop can only come from the
    // record.
    EXPECT_EQ(open->baseObject()->orbits.front()->startJD, 2450000.5);
    EXPECT_EQ(open->StopJD(), 2451000.5);
    // Catalogue radii by id.
    auto philae = Record(200400603, "Philae", static_cast<OrbitKind>(41), 0, 0, 1);
    LogLines quiet;
    // The radius goes by the id, whatever the kind: 0.09 km over 6371 km is about 1.41e-5 Earth
    // radii.
    EXPECT_NEAR(Build(philae)->baseObject()->Radius(), 0.09 / 6371, 1e-12);
}

TEST_F(OrbitBuilderFrameworkTest, ARecordThatCannotBeBuiltSaysWhyAndIsNotReturned) {
    struct Case {
        MissionData record;
        MissionBuildError::Reason reason;
        std::string message;
    };
    auto noOrbit = Record(9, "Bare", OrbitKind::Sputnik, 3, 0, 1);
    noOrbit.OrbitData.reset();
    const std::vector<Case> cases{
        {Record(1, "Stranger", OrbitKind::Sputnik, 3, 2450000.5, 2451000.5), MissionBuildError::Reason::UnknownMission,
         "Unknown Sputnik"},
        {Record(2, "Wanderer", OrbitKind::Philae, 3, 2450000.5, 2451000.5), MissionBuildError::Reason::MissingBody,
         "the parent Earth is no comet"},
        {Record(200700402, "ARTEMIS P1", OrbitKind::Artemis, 31, 2454153.5, 2488069.5),
         MissionBuildError::Reason::MissingTable, "no trajectory table MissionOrbits/ARTEMIS P1"},
        {Record(196101201, "Vostok 1", OrbitKind::Vostok, 999, 2437401.7, 2437401.9),
         MissionBuildError::Reason::MissingBody, "no parent body 999"},
        {noOrbit, MissionBuildError::Reason::NoOrbitData, "the record has no orbit data"},
    };
    // A record that comes through without an exception reaches ADD_FAILURE. The text is compared
    // as well as the reason, because the catalogue repeats it in its log, as in "left out: Unknown
    // Sputnik" in the next test.
    for (const auto& c : cases) {
        try {
            Build(c.record);
            ADD_FAILURE() << c.message << " was built";
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(e.reason, c.reason) << c.message;
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Of six records two are built, one is logged as an error and three are gathered in one warning.
// Explorer 1 stands last, after four that fail, so its presence shows that a failure does not end
// the loop.
TEST_F(OrbitBuilderFrameworkTest, TheListIsBuiltMissionByMissionAndWhatCannotBeIsLeftOut) {
    std::vector<MissionData> records{
        Record(195700102, "Sputnik 1", OrbitKind::Sputnik, 3, 2436115.3, 2436205.5, 1),
        Record(1, "Stranger", OrbitKind::Sputnik, 3, 2450000.5, 2451000.5),
        Record(200700402, "ARTEMIS P1", OrbitKind::Artemis, 31, 2454153.5, 2488069.5),
        Record(200400603, "Philae", OrbitKind::Philae, 3, 2450000.5, 2451000.5),
        Record(199706103, "Huygens", OrbitKind::SplineLander, 999, 2450000.5, 2451000.5),
        Record(195800101, "Explorer 1", OrbitKind::Sputnik, 3, 2436235.6, 2440000.5, 2),
    };
    // The packaged source is copied before it is replaced and put back right after Initialize,
    // ahead of the assertions: a failing ASSERT_EQ leaves the test at once and would skip a later
    // restore. The replacement holds records by reference, so it must not stay in place once this
    // test returns.
    const auto packaged = MissionCatalogue::Source();
    MissionCatalogue::Source() = [&records]() -> const std::vector<MissionData>& { return records; };
    MissionSolarObject::Install();
    LogLines log;
    Testing::MissionRegistry withMissions;
    withMissions.fillMissions = true;
    withMissions.Initialize();
    MissionCatalogue::Source() = packaged;
    std::vector<int> ids;
    for (const auto& [id, obj] : *withMissions.SkyObjects(SkyObjectType::Mission)) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{195700102, 195800101}));
    // The unknown id is an error; the rest are named in one warning line.
    EXPECT_THAT(log.errors, ::testing::ElementsAre("MissionCatalogue.Build: Stranger (1) left out: Unknown Sputnik"));
    ASSERT_EQ(log.warnings.size(), 1u);
    // The line groups missions by reason, missing tables before missing bodies: 1 + 2 = 3. The
    // unknown id is not counted, as it has its own error line.
    EXPECT_EQ(log.warnings[0],
              "MissionCatalogue.Report: 3 missions left out, without their trajectory tables: ARTEMIS P1 (200700402); "
              "without a body or carrier they need in the sky: Philae (200400603), Huygens (199706103)");
}
