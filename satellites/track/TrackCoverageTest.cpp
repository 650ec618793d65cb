// Contours on the ground: what a person on each contour point would see.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "satellites/testdata/TestTles.h"
#include "satellites/track/GeoMarker.h"
#include "satellites/track/Track.h"
#include "satellites/track/Utility.h"

namespace {

using namespace Corvath::Trellow::Track;

constexpr double Deg = 0.017453292519943295;
const Sgp4::EarthModel& Wgs84 = Sgp4::EarthModel::Wgs84();

// The elevation in degrees at which a point in space is seen from a ground point.
double ElevationFrom(const GeoTime& ground, const Sgp4::Vector& target) {
    Sgp4::Geo g = ground.geo;
    g.altitude = 0;
    return Sgp4::Site(g, ground.model).GetLookAngle(Sgp4::Eci{target, {}, ground.julianDate}).elevation / Deg;
}

template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(GeoMarkerTest, WalksAcrossThePole) {
    GeoMarker m(80, 30, 0);
    m.MoveNorth(20);
    EXPECT_NEAR(m.LatitudeDeg(), 80, 1e-12);
    EXPECT_NEAR(m.LongitudeDeg(), -150, 1e-12);
    // North on the far side is back over the pole, to the first meridian (which reads 30, not
    // -330); south from there goes on down it.
    m.MoveNorth(30);
    EXPECT_NEAR(m.LatitudeDeg(), 70, 1e-12);
    EXPECT_NEAR(m.LongitudeDeg(), 30, 1e-12);
    m.MoveSouth(50);
    EXPECT_NEAR(m.LatitudeDeg(), 20, 1e-12);
    EXPECT_NEAR(m.LongitudeDeg(), 30, 1e-12);
    m.MoveWest(40);
    EXPECT_NEAR(m.LongitudeDeg(), -10, 1e-12);
    GeoMarker south(-10, -20, 0);
    south.MoveSouth(100);  // over the South Pole
    EXPECT_NEAR(south.LatitudeDeg(), -70, 1e-12);
    EXPECT_NEAR(south.LongitudeDeg(), 160, 1e-12);
    south.MoveEast(30);
    EXPECT_NEAR(south.LongitudeDeg(), -170, 1e-12);
}

TEST(GeoMarkerTest, MidLatitudeTakesTheShortWay) {
    EXPECT_NEAR(GeoMarker::MidLatitude(GeoMarker(350 - 360, 0, 0), GeoMarker(10, 0, 0)).LatitudeDeg(), 0, 1e-12);
    GeoMarker a(-10, 0, 0), b(10, 0, 0);
    ASSERT_DOUBLE_EQ(a.m_UnitLatitude, 350);
    EXPECT_NEAR(GeoMarker::MidLatitude(a, b).m_UnitLatitude, 0, 1e-12);
    // From 40 N to 95 degrees beyond: the midpoint is on this side of the pole.
    GeoMarker near(40, 10, 0), far = near;
    far.MoveNorth(95);
    const GeoMarker mid = GeoMarker::MidLatitude(near, far);
    EXPECT_NEAR(mid.LatitudeDeg(), 87.5, 1e-12);
    EXPECT_NEAR(mid.LongitudeDeg(), 10, 1e-12);
}

TEST(GeoMarkerTest, Text) {
    EXPECT_EQ(GeoMarker(-33.8688, 151.2093, 0).ToString(), "33.869S 151.209E");
    EXPECT_EQ(GeoMarker(5, -5, 0).ToString(), " 5.000N   5.000W");
}

TEST(TrackCoverageTest, IntersectionWithTheEllipsoid) {
    EXPECT_EQ(ErrorOf([] { Utility::Intersection(Wgs84, Sgp4::Vector{6378.137, 0, 0}, Sgp4::Vector{0, 0, 0}); }),
              "Point p1 must have positive altitude");
    // From 1000 km above the equator straight down: the surface below, not the far side.
    const auto hit = Utility::Intersection(Wgs84, Sgp4::Vector{7378.137, 0, 0}, Sgp4::Vector{0, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, 6378.137, 1e-6);
    // Towards a point past the limb: no meeting.
    EXPECT_FALSE(Utility::Intersection(Wgs84, Sgp4::Vector{7378.137, 0, 0}, Sgp4::Vector{7378.137, 8000, 0}));
    // Towards a point outside the Earth whose segment passes through it: the nearer meeting.
    const auto through = Utility::Intersection(Wgs84, Sgp4::Vector{8000, 0, 100}, Sgp4::Vector{-8000, 0, 100});
    ASSERT_TRUE(through);
    EXPECT_GT(through->x, 6000);
    EXPECT_NEAR(Utility::EciAltitude(Wgs84, *through), 0, 1e-6);
}

TEST(TrackCoverageTest, LookAngleOfNinetyDegreesEndsAtTheSubpoint) {
    const Sgp4::Orbit iss(SatellitesTest::Iss());
    const GeoTime sub = Track::Subpoint(iss, 30.0, 0.0);
    const GeoTime p = Track::CoordOfLookAngle(sub, 90.0, iss.Position(30.0), true);
    EXPECT_LT(std::fabs(p.geo.latitude - sub.geo.latitude) / Deg, 0.05);
    EXPECT_LT(std::fabs(p.geo.longitude - sub.geo.longitude) / Deg, 0.05);
    // At 20 degrees, the point north of the subpoint sees the ISS at 20 degrees.
    const GeoTime north = Track::CoordOfLookAngle(sub, 20.0, iss.Position(30.0), true);
    EXPECT_GT(north.geo.latitude, sub.geo.latitude);
    EXPECT_NEAR(ElevationFrom(north, iss.Position(30.0)), 20.0, 0.05);
}

TEST(TrackCoverageTest, IsoElevationCircleSeesTheTargetAtItsAngle) {
    const Sgp4::Orbit iss(SatellitesTest::Iss());
    const Sgp4::Vector p = iss.Position(30.0);
    for (double angle : {0.0, 10.0, 45.0}) {
        SCOPED_TRACE(angle);
        const auto circle = Track::IsoElevationCircle(&iss, 30.0, angle, 100.0, 0.0);
        ASSERT_GT(circle.size(), 10u);
        for (const auto& g : circle) EXPECT_NEAR(ElevationFrom(g, p), angle, 1.0);
        // Points about 100 km apart around the whole circle.
        for (std::size_t i = 1; i < circle.size(); ++i)
            EXPECT_LT(Sgp4::GroundDistance(circle[i - 1].geo, circle[i].geo, Wgs84), 150.0);
    }
    // At 90 degrees the circle shrinks to the subpoint (and the search ends).
    const auto overhead = Track::IsoElevationCircle(&iss, 30.0, 90.0, 100.0, 0.0);
    ASSERT_FALSE(overhead.empty());
    EXPECT_LT(Sgp4::GroundDistance(overhead.front().geo, Track::Subpoint(iss, 30.0, 0).geo, Wgs84), 10.0);
    const auto eci = Track::IsoElevationCircleEci(&iss, 30.0, 10.0, 100.0, 0.0);
    const auto ecf = Track::IsoElevationCircleEcf(&iss, 30.0, 10.0, 100.0, 0.0);
    ASSERT_EQ(eci.size(), ecf.size());
    EXPECT_LT(Sgp4::TemeToEcef(eci[3].position, eci[3].julianDate).Distance(ecf[3].position), 1e-6);
}

// A target that is not above the subpoint given with it: 20,000 km down the Earth's axis from a
// site at 45 degrees north, beyond the far side of the Earth. The circle's construction turns
// inside out (its north point lies south of its south point); at 90 degrees, which no one near the
// subpoint sees, it gives the one point near the subpoint and ends.
TEST(TrackCoverageTest, IsoElevationCircleOfATargetNotAboveItsSubpointEnds) {
    const GeoTime subpoint{Sgp4::Site::FromDegrees(45.0, 10.0, 0.0).Position(), Wgs84, 2460900.5};
    const Sgp4::Vector q = subpoint.ToEci().position;
    const Sgp4::Vector target{q.x, q.y, q.z - 20000.0};
    ASSERT_LT(ElevationFrom(subpoint, target), -40.0);
    for (double kmSpacing : {100.0, 0.01}) {
        const auto circle = Track::IsoElevationCircle(&Wgs84, &subpoint, &target, 90.0, kmSpacing, 0.0);
        ASSERT_EQ(circle.size(), 1u) << kmSpacing;
        EXPECT_LT(Sgp4::GroundDistance(circle.front().geo, subpoint.geo, Wgs84), 10.0);
    }
}

TEST(TrackCoverageTest, IsoElevationCircleAroundAPointAboveASite) {
    const Sgp4::Site site = Sgp4::Site::FromDegrees(-33.87, 151.21, 0.0);
    const double jd = 2460900.5;
    Sgp4::Geo raised = site.Position();
    raised.altitude = 800;
    const Sgp4::Vector target = Sgp4::GeoToEci(raised, jd, Wgs84).position;
    const auto circle = Track::IsoElevationCircle(&site, jd, 800.0, 30.0, 50.0, 0.0);
    ASSERT_GT(circle.size(), 10u);
    for (const auto& g : circle) EXPECT_NEAR(ElevationFrom(g, target), 30.0, 1.0);
}

TEST(TrackCoverageTest, IsoElevationArgumentsFailBeforeAnyComputation) {
    const Sgp4::Orbit iss(SatellitesTest::Iss());
    const GeoTime sub = Track::Subpoint(iss, 0, 0);
    const Sgp4::Vector target = iss.Position(0);
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(&iss, 0.0, 91.0, 100.0, 0.0); }),
              "Value must be in range 0..90 (degElevation)");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(&iss, 0.0, 10.0, 0.0, 0.0); }), "Value must exceed zero (kmSpacing)");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(nullptr, &sub, &target, 10, 100, 0); }), "ellipsoid");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(&Wgs84, nullptr, &target, 10, 100, 0); }), "subpoint");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(&Wgs84, &sub, nullptr, 10, 100, 0); }), "target");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(static_cast<const Sgp4::Orbit*>(nullptr), 0.0, 10, 100, 0); }),
              "sat");
    EXPECT_EQ(ErrorOf([&] { Track::IsoElevationCircle(static_cast<const Sgp4::Site*>(nullptr), 2451545.0, 1, 10, 100, 0); }),
              "site");
    EXPECT_EQ(ErrorOf([&] { Track::SolarTerminator(nullptr, 2451545.0, 100, 0); }), "ellipsoid");
}

