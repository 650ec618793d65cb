#include "satellites/Satellite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>

#include "engine/assets/Resources.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "satellites/testdata/ErfaOracle.h"
#include "satellites/testdata/SatelliteFixture.h"
#include "sgp4/Site.h"
#include "sky/FormatUtils.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/TimeManager.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/catalogue/FakeObjectsDB.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "sky/catalogue/testdata/TestFolders.h"
#include "sky/testdata/TestSky.h"

using namespace Tarq::Sky;
using Tarq::MathLib::Vector3D;

namespace {
constexpr double Deg = std::numbers::pi / 180.0;

class SatelliteTest : public ::testing::Test {
protected:
    Testing::SolarSystem solar;
    Sgp4::Tle tle = SatellitesTest::Iss();
    std::unique_ptr<Satellite> iss = SatellitesTest::MakeSatellite(tle, solar.earth.get());
    double epoch = Sgp4::Orbit(tle).Epoch();
};
}  // namespace

TEST(SatelliteLaunchYear, FromColumnsTenAndEleven) {
    const std::pair<const char*, const char*> cases[] = {
        {"98", "1998"}, {"00", "2000"}, {"40", "1940"}, {"39", "2039"}, {"57", "1957"}};
    for (auto [yy, year] : cases) {
        std::string line = "1 25544U 98067A   25201.26732422  .00007301  00000+0  13592-3 0  9991";
        line.replace(9, 2, yy);
        EXPECT_EQ(Satellite::ParseLaunchDate(line), year) << yy;
    }
    EXPECT_THROW(Satellite::ParseLaunchDate("1 25544U  8067A   25201.26732422"), std::invalid_argument);
}

TEST_F(SatelliteTest, StandsOnTheTleModelAroundTheEarth) {
    EXPECT_EQ(iss->type(), SkyObjectType::Satellite);
    EXPECT_EQ(iss->LaunchDate, "1998");
    EXPECT_EQ(iss->tag(), iss->idString());
    EXPECT_EQ(iss->galleryTag(), "sat" + iss->tag());
    EXPECT_EQ(iss->Comment().value_or(""), "NORAD ID 25544");
    EXPECT_FALSE(iss->IsStationaryMission());
    const Testing::FixedNavigator centre;
    EXPECT_EQ(iss->GetValueForKey("NORAD_ID", epoch, nullptr, centre), "25544");
    EXPECT_EQ(iss->GetValueForKey("LAUNCH_DATE", epoch, nullptr, centre), "1998");
    EXPECT_EQ(iss->GetValueForKey("UNKNOWN", epoch, nullptr, centre), "");
    auto* body = iss->BodyMathAt(epoch);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(iss->baseObject()->OrbitByJD(epoch)->parent, solar.earth->baseObject());
    for (double dt : {0.0, 0.013, 0.5, 2.25}) {
        const Vector3D p = iss->GetPosition(epoch + dt, Vector3D());
        EXPECT_NEAR((p - body->GetPosition(epoch + dt)).magnitude() / 0.0001569612305760477, 0, 0.05) << dt;
        EXPECT_NEAR(p.magnitude() / 0.0001569612305760477, 6371 + 420, 40);
    }
}

namespace {

// The numbers in a panel text ("12shour 34sminute 56ssecond", "+51° 38' 12.34\""), in order.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    static const std::regex number("[-+]?[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stod(it->str()));
    return out;
}

}  // namespace

// The info panel's place of the satellite, against ERFA's for the propagator's position: the
// sub-satellite point and height to the displayed second and 10 m, right ascension and
// declination from the Earth's centre within 30" (the nutation the system leaves out).
TEST_F(SatelliteTest, PanelValuesAgreeWithErfa) {
    const Sgp4::Orbit orbit(tle);
    const Testing::FixedNavigator centre;
    for (double mpe : {0.0, 47.5, 250.0, 1000.0}) {
        const double jd = orbit.JulianDate(mpe);
        const SatellitesTest::ErfaPlace erfa = SatellitesTest::ErfaPlaceOf(orbit.Position(mpe), jd);
        EXPECT_EQ(iss->GetValueForKey("LAT", jd, nullptr, centre), FormatUtils::FormatLonLat(erfa.latDeg, "N", "S", 3)) << mpe;
        EXPECT_EQ(iss->GetValueForKey("LON", jd, nullptr, centre), FormatUtils::FormatLonLat(erfa.lonDeg, "E", "W", 3)) << mpe;
        const std::vector<double> height = Numbers(iss->GetValueForKey("ELEV", jd, nullptr, centre));
        ASSERT_EQ(height.size(), 1u);
        EXPECT_NEAR(height[0], erfa.heightKm, 0.01) << mpe;
        const std::vector<double> ra = Numbers(iss->GetValueForKey("RA", jd, nullptr, centre));
        ASSERT_EQ(ra.size(), 3u);
        // Seconds of time, truncated on display: at most 1 s below, and 2 s (30") either way.
        const double raSeconds = (ra[0] * 3600 + ra[1] * 60 + ra[2]) - erfa.raHours * 3600;
        EXPECT_NEAR(std::remainder(raSeconds, 86400) + 0.5, 0, 2.5) << mpe;
        const std::vector<double> dec = Numbers(iss->GetValueForKey("DEC", jd, nullptr, centre));
        ASSERT_EQ(dec.size(), 3u);
        const double decDeg = std::copysign(std::fabs(dec[0]) + dec[1] / 60 + dec[2] / 3600, dec[0] == 0 ? erfa.decDeg : dec[0]);
        EXPECT_NEAR(decDeg, erfa.decDeg, 30.0 / 3600) << mpe;
    }
}

