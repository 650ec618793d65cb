#include "ephemeris/SatelliteBodyMath.h"

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "sgp4/Tle.h"

using Tarq::Astronomy::SatelliteBodyMath;
using Tarq::MathLib::Vector3D;

namespace {

constexpr double J2000 = 2451545.0;
constexpr double Eps = 0.4090928022894658;
constexpr double EarthRadiusKm = 6371.0;

const char* IssLine1 = "1 25544U 98067A   25201.26732422  .00007301  00000+0  13592-3 0  9991";
const char* IssLine2 = "2 25544  51.6337 143.1027 0002198  97.0892 263.0347 15.49967702520293";
const char* GeoLine1 = "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190";
const char* GeoLine2 = "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891";

// The ISS elements moved to another epoch (columns 19-32), so that each test date has a near
// element set; the checksum is not kept.
SatelliteBodyMath::OrbitPtr IssAt(int year, double day) {
    std::string l1 = IssLine1;
    char epoch[32];  // 14 characters for a day of the year; room for any double all the same
    std::snprintf(epoch, sizeof epoch, "%02d%012.8f", year % 100, day);
    l1.replace(18, 14, epoch, 14);
    Sgp4::TleOptions options;
    options.verifyChecksums = false;
    return std::make_shared<Sgp4::Orbit>(Sgp4::Tle::Parse("ISS", l1, IssLine2, options));
}

SatelliteBodyMath::OrbitPtr Geo() { return std::make_shared<Sgp4::Orbit>(Sgp4::Tle::Parse("GEO", GeoLine1, GeoLine2)); }

// The propagator's position taken as mean equator and equinox of date, carried to J2000 by ERFA's
// precession, to the J2000 ecliptic, then to the world layout (-x, z, -y) in Earth radii.
Vector3D OracleWorld(const Sgp4::Vector& teme, double jd) {
    double rp[3][3];
    eraPmat06(jd, 0.0, rp);
    double v[3] = {teme.x, teme.y, teme.z};
    double e[3];
    eraTrxp(rp, v, e);  // mean of date to J2000 (the transpose)
    const double x = e[0];
    const double y = std::cos(Eps) * e[1] + std::sin(Eps) * e[2];
    const double z = -std::sin(Eps) * e[1] + std::cos(Eps) * e[2];
    return Vector3D(-x, z, -y) * (1.0 / EarthRadiusKm);
}

}  // namespace

TEST(SatelliteBodyMathTest, WorldPositionFollowsThePrecessionOfDate) {
    for (int year = 2000; year <= 2030; year += 5) {
        for (auto orbit : {IssAt(year, 100.5), Geo()}) {
            // Long enough for the geostationary elements of 2006 to reach 2030 unrepeated.
            const bool geo = orbit->NoradNumber() == 28626;
            SatelliteBodyMath body(orbit, geo ? 25 * SatelliteBodyMath::LongValidPeriod : SatelliteBodyMath::ShortValidPeriod);
            const double jd = Sgp4::DateTime::FromCalendar(year, 4, 10, 6, 0, 0).ToJulian();
            for (double h : {0.0, 0.37, 5.1}) {
                const double t = jd + h / 24;
                const Sgp4::Vector km = orbit->Position((t - orbit->Epoch()) * 1440);
                const Vector3D d = body.GetPosition(t) - OracleWorld(km, t);
                EXPECT_LT(d.magnitude() * EarthRadiusKm, 1.0) << year << " " << orbit->NoradNumber() << " " << h;
            }
        }
    }
    // Without the precession a satellite in 2025 would stand tens of kilometres off.
    auto iss = IssAt(2025, 201.26732422);
    SatelliteBodyMath body(iss, SatelliteBodyMath::LongValidPeriod);
    const Sgp4::Vector km = iss->Position(0);
    const Vector3D unprecessed = SatelliteBodyMath::J2000EquatorFrameRot() *
                                 Vector3D(-km.x, km.z, -km.y) * (1.0 / EarthRadiusKm);
    EXPECT_GT((body.GetPosition(iss->Epoch()) - unprecessed).magnitude() * EarthRadiusKm, 20.0);
}

