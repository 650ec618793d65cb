/*
 * Checks the observer's body-fixed geometry, the navigator's world frame and the way a change of
 * place spreads, on a synthetic Sun and planet with known motion. Results on the sphere are
 * compared with values worked out by hand, those on the Earth's ellipsoid with ERFA. Positions are
 * in Earth radii of 6371 km, so a difference has to be multiplied by that radius to be read as a
 * length. The test of a changed place reads the vectors beforehand, because a filled memo is
 * needed to show that the change clears it.
 */
#include "sky/PlanetNavigator.h"

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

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
// day about a tilted axis. Any planet but the Earth (id 4 here) carries its observer on a sphere.
struct Planet {
    explicit Planet(int id = 4, const char* name = "Mars") : planet{PlanetObject{id, name, 0, 6371, 1, 1, 1, true, 0, false}, &sun, body, false} {}
    // Members are built in the order of declaration, so sun and body have to stand before planet,
    // whose initializer uses both.
    PlanetSolarObject sun{PlanetObject{0, "Sun", 0, 695700, 1, 1, 1, true, 0, false}, nullptr,
                          Astronomy::Testing::PointBody(Vector3D::zero, 365), false};
    std::shared_ptr<Astronomy::Testing::FunctionBody> body = Rotating();
    PlanetSolarObject planet;

    static std::shared_ptr<Astronomy::Testing::FunctionBody> Rotating() {
        auto b = Astronomy::Testing::PointBody(Vector3D(100, 0, 0), 365);
        b->SetRotation(std::make_unique<Astronomy::Planets::Orrery::Rotation::UniformRotationModel>(1, 0, 2451545, 23, 10));
        return b;
    }
};

// Latitude 90 at longitude 0 gives up (0, 1, 0) and north (-1, 0, 0), as north still follows the
// longitude there. The comparison needs a tolerance because the cosine of 90 degrees does not come
// out as exactly 0.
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
    // At a slanted place no component is zero, so a flipped sign in a single one would spoil the
    // right angle.
    LocationObserver observer(&p.planet, Location(37, -122, 0));
    EXPECT_NEAR(Vector3D::Dot(observer.GetLocalDirection(), observer.GetLocalForward()), 0, 1e-15);
}

TEST(LocationObserverTest, AltitudeAddsToTheRadiusInEarthRadii) {
    Planet p;
    LocationObserver observer(&p.planet, Location(10, 20, 100));
    // The planet's radius is one unit of 6371 km, so 100 m adds about 0.0000157 to it.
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
    // Writes the same place again: the count of 2 shows that an equal place is announced as well,
    // and the latitude seen in the handler that the store comes before the signal.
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
    // On a sphere the vertical coincides with the direction from the centre; on the ellipsoid this
    // would fail between the equator and the poles.
    ExpectNear(navigator.Position(t).normalized(), navigator.Up(t), 1e-15);
    const QuaternionD look = navigator.LookRotation(t);
    ExpectNear(look * Vector3D(0, 0, 1), navigator.Forward(t), 1e-12);
    ExpectNear(look * Vector3D(0, 1, 0), navigator.Up(t), 1e-12);
    ExpectNear(navigator.NorthPolePosition(t), navigator.PlanetLocalRotation(t) * Vector3D(0, 1, 0), 1e-15);
}

// On the Earth the observer stands where the propagator's site does: on the WGS-84 ellipsoid at
// the geodetic latitude, up along the ellipsoid's normal. ERFA's geodetic-to-geocentric
// conversion is the oracle; a sphere of 6371 km puts these places 7-21 km off.
TEST(PlanetNavigatorTest, OnTheEarthTheObserverStandsOnTheWgs84Ellipsoid) {
    Planet earth(3, "Earth");
    const double t = 2460000.3;
    struct Case {
        double lat, lon, altitudeM;
    };
    const Case cases[] = {{0, 0, 0}, {90, 0, 0}, {-90, 0, 0}, {45, 10, 0}, {51.48, -0.01, 45},
                          {-33.9, 151.2, 1500}, {64.1, -21.9, 0}, {-77.85, 166.67, 3000}};
    for (const Case& c : cases) {
        PlanetNavigator navigator(&earth.planet, Location(c.lat, c.lon, c.altitudeM));
        double xyz[3];
        // ERFA takes longitude before latitude, both in radians, with the height and the result in
        // metres, and returns 0 on success.
        ASSERT_EQ(eraGd2gc(ERFA_WGS84, c.lon * std::numbers::pi / 180, c.lat * std::numbers::pi / 180, c.altitudeM, xyz), 0);
        // ERFA's z is the pole and its y lies along longitude 90, so the two swap to fit the
        // body's axes, and metres become Earth radii.
        const Vector3D bodyFixed = Vector3D(xyz[0], xyz[2], xyz[1]) / 6371000.0;
        const Vector3D world = navigator.PlanetLocalRotation(t) * bodyFixed;
        // One millimetre.
        EXPECT_LT((navigator.Position(t) - world).magnitude() * 6371000, 1e-3) << c.lat << " " << c.lon;
        EXPECT_NEAR(navigator.Observer().GetDistanceFromCenter(), bodyFixed.magnitude(), 1e-15) << c.lat;
        // Up is the ellipsoid's normal: the geodetic latitude, not the geocentric one.
        const Vector3D up = QuaternionD::Conjugate(navigator.PlanetLocalRotation(t)) * navigator.Up(t);
        EXPECT_NEAR(std::asin(up.y) * 180 / std::numbers::pi, c.lat, 1e-9);
    }
    // The equatorial and polar radii of WGS-84.
    PlanetNavigator equator(&earth.planet, Location(0, 0, 0)), pole(&earth.planet, Location(90, 0, 0));
    EXPECT_NEAR(equator.Position(t).magnitude() * 6371, 6378.137, 1e-9);
    EXPECT_NEAR(pole.Position(t).magnitude() * 6371, 6356.7523142, 1e-6);
}

TEST(PlanetNavigatorTest, ChangeOfPlaceReachesTheCachedDateAndTheCopies) {
    Planet p;
    PlanetNavigator navigator(&p.planet, Location(0, 0, 0));
    const double t = 2451545.5;
    const Vector3D before = navigator.Up(t);
    ExpectNear(navigator.Up(t), before, 0);
    // The copy shares the observer but has memos of its own, so the single change of place below
    // has to reach both.
    PlanetNavigator copy(navigator, t + 3);
    const Vector3D copyBefore = copy.Up();
    navigator.Observer().SetCurrentLocation(Location(90, 0, 0));
    // Moving from the equator to the pole turns the vertical by 90 degrees, a difference of about
    // 1.41 whatever the rotation; a stale vector would give 0.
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
    // Equal addresses show that the observer is shared although the dates differ.
    EXPECT_EQ(&copy.Observer(), &navigator.Observer());
    EXPECT_EQ(PlanetNavigator(navigator).JD(), 2451545);
}

}  // namespace
}  // namespace Tarq::Sky