TEST(TrackCoverageTest, SolarTerminatorHasTheSunOnTheHorizon) {
    const double jd = Sgp4::DateTime::FromCalendar(2025, 6, 21, 9, 30, 0).ToJulian();
    const auto line = Track::SolarTerminator(&Wgs84, jd, 500.0, 0.0);
    ASSERT_GT(line.size(), 60u);
    const Sgp4::Vector sun = Solar::PositionEci(jd).position;
    for (const auto& g : line) EXPECT_NEAR(ElevationFrom(g, sun), 0.0, 1.0);
    // In June the terminator reaches the Arctic and the Antarctic circles, not the poles.
    double north = -90, south = 90;
    for (const auto& g : line) {
        north = std::max(north, g.geo.LatitudeDeg());
        south = std::min(south, g.geo.LatitudeDeg());
    }
    EXPECT_NEAR(north, 66.5, 2.0);
    EXPECT_NEAR(south, -66.5, 2.0);
}

TEST(TrackCoverageTest, NarrowBeamFootprintLiesOnTheGround) {
    const Sgp4::Orbit iss(SatellitesTest::Iss());
    const GeoTime sub = Track::Subpoint(iss, 30.0, 0.0);
    const Sgp4::Site target(sub.geo, Wgs84);
    const CircularBeamProfile beam(10.0);  // 5 degrees from the axis
    const auto contour = Track::CoverageContour(&iss, 30.0, &target, beam, 12, true, 0.0);
    ASSERT_EQ(contour.size(), 12u);
    const Sgp4::Vector p = iss.Position(30.0);
    const Sgp4::Vector axis = target.PositionEci(iss.JulianDate(30.0)).position - p;
    for (const auto& g : contour) {
        const Sgp4::Vector ray = g.ToEci().position - p;
        const double angle = std::acos(ray.Dot(axis) / (ray.Magnitude() * axis.Magnitude())) / Deg;
        EXPECT_NEAR(angle, 5.0, 0.01);
    }
    // In profile order: each point is the nearest to the one before it of the others.
    for (std::size_t i = 1; i < contour.size(); ++i)
        EXPECT_LT(Sgp4::GroundDistance(contour[i - 1].geo, contour[i].geo, Wgs84), 20.0);
}

