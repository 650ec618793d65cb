/*
 * Builds both chains against an invented comet and spline table and checks their schedule, joints,
 * end points, rebuilds and refusals. The fixture sets up the comet and the cruise table first,
 * since Rosetta needs both; the tests that build Philae first put Rosetta into the registry
 * through Carrier. Expected values are mostly worked out again from the formulas or the schedule's
 * keys. The rebuild test replaces the comet's orbit and counts what each mission did in answer.
 */
#include "missions/builders/CometOrbitBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/DynamicEllipseBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "missions/testdata/MissionFixture.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::DynamicEllipseBodyMath;
using Tarq::Astronomy::Planets::Orrery::EllipticalOrbit;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;
using Testing::ExpectFinite;
using Testing::Finite;
using Testing::MissionTest;
using Type = SolarOrbit::OrbitType;

namespace {

constexpr int kComet = 1000067;
// Copies of the builder's own dates; a change there has to be repeated here.
constexpr double kArrival = 2456875.879467593, kStill = 2456998, kManeur = 2457655.875, kDescent = 2457661.3680555555;

class CometOrbitBuildersTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        comet = &SmallBody(kComet, SkyObjectType::Comet, "67P/Churyumov-Gerasimenko", Vector3D(30000, 300, 10000), 2,
                           Vector3D(1, 0, -2));
        // The table opens 0.7 days after the record's launch and runs past the arrival date, so it
        // covers the whole cruise.
        SplineTableResource("MissionOrbits/RosettaSun", {2453067.5, 2455000.5, 2456880.5},
                            Body(3).baseObject()->GetPosition(2453067.5, Vector3D::zero), 5);
    }
    MissionData Rosetta() const { return Record(200400601, "Rosetta", OrbitKind::Rosetta, kComet, 2453066.8, 2457661.944074); }
    // Released about seven hours before the first touch.
    MissionData Philae() const { return Record(200400603, "Philae", OrbitKind::Philae, kComet, 2456973.857639, 2488069.5); }
    SolarObject* comet = nullptr;
};

}  // namespace

TEST(RosettaSchedule, EasesBetweenKeysAndHoldsOutside) {
    const std::vector<Vector3D> data{{10, 100, 0.9}, {20, 80, 0}, {30, 50, 0.5}};
    // A quarter of the way the eased weight is about 0.146, where a linear one would be 0.25.
    const double w = 0.5 + 0.5 * std::cos(0.75 * M_PI);
    struct Case {
        double jd;
        Vector3D value;
    };
    // Covers a date before the first key, each key itself, a date between two keys and one after
    // the last.
    for (const Case& c : {Case{0, data[0]}, Case{10, data[0]}, Case{12.5, data[0] * (1 - w) + data[1] * w}, Case{20, data[1]},
                          Case{30, data[2]}, Case{99, data[2]}}) {
        const Vector3D v = RosettaOrbitBuilder::GetValue(c.jd, data);
        EXPECT_LT((v - c.value).magnitude(), 1e-12) << c.jd;
    }
}

TEST_F(CometOrbitBuildersTest, RosettaFollowsItsScheduleAndComesDownOnTheComet) {
    auto rosetta = Build(Rosetta());
    const auto& o = rosetta->baseObject()->orbits;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[2]->name, "Rosetta");
    EXPECT_EQ(o[2]->parent, comet->baseObject());
    auto& orbit = dynamic_cast<DynamicEllipseBodyMath&>(*o[2]->bodyMath);
    EXPECT_EQ(orbit.GetPericenter(kArrival), 100);
    EXPECT_EQ(orbit.GetEccentricity(kArrival), 0.9);
    // Lies between two keys that both have eccentricity 0, so easing leaves exactly 0.
    EXPECT_EQ(orbit.GetEccentricity(2456900), 0);
    EXPECT_DOUBLE_EQ(orbit.GetEccentricity(kStill), 0.1);
    // Eased, not linear, between keys.
    EXPECT_NEAR(orbit.GetPericenter(2456887.75), 100 - 20 * (0.5 + 0.5 * std::cos(0.75 * M_PI)), 1e-9);
    // A day before the start the unclamped value would be negative.
    EXPECT_EQ(orbit.GetMeanAnomalyInEpoch(kStill - 1), 0);
    EXPECT_EQ(orbit.GetMeanAnomalyInEpoch(kManeur), 200);
    EllipticalOrbit ellipse(100, 0.9, 10, 0, 45, 0, 6, kArrival);
    const QuaternionD frame1 = ellipse.orbitPlaneRotation;
    const QuaternionD frame2 = frame1 * QuaternionD::AngleAxis(M_PI, Vector3D::forward) *
                               QuaternionD::AngleAxis(-M_PI / 6, Vector3D::down);
    // A quaternion and its negative are the same rotation, so the dot product's size is compared
    // with 1 and its sign ignored.
    EXPECT_LT(std::abs(std::abs(QuaternionD::Dot(orbit.GetPlaneRotation(kManeur), frame1)) - 1), 1e-12);
    EXPECT_LT(std::abs(std::abs(QuaternionD::Dot(orbit.GetPlaneRotation(kDescent), frame2)) - 1), 1e-12);
    // The final point lies 0.8 comet radii from the centre.
    const double stop = Rosetta().stopJD;
    EXPECT_NEAR(o[3]->bodyMath->GetPosition(stop).magnitude(), 0.8 * comet->baseObject()->Radius(), 1e-12);
    ExpectFinite(*rosetta);
}