// Carried into the Earth's body-fixed frame by the Earth's rotation model (precession and sidereal
// time), the satellite stands where the propagator's Earth-fixed position puts it: the observer,
// who stands on that model, sees it in the right place.
TEST_F(SatelliteTest, LiesOnTheRotatingEarthWhereThePropagatorPutsIt) {
    const Sgp4::Orbit orbit(tle);
    for (double mpe = 0; mpe < 1440; mpe += 97) {
        const double jd = orbit.JulianDate(mpe);
        const Vector3D world = iss->GetPosition(jd, Vector3D());
        const Vector3D body = Tarq::MathLib::QuaternionD::Conjugate(solar.earth->baseObject()->GetLocalRotation(jd)) * world;
        const Sgp4::Vector ecef = Sgp4::TemeToEcef(orbit.Position(mpe), jd);
        const Vector3D expected = Vector3D(ecef.x, ecef.z, ecef.y) * 0.0001569612305760477;
        EXPECT_LT((body - expected).magnitude() / 0.0001569612305760477, 1.0) << mpe;
    }
}

// The sky view shows the ISS where the propagator's look angle from the same place and time puts
// it: the observer stands on the WGS-84 ellipsoid as the propagator's site does (on a sphere of
// 6371 km a satellite overhead is drawn 1.7-2.9 degrees off).
TEST_F(SatelliteTest, SkyDirectionAgreesWithThePropagatorsLookAngle) {
    const Sgp4::Orbit orbit(tle);
    struct Place {
        const char* name;
        double lat, lon, altitudeM;
    };
    const Place places[] = {{"Quito", -0.2, -78.5, 2850},   {"Canaveral", 28.5, -80.6, 3}, {"London", 51.5, -0.1, 20},
                            {"Helsinki", 60.2, 24.9, 15},   {"Canberra", -35.3, 149.1, 580},
                            {"Dunedin", -45.9, 170.5, 0}};
    const auto direction = [](double az, double el) {
        return Vector3D(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
    };
    double highestEverywhere = 0;
    for (const Place& p : places) {
        PlanetNavigator navigator(solar.earth.get(), Tarq::LocationService::Location(p.lat, p.lon, p.altitudeM));
        const Sgp4::Site site = Sgp4::Site::FromDegrees(p.lat, p.lon, p.altitudeM / 1000);
        int seen = 0;
        double worst = 0;
        for (double mpe = 0; mpe < 3 * 1440; mpe += 0.25) {
            const Sgp4::LookAngle look = site.GetLookAngle(orbit.PositionEci(mpe));
            if (look.elevation < 5 * Deg) continue;
            ++seen;
            highestEverywhere = std::max(highestEverywhere, look.elevation / Deg);
            const double jd = orbit.JulianDate(mpe);
            const Vector3D sky =
                direction(iss->GetAzimuth(jd, navigator) * Deg, iss->GetAltitude(jd, navigator) * Deg);
            worst = std::max(worst, Vector3D::Angle(sky, direction(look.azimuth, look.elevation)) / Deg);
        }
        EXPECT_GT(seen, 20) << p.name;
        EXPECT_LT(worst, 0.05) << p.name;
    }
    EXPECT_GT(highestEverywhere, 70);
}

TEST_F(SatelliteTest, EarthShadowAndMagnitude) {
    const double period = Sgp4::Orbit(tle).PeriodDays();
    int shadowed = 0, lit = 0;
    for (double t = epoch; t < epoch + period; t += period / 200) {
        const Vector3D E = solar.earth->baseObject()->GetHeliocentricEclipticPosition(t, false);
        const Vector3D S = iss->GetPosition(t, Vector3D());
        const bool inShadow = iss->CheckInEarthShadow(t);
        if (Vector3D::Dot(E, S) < 0) {
            EXPECT_FALSE(inShadow);
        }
        // Behind the Earth and within one Earth radius of the Sun-Earth axis: the umbra.
        const Vector3D axis = E.normalized();
        const double offAxis = (S - axis * Vector3D::Dot(S, axis)).magnitude();
        if (Vector3D::Dot(E, S) > 0 && offAxis < 0.95) {
            EXPECT_TRUE(inShadow) << t;
        }
        if (offAxis > 1.05) {
            EXPECT_FALSE(inShadow) << t;
        }
        (inShadow ? shadowed : lit)++;
    }
    EXPECT_GT(shadowed, 0);
    EXPECT_GT(lit, 0);
    // An interval wholly inside one shadow crossing, and one that leaves the shadow and re-enters.
    double start = 0;
    for (double t = epoch; t < epoch + period; t += 1e-4)
        if (!iss->CheckInEarthShadow(t) && iss->CheckInEarthShadow(t + 1e-4)) {
            start = t + 2e-4;
            break;
        }
    ASSERT_NE(start, 0);
    EXPECT_TRUE(iss->CheckIntervalInEarthShadow(start, start + 0.005));
    EXPECT_FALSE(iss->CheckIntervalInEarthShadow(start, start + period));
    EXPECT_FALSE(iss->CheckIntervalInEarthShadow(start - 0.01, start + 0.005));

    Testing::FixedNavigator navigator;
    navigator.position = iss->GetPosition(epoch, Vector3D()).normalized() * 1.0;
    EXPECT_GT(iss->GetMagnitude(solar.sun.get(), epoch, navigator), 90.0f);
}

// The observer placed at a chosen range and phase angle (Sun - satellite - observer) from the
// ISS: -1.8 + 5 log10(d / 1000 km) - 2.5 log10(1 + cos phase), worked out by hand.
TEST_F(SatelliteTest, MagnitudeFollowsRangeAndPhase) {
    iss->StdMagnitude = -1.8f;
    const double kmToEarthRadii = 0.0001569612305760477;
    struct Case {
        double rangeKm, phaseDeg;
        float magnitude;
    };
    const Case cases[] = {{1000, 90, -1.8f}, {500, 0, -4.05772f}, {2000, 120, 0.45772f}, {1000, 60, -2.24024f}};
    for (double t : {epoch, epoch + 0.37}) {
        const Vector3D S = iss->GetPosition(t, Vector3D());
        const Vector3D E = solar.earth->baseObject()->GetHeliocentricEclipticPosition(t, false);
        const Vector3D toSun = (solar.sun->GetPosition(t, E) - S).normalized();
        const Vector3D across = Vector3D::Cross(toSun, Vector3D(0, 1, 0)).normalized();
        for (const Case& c : cases) {
            const double phase = c.phaseDeg * Deg;
            Testing::FixedNavigator navigator;
            navigator.position = S + (toSun * std::cos(phase) + across * std::sin(phase)) * (c.rangeKm * kmToEarthRadii);
            EXPECT_NEAR(iss->GetMagnitude(solar.sun.get(), t, navigator), c.magnitude, 1e-3)
                << c.rangeKm << " km, " << c.phaseDeg << " degrees";
        }
    }
}

TEST_F(SatelliteTest, UpdateDataKeepsTheObjectAndTakesTheNewElementsAtOnce) {
    const int id = iss->id();
    const Sgp4::Tle geo = SatellitesTest::Geostationary();
    const double jd = epoch + 0.1;
    iss->UpdateData(geo.name, geo.line1, geo.line2, solar.earth.get(), 10000.0);
    EXPECT_EQ(iss->id(), id);
    EXPECT_EQ(iss->Tle1, geo.line1);
    EXPECT_EQ(iss->LaunchDate, "2005");
    EXPECT_NEAR(iss->GetPosition(jd, Vector3D()).magnitude() / 0.0001569612305760477, 42164, 50);
    EXPECT_EQ(iss->baseObject()->OrbitByJD(jd)->orbit->Accuracy(), 0.0);
}

TEST_F(SatelliteTest, BrokenElementLinesAreRejected) {
    EXPECT_THROW(Satellite(1, 25544, "bad", tle.line1.substr(0, 60), tle.line2, solar.earth.get(), 10.0),
                 Sgp4::TleError);
}

// The icon set's name comes from the objects database's row for the object id (its model tag),
// and falls back to the kind's default icon.
TEST_F(SatelliteTest, IconNameFromTheObjectsDatabase) {
    CatalogueTest::TempFolder folder;
    const auto packaged = folder / "packaged/objects.sqlite";
    CatalogueTest::MakeFixtureDatabase(packaged, R"(
INSERT INTO SatelliteObject (noradID, modelTag, launchSiteID, launchTime) VALUES (25544, 'iss', 1, 2451137.5);
INSERT INTO SatelliteObject (noradID, modelTag, launchSiteID, launchTime) VALUES (43013, '', 1, 2458000.5);)");
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{folder.path().string(), packaged.string(), [] { return false; }, {}}));
    struct Case {
        int id;
        const char* icon;
    };
    for (const Case& c : {Case{25544, "Satellites/iss"}, Case{43013, "Satellites/Default"}, Case{99999, "Satellites/Default"}}) {
        const Satellite satellite(c.id, c.id, "s", tle.line1, tle.line2, solar.earth.get(), 10.0);
        EXPECT_EQ(satellite.IconName(), c.icon) << c.id;
    }
    ObjectsDB::SetDatabase(nullptr);
}

