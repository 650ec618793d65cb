/*
 * Checks the frame and geodetic conversions by three means: against ERFA's own routines, against
 * plain geometry, and by converting there and back. Sidereal time is tested first because the TEME
 * and Earth-fixed rotations depend on that angle. The geodetic grid stops short of the poles, and
 * the axis and the centre have a test of their own. Distances are in km, so a tolerance of 1e-9
 * means a micrometre.
 */
#include "sgp4/Coordinates.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <numbers>

namespace Sgp4 {
namespace {

constexpr double Pi = std::numbers::pi;

TEST(Coordinates, SiderealTimeAgreesWithIau1982) {
    // The dates run from 1957 to 2060 and take in times before, at and after 2451545.0, the epoch
    // from which sidereal time formulas count.
    for (double jd : {2436116.31, 2444239.5, 2451545.0, 2451723.28495062, 2460676.75, 2473459.999}) {
        // eraGmst82 takes a date in two parts, here the whole date and zero. 1e-10 rad is about
        // 0.6 mm at the equator. The difference is not wrapped, so both angles must lie on the
        // same turn.
        EXPECT_NEAR(GreenwichMeanSiderealTime(jd), eraGmst82(jd, 0.0), 1e-10) << jd;
    }
}

TEST(Coordinates, TemeToEarthFixedTurnsBySiderealTime) {
    const double jd = 2460676.8125;
    const double g = eraGmst82(jd, 0.0);
    // The Greenwich meridian points along (cos g, sin g, 0) in TEME.
    const Vector greenwich = EcefToTeme(Vector{1.0, 0.0, 0.0}, jd);
    // This compares two separate sidereal time computations, hence 1e-10. The way back below turns
    // by the same angle twice, so the error cancels and 1e-15 holds.
    EXPECT_NEAR(greenwich.x, std::cos(g), 1e-10);
    EXPECT_NEAR(greenwich.y, std::sin(g), 1e-10);
    EXPECT_NEAR(greenwich.z, 0.0, 1e-15);
    const Vector back = TemeToEcef(greenwich, jd);
    EXPECT_NEAR(back.x, 1.0, 1e-15);
    EXPECT_NEAR(back.y, 0.0, 1e-15);

    // A point fixed on the Earth moves at omega x r in TEME and stands still Earth-fixed.
    const Eci site = GeoToEci(Geo::FromDegrees(0.0, 30.0, 0.0), jd, EarthModel::Wgs84());
    // On the equator the speed is rate times radius, 7.292e-5 * 6378.137 = 0.4651 km/s, at right
    // angles to the position.
    EXPECT_NEAR(site.velocity.Magnitude(), EarthRotationRate * 6378.137, 1e-12);
    EXPECT_NEAR(site.position.Dot(site.velocity), 0.0, 1e-9);
    const Ecef fixed = TemeToEcef(site);
    EXPECT_NEAR(fixed.velocity.Magnitude(), 0.0, 1e-15);

    // Position and velocity survive the round trip.
    const Eci state{{-4000.0, 5000.0, 2500.0}, {-3.5, -4.2, 5.1}, jd};
    // Ecef carries no date, so jd has to be handed over again; another date would turn the state
    // by a different angle.
    const Eci again = EcefToTeme(TemeToEcef(state), jd);
    EXPECT_NEAR(again.position.Distance(state.position), 0.0, 1e-9);
    EXPECT_NEAR(again.velocity.Distance(state.velocity), 0.0, 1e-12);
}

TEST(Coordinates, GeodeticConversionsAgreeWithErfa) {
    // Two ellipsoids show that radius and flattening are taken from the argument.
    for (const EarthModel* model : {&EarthModel::Wgs84(), &EarthModel::Wgs72()}) {
        for (double lat : {-89.9, -45.0, -12.5, 0.0, 33.3, 60.0, 89.999}) {
            for (double lon : {-179.0, -75.0, 0.0, 100.0, 180.0}) {
                for (double h : {-8.0, 0.0, 420.0, 35786.0, 400000.0}) {
                    const Geo geo = Geo::FromDegrees(lat, lon, h);
                    double xyz[3];
                    // ASSERT, not EXPECT: after a failure xyz would hold no usable values for the
                    // checks that follow.
                    ASSERT_EQ(eraGd2gce(model->equatorialRadiusKm, model->flattening, geo.longitude, geo.latitude, h, xyz), 0);
                    const Vector ecef = GeoToEcef(geo, *model);
                    EXPECT_NEAR(ecef.Distance({xyz[0], xyz[1], xyz[2]}), 0.0, 1e-8);
                    double elong, phi, height;
                    ASSERT_EQ(eraGc2gde(model->equatorialRadiusKm, model->flattening, xyz, &elong, &phi, &height), 0);
                    const Geo back = EcefToGeo(ecef, *model);
                    // Exact to the input; ERFA's closed form loses a little far out.
                    EXPECT_NEAR(back.latitude, geo.latitude, 1e-14) << lat << " " << lon << " " << h;
                    EXPECT_NEAR(back.latitude, phi, 1e-10) << lat << " " << lon << " " << h;
                    // The remainder lies in [-pi, pi], so longitudes a whole turn apart count as
                    // equal: pi against -pi differs by 2 pi and gives 0.
                    EXPECT_NEAR(std::remainder(back.longitude - elong, 2.0 * Pi), 0.0, 1e-13);
                    EXPECT_NEAR(back.altitude, height, 1e-8);
                    EXPECT_NEAR(back.altitude, h, 1e-8);
                }
            }
        }
    }
}

TEST(Coordinates, GeodeticIsExactOnTheAxis) {
    const EarthModel& m = EarthModel::Wgs84();
    for (double h : {0.0, 500.0, -100.0}) {
        const Geo north = EcefToGeo({0.0, 0.0, m.PolarRadius() + h}, m);
        // Equality is exact on purpose: on the axis the latitude must be pi / 2 itself, at, above
        // and below the surface.
        EXPECT_EQ(north.latitude, Pi / 2);
        EXPECT_NEAR(north.altitude, h, 1e-9);
        const Geo south = EcefToGeo({0.0, 0.0, -(m.PolarRadius() + h)}, m);
        EXPECT_EQ(south.latitude, -Pi / 2);
        EXPECT_NEAR(south.altitude, h, 1e-9);
    }
    // A micrometre off the axis: the latitude is off by that over the polar radius of curvature.
    const Geo near = EcefToGeo({1e-9, 0.0, m.PolarRadius()}, m);
    const double curvature = m.equatorialRadiusKm * m.equatorialRadiusKm / m.PolarRadius();
    // The radius a^2 / b is about 6399.6 km, so the offset is about 1.6e-13 rad, well above the
    // tolerance. Snapping points near the axis to the pole would fail here.
    EXPECT_NEAR(near.latitude, Pi / 2 - 1e-9 / curvature, 1e-15);
    EXPECT_NEAR(near.altitude, 0.0, 1e-9);
    const Geo centre = EcefToGeo({0.0, 0.0, 0.0}, m);
    // Latitude has no meaning at the centre, so only the absence of NaN is required.
    EXPECT_FALSE(std::isnan(centre.latitude) || std::isnan(centre.altitude));
}

TEST(Coordinates, EciToGeoAndBack) {
    const EarthModel& m = EarthModel::Wgs84();
    const double jd = 2460000.25;
    const Geo geo = Geo::FromDegrees(-33.9, 18.4, 0.25);
    const Eci eci = GeoToEci(geo, jd, m);
    const Geo back = EciToGeo(eci, m);
    EXPECT_NEAR(back.LatitudeDeg(), -33.9, 1e-11);
    EXPECT_NEAR(back.LongitudeDeg(), 18.4, 1e-11);
    EXPECT_NEAR(back.altitude, 0.25, 1e-9);
}

TEST(Coordinates, GroundDistanceAndRotations) {
    const EarthModel& m = EarthModel::Wgs84();
    EXPECT_NEAR(GroundDistance(Geo::FromDegrees(0, 0, 0), Geo::FromDegrees(0, 90, 0), m), Pi / 2 * 6378.137, 1e-9);
    // The short way across the 180 degree meridian is 20 degrees, about 2226 km, not 340.
    EXPECT_NEAR(GroundDistance(Geo::FromDegrees(0, 170, 0), Geo::FromDegrees(0, -170, 0), m), Pi / 9 * 6378.137, 1e-9);
    // Opposite points and, below, identical ones are the two ends of the range, where rounding can
    // push an inverse sine or cosine out of its domain.
    EXPECT_NEAR(GroundDistance(Geo::FromDegrees(-90, 0, 0), Geo::FromDegrees(90, 0, 0), m), Pi * 6378.137, 1e-9);
    EXPECT_EQ(GroundDistance(Geo::FromDegrees(12, 34, 0), Geo::FromDegrees(12, 34, 0), m), 0.0);

    // Right-handed: x turns to y about z, y to z about x, z to x about y.
    const auto near = [](const Vector& a, const Vector& b) { return a.Distance(b) < 1e-15; };
    EXPECT_TRUE(near(Vector{1, 0, 0}.RotateZ(Pi / 2), {0, 1, 0}));
    EXPECT_TRUE(near(Vector{0, 1, 0}.RotateX(Pi / 2), {0, 0, 1}));
    EXPECT_TRUE(near(Vector{0, 0, 1}.RotateY(Pi / 2), {1, 0, 0}));
}

}  // namespace
}  // namespace Sgp4
