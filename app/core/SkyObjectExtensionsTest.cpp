/*
 * Checks the sky object queries against a star and against solar objects whose bodies are built
 * from hand-made orbit segments. Body supplies a craft that rests, launches and then orbits on
 * consecutive dates, so one object can exercise each phase by changing only the date. The fixture
 * pins the shared clock at J2000 + 3, inside the orbiting segment, for the queries that take no
 * date. Further tests cover rotation and the orrery's choice of types.
 */
#include "app/core/SkyObjectExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/legs/LaunchBodyMath.h"
#include "ephemeris/testdata/TestBodies.h"
#include "sky/BaseSolarObject.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Mirosa {
namespace {

using Astronomy::Testing::FunctionBody;
using Sky::SkyObjectType;
using Sky::SolarOrbit;
using Vec = MathLib::Vector3D;

constexpr double J2000 = 2451545.0;

// The model ignores the date and returns the same point, so expected values need no orbital
// calculation. The lambda keeps its own copy of p.
std::shared_ptr<FunctionBody> Fixed(Vec p) {
    return std::make_shared<FunctionBody>([p](double) { return p; });
}

// Segments [J2000, +1) resting on the parent, [+1, +2) being launched, then orbiting.
std::unique_ptr<Sky::BaseSolarObject> Body(Sky::BaseSolarObject* earth) {
    auto rest = std::make_shared<SolarOrbit>("rest", earth, SolarOrbit::OrbitType::Stationary, Fixed({1, 0, 0}), false, 0);
    rest->startJD = J2000;
    rest->finishJD = J2000 + 1;
    // The type is Passing, so IsStationarSolarObject must answer false here, while the
    // LaunchBodyMath model is what makes IsSolarObjectAtLaunch answer true.
    auto launch = std::make_shared<SolarOrbit>(
        "launch", earth, SolarOrbit::OrbitType::Passing,
        std::make_shared<Astronomy::LaunchBodyMath>(Fixed({0, 0, 0}), nullptr, J2000 + 1, J2000 + 2, Vec(0, 0, 1), 51.6),
        false, 0);
    launch->startJD = J2000 + 1;
    launch->finishJD = J2000 + 2;
    // This segment gets a start but no finishJD; the tests look it up at J2000 + 2.5 and J2000 +
    // 3.
    auto orbit = std::make_shared<SolarOrbit>("orbit", earth, SolarOrbit::OrbitType::Orbiting, Fixed({0, 2, 0}), true, 0);
    orbit->startJD = J2000 + 2;
    return std::make_unique<Sky::BaseSolarObject>("craft", Sky::BaseSolarObject::OrbitList{rest, launch, orbit}, 1.0);
}

class SkyObjectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a singleton shared by all tests in the process, so TearDown has to switch
        // now mode back on.
        Sky::TimeManager::Instance().SetNowMode(false);
        Sky::TimeManager::Instance().SetJD(J2000 + 3);
    }
    void TearDown() override { Sky::TimeManager::Instance().SetNowMode(true); }
    // The segments hold a raw pointer to this body as their parent. As a fixture member it
    // outlives the objects local to each test.
    Sky::BaseSolarObject earth{"Earth", 6371};
};

