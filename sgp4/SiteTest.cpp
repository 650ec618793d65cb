/*
 * Checks look angles and site positions by building Earth-fixed targets around a site, turning
 * them to TEME and reading them back. Since the targets are placed in the Earth-fixed frame, the
 * expected angles, range and range rate follow from how they were built. The look angle takes its
 * date from the converted target, so the turn there and back cancels.
 */
#include "sgp4/Site.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Sgp4 {
namespace {

constexpr double Pi = std::numbers::pi;

TEST(Site, LookAnglesInTheLocalFrame) {
    const double jd = 2460310.6;
    const Site site = Site::FromDegrees(40.0, -75.0, 0.1, EarthModel::Wgs84(), "Philadelphia");
    const double lat = site.Latitude(), lon = site.Longitude();
    // The local axes, built here from the geodetic angles.
    const Vector up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    const Vector north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const Vector east{-std::sin(lon), std::cos(lon), 0.0};
    struct Case {
        Vector direction;
        double azimuth;
        double elevation;
    };
    // The sum of two perpendicular unit vectors has length sqrt(2), so this factor keeps the
    // target at 1000 km.
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {up, 0.0, Pi / 2},           {north, 0.0, 0.0},           {east, Pi / 2, 0.0},
        {-north, Pi, 0.0},           {-east, 3 * Pi / 2, 0.0},    {(north + up) * r, 0.0, Pi / 4},
        {(east - up) * r, Pi / 2, -Pi / 4}, {(north * -1 - east + up) * (1 / std::sqrt(3.0)), 5 * Pi / 4, std::asin(1 / std::sqrt(3.0))},
    };
    for (const Case& c : cases) {
        // A target fixed on the Earth 1000 km away.
        const Ecef target{site.PositionEcef() + c.direction * 1000.0, {}};
        const LookAngle look = site.GetLookAngle(EcefToTeme(target, jd));
        // Straight up the azimuth has no meaning, so it is compared for the other directions;
        // remainder treats a result just below 2 pi as close to 0.
        if (std::fabs(c.elevation) < Pi / 2) {
            EXPECT_NEAR(std::remainder(look.azimuth - c.azimuth, 2 * Pi), 0.0, 1e-12) << c.azimuth;
        }
        EXPECT_GE(look.azimuth, 0.0);
        EXPECT_LT(look.azimuth, 2 * Pi);
        EXPECT_NEAR(look.elevation, c.elevation, 1e-12);
        EXPECT_NEAR(look.range, 1000.0, 1e-9);
        EXPECT_NEAR(look.rangeRate, 0.0, 1e-12);
    }
}

TEST(Site, RangeRateIsTheSpeedAlongTheLineOfSight) {
    const double jd = 2460310.6;
    const Site site = Site::FromDegrees(-20.0, 130.0, 0.0);
    // This runs from the Earth's centre through the site, not quite along the zenith, but the
    // target is placed along it, which makes it the line of sight.
    const Vector line = (site.PositionEcef() * (1.0 / site.PositionEcef().Magnitude()));
    const Vector across = line.Cross({0.0, 0.0, 1.0});
    // The 3 km/s across is perpendicular to the line of sight, so the range rate is the 2 km/s
    // along it.
    const Ecef target{site.PositionEcef() + line * 800.0, line * 2.0 + across * (3.0 / across.Magnitude())};
    const LookAngle look = site.GetLookAngle(EcefToTeme(target, jd));
    EXPECT_NEAR(look.rangeRate, 2.0, 1e-9);
    EXPECT_NEAR(look.range, 800.0, 1e-9);
    // Approaching gives a negative rate.
    const Ecef coming{target.position, line * -1.5};
    EXPECT_NEAR(site.GetLookAngle(EcefToTeme(coming, jd)).rangeRate, -1.5, 1e-9);
}

TEST(Site, PositionInSpaceIsTheGeodeticPoint) {
    const Site site = Site::FromDegrees(51.5, -0.1, 0.05, EarthModel::Wgs72());
    const Eci eci = site.PositionEci(2459000.5);
    const Geo geo = EciToGeo(eci, EarthModel::Wgs72());
    EXPECT_NEAR(geo.LatitudeDeg(), 51.5, 1e-11);
    EXPECT_NEAR(geo.LongitudeDeg(), -0.1, 1e-11);
    EXPECT_NEAR(geo.altitude, 0.05, 1e-9);
    EXPECT_EQ(site.Name(), "");
    EXPECT_EQ(site.Model(), EarthModel::Wgs72());
}

}  // namespace
}  // namespace Sgp4
