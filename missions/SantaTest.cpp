#include "missions/Santa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "missions/builders/SantaOrbitBuilder.h"
#include "missions/testdata/MissionFixture.h"
#include "sky/InfoState.h"
#include "sky/testdata/SolarSystemFixture.h"

using namespace Tarq::Sky;
using Engine::Quaternion;
using Engine::Vector3;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;

namespace {

class SantaTest : public ::testing::Test {
protected:
    void SetUp() override { InfoState::infoFade = 1; }
    void TearDown() override { InfoState::infoFade = 1; }
};

bool Near(const Vector3D& a, const Vector3D& b, double tolerance) { return (a - b).magnitude() < tolerance; }

}  // namespace

TEST_F(SantaTest, TheBoostRisesInHalfASecondAndFallsOverFive) {
    struct Case {
        float left, boost, tolerance;
    };
    for (const Case& c : {Case{5.5f, 0, 1e-6f}, Case{5, 10, 1e-6f}, Case{0.0001f, 0.0004f, 1e-5f}, Case{5.25f, 2.5f, 1e-5f}})
        EXPECT_NEAR(Santa::BoostAt(c.left), c.boost, c.tolerance) << c.left;
    // Through the sleigh: the boost after half a second is the full one, and a second selection
    // while it runs starts nothing.
    Santa santa(0);
    santa.Accelerate();
    EXPECT_FLOAT_EQ(santa.BoostTime(), 5.5f);
    santa.Update(Vector3D::zero, QuaternionD::identity, nullptr, 0.5f);
    EXPECT_NEAR(santa.boost(), 0, 1e-6);
    santa.Accelerate();
    EXPECT_FLOAT_EQ(santa.BoostTime(), 5.0f);
    santa.Update(Vector3D::zero, QuaternionD::identity, nullptr, 0.1f);
    EXPECT_NEAR(santa.boost(), 10, 1e-4);
}

TEST_F(SantaTest, ItCirclesTheObserverOnItsEllipse) {
    Santa santa(90);
    const Vector3D observer(1, 2, 3);
    santa.Update(observer, QuaternionD::identity, nullptr, 0);
    // At the start: (5, 0, 0.2) in the ellipse's axes, turned by the heading, 40 radii out.
    const Vector3 start = santa.ellipseRotation * Vector3(5, 0, 0.2f);
    EXPECT_TRUE(Near(santa.position, Vector3D(start) * 40 + observer, 1e-4));
    EXPECT_TRUE(Near(santa.GetDirection(Vector3D::zero), Vector3D(start).normalized(), 1e-6));
    EXPECT_EQ(santa.scale(), Vector3(1, 1, 1));
    // A quarter and three quarters round (0.04 radians a second): up 0.5, down 2.5.
    const float quarter = std::numbers::pi_v<float> / 2 / 0.04f;
    santa.Update(observer, QuaternionD::identity, nullptr, quarter);
    EXPECT_TRUE(Near(santa.position, Vector3D(santa.ellipseRotation * Vector3(0, 0.5f, 0.2f)) * 40 + observer, 1e-3));
    santa.Update(observer, QuaternionD::identity, nullptr, 2 * quarter);
    EXPECT_TRUE(Near(santa.position, Vector3D(santa.ellipseRotation * Vector3(0, -2.5f, 0.2f)) * 40 + observer, 1e-3));
}

TEST_F(SantaTest, AFadedSkyHoldsItStill) {
    Santa santa(30);
    santa.Update(Vector3D::zero, QuaternionD::identity, nullptr, 1);
    const Vector3D position = santa.position;
    const Quaternion rotation = santa.rotation();
    const float clock = santa.SantaTime();
    InfoState::infoFade = 0;
    santa.Update(Vector3D(5, 5, 5), QuaternionD::identity, nullptr, 3);
    EXPECT_EQ(santa.position, position);
    EXPECT_EQ(santa.rotation(), rotation);
    EXPECT_EQ(santa.SantaTime(), clock);
}

TEST_F(SantaTest, TheRollEndsInTheStartingAttitude) {
    Santa plain(0), rolling(0);
    rolling.Accelerate();
    // Both at the same place on the ellipse when the boost is over (the rolling one has flown
    // farther, so compare the roll alone): at the boost's end the extra turn is a whole one.
    for (int i = 0; i < 56; ++i) rolling.Update(Vector3D::zero, QuaternionD::identity, nullptr, 0.1f);
    EXPECT_LT(rolling.BoostTime(), 1e-6f);
    plain.Update(Vector3D::zero, QuaternionD::identity, nullptr, rolling.SantaTime());
    EXPECT_TRUE(Near(plain.position, rolling.position, 1e-3));
    EXPECT_GT(std::abs(Quaternion::Dot(plain.rotation(), rolling.rotation())), 0.999f);
    EXPECT_EQ(rolling.tag(), "Santa");
    EXPECT_EQ(rolling.type(), SkyObjectType::UFO);
    EXPECT_EQ(rolling.GetMagnitude(nullptr, 0, Testing::FixedNavigator()), 0);
}

// ---- The seasonal record's trajectory --------------------------------------------------------------

using SantaOrbitTest = Testing::MissionTest;

TEST_F(SantaOrbitTest, RecordZeroFliesOneOrbitFromAPeriodAfterItsLaunch) {
    const MissionData& record = Packaged(0);
    auto santa = Build(record);
    const auto& o = santa->baseObject()->orbits;
    ASSERT_EQ(o.size(), 1u);
    const double P = record.OrbitData->Period;
    EXPECT_DOUBLE_EQ(o[0]->startJD, record.launchJD + P);
    EXPECT_EQ(o[0]->finishJD, record.stopJD);
    EXPECT_EQ(o[0]->name, "Santa geo");
    EXPECT_EQ(santa->tag(), "Santa");
    // A circle of 6562.13 km at first, the record's ellipse from a day later.
    auto& leg = *o[0]->bodyMath;
    EXPECT_NEAR(leg.GetPosition(record.launchJD + P / 2).magnitude() * 6371, 6562.13, 1e-6);
    const double later = leg.GetPosition(record.launchJD + P + 2).magnitude() * 6371;
    EXPECT_GE(later, 6586 - 1e-6);
    try {
        auto other = record;
        other.id = 5;
        Build(other);
        ADD_FAILURE() << "another id flew the sleigh's orbit";
    } catch (const MissionBuildError& e) {
        EXPECT_EQ(std::string(e.what()), "Unknown Santa");
    }
}

TEST_F(SantaTest, ItsHeadingComesFromTheSeededRandomSource) {
    Engine::Random::InitState(5);
    Santa a;
    Engine::Random::InitState(5);
    Santa b;
    Engine::Random::InitState(6);
    Santa c;
    EXPECT_EQ(a.ellipseRotation, b.ellipseRotation);
    EXPECT_FALSE(a.ellipseRotation == c.ellipseRotation);
    // About the up axis only.
    const Vector3 up = a.ellipseRotation * Vector3(0, 1, 0);
    EXPECT_NEAR(up.y, 1, 1e-6);
}