// Positions are trusted within 7 days of the present, both ends included, and while the clock
// moves at most half an orbit (about 46 minutes for the ISS) in one frame.
TEST_F(SatelliteTest, ValidTimeNearThePresentAndAtModestSpeeds) {
    const double now = epoch + 1;
    const double frameSeconds = 1.0 / 60;
    TimeManager::SetInstance(std::make_unique<TimeManager>([now] { return now; }, [frameSeconds] { return frameSeconds; }));
    auto& clock = TimeManager::Instance();
    const double second = 1.0 / 86400;
    const double halfOrbit = 0.5 * Sgp4::Orbit(tle).PeriodDays();
    struct Case {
        const char* name;
        double offsetDays, stepDays;
        bool valid;
    };
    const Case cases[] = {{"now", 0, 0, true},
                          {"7 days ahead", 7 - second / 10, 0, true},
                          {"7 days behind", -7 + second / 10, 0, true},
                          {"7 days and a second ahead", 7 + second, 0, false},
                          {"7 days and a second behind", -7 - second, 0, false},
                          {"just under half an orbit a frame", 0, halfOrbit * 0.99, true},
                          {"just over half an orbit a frame", 0, halfOrbit * 1.01, false},
                          {"just over half an orbit a frame backwards", 0, -halfOrbit * 1.01, false}};
    for (const Case& c : cases) {
        clock.SetJD(now + c.offsetDays);
        clock.SetJDspeed(c.stepDays / frameSeconds);
        EXPECT_EQ(iss->IsValidTime(), c.valid) << c.name;
    }
    TimeManager::SetInstance(nullptr);
}

