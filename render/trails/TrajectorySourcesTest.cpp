// The three orbit-line sources over small hand-made systems of circular orbits: a Sun at rest, an
// Earth circling it, a moon circling the Earth (the registry's Sun, Earth and Moon), and bodies
// that change parent at a date.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/trails/OrbitTrajectoryObject.h"
#include "render/trails/PlaneTrajectoryObject.h"
#include "render/trails/SolarTrajectoryObject.h"
#include "render/trails/Trajectory.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "sky/InfoState.h"

namespace Tarq::Sky::Trails {
namespace {

using MathLib::Vector3D;
using Testing::CircleBody;
using Testing::CircleBodyMath;

Vector3D Circle(double radius, double period, double JD) {
    const double a = 2 * std::numbers::pi * JD / period;
    return {radius * std::cos(a), 0, radius * std::sin(a)};
}

class TrajectorySourcesTest : public Testing::TrailsTest {
protected:
    // After the manager's installation, so that each body gets its solar source; as in the
    // application, the bodies are made before the registry holds them.
    void SetUp() override {
        TrailsTest::SetUp();
        sun = CircleBody(0, "Sun", nullptr, 0, 1);
        earth = CircleBody(3, "Earth", sun->baseObject(), 100, 365);
        moon = CircleBody(31, "Moon", earth->baseObject(), 1, 27, true);
        registry.Hold({sun, earth, moon});
    }
    // Every source a solar object gets from now on is the solar source.
    static SolarTrajectoryObject& SourceOf(SolarObject& o) {
        return dynamic_cast<SolarTrajectoryObject&>(*o.TrajectoryObject());
    }

    Testing::HandMadeObjects registry;
    std::shared_ptr<SolarObject> sun, earth, moon;
};

TEST_F(TrajectorySourcesTest, APositionAcrossAChangeOfParentStaysRelativeToTheReferenceBody) {
    // Around the Earth until JD 100, then around the Sun.
    auto near = std::make_shared<SolarOrbit>("near", earth->baseObject(), std::make_shared<CircleBodyMath>(2, 10), true, 0);
    auto far = std::make_shared<SolarOrbit>("far", sun->baseObject(), std::make_shared<CircleBodyMath>(50, 200), true, 0);
    near->finishJD = 100;
    far->startJD = 100;
    SolarObject craft(900, SkyObjectType::Planet, "craft",
                      std::make_unique<BaseSolarObject>("craft", BaseSolarObject::OrbitList{near, far}, 1), false);
    SetClock(50);
    auto& source = SourceOf(craft);
    ASSERT_EQ(source.TrajectoryParent(), earth->baseObject());
    EXPECT_LT(Vector3D::Distance(source.TrajectoryPosition(40, false), Circle(2, 10, 40)), 1e-9);
    // On the Sun's segment: its own offset, plus the Sun's place, minus the Earth's.
    EXPECT_LT(Vector3D::Distance(source.TrajectoryPosition(150, false), Circle(50, 200, 150) - Circle(100, 365, 150)),
              1e-9);
    EXPECT_EQ(source.TrajectoryOrbit(150), far.get());
    // The focus puts reference-relative positions in the scene: the Earth's heliocentric place.
    Testing::CameraViewer viewer;
    EXPECT_LT(Vector3D::Distance(source.TrajectoryFocus(150, viewer, false), Circle(100, 365, 150)), 1e-9);
}

TEST_F(TrajectorySourcesTest, PeriodsAndSizesAreThoseOfTheBodyOrOfTheAncestorCirclingTheReference) {
    auto& source = SourceOf(*moon);
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 27);
    EXPECT_DOUBLE_EQ(source.TrajectorySize(10, false), 1);
    // Drawn about the Sun: the Earth's orbit is the line's.
    source.SetTrajectoryParent(sun->baseObject());
    EXPECT_EQ(source.ReferenceObject(10), earth->baseObject());
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 365);
    EXPECT_DOUBLE_EQ(source.TrajectorySize(10, false), 100);
    earth->baseObject()->OrbitLocalMultiplier = 2;
    EXPECT_DOUBLE_EQ(source.TrajectorySize(10, true), 200);
    // Back about the Earth while the clock stands still: the answers kept for this date belonged
    // to the other reference body and are not reused.
    source.SetTrajectoryParent(earth->baseObject());
    EXPECT_EQ(source.ReferenceObject(10), moon->baseObject());
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 27);
    EXPECT_DOUBLE_EQ(source.TrajectorySize(10, false), 1);
}

TEST_F(TrajectorySourcesTest, AboutABodyItDoesNotCircleTheLineIsThatOfItsAncestorCirclingTheSun) {
    // The climb toward a reference that is no ancestor stops below the registry's Sun.
    auto mars = CircleBody(4, "Mars", sun->baseObject(), 150, 687);
    auto& source = SourceOf(*moon);
    source.SetTrajectoryParent(mars->baseObject());
    EXPECT_EQ(source.ReferenceObject(10), earth->baseObject());
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 365);
    EXPECT_DOUBLE_EQ(source.TrajectorySize(10, false), 100);
}

