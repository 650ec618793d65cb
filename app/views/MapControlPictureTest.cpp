// The world map as the interface camera draws it at pinned times, probed: the ISS's track across
// the date line, its marker where the propagator puts it, day and night where ERFA puts the Sun.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "app/testdata/ReferencePasses.h"
#include "app/views/PlaneTrackerLineMesh.h"
#include "app/views/testdata/ViewsFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Texture2D.h"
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

// The ISS's subpoint by the pass search's propagator: TEME position, GMST (IAU 1982) for the
// Earth's turn, geocentric latitude.
struct Subpoint {
    double lon, lat;
};
// The packaged day map read on its own (the control keeps no readable copy once it is uploaded).
std::shared_ptr<Engine::Texture2D> PackagedDayMap() {
    std::ifstream in(Engine::Application::streamingAssetsPath() + "/textures/earth.jpg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGB24, true);
    texture->wrapMode = Engine::TextureWrapMode::Repeat;
    if (bytes.empty() || !texture->LoadImage(bytes)) return nullptr;
    return texture;
}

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
    // The map band is the top half of the screen: it shows 180 degrees of latitude.
    double PixelsPerDegree() const { return height / 2.0 / 180; }
    double BandCentre() const { return height - height / 4.0; }
    // Where the overlays put a place (the marker's frame: the centre column is longitude
    // mapShift), in pixels from the left and from the bottom.
    std::pair<double, double> Place(double lon, double lat) const {
        return {width / 2.0 + Wrap180(lon - views->map->mapShift) * PixelsPerDegree(), BandCentre() + lat * PixelsPerDegree()};
    }
    std::pair<int, int> Pixel(double lon, double lat) const {
        const auto [x, y] = Place(lon, lat);
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    // The longitude and latitude the overlays give a pixel's centre.
    std::pair<double, double> LonLat(int x, int y) const {
        return {views->map->mapShift + (x + 0.5 - width / 2.0) / PixelsPerDegree(), (y + 0.5 - BandCentre()) / PixelsPerDegree()};
    }
    float Luma(int x, int y) const {
        const Engine::Color c = target->GetPixel(x, y);
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }
    // The program's own screen: 1920 pixels wide, the map 405 high (4.74:1).
    void AtTheProgramsAspect() {
        width = 1920;
        height = 810;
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
    EXPECT_EQ(mx, width / 2);
    EXPECT_TRUE(ColourNear(width / 2, my, 2, dot, 0.2f)) << "the marker at " << width / 2 << ", " << my;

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
    EXPECT_GT(sx, width / 2 + 30);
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
    const double offLon = Wrap180(views->map->mapShift - c.subLon) * PixelsPerDegree();
    // Where the map puts the marker, and how far that is from the subpoint.
    const Vector3D shown = views->map->LonLatAlt(*core->Object(), c.jd);
    const double dLon = Wrap180(shown.x - c.subLon) * Pi / 180, lat1 = shown.y * Pi / 180, lat2 = c.subLatGeocentric * Pi / 180;
    const double km = 6371 * std::acos(std::clamp(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dLon), -1.0, 1.0));
    const double px = std::hypot(Wrap180(shown.x - c.subLon), shown.y - c.subLatGeocentric) * PixelsPerDegree();
    RecordProperty("markerPixelsFromSubpoint", std::to_string(px));
    RecordProperty("markerKmFromSubpoint", std::to_string(km));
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
    auto day = PackagedDayMap();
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

// At the program's own aspect, wider than 2:1, the day and night line lies where ERFA's Sun puts
// it, to a pixel: on a plain white day map (and a black night map) the shading alone shows,
// brightness 0.06 + 0.94 x the light, half lit where the Sun is on the horizon of the sphere.
TEST_F(MapControlPictureTest, AtTheProgramsAspectTheTerminatorIsWhereErfaPutsItToAPixel) {
    AtTheProgramsAspect();
    Start(Noon);
    auto plain = [](float value) {
        auto t = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGB24, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, Engine::Color(value, value, value, 1));
        t->wrapMode = Engine::TextureWrapMode::Repeat;
        t->Apply(false);
        return t;
    };
    const auto white = plain(1), black = plain(0);
    Engine::Material* m = views->map->meshRenderer->material();
    m->SetTexture("_MainTex", white.get());
    m->SetTexture("_NightTex", black.get());
    Frame();
    Engine::Testing::SavePicture(*target, "MapTerminatorWide");
    const Subpoint sun = ErfaSubsolar(Noon);
    const double dec = sun.lat / Deg;
    for (const double latitude : {-50.0, -20.0, 0.0, 25.0, 45.0}) {
        // The pixel row nearest that latitude, and the latitude of its centre.
        const int y = static_cast<int>(std::floor(Place(0, latitude).second));
        const double lat = LonLat(0, y).second / Deg;
        // Hour angle of the Sun on the horizon of the sphere: cos H = -tan(lat) tan(dec).
        const double h = std::acos(-std::tan(lat) * std::tan(dec)) * Deg;
        for (const double side : {-1.0, 1.0}) {
            SCOPED_TRACE("latitude " + std::to_string(lat * Deg) + (side < 0 ? ", morning" : ", evening"));
            const double expected = Place(sun.lon - side * h, 0).first;
            // Half light between the two pixel centres that straddle it, searched near it.
            double seen = -1;
            for (int x = static_cast<int>(expected) - 20; x < static_cast<int>(expected) + 20; ++x) {
                const double a = (Luma(x, y) - 0.06) / 0.94, b = (Luma(x + 1, y) - 0.06) / 0.94;
                if ((a - 0.5) * (b - 0.5) <= 0 && a != b) seen = x + 0.5 + (0.5 - a) / (b - a);
            }
            ASSERT_GE(seen, 0) << "no half-lit pixel within 20 of " << expected;
            EXPECT_NEAR(seen, expected, 1.0);
        }
    }
}

// At the program's aspect the geography lies under the overlays' frame: along rows across the
// west coast of Africa and the Red Sea, in full daylight, the drawn map matches the day map read
// at the longitudes the marker's frame gives (the best match within 3 degrees is at no shift).
TEST_F(MapControlPictureTest, AtTheProgramsAspectTheCoastsLieUnderTheMarkersFrame) {
    AtTheProgramsAspect();
    Start(Noon);
    Engine::Testing::SavePicture(*target, "MapCoastsWide");
    auto day = PackagedDayMap();
    ASSERT_NE(day, nullptr);
    auto texel = [&](double lon, double lat) {
        const Engine::Color c = day->GetPixelBilinear(static_cast<float>((lon + 180) / 360), static_cast<float>((lat + 90) / 180));
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    for (const double latitude : {12.0, 16.0, 20.0}) {
        SCOPED_TRACE("latitude " + std::to_string(latitude));
        const int y = static_cast<int>(std::floor(Place(0, latitude).second));
        const double x0 = Place(-40, latitude).first, x1 = Place(45, latitude).first;
        double best = 1e9, bestShift = 99;
        for (double shift = -3; shift <= 3; shift += 0.05) {
            double sum = 0;
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const auto [lon, lat] = LonLat(x, y);
                const double d = Luma(x, y) - texel(lon + shift, lat);
                sum += d * d;
            }
            if (sum < best) best = sum, bestShift = shift;
        }
        // Half a pixel.
        EXPECT_NEAR(bestShift, 0, 0.5 / PixelsPerDegree());
    }
}

// The ISS's marker stands out from its track's dots: a disc in the track's colour at the
// propagator's subpoint, ringed in white, while along the track (the propagator's subpoints 5 to
// 45 minutes on, dots and line alike) no white shows.
TEST_F(MapControlPictureTest, TheIssMarkerIsToldFromTheTracksDotsByItsWhiteRim) {
    AtTheProgramsAspect();
    Start(Noon);
    Sky::Satellite* iss = core->Object();
    ASSERT_NE(iss, nullptr);
    Engine::Testing::SavePicture(*target, "MapMarkerWide");
    auto white = [&](int x, int y) {
        const Engine::Color c = target->GetPixel(x, y);
        return std::min({c.r, c.g, c.b}) > 0.9f;
    };
    auto whiteNear = [&](int x, int y, int r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (white(x + dx, y + dy)) return true;
        return false;
    };
    Engine::Color dot(1, 1, 1, 1);
    ASSERT_TRUE(Styles::Instance().ColorByKey("dotSelectedColor", dot));
    const Subpoint now = IssSubpoint(*iss, Noon);
    const auto [mx, my] = Pixel(now.lon, now.lat);
    EXPECT_TRUE(ColourNear(mx, my, 2, dot, 0.2f)) << "the marker's disc at " << mx << ", " << my;
    EXPECT_FALSE(whiteNear(mx, my, 3)) << "the disc is the track's colour";
    // The rim: white on each side, 5 to 16 pixels from the centre.
    for (const auto& [ux, uy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        bool rim = false;
        for (int r = 5; r <= 16 && !rim; ++r) rim = white(mx + ux * r, my + uy * r);
        EXPECT_TRUE(rim) << "white rim toward " << ux << ", " << uy;
    }
    for (int minute = 5; minute <= 45; minute += 2) {
        const Subpoint p = IssSubpoint(*iss, Noon + minute / 1440.0);
        const auto [x, y] = Pixel(p.lon, p.lat);
        if (x < 10 || x >= width - 10) continue;
        EXPECT_FALSE(whiteNear(x, y, 6)) << "white on the track " << minute << " minutes on, at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace Tarq::Zandrel
