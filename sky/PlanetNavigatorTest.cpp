#include "sky/PlanetNavigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/testdata/TestBodies.h"
#include "ephemeris/theories/UniformRotationModel.h"
#include "sky/PlanetSolarObject.h"

namespace Tarq::Sky {
namespace {

using LocationService::Location;
using MathLib::QuaternionD;
using MathLib::Vector3D;

void ExpectNear(const Vector3D& a, const Vector3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A planet of one Earth radius at rest at (100, 0, 0) from a Sun at the origin, spinning once a
// day about a tilted axis.
struct Planet {
    PlanetSolarObject sun{PlanetObject{0, "Sun", 0, 695700, 1, 1, 1, true, 0, false}, nullptr,
                          Astronomy::Testing::PointBody(Vector3D::zero, 365), false};
    std::shared_ptr<Astronomy::Testing::FunctionBody> body = Rotating();
    PlanetSolarObject planet{PlanetObject{3, "Earth", 0, 6371, 1, 1, 1, true, 0, false}, &sun, body, false};

    static std::shared_ptr<Astronomy::Testing::FunctionBody> Rotating() {
        auto b = Astronomy::Testing::PointBody(Vector3D(100, 0, 0), 365);
        b->SetRotation(std::make_unique<Astronomy::Planets::Orrery::Rotation::UniformRotationModel>(1, 0, 2451545, 23, 10));
        return b;
    }
};

TEST(LocationObserverTest, BodyFixedUpAndNorth) {
    Planet p;
    struct Case {
        double lat, lon;
        Vector3D up, forward;
    };
    const Case cases[] = {{0, 0, {1, 0, 0}, {0, 1, 0}},
                          {90, 0, {0, 1, 0}, {-1, 0, 0}},
                          {0, 90, {0, 0, 1}, {0, 1, 0}},
                          {-90, 0, {0, -1, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        LocationObserver observer(&p.planet, Location(c.lat, c.lon, 0));
        ExpectNear(observer.GetLocalDirection(), c.up);
        ExpectNear(observer.GetLocalForward(), c.forward);
    }
    LocationObserver observer(&p.planet, Location(37, -122, 0));
    EXPECT_NEAR(Vector3D::Dot(observer.GetLocalDirection(), observer.GetLocalForward()), 0, 1e-15);
}

TEST(LocationObserverTest, AltitudeAddsToTheRadiusInEarthRadii) {
    Planet p;
    LocationObserver observer(&p.planet, Location(10, 20, 100));
    EXPECT_DOUBLE_EQ(observer.GetDistanceFromHorizon(), 100 / 6371000.0);
    EXPECT_DOUBLE_EQ(observer.GetDistanceFromCenter(), 1 + 100 / 6371000.0);
}

TEST(LocationObserverTest, EveryWriteOfThePlaceIsAnnounced) {
    Planet p;
    LocationObserver observer(&p.planet, Location(10, 20, 0));
    int raised = 0;
    double seen = 0;
    auto c = observer.LocationChanged.Subscribe([&] {
        ++raised;
        seen = observer.CurrentLocation().Latitude();
    });
    observer.SetCurrentLocation(Location(11, 20, 0));
    observer.SetCurrentLocation(Location(11, 20, 0));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(seen, 11);
}

TEST(PlanetNavigatorTest, PositionCentreAndLocalFrame) {
    Planet p;
    PlanetNavigator navigator(&p.planet, Location(30, 45, 100));
    const double t = 2451545.25;
    ExpectNear(navigator.Center(t), Vector3D(100, 0, 0), 1e-9);
    EXPECT_NEAR(navigator.Position(t).magnitude(), 1 + 100 / 6371000.0, 1e-15);
    ExpectNear(navigator.Position(t).normalized(), navigator.Up(t), 1e-15);
    const QuaternionD look = navigator.LookRotation(t);
    ExpectNear(look * Vector3D(0, 0, 1), navigator.Forward(t), 1e-12);
    ExpectNear(look * Vector3D(0, 1, 0), navigator.Up(t), 1e-12);
    ExpectNear(navigator.NorthPolePosition(t), navigator.PlanetLocalRotation(t) * Vector3D(0, 1, 0), 1e-15);
}

TEST(PlanetNavigatorTest, ChangeOfPlaceReachesTheCachedDateAndTheCopies) {
    Planet p;
    PlanetNavigator navigator(&p.planet, Location(0, 0, 0));
    const double t = 2451545.5;
    const Vector3D before = navigator.Up(t);
    ExpectNear(navigator.Up(t), before, 0);
    PlanetNavigator copy(navigator, t + 3);
    const Vector3D copyBefore = copy.Up();
    navigator.Observer().SetCurrentLocation(Location(90, 0, 0));
    EXPECT_GT((navigator.Up(t) - before).magnitude(), 1);
    EXPECT_GT((copy.Up() - copyBefore).magnitude(), 1);
    ExpectNear(copy.Up(), navigator.Up(t + 3), 1e-15);
}

TEST(PlanetNavigatorTest, CopyWithADateKeepsItsOwnDate) {
    Planet p;
    PlanetNavigator navigator(&p.planet, Location(0, 0, 0));
    navigator.SetJD(2451545);
    PlanetNavigator copy(navigator, 2460000);
    EXPECT_EQ(copy.JD(), 2460000);
    EXPECT_EQ(navigator.JD(), 2451545);
    EXPECT_EQ(&copy.Observer(), &navigator.Observer());
    EXPECT_EQ(PlanetNavigator(navigator).JD(), 2451545);
}

}  // namespace
}  // namespace Tarq::Sky