TEST_F(SkyObjectExtensionsTest, AStarASatelliteAndAMission) {
    Sky::Star star;
    // The two positions differ so that an answer taken from the wrong field shows up in the zero
    // point checks below.
    star.realPosition = {1, 2, 3};
    star.position = {4, 5, 6};
    Sky::SolarObject satellite(25544, SkyObjectType::Satellite, "ISS", Body(&earth), false);
    Sky::SolarObject mission(7, SkyObjectType::Mission, "Lander", Body(&earth), false);
    satellite.position = {7, 8, 9};

    // Resting, then launched, then in orbit.
    for (const Sky::SkyObject* o : {static_cast<const Sky::SkyObject*>(&satellite), static_cast<const Sky::SkyObject*>(&mission)}) {
        EXPECT_TRUE(SkyObjectExtensions::IsStationarSolarObject(o, J2000 + 0.5));
        EXPECT_FALSE(SkyObjectExtensions::IsStationarSolarObject(o, J2000 + 1.5));
        EXPECT_TRUE(SkyObjectExtensions::IsSolarObjectAtLaunch(o, J2000 + 1.5));
        EXPECT_FALSE(SkyObjectExtensions::IsSolarObjectAtLaunch(o, J2000 + 2.5));
        EXPECT_FALSE(SkyObjectExtensions::IsStationar(o));  // the clock is at J2000 + 3
        EXPECT_NE(SkyObjectExtensions::GetBodyMath(o), nullptr);
        // With directFlight true only resting and launching can require a preflight, so the answer
        // turns false at J2000 + 3 for both types.
        EXPECT_TRUE(SkyObjectExtensions::PreflightRequired(o, J2000 + 0.5, true));
        EXPECT_TRUE(SkyObjectExtensions::PreflightRequired(o, J2000 + 1.5, true));
        EXPECT_FALSE(SkyObjectExtensions::PreflightRequired(o, J2000 + 3, true));
        EXPECT_FALSE(SkyObjectExtensions::IsEnabledInOrrery(o));
    }
    // Off the ground, a satellite needs a preflight, a mission only on a Kepler-type model.
    EXPECT_TRUE(SkyObjectExtensions::PreflightRequired(&satellite, J2000 + 3, false));
    // The clock is in the orbiting segment, whose model is a FunctionBody. The false answer
    // depends on that class failing the cast to BodyMath.
    EXPECT_FALSE(SkyObjectExtensions::PreflightRequired(&mission, J2000 + 3, false));

    EXPECT_FALSE(SkyObjectExtensions::IsStationarSolarObject(&star, J2000 + 0.5));
    EXPECT_FALSE(SkyObjectExtensions::IsSolarObjectAtLaunch(&star, J2000 + 1.5));
    EXPECT_EQ(SkyObjectExtensions::GetBodyMath(&star), nullptr);
    EXPECT_FALSE(SkyObjectExtensions::PreflightRequired(&star, J2000, false));
    EXPECT_TRUE(SkyObjectExtensions::IsEnabledInOrrery(&star));

    EXPECT_EQ(SkyObjectExtensions::GetPositionForZeroPoint(&star), Vec(1, 2, 3));
    EXPECT_EQ(SkyObjectExtensions::GetPositionForZeroPoint(&satellite), Vec(7, 8, 9));
    EXPECT_EQ(SkyObjectExtensions::GetScaledRealPosition(&star, J2000), Vec(1, 2, 3));
    EXPECT_EQ(SkyObjectExtensions::Log(nullptr), "null");
    EXPECT_EQ(SkyObjectExtensions::GetCommonParent(&satellite, &satellite), &satellite);
    // Both craft have Earth as the parent of their segments, yet the answer is null: the two
    // arguments are compared with each other, and their parents are not looked up.
    EXPECT_EQ(SkyObjectExtensions::GetCommonParent(&satellite, &mission), nullptr);
    EXPECT_EQ(SkyObjectExtensions::GetParent(&satellite, J2000), nullptr);
}