TEST_F(TrajectorySourcesTest, ABodyOfOneSegmentAnswersItsSegmentsPeriodAtOnce) {
    auto& source = SourceOf(*earth);
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 365);
    earth->baseObject()->ChangeBody(std::make_shared<CircleBodyMath>(100, 400));
    EXPECT_DOUBLE_EQ(source.TrajectoryPeriod(10), 400);  // same date, nothing kept
}

TEST_F(TrajectorySourcesTest, PeriodsAndSizesAreCapped) {
    auto huge = CircleBody(990, "huge", sun->baseObject(), 2e8, 2e7);
    EXPECT_EQ(huge->TrajectoryObject()->TrajectoryPeriod(0), Trajectory::MaxPeriod);
    EXPECT_EQ(huge->TrajectoryObject()->TrajectorySize(0, false), Trajectory::MaxSize);
    OrbitTrajectoryObject orbit(huge->baseObject()->orbits.front(), 1e-4);
    EXPECT_EQ(orbit.TrajectoryPeriod(0), Trajectory::MaxPeriod);
    EXPECT_EQ(orbit.TrajectorySize(0, false), Trajectory::MaxSize);
    EXPECT_EQ(orbit.TrajectoryObjectSize(true), 1e-4);
}

TEST_F(TrajectorySourcesTest, AFixedSegmentAnswersFromItsCacheAboutTheRegistrysEarth) {
    OrbitTrajectoryObject orbit(moon->baseObject()->orbits.front(), 1e-4);
    EXPECT_EQ(orbit.TrajectoryParent(), earth->baseObject());
    // Whatever the segment's own parent.
    EXPECT_EQ(OrbitTrajectoryObject(earth->baseObject()->orbits.front(), 1e-4).TrajectoryParent(), earth->baseObject());
    EXPECT_LT(Vector3D::Distance(orbit.TrajectoryPosition(5, true), Circle(1, 27, 5)), 1e-9);
    Testing::CameraViewer viewer;
    EXPECT_EQ(orbit.TrajectoryFocus(5, viewer, true), Vector3D::zero);
    // The viewer at the origin, the object 10 away: near = max(near plane, 10 cos 15° - 0.5).
    double near = 0, span = 0;
    orbit.TrajectoryLocalNearFar({10, 0, 0}, 5, viewer, near, span);
    EXPECT_NEAR(near, 10 * std::cos(15 * std::numbers::pi / 180) - 0.5, 1e-6);
    EXPECT_NEAR(near + span, 10.5, 1e-9);
}

TEST_F(TrajectorySourcesTest, AGroundTrackIsInDegreesWrappedAcrossTheDateLine) {
    PlaneTrajectoryObject track(earth->baseObject()->orbits.front(), 1e-4, 1.5);
    EXPECT_DOUBLE_EQ(track.TrajectoryPositionsDistance({179, 10, 0}, {-179, 10, 0}), 2);
    EXPECT_DOUBLE_EQ(track.TrajectoryPositionsDistance({-179, 10, 0}, {179, 13, 0}), std::sqrt(4 + 9));
    EXPECT_DOUBLE_EQ(track.TrajectoryPeriod(0), 1.5 * 365);
    // A Sun that does not turn: a quarter of the way round is longitude 90 on its surface.
    sun->baseObject()->orbits.front()->GetSelfRotation = [](double) { return MathLib::QuaternionD::identity; };
    const Vector3D p = track.TrajectoryPosition(365.0 / 4, false);
    EXPECT_NEAR(p.x, 90, 1e-6);
    EXPECT_NEAR(p.y, 0, 1e-6);
    double near = 0, span = 0;
    Testing::CameraViewer viewer;
    track.TrajectoryLocalNearFar(p, 0, viewer, near, span);
    EXPECT_EQ(near, -1e10);
    EXPECT_EQ(span, 1e10);
}

TEST_F(TrajectorySourcesTest, DepthPlanesFitTheOrbitExceptForMoonsWhichTakeTheirOwn) {
    Testing::CameraViewer viewer;
    viewer.Look({0, 500, 0}, {0, 0, 0}, {0, 0, 1});
    InfoState::infoFade = 1;
    auto& earthSource = SourceOf(*earth);
    double near = 0, span = 0;
    const Vector3D at = Circle(100, 365, 10);
    earthSource.TrajectoryLocalNearFar(at, 10, viewer, near, span);
    // The focus (the Sun) 500 away, the orbit 100 in size: from 400, at most 50.
    EXPECT_DOUBLE_EQ(near, 50);
    EXPECT_DOUBLE_EQ(span, std::min(viewer.FarMNear(), 600.0 - 50));

    double ownNear = 0, ownSpan = 0;
    SourceOf(*moon).TrajectoryLocalNearFar(at, 10, viewer, near, span);
    moon->GetLocalNearFar(10, viewer, ownNear, ownSpan, true);
    EXPECT_EQ(near, ownNear);
    EXPECT_EQ(span, ownSpan);
}

}  // namespace
}  // namespace Tarq::Sky::Trails