TEST_F(SatelliteTest, IconsComeFromTheCatalogueAndItIsNeverAPointWhenLarge) {
    // Without a catalogue row: no icon name, the default satellite's picture.
    ObjectsDB::SetDatabase(std::make_unique<FakeObjectsDB>());
    auto bare = SatellitesTest::MakeSatellite(tle, solar.earth.get());
    EXPECT_EQ(bare->IconResource(), CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/Default"));
    // With the model row of the ISS: its own, not the mission's "Missions/" icon.
    CatalogueTest::TempFolder folder;
    const auto packaged = folder / "packaged/catalogs/objects.sqlite";
    CatalogueTest::MakeFixtureDatabase(packaged, "INSERT INTO SatelliteObject (noradID, modelTag) VALUES (25544, 'iss');");
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{folder.path().string(), packaged.string(), [] { return false; }, {}}));
    EXPECT_EQ(iss->IconResource(), CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/iss"));
    // The picture comes from the packaged resources; without its own, the default satellite's.
    Engine::Resources::SetFolder((folder / "resources").string());
    EXPECT_EQ(iss->Icon(), nullptr);
    const auto picture = [&](const std::string& resource) {
        const auto file = folder / "resources" / (CatalogueText::WithPixelSuffix(resource) + ".png");
        std::filesystem::create_directories(file.parent_path());
        const auto png = Engine::ImageConversion::EncodePng(2, 2, 4, std::vector<uint8_t>(16, 90));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    };
    picture("Textures/Interface/Search/Satellites/Default");
    const Engine::Texture2D* fallback = iss->Icon();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(bare->Icon(), fallback);
    picture("Textures/Interface/Search/Satellites/iss");
    ASSERT_NE(iss->Icon(), nullptr);
    EXPECT_NE(iss->Icon(), fallback);
    Engine::Resources::SetFolder("");
    ObjectsDB::SetDatabase(nullptr);
    // On its TLE segment a satellite larger than its minimum size is drawn as a model.
    Testing::TestViewer viewer;  // every object is one pixel
    SkyCoreBase::Instance().GetViewer = [&] { return static_cast<IViewer*>(&viewer); };
    TimeManager::Instance().SetJD(epoch);
    iss->MinAllowablePixelSize = 0.5;
    EXPECT_FALSE(iss->IsPoint());
    iss->MinAllowablePixelSize = 2;
    EXPECT_TRUE(iss->IsPoint());
    SkyCoreBase::Instance().GetViewer = nullptr;
}