TEST(TrackCoverageTest, BeamWiderThanTheEarthMeetsTheHorizon) {
    const Sgp4::Orbit geo(SatellitesTest::Geostationary());
    const Sgp4::Vector p = geo.Position(0.0);
    const GeoTime sub = Track::Subpoint(geo, 0.0, 0.0);
    const CircularBeamProfile wide(40.0);  // the Earth's disc is 17 degrees across from there
    // Aimed at the subpoint, every edge line misses: with closedPath, one horizon point each.
    const Sgp4::Site centre(sub.geo, Wgs84);
    const auto closed = Track::CoverageContour(&geo, 0.0, &centre, wide, 8, true, 0.0);
    ASSERT_EQ(closed.size(), 8u);
    for (const auto& g : closed) EXPECT_NEAR(ElevationFrom(g, p), 0.0, 0.5);
    EXPECT_TRUE(Track::CoverageContour(&geo, 0.0, &centre, wide, 8, false, 0.0).empty());

    // Aimed near the limb, part of the edge meets the Earth: without closedPath the met points
    // and the two refined boundary points on the horizon.
    Sgp4::Geo off = sub.geo;
    off.longitude += 60 * Deg;
    const Sgp4::Site limb(off, Wgs84);
    const CircularBeamProfile beam(12.0);
    const auto all = Track::CoverageContour(&geo, 0.0, &limb, beam, 16, true, 0.0);
    const auto open = Track::CoverageContour(&geo, 0.0, &limb, beam, 16, false, 0.0);
    EXPECT_EQ(all.size(), 16u);
    ASSERT_GE(open.size(), 4u);
    EXPECT_LT(open.size(), all.size());
    int onHorizon = 0;
    for (const auto& g : open) {
        const double el = ElevationFrom(g, p);
        EXPECT_GT(el, -0.5);
        if (el < 0.5) ++onHorizon;
    }
    EXPECT_EQ(onHorizon, 2);
}

}  // namespace
