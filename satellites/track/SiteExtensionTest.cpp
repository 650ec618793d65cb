#include "satellites/track/SiteExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sgp4/Orbit.h"
#include "sgp4/Site.h"
#include "sgp4/Tle.h"

using Corvath::Trellow::SiteExtension;

// The fast elevation against the propagator's full look angle (its own sidereal time and
// topocentric frame) where the sidereal angle's remainders turn over: at midnight UT and the
// moments either side of it, at longitudes near the date line both ways, over the whole sky and
// below the horizon. Straight overhead (on the equator the geodetic and geocentric verticals
// agree) the ratio under the arcsine rounds past 1 and gave NaN.
TEST(SiteExtensionTest, ElevationAgreesWithTheFullLookAngleAtTheEdgesOfDayAndTurn) {
    constexpr double Deg = std::numbers::pi / 180.0;
    const double places[][3] = {{50.1, 8.7, 0.1}, {-33.87, 179.999, 0.0}, {12.0, -179.999, 0.5},
                                {0.0, 180.0, 0.0}, {-77.8, -180.0, 0.2}, {89.0, 0.0, 0.0}};
    const double midnight = 2461373.5;  // 0h UT
    const double dates[] = {midnight, midnight - 1e-9, midnight + 1e-9, midnight - 0.5, midnight + 0.999999999,
                            2451545.0, 2415020.5, 2488069.5};
    for (const auto& [lat, lon, km] : places) {
        const Sgp4::Site site = Sgp4::Site::FromDegrees(lat, lon, km);
        for (double jd : dates) {
            // Targets around the site as this extension places it: overhead, over the horizon and
            // below it, 800 km up.
            const Sgp4::Vector self =
                SiteExtension::GetPositionEci(site, Sgp4::Geo{site.Latitude(), site.Longitude(), site.Altitude()}, jd)
                    .position;
            const double norm = self.Magnitude();
            const Sgp4::Vector zenith{self.x / norm, self.y / norm, self.z / norm};
            for (int k = 0; k < 24; ++k) {
                const double swing = (k - 12) * 7.5 * Deg;  // from the zenith, about the z axis's side
                const Sgp4::Vector side{-zenith.y, zenith.x, 0};
                const double sideNorm = std::hypot(side.x, side.y) > 0 ? std::hypot(side.x, side.y) : 1;
                const double r = 7178.0;
                const Sgp4::Vector p{r * (std::cos(swing) * zenith.x + std::sin(swing) * side.x / sideNorm),
                                     r * (std::cos(swing) * zenith.y + std::sin(swing) * side.y / sideNorm),
                                     r * std::cos(swing) * zenith.z};
                const Sgp4::Eci target{p, {}, jd};
                EXPECT_NEAR(SiteExtension::GetLookAngleElevationRad(site, target), site.GetLookAngle(target).elevation,
                            1e-5)
                    << lat << " " << lon << " " << jd << " " << k;
            }
        }
    }
}

// The search's elevation straight from an orbit (position without velocity) against the full look
// angle of the propagator's position and velocity, over a day at places on both sides of the date
// line and at the poles' edge.
TEST(SiteExtensionTest, ElevationFromTheOrbitAgreesWithTheFullLookAngle) {
    const Sgp4::Orbit orbit(Sgp4::Tle::Parse("ISS (ZARYA)", "1 25544U 98067A   25201.26732422  .00007301  00000+0  13592-3 0  9991",
                                             "2 25544  51.6337 143.1027 0002198  97.0892 263.0347 15.49967702520293"));
    const double places[][3] = {{50.1, 8.7, 0.1}, {-33.87, 179.999, 0.0}, {12.0, -179.999, 0.5}, {-77.8, 166.7, 0.1}};
    for (const auto& [lat, lon, km] : places) {
        const Sgp4::Site site = Sgp4::Site::FromDegrees(lat, lon, km);
        for (double t = -720.0; t <= 720.0; t += 3.7) {
            EXPECT_NEAR(SiteExtension::GetElevationRad(site, orbit, t), site.GetLookAngle(orbit.PositionEci(t)).elevation, 1e-5)
                << lat << " " << lon << " " << t;
        }
    }
}
