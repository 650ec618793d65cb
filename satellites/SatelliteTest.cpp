#include "satellites/Satellite.h"

#include <gtest/gtest.h>

#include <numbers>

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
    const Sgp4::Geo geo = iss->BodyMathAt(epoch)->GetCoordGeo(epoch);
    EXPECT_EQ(iss->GetValueForKey("LAT", epoch, nullptr, centre), FormatUtils::FormatLonLat(geo.LatitudeDeg(), "N", "S", 3));
    EXPECT_EQ(iss->GetValueForKey("ELEV", epoch, nullptr, centre), FormatUtils::FormatKM(geo.altitude));
    EXPECT_EQ(iss->GetValueForKey("UNKNOWN", epoch, nullptr, centre), "");
    const Engine::Vector2 radec = SkyUtils::WorldToRaDec(iss->GetPosition(epoch, Vector3D()));
    EXPECT_EQ(iss->GetValueForKey("RA", epoch, nullptr, centre), FormatUtils::HourToString(radec.x));
    auto* body = iss->BodyMathAt(epoch);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(iss->baseObject()->OrbitByJD(epoch)->parent, solar.earth->baseObject());
    for (double dt : {0.0, 0.013, 0.5, 2.25}) {
        const Vector3D p = iss->GetPosition(epoch + dt, Vector3D());
        EXPECT_NEAR((p - body->GetPosition(epoch + dt)).magnitude() / 0.0001569612305760477, 0, 0.05) << dt;
        EXPECT_NEAR(p.magnitude() / 0.0001569612305760477, 6371 + 420, 40);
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
    iss->StdMagnitude = -1.8f;
    const float m = iss->GetMagnitude(solar.sun.get(), epoch, navigator);
    EXPECT_GT(m, -6.0f);
    EXPECT_LT(m, 4.0f);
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

TEST_F(SatelliteTest, IconsComeFromTheCatalogueAndItIsNeverAPointWhenLarge) {
    // Without a catalogue row: no icon name, the default satellite's picture.
    ObjectsDB::SetDatabase(std::make_unique<FakeObjectsDB>());
    auto bare = SatellitesTest::MakeSatellite(tle, solar.earth.get());
    EXPECT_EQ(bare->IconName(), "");
    EXPECT_EQ(bare->IconResource(), CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/Default"));
    // With the model row of the ISS: its own, not the mission's "Missions/" icon.
    CatalogueTest::TempFolder folder;
    const auto packaged = folder / "packaged/catalogs/objects.sqlite";
    CatalogueTest::MakeFixtureDatabase(packaged, "INSERT INTO SatelliteObject (noradID, modelTag) VALUES (25544, 'iss');");
    ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
        SQLiteObjectsDB::Options{folder.path().string(), packaged.string(), [] { return false; }, {}}));
    EXPECT_EQ(iss->IconName(), "Satellites/iss");
    EXPECT_EQ(iss->IconResource(), CatalogueText::WithPixelSuffix("Textures/Interface/Search/Satellites/iss"));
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