// A star turns about the world's up axis (the ecliptic pole) once in 25.05 days.
TEST_F(SkyObjectExtensionsTest, AStarTurnsAboutTheEclipticPoleOnceIn25Days) {
    Sky::Star star;
    const Vec x(1, 0, 0);
    // The last date lies about 39.9 turns after J2000 (1000.2 / 25.05), so the rotation is also
    // tried far from the epoch.
    for (double jd : {J2000, J2000 + 3.7, J2000 + 1000.2}) {
        SCOPED_TRACE(jd);
        const MathLib::QuaternionD q = SkyObjectExtensions::GetLocalRotation(&star, jd);
        // The y axis is the world's up. It must stay in place, which leaves only a turn about it,
        // and x must then stay in the plane y = 0.
        const Vec up = q * Vec(0, 1, 0);
        EXPECT_NEAR(up.y, 1, 1e-6);
        const Vec a = q * x;
        EXPECT_NEAR(a.y, 0, 1e-6);
        const Vec quarter = SkyObjectExtensions::GetLocalRotation(&star, jd + 25.05 / 4) * x;
        EXPECT_NEAR(Vec::Dot(a, quarter), 0, 1e-5);
        // Half a period, 12.525 days, must reverse the vector. This rules out a model that turns
        // twice as fast, which would also pass the whole-turn check.
        const Vec half = SkyObjectExtensions::GetLocalRotation(&star, jd + 25.05 / 2) * x;
        EXPECT_NEAR(Vec::Dot(a, half), -1, 1e-5);
        const Vec whole = SkyObjectExtensions::GetLocalRotation(&star, jd + 25.05) * x;
        EXPECT_NEAR(Vec::Dot(a, whole), 1, 1e-5);
    }
}

// A solar object answers with its own body's rotation.
TEST_F(SkyObjectExtensionsTest, ASolarObjectTurnsAsItsBodyDoes) {
    auto orbit = std::make_shared<SolarOrbit>("orbit", &earth, SolarOrbit::OrbitType::Orbiting, Fixed({0, 2, 0}), true, 0);
    orbit->startJD = J2000;
    // The axis is z, while a star turns about y, so the two answers cannot be confused.
    const MathLib::QuaternionD own = MathLib::QuaternionD::AngleAxis(0.7, Vec(0, 0, 1));
    // The callback returns the same rotation for any date, so the date passed below only has to
    // fall in the segment.
    orbit->GetSelfRotation = [own](double) { return own; };
    Sky::SolarObject craft(5, SkyObjectType::Satellite, "craft",
                           std::make_unique<Sky::BaseSolarObject>("craft", Sky::BaseSolarObject::OrbitList{orbit}, 1.0),
                           false);
    const MathLib::QuaternionD q = SkyObjectExtensions::GetLocalRotation(&craft, J2000 + 1);
    EXPECT_NEAR(q.x, own.x, 1e-12);
    EXPECT_NEAR(q.y, own.y, 1e-12);
    EXPECT_NEAR(q.z, own.z, 1e-12);
    EXPECT_NEAR(q.w, own.w, 1e-12);
    // Not the star's answer.
    Sky::Star star;
    const MathLib::QuaternionD s = SkyObjectExtensions::GetLocalRotation(&star, J2000 + 1);
    // A turn about y has no z component, so own's z part alone separates the two rotations.
    EXPECT_GT(std::abs(s.w - q.w) + std::abs(s.z - q.z), 1e-3);
}

TEST_F(SkyObjectExtensionsTest, TheOrreryShowsPlanetsButTheTenthAndTheTypesOutsideSatelliteToMission) {
    struct Case {
        int id;
        SkyObjectType type;
        bool shown;
    };
    // Only planets are judged by id, so the other rows can share id 1. UFO and DeepSpace are shown
    // because their enum values lie outside the hidden range.
    const Case cases[] = {{3, SkyObjectType::Planet, true},     {10, SkyObjectType::Planet, false},
                          {1, SkyObjectType::Satellite, false}, {1, SkyObjectType::Asteroid, false},
                          {1, SkyObjectType::Dwarf, false},     {1, SkyObjectType::Comet, false},
                          {1, SkyObjectType::Mission, false},   {1, SkyObjectType::UFO, true},
                          {1, SkyObjectType::DeepSpace, true}};
    for (const Case& c : cases) {
        // A body without orbits is enough, since the query reads only the type and the id.
        Sky::SolarObject o(c.id, c.type, "x", std::make_unique<Sky::BaseSolarObject>("x", 1.0), false);
        EXPECT_EQ(SkyObjectExtensions::IsEnabledInOrrery(&o), c.shown) << c.id << " " << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace Tarq::Mirosa