TEST_F(CometOrbitBuildersTest, PhilaeHopsThreeTimesAndRests) {
    // Comes first because the lander's build looks for its carrier.
    MissionSolarObject& rosetta = Carrier(Rosetta());
    auto philae = Build(Philae());
    const auto& o = philae->baseObject()->orbits;
    ASSERT_EQ(o.size(), 5u);
    const char* names[] = {"Philae landing", "Philae spline 1", "Philae spline 2", "Philae spline 3", "Philae"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(o[i]->name, names[i]);
    // It leaves from Rosetta and touches down 1.01 times 2.3825 km from the centre.
    const double release = Philae().launchJD, t0 = 2456974.1486574076;
    const Vector3D at = rosetta.baseObject()->GetPosition(release, Vector3D::zero);
    EXPECT_LT((o[0]->orbit->GetRealPositionFromCache(release) - at).magnitude(), 1e-9);
    EXPECT_NEAR(o[0]->bodyMath->GetPosition(t0).magnitude(), 1.01 * 2.3825 / 6371, 1e-12);
    // Neighbouring legs are asked for the same date, the later one's start; a jump between them
    // would show here.
    for (int j = 1; j < 4; ++j)
        EXPECT_LT((o[j - 1]->bodyMath->GetPosition(o[j]->startJD) - o[j]->bodyMath->GetPosition(o[j]->startJD)).magnitude(),
                  1e-12);
    EXPECT_EQ(o[4]->orbitType, Type::Stationary);
    EXPECT_EQ(philae->StationaryOrbit(), o[4].get());
    ExpectFinite(*philae);
    // Without its carrier it is left out.
    registry.missions.clear();
    // The lander's build fails because it has no leg to start from.
    EXPECT_THROW(Build(Philae()), MissionBuildError);
}

TEST_F(CometOrbitBuildersTest, TheCometsNewOrbitRebuildsEachChainOnceAlsoAfterASecondBuild) {
    MissionSolarObject& rosetta = Carrier(Rosetta());
    auto philae = Build(Philae());
    // Each orbit has its own drift along z, so each change really moves the comet.
    auto newOrbit = [](double vz) {
        return std::make_shared<Testing::SpinningBody>(
            [vz](double jd) { return Vector3D(30000, 300, 10000) + Vector3D(1, 0, vz) * (jd - 2451545.0); }, 1000.0);
    };
    comet->baseObject()->ChangeBody(newOrbit(-2.5));
    // A rebuild is counted only after it has succeeded, so a count of one also says that it did
    // not fail and keep the old chain.
    EXPECT_EQ(rosetta.RebuildCount(), 1);
    EXPECT_EQ(philae->RebuildCount(), 1);
    // The rebuilt lander rests on its new list's segment.
    EXPECT_EQ(philae->StationaryOrbit(), philae->baseObject()->orbits.back().get());
    ExpectFinite(*philae);
    ExpectFinite(rosetta);

    // Built once more on the same mission objects: still one rebuild each.
    RosettaOrbitBuilder(registry).CreateOrbits(rosetta, Rosetta(), comet);
    PhilaeOrbitBuilder(registry).CreateOrbits(*philae, Philae(), comet);
    comet->baseObject()->ChangeBody(newOrbit(-3));
    EXPECT_EQ(rosetta.RebuildCount(), 2);
    EXPECT_EQ(philae->RebuildCount(), 2);

    // Gone with the missions.
    philae.reset();
    registry.missions.clear();
    // False here means that nobody was left to notify.
    EXPECT_FALSE(comet->baseObject()->OrbitsNeedToUpdate.Raise());
}

TEST_F(CometOrbitBuildersTest, AParentThatIsNoCometLeavesThemOut) {
    // No carrier is registered for the lander, yet the message names the parent: the comet check
    // comes before the carrier is looked up.
    for (const MissionData& record : {Packaged(200400601), Packaged(200400603)}) {
        try {
            Build(record);
            ADD_FAILURE() << record.id << " built about the Sun";
        } catch (const MissionBuildError& e) {
            EXPECT_EQ(e.reason, MissionBuildError::Reason::MissingBody);
            EXPECT_EQ(std::string(e.what()), "the parent Sun is no comet");
        }
    }
}
