// The world map as the interface camera draws it at pinned times, probed: the ISS's track across
// the date line, its marker where the propagator puts it, day and night where ERFA puts the Sun.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/testdata/ReferencePasses.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "app/views/testdata/ViewsFixture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Styles.h"
#include "satellites/Satellite.h"
#include "satellites/SatelliteAppearance.h"

namespace Tarq::Zandrel {
namespace {

using namespace ViewsTest;
using MathLib::Vector3D;

constexpr double Pi = std::numbers::pi;
constexpr double Deg = 180 / Pi;
// The map band is twice as wide as high: it shows 360 degrees at 2 pixels a degree.
constexpr double PixelsPerDegree = 2;

// The ISS's subpoint by the pass search's propagator: TEME position, GMST (IAU 1982) for the
// Earth's turn, geocentric latitude.
struct Subpoint {
    double lon, lat;
};
Subpoint IssSubpoint(Sky::Satellite& iss, double jd) {
    auto orbit = Sky::Satellite_Appearance::CreateSatellite(iss, jd);
    const auto p = orbit->Position(orbit->MinutesPastEpoch(jd));
    const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {Wrap180((std::atan2(p.y, p.x) - eraGmst82(jd, 0)) * Deg), std::asin(p.z / r) * Deg};
}

// The subsolar point by ERFA: the Sun's geocentric direction (eraEpv00) in the true equator and
// equinox of date (eraPnm06a), less the Greenwich apparent sidereal time (eraGst06a; UT1 = UTC).
Subpoint ErfaSubsolar(double jdUtc) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    double pvh[2][3], pvb[2][3], rnpb[3][3], v[3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    eraPnm06a(tt1, tt2, rnpb);
    eraRxp(rnpb, sun, v);
    double ra = 0, dec = 0;
    eraC2s(v, &ra, &dec);
    return {Wrap180((ra - eraGst06a(jdUtc, 0, tt1, tt2)) * Deg), dec * Deg};
}

class MapControlPictureTest : public ViewsTest::ViewsPictureTest {
protected:
    // The map pixel of a place (x from the left, y from the bottom).
    std::pair<int, int> Pixel(double lon, double lat) const {
        const double dx = Wrap180(lon - views->map->mapShift);
        return {static_cast<int>(std::lround(W / 2.0 + dx * PixelsPerDegree)),
                static_cast<int>(std::lround(BandCentreY + lat * PixelsPerDegree))};
    }
};

TEST_F(MapControlPictureTest, TheTrackRunsOnAcrossTheDateLineAndTheMarkerSitsAtTheSubpoint) {
    // A moment from noon when the ISS is 20 to 40 degrees west of the date line, heading east:
    // its track crosses the line on the map's right half.
    Start(Noon);
    Sky::Satellite* iss = core->Object();
    ASSERT_NE(iss, nullptr);
    double jd = Noon;
    for (int minute = 0; minute < 200; ++minute, jd += 1.0 / 1440) {
        const double lon = IssSubpoint(*iss, jd).lon;
        if (lon > 140 && lon < 160) break;
    }
    ASSERT_LT(jd, Noon + 200.0 / 1440) << "the ISS reaches the Pacific within two orbits";
    Sky::TimeManager::Instance().SetJD(jd);
    core->SetSatellite(Iss, false);
    for (int i = 0; i < 5; ++i) Frame();
    Engine::Testing::SavePicture(*target, "MapSeam");

    // The map's centre is the ISS's longitude, the marker at its latitude.
    const Subpoint now = IssSubpoint(*iss, jd);
    EXPECT_NEAR(Wrap180(views->map->mapShift - now.lon), 0, 0.5);
    Engine::Color dot(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("dotSelectedColor", dot));
    const auto [mx, my] = Pixel(now.lon, now.lat);
    EXPECT_EQ(mx, W / 2);
    EXPECT_TRUE(ColourNear(W / 2, my, 2, dot, 0.2f)) << "the marker at " << W / 2 << ", " << my;

    // Where the track meets the date line (the propagator's subpoint as it passes 180 degrees):
    // the line on both sides of it, at the crossing's latitude.
    double t = jd, lat = 0;
    for (; t < jd + 0.05; t += 5.0 / 86400) {
        const Subpoint a = IssSubpoint(*iss, t), b = IssSubpoint(*iss, t + 5.0 / 86400);
        if (a.lon > 0 && b.lon < 0) {
            lat = (a.lat + b.lat) / 2;
            break;
        }
    }
    ASSERT_LT(t, jd + 0.05);
    Engine::Color line(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("lineSelectedColor", line));
    const auto [sx, sy] = Pixel(180, lat);
    EXPECT_GT(sx, W / 2 + 30);
    for (const int side : {-3, 3})
        EXPECT_TRUE(ColourNear(sx + side, sy, 4, line, 0.35f)) << "the track at " << sx + side << ", " << sy;
    // And one line: the mesh's longitudes run on without a turn's jump.
    const auto* mesh = views->map->lineMesh;
    for (size_t k = 4; k < mesh->vertices.size(); k += 4)
        ASSERT_LT(std::abs(mesh->vertices[k].x - mesh->vertices[k - 4].x), 30) << "sample " << k / 4;
}

// Whatever the elements' age, the marker stands where python-sgp4 puts the ISS under it
// (testdata/reference-passes.json): the map centred on its longitude, the marker's dot at its
// latitude, both within 2 pixels, 0, 12, 30 and 199 days after the elements' epoch.
class MapMarkerReferenceTest : public MapControlPictureTest, public testing::WithParamInterface<const char*> {};

TEST_P(MapMarkerReferenceTest, TheMarkerSitsAtTheReferenceSubpoint) {
    const auto reference = AppTest::Reference::Read("testdata/reference-passes.json");
    const auto& c = reference.Find(GetParam());
    SCOPED_TRACE(std::to_string(c.daysAfterEpoch) + " days after the epoch");
    Engine::Color dot(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("dotSelectedColor", dot));
    Start(c.jd);
    for (int i = 0; i < 2; ++i) Frame();
    Engine::Testing::SavePicture(*target, std::string("MapMarker-") + GetParam());
    const double offLon = Wrap180(views->map->mapShift - c.subLon) * PixelsPerDegree;
    // Where the map puts the marker, and how far that is from the subpoint.
    const Vector3D shown = views->map->LonLatAlt(*core->Object(), c.jd);
    const double dLon = Wrap180(shown.x - c.subLon) * Pi / 180, lat1 = shown.y * Pi / 180, lat2 = c.subLatGeocentric * Pi / 180;
    const double km = 6371 * std::acos(std::clamp(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dLon), -1.0, 1.0));
    const double px = std::hypot(Wrap180(shown.x - c.subLon), shown.y - c.subLatGeocentric) * PixelsPerDegree;
    EXPECT_NEAR(offLon, 0, 2) << "the map's centre, pixels east of the subpoint; the marker " << px << " px (" << km
                              << " km) from it";
    const auto [mx, my] = Pixel(c.subLon, c.subLatGeocentric);
    EXPECT_TRUE(ColourNear(mx, my, 2, dot, 0.2f)) << "the marker within 2 pixels of " << mx << ", " << my;
}

INSTANTIATE_TEST_SUITE_P(AtAnyAge, MapMarkerReferenceTest,
                         testing::Values("Novosibirsk-e0", "Novosibirsk-e12", "Novosibirsk-e30", "Novosibirsk-june"),
                         [](const auto& info) { return std::string(info.param).substr(12); });

TEST_F(MapControlPictureTest, TheDaySideIsWhereErfaPutsTheSun) {
    Start(Noon);
    Engine::Testing::SavePicture(*target, "MapDayNight");
    const Subpoint sun = ErfaSubsolar(Noon);
    auto day = MapControl::DayTexture();
    ASSERT_NE(day, nullptr);
    auto texel = [&](double lon, double lat) {
        return day->GetPixelBilinear(static_cast<float>((lon + 180) / 360), static_cast<float>((lat + 90) / 180));
    };
    auto brightness = [](Engine::Color c) { return (c.r + c.g + c.b) / 3; };
    // At the subsolar point: the day map's own colour.
    {
        const auto [x, y] = Pixel(sun.lon, sun.lat);
        const Engine::Color seen = Mean(x, y, 0), expected = texel(sun.lon, sun.lat);
        EXPECT_NEAR(seen.r, expected.r, 0.08) << x << ", " << y;
        EXPECT_NEAR(seen.g, expected.g, 0.08) << x << ", " << y;
        EXPECT_NEAR(seen.b, expected.b, 0.08) << x << ", " << y;
    }
    // At the antisolar point: dark.
    {
        const auto [x, y] = Pixel(sun.lon + 180, -sun.lat);
        EXPECT_LT(brightness(Mean(x, y)), 0.06f) << x << ", " << y;
    }
    // The terminator 90 degrees from the Sun: on the equator 80 degrees east and west of the
    // subsolar meridian the Sun stands cos(dec) cos(80) above the horizon (lit, as by day), 100
    // degrees away as far below (dark).
    for (const double east : {-1.0, 1.0}) {
        const double lit = sun.lon + east * 80, dark = sun.lon + east * 100;
        const auto [lx, ly] = Pixel(lit, 0);
        const auto [dx, dy] = Pixel(dark, 0);
        const Engine::Color litSeen = Mean(lx, ly, 0), litDay = texel(lit, 0);
        EXPECT_NEAR(brightness(litSeen), brightness(litDay), 0.06) << "lit at " << lx << ", " << ly;
        EXPECT_LT(brightness(Mean(dx, dy)), 0.06f) << "dark at " << dx << ", " << dy;
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