TEST(SatelliteBodyMathTest, AtJ2000TheInertialAxesLieWhereTheWorldFrameSays) {
    const Vector3D x = SatelliteBodyMath::TemeToWorld({EarthRadiusKm, 0, 0}, J2000);
    EXPECT_NEAR((x - Vector3D(-1, 0, 0)).magnitude(), 0, 1e-12);
    const Vector3D z = SatelliteBodyMath::TemeToWorld({0, 0, EarthRadiusKm}, J2000);
    EXPECT_NEAR((z - Vector3D(0, std::cos(Eps), -std::sin(Eps))).magnitude(), 0, 1e-12);
}

// However old the elements, a date is the propagator's position at that very date: before the
// valid period, at its end and a month past it (where the pass search propagates the same orbit).
TEST(SatelliteBodyMathTest, EveryDateIsPropagatedHoweverOldTheElements) {
    auto iss = IssAt(2025, 201.26732422);
    SatelliteBodyMath body(iss, SatelliteBodyMath::ShortValidPeriod);
    const double epoch = iss->Epoch();
    EXPECT_DOUBLE_EQ(body.MinValidDate(), epoch - 10);
    EXPECT_NEAR(body.OrbitPeriod(epoch), iss->PeriodDays(), 1e-15);
    for (const double days : {-30.0, -10.0, 0.3, 10.0, 10.7, 12.0, 30.0, 30.01}) {
        const double jd = epoch + days;
        const Sgp4::Vector km = iss->Position((jd - epoch) * 1440);
        EXPECT_NEAR((body.GetPosition(jd) - SatelliteBodyMath::TemeToWorld(km, jd)).magnitude(), 0, 1e-12) << days;
        const Sgp4::Geo geo = body.GetCoordGeo(jd);
        const Sgp4::Geo expected = Sgp4::EciToGeo(km, jd, iss->Model());
        EXPECT_NEAR(geo.latitude, expected.latitude, 1e-12) << days;
        EXPECT_NEAR(geo.longitude, expected.longitude, 1e-12) << days;
    }
}

TEST(SatelliteBodyMathTest, ElementSetInForceIsTheLastBeforeTheDate) {
    auto first = IssAt(2025, 110);
    auto second = IssAt(2025, 120);
    SatelliteBodyMath body(IssAt(2025, 100), SatelliteBodyMath::LongValidPeriod);
    const double d = first->Epoch() - 10;
    body.AddTles({second, first});
    EXPECT_EQ(&body.Orbit(d + 20), first.get());
    EXPECT_EQ(&body.Orbit(d + 20.001), second.get());
    EXPECT_EQ(&body.Orbit(d), first.get());
    EXPECT_DOUBLE_EQ(body.MinValidDate(), first->Epoch());
}

TEST(SatelliteBodyMathTest, GeodeticPositionAndFacts) {
    auto iss = IssAt(2025, 201.26732422);
    SatelliteBodyMath body(iss, SatelliteBodyMath::LongValidPeriod);
    const Sgp4::Geo geo = body.GetCoordGeo(iss->Epoch() + 0.1);
    EXPECT_GT(geo.altitude, 380);
    EXPECT_LT(geo.altitude, 440);
    EXPECT_LE(std::fabs(geo.latitude), 51.7 * M_PI / 180);
    EXPECT_EQ(body.NoradId(), "25544");
    EXPECT_NEAR(body.Eccentricity(), 0.0002198, 1e-6);
    EXPECT_TRUE(body.HasFixedRotation());
    EXPECT_FALSE(body.HasRotation());
    EXPECT_THROW(body.GetSpin(0), std::logic_error);
}
