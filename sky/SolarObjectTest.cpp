#include "sky/SolarObject.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "engine/assets/Resources.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "ephemeris/testdata/TestBodies.h"
#include "framework/TestSupport.h"
#include "ephemeris/theories/LunarElp82Orbit.h"
#include "sky/PlanetSolarObject.h"
#include "sky/SkyCoreBase.h"
#include "sky/catalogue/CatalogueText.h"
#include "sky/SmallSolarObject.h"
#include "sky/TimeManager.h"
#include "sky/testdata/SolarSystemFixture.h"
#include "sky/testdata/TestSky.h"
#include "sky/testdata/TestText.h"

namespace Tarq::Sky {
namespace {

using Astronomy::Testing::PointBody;
using MathLib::Vector3D;
constexpr double AU = 23481.065876628472;  // Earth radii

PlanetObject Row(int id, const char* name, float radiusKm, float fakeRadius = 1, float fakeOrbit = 1) {
    return PlanetObject{id, name, 0, radiusKm, fakeRadius, fakeOrbit, 1, true, 0, false};
}

// The Sun at the origin, bodies at fixed points, and an observer at the centre of a planet at
// `earthAt` (its offset from the centre left out).
struct Sky {
    PlanetSolarObject sun{Row(0, "Sun", 695700), nullptr, PointBody(Vector3D::zero, 365), false};
    Testing::FixedNavigator navigator;

    explicit Sky(const Vector3D& earthAt) { navigator.center = earthAt; }

    std::unique_ptr<PlanetSolarObject> Body(int id, const char* name, const Vector3D& at, float radiusKm = 3000) {
        return std::make_unique<PlanetSolarObject>(Row(id, name, radiusKm), &sun, PointBody(at, 365), false);
    }
};

TEST(SolarObjectBrightnessTest, MarsAtOppositionAndTheSunFromOneAstronomicalUnit) {
    Sky sky(Vector3D(AU, 0, 0));
    // r = 1.5 AU, delta = 0.5 AU, phase angle 0.
    auto mars = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, 0));
    EXPECT_NEAR(mars->UnsignedPhaseAngle(&sky.sun, 2451545, sky.navigator), 0, 1e-12);
    EXPECT_NEAR(mars->GetMagnitude(&sky.sun, 2451545, sky.navigator), -1.9247, 1e-4);
    EXPECT_NEAR(sky.sun.GetMagnitude(&sky.sun, 2451545, sky.navigator), -26.74, 0.005);
}

TEST(SolarObjectBrightnessTest, JupiterIgnoresItsPhaseAndMercuryAtFiftyDegreesHasNoPhaseTerm) {
    Sky sky(Vector3D(AU, 0, 0));
    // Two places 4 AU from the observer, at different phases.
    auto a = sky.Body(5, "Jupiter", Vector3D(5 * AU, 0, 0));
    auto b = sky.Body(5, "Jupiter", Vector3D(AU * (1 + 4 * std::cos(0.3)), 0, AU * 4 * std::sin(0.3)));
    // b is 4 AU from the observer like a, and at its own distance from the Sun.
    const double rb = std::sqrt(std::pow(1 + 4 * std::cos(0.3), 2) + std::pow(4 * std::sin(0.3), 2));
    EXPECT_GT(b->UnsignedPhaseAngle(&sky.sun, 2451545, sky.navigator), 0.05);
    EXPECT_NEAR(a->GetMagnitude(&sky.sun, 2451545, sky.navigator), -8.93 + 5 * std::log10(5 * 4), 1e-5);
    EXPECT_NEAR(b->GetMagnitude(&sky.sun, 2451545, sky.navigator), -8.93 + 5 * std::log10(rb * 4), 1e-5);
    // Mercury with the Sun-Mercury-observer angle at 50 degrees: r = 0.4, delta chosen by the
    // triangle.
    const double phi = 50 * std::numbers::pi / 180;
    const Vector3D m(0.4 * AU, 0, 0);
    const Vector3D observer = m + Vector3D(-std::cos(phi), 0, std::sin(phi)) * (0.9 * AU);
    Sky sky2(observer);
    auto mercury = sky2.Body(1, "Mercury", m);
    EXPECT_NEAR(mercury->UnsignedPhaseAngle(&sky2.sun, 2451545, sky2.navigator), phi, 1e-12);
    EXPECT_NEAR(mercury->GetMagnitude(&sky2.sun, 2451545, sky2.navigator), 1.16 + 5 * std::log10(0.4 * 0.9), 1e-5);
}

TEST(SolarObjectBrightnessTest, GenericSphereIsInfinitelyFaintWithoutAlbedoOrLight) {
    // Body between the Sun and the observer: its night side faces the observer.
    Sky sky(Vector3D(AU, 0, 0));
    EllipticalObject row;
    row.id = 433;
    row.type = SkyObjectType::Asteroid;
    row.name = "Eros";
    row.albedo = 0.25f;
    auto asteroidBody = [](const Vector3D& at) {
        return std::make_unique<BaseSolarObject>("Eros", PointBody(at, 365), nullptr, 8.4, true, 1);
    };
    AsteroidSolarObject behind(row, asteroidBody(Vector3D(0.5 * AU, 0, 0)));
    EXPECT_NEAR(behind.UnsignedPhaseAngle(nullptr, 2451545, sky.navigator), std::numbers::pi, 1e-12);
    EXPECT_TRUE(std::isinf(behind.GetMagnitude(&sky.sun, 2451545, sky.navigator)));
    AsteroidSolarObject full(row, asteroidBody(Vector3D(2 * AU, 0, 0)));
    const float m = full.GetMagnitude(&sky.sun, 2451545, sky.navigator);
    EXPECT_TRUE(std::isfinite(m));
    // Closer and fuller means brighter.
    AsteroidSolarObject nearer(row, asteroidBody(Vector3D(1.5 * AU, 0, 0)));
    EXPECT_LT(nearer.GetMagnitude(&sky.sun, 2451545, sky.navigator), m);
    row.albedo = 0;
    AsteroidSolarObject dark(row, asteroidBody(Vector3D(2 * AU, 0, 0)));
    EXPECT_EQ(dark.GetMagnitude(&sky.sun, 2451545, sky.navigator), std::numeric_limits<float>::infinity());
}

TEST(SolarObjectBrightnessTest, IlluminationAndSignedPhase) {
    EXPECT_DOUBLE_EQ(SolarObject::IlluminatedFraction(0), 1);
    EXPECT_NEAR(SolarObject::IlluminatedFraction(std::numbers::pi), 0, 1e-16);
    Sky sky(Vector3D(AU, 0, 0));
    EXPECT_EQ(sky.sun.Illumination(&sky.sun, 2451545, sky.navigator), 0);
    auto full = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, 0));
    EXPECT_NEAR(full->Illumination(&sky.sun, 2451545, sky.navigator), 1, 1e-12);
    // The observer on either side of the Sun-body line (along the world's z) flips the sign.
    auto left = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, 0.3 * AU));
    auto right = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, -0.3 * AU));
    const double a = left->PhaseAngle(&sky.sun, 2451545, sky.navigator), b = right->PhaseAngle(&sky.sun, 2451545, sky.navigator);
    EXPECT_GT(std::fabs(a), 0.1);
    EXPECT_NEAR(a, -b, 1e-12);
}

TEST(SolarObjectTest, IdentityStrings) {
    Sky sky(Vector3D(AU, 0, 0));
    auto earth = sky.Body(3, "Earth", Vector3D(AU, 0, 0));
    EXPECT_EQ(earth->objString(), "2-3");
    EXPECT_EQ(earth->idString(), "3");
    EXPECT_EQ(earth->typeString(), "2");
    EXPECT_EQ(earth->type(), SkyObjectType::Planet);
}

TEST(SolarObjectTest, OrreryScalesFollowTheProgress) {
    Sky sky(Vector3D(AU, 0, 0));
    PlanetSolarObject big(Row(5, "Jupiter", 71492, 50, 3), &sky.sun, PointBody(Vector3D(5 * AU, 0, 0), 365), false);
    big.SetFakeSizeProgress(2);
    EXPECT_EQ(big.FakeSizeProgress(), 1);
    EXPECT_EQ(big.currentRadiusScale, 50);
    big.SetFakeSizeProgress(0.5);
    EXPECT_FLOAT_EQ(big.currentRadiusScale, 25.5);
    EXPECT_FLOAT_EQ(big.currentOrbitScale, 2);
    EXPECT_FLOAT_EQ(big.baseObject()->OrbitLocalMultiplier, 2);
    big.SetFakeSizeProgress(1);
    big.SetHideInOrrery(true);
    EXPECT_EQ(big.currentRadiusScale, 0);
    EXPECT_EQ(big.baseObject()->OrbitLocalMultiplier, 0);
    big.SetHideInOrrery(false);
    EXPECT_EQ(big.currentRadiusScale, 1);

    EllipticalObject row;
    row.id = 1;
    row.type = SkyObjectType::Comet;
    row.name = "C/1995 O1";
    row.fakeRadiusScale = 0;
    CometSolarObject comet(row, std::make_unique<BaseSolarObject>("Hale-Bopp", PointBody(Vector3D(AU, 0, 0), 365),
                                                                  sky.sun.baseObject(), 30, true, 1));
    comet.SetFakeSizeProgress(1);
    EXPECT_EQ(comet.currentRadiusScale, 1);  // a row scale of 0 means none
}

TEST(SolarObjectTest, OnlyTheMoonsOfTheSelectedSystemKeepTheirOrreryOrbits) {
    Sky sky(Vector3D(AU, 0, 0));
    auto jupiter = sky.Body(5, "Jupiter", Vector3D(5 * AU, 0, 0));
    PlanetObject ioRow = Row(51, "Io", 1821);
    PlanetSolarObject io(ioRow, jupiter.get(), PointBody(Vector3D(66, 0, 0), 1.77), true);
    auto saturn = sky.Body(6, "Saturn", Vector3D(9 * AU, 0, 0));
    SkyObject* selected = jupiter.get();
    SkyCoreBase::Instance().GetSelectedObject = [&] { return selected; };
    SkyCoreBase::Instance().GetViewer = [] { return static_cast<IViewer*>(nullptr); };
    io.ResetGlobalMultiplier(true);
    io.UpdateGlobalMultiplier(1);
    EXPECT_EQ(io.baseObject()->OrbitGlobalMultiplier, 1);
    selected = saturn.get();
    io.ResetGlobalMultiplier(true);
    io.UpdateGlobalMultiplier(1);
    EXPECT_EQ(io.baseObject()->OrbitGlobalMultiplier, 0);
    SkyCoreBase::ResetForTesting();
}

TEST(SolarObjectTest, PointDecision) {
    Sky sky(Vector3D(AU, 0, 0));
    Testing::TestViewer viewer;  // every object is 1 pixel
    SkyCoreBase::Instance().GetViewer = [&] { return static_cast<IViewer*>(&viewer); };
    auto mars = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, 0));
    EXPECT_FLOAT_EQ(mars->MinAllowablePixelSize, 10 * CatalogueText::PixelScale());  // a selectable planet
    EXPECT_TRUE(mars->IsPoint());
    mars->MinAllowablePixelSize = 0.5;
    EXPECT_FALSE(mars->IsPoint());
    mars->IsSelectable = false;
    EXPECT_TRUE(mars->IsPoint());
    mars->IsPointCustom = [] { return false; };
    EXPECT_FALSE(mars->IsPoint());
    EXPECT_FLOAT_EQ(sky.sun.MinAllowablePixelSize, 12 * CatalogueText::PixelScale());
    SkyCoreBase::ResetForTesting();
}

// The near plane and depth range for drawing a body, from the camera 5 Earth radii from a moon
// that stands 30 Earth radii from its planet (radius 1) at (1000, 0, 0). Alone the moon needs
// the range about itself; with its neighbours the range reaches past the planet, unless the
// planet is more than 560 Earth radii from the moon or more than 10 times farther than the moon
// from the camera; a trail seen edge-on keeps the far plane at D tan / 0.01. The test viewer has
// a near plane of 0.5, a surface radius of 1 and a cosine of 0.7071.
TEST(SolarObjectTest, LocalNearAndFarTakeInTheNeighbours) {
    Sky sky(Vector3D::zero);
    auto planet = sky.Body(4, "Mars", Vector3D(1000, 0, 0), 6371);
    auto moonAt = [&](const Vector3D& offset) {
        return std::make_unique<PlanetSolarObject>(Row(41, "Phobos", 1737.4f), planet.get(), PointBody(offset, 1), true);
    };
    struct Case {
        const char* name;
        double moonOffset, cameraFromMoon, tan;
        bool withNeighbors;
        double near, farmnear;
    };
    const Case cases[] = {
        {"alone", 30, 5, 1e-6, false, 2.5355339, 3.4644661},
        {"with the planet", 30, 5, 1e-6, true, 0.5, 59 + std::sqrt(925.0) - 0.5},
        {"planet ten times farther", 30, 1, 1e-6, true, 0.5, 1737.4 / 6371 * 59 + 1 - 0.5},
        {"planet beyond 560", 600, 5, 1e-6, true, 0.5, 1737.4 / 6371 * 59 + 5 - 0.5},
        {"trail edge-on", 30, 5, 0.5, true, 0.5, std::sqrt(925.0) * 0.5 / 0.01 + std::sqrt(925.0) - 0.5},
    };
    for (const Case& c : cases) {
        auto moon = moonAt(Vector3D(c.moonOffset, 0, 0));
        Testing::TestViewer viewer;
        viewer.tan = c.tan;
        viewer.position = Vector3D(1000 + c.moonOffset, 0, c.cameraFromMoon);
        double near = 0, farmnear = 0;
        moon->GetLocalNearFar(2451545, viewer, near, farmnear, c.withNeighbors);
        EXPECT_NEAR(near, c.near, 1e-6) << c.name;
        EXPECT_NEAR(farmnear, c.farmnear, 1e-6) << c.name;
    }
}

// A mission rests on a body when its segment at the clock's date is a stationary one with that
// body as parent.
TEST(SolarObjectTest, HasLandingMissionAtTheClocksDate) {
    Sky sky(Vector3D::zero);
    auto mars = sky.Body(4, "Mars", Vector3D(1000, 0, 0), 3389);
    auto moon = sky.Body(31, "Moon", Vector3D(1, 0, 0), 1737);
    auto segment = [](BaseSolarObject* parent, SolarOrbit::OrbitType type, double from, double to) {
        auto s = std::make_shared<SolarOrbit>("leg", parent, type, PointBody(Vector3D(1, 0, 0)), false, 0.0);
        s->startJD = from;
        s->finishJD = to;
        return s;
    };
    BaseSolarObject lander("lander", BaseSolarObject::OrbitList{segment(mars->baseObject(), SolarOrbit::OrbitType::Passing, 2451000, 2451500),
                                                             segment(mars->baseObject(), SolarOrbit::OrbitType::Stationary, 2451500, 2452000),
                                                             segment(moon->baseObject(), SolarOrbit::OrbitType::Stationary, 2452000, 2453000)},
                           1e-4);
    Testing::TestObject mission(7, SkyObjectType::Mission, "lander", &lander);
    Testing::TestObject satellite(8, SkyObjectType::Satellite, "not a mission", &lander);
    Testing::TestObject bodiless(9, SkyObjectType::Mission, "no body");
    struct Case {
        double jd;
        const SkyObject* object;
        bool onMars, onMoon;
    };
    const Case cases[] = {{2451200, &mission, false, false},  // on its way
                          {2451700, &mission, true, false},   // landed on Mars
                          {2452500, &mission, false, true},   // then on the Moon
                          {2451700, &satellite, false, false},
                          {2451700, &bodiless, false, false},
                          {2451700, nullptr, false, false}};
    for (const Case& c : cases) {
        TimeManager::Instance().SetJD(c.jd);
        EXPECT_EQ(mars->HasLandingMission(c.object), c.onMars) << c.jd;
        EXPECT_EQ(moon->HasLandingMission(c.object), c.onMoon) << c.jd;
    }
    TimeManager::SetInstance(nullptr);
}

TEST(SolarObjectTextsTest, TagsOfSmallBodiesAndTitlesWithoutTranslation) {
    Sky sky(Vector3D(AU, 0, 0));
    auto body = [&](const char* name) {
        return std::make_unique<BaseSolarObject>(name, PointBody(Vector3D(2 * AU, 0, 0), 365), sky.sun.baseObject(), 1,
                                                 true, 1);
    };
    EllipticalObject row;
    row.type = SkyObjectType::Comet;
    row.name = "C/1995 O1";
    CometSolarObject comet(row, body("Hale-Bopp"));
    EXPECT_EQ(comet.tag(), "C_1995 O1");
    EXPECT_EQ(comet.Title(), "Hale-Bopp");  // no "name_" translation: the body's name
    EXPECT_EQ(comet.GetFactsIdentifiers(), (std::vector<std::string>{"C_1995 O1", "Comets"}));
    row.type = SkyObjectType::Asteroid;
    row.name = "Kamoʻoalewa";
    AsteroidSolarObject asteroid(row, body("Kamooalewa"));
    EXPECT_EQ(asteroid.tag(), "Kamooalewa");
    EXPECT_EQ(asteroid.GetFiguresKind(), "sso");
    // Planet names keep their slashes.
    auto planet = sky.Body(3, "Earth", Vector3D(AU, 0, 0));
    EXPECT_EQ(planet->GetFiguresKind(), "earth");
    EXPECT_EQ(planet->TypeIdentifier(), "Planets");
    EXPECT_EQ(planet->IconName(), "Planets/Earth");
}

TEST(SolarObjectIconTest, IconsComeFromThePackagedResourcesElseTheKindsOwn) {
    Tarq::Testing::LogCapture log;
    const std::string folder = Tarq::Testing::ScratchFolder("icons");
    Engine::Resources::SetFolder(folder);
    const auto picture = [&](const std::string& resource, int size) {
        const std::string file = folder + "/" + resource + ".png";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        const auto png = Engine::ImageConversion::EncodePng(size, size, 4, std::vector<uint8_t>(size * size * 4, 200));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    };
    picture(CatalogueText::WithPixelSuffix("Textures/Interface/Search/Planets/Earth"), 4);
    picture(CatalogueText::WithPixelSuffix("Textures/Interface/Search/Asteroids/Asteroid"), 6);

    Sky sky(Vector3D(AU, 0, 0));
    auto earth = sky.Body(3, "Earth", Vector3D(AU, 0, 0));
    ASSERT_NE(earth->Icon(), nullptr);
    EXPECT_EQ(earth->Icon()->width(), 4);
    EXPECT_EQ(earth->Icon(), earth->Icon());  // loaded once
    EXPECT_EQ(sky.Body(4, "Mars", Vector3D(AU, 0, 0))->Icon(), nullptr);
    // An asteroid without a picture of its own shows the kind's; a name that is no path has none.
    EllipticalObject row;
    row.type = SkyObjectType::Asteroid;
    row.name = "Eros";
    AsteroidSolarObject eros(row, std::make_unique<BaseSolarObject>("Eros", PointBody(Vector3D(2 * AU, 0, 0), 365),
                                                                     nullptr, 8.4, true, 1));
    ASSERT_NE(eros.Icon(), nullptr);
    EXPECT_EQ(eros.Icon()->width(), 6);
    row.type = SkyObjectType::Dwarf;
    DwarfSolarObject odd(row, std::make_unique<BaseSolarObject>("../..", PointBody(Vector3D(2 * AU, 0, 0), 365),
                                                                 nullptr, 8.4, true, 1));
    EXPECT_EQ(odd.Icon(), nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    Engine::Resources::SetFolder("");
}

TEST(SolarObjectTextsTest, PanelValues) {
    Sky sky(Vector3D(AU, 0, 0));
    // A body with an infinite period, at 2 AU from the Sun.
    auto far = std::make_unique<PlanetSolarObject>(Row(77, "Far", 3000), &sky.sun, PointBody(Vector3D(2 * AU, 0, 0)),
                                                   false);
    far->realPosition = Vector3D(2 * AU, 0, 0);
    EXPECT_EQ(far->GetValueForKey("PERIOD", 2451545, &sky.sun, sky.navigator), "-");
    EXPECT_EQ(far->GetValueForKey("ALBEDO", 2451545, &sky.sun, sky.navigator), "-");
    EXPECT_EQ(far->GetValueForKey("NO_SUCH_KEY", 2451545, &sky.sun, sky.navigator), "");
    EXPECT_EQ(sky.sun.GetValueForKey("DISTANCE_FROM_SUN", 2451545, &sky.sun, sky.navigator), "-");
    EXPECT_NE(far->GetValueForKey("DISTANCE_FROM_SUN", 2451545, &sky.sun, sky.navigator), "-");
    EXPECT_NE(far->GetValueForKey("RADIUS", 2451545, &sky.sun, sky.navigator), "-");
}

TEST(SolarObjectTextsTest, TranslatedTitlesCommentsAndFixedValues) {
    Testing::TestTables tables({{"Localization/en_name", "\"name_Mars\" = \"Mars (en)\";\n\"syn_Mars\" = \"Red Planet\";\n"},
                                {"Localization/en_info", "\"RA_TAG_VALUE_Mars\" = \"fixed RA\";\n"}});
    Sky sky(Vector3D(AU, 0, 0));
    auto mars = sky.Body(4, "Mars", Vector3D(1.5 * AU, 0, 0));
    EXPECT_EQ(mars->Title(), "Mars (en)");
    EXPECT_EQ(mars->Comment(), "Red Planet");
    EXPECT_EQ(mars->Search(), (std::vector<std::string>{"Mars (en)", "Red Planet"}));
    // A value written into the translations wins over the computed one; others are computed.
    EXPECT_EQ(mars->GetValueForKey("RA", 2451545, &sky.sun, sky.navigator), "fixed RA");
    EXPECT_NE(mars->GetValueForKey("DEC", 2451545, &sky.sun, sky.navigator), "DEC_TAG_VALUE_Mars");
    // Pluto never has a comment.
    auto pluto = sky.Body(91, "Pluto", Vector3D(30 * AU, 0, 0));
    EXPECT_FALSE(pluto->Comment().has_value());
}

TEST(SolarObjectTextsTest, SaturnShowsItsDiscAndItsRings) {
    Sky sky(Vector3D(AU, 0, 0));
    sky.navigator.position = Vector3D(1, 0, 0);
    auto saturn = sky.Body(6, "Saturn", Vector3D(9 * AU, 0, 0), 58232);
    SkyCoreBase::Instance().GetNavigatorCenter = [] { return Vector3D(AU, 0, 0); };
    SkyCoreBase::Instance().GetNavigatorPosition = [] { return Vector3D(1, 0, 0); };
    const std::string v = saturn->GetValueForKey("APPARENT_DIAMETER", 2451545, &sky.sun, sky.navigator);
    const size_t open = v.find(" (");
    ASSERT_NE(open, std::string::npos) << v;
    EXPECT_NE(v.substr(0, open), v.substr(open + 2, v.size() - open - 3).substr(v.substr(open + 2).find(": ") + 2));
    // The rise correction halves the rings' angle, seen from the planet's centre.
    const double d = 8 * AU;
    const double expected = 0.5 * std::atan2(22.03578716057134, d) * 57.295780181884766 +
                            saturn->GetRefractionCorrection(2451545, sky.navigator);
    EXPECT_NEAR(saturn->GetRiseSetCorrection(2451545, sky.navigator), expected, 1e-12);
    SkyCoreBase::ResetForTesting();
}

// TT of a UTC Julian date, by ERFA (its leap-second table).
double ErfaTt(double jdUtc) {
    double tai1, tai2, tt1, tt2;
    eraUtctai(jdUtc, 0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    return tt1 + tt2;
}

// UTC instants from the first leap seconds on, two of them either side of the leap second at the
// end of 2016.
const double kUtcInstants[] = {2441683.5, 2447892.73, 2451545.0, 2457753.99, 2457754.01, 2460676.5, 2462137.25};

// The clock runs on UTC, the lunar theory on dynamical time: the Moon shown at a UTC instant is the
// theory at that instant's TT. Read at the UTC date itself it is 42-69 s late, 40-76 km.
TEST(SolarTimeScaleTest, TheMoonAtAUtcInstantIsTheLunarTheoryAtThatInstantsTerrestrialTime) {
    Testing::SolarSystem solar;
    Astronomy::Planets::Orrery::LunarElp82Orbit theory;
    for (double jdUtc : kUtcInstants) {
        const Vector3D earth = solar.earth->baseObject()->GetHeliocentricEclipticPosition(jdUtc, false);
        const Vector3D moon = solar.moon->GetPosition(jdUtc, earth);
        const Vector3D km = theory.positionAtTime(ErfaTt(jdUtc));
        const Vector3D expected = Vector3D(-km.x, km.y, km.z) / 6371.0;
        EXPECT_LT((moon - expected).magnitude() * 6371, 1.0) << jdUtc;
    }
}

// The Sun's geometric geocentric longitude in the J2000 ecliptic at a UTC instant, against ERFA's
// heliocentric Earth at that instant's TT: within 1" (the truncated series gives 0.25"; read at
// the UTC date the Sun is 1.7-2.8" behind).
TEST(SolarTimeScaleTest, TheSunsGeocentricLongitudeAtAUtcInstantAgreesWithErfa) {
    Testing::SolarSystem solar;
    const double eps = 0.4090928022894658;  // J2000 obliquity
    const double arcsec = std::numbers::pi / 648000;
    for (double jdUtc : kUtcInstants) {
        const Vector3D earth = solar.earth->baseObject()->GetHeliocentricEclipticPosition(jdUtc, false);
        const Vector3D sun = solar.sun->GetPosition(jdUtc, earth);
        // World axes (-X, Z, -Y) back to ecliptic X and Y.
        const double longitude = std::atan2(-sun.z, -sun.x);
        double pvh[2][3], pvb[2][3];
        eraEpv00(ErfaTt(jdUtc), 0, pvh, pvb);
        const double x = -pvh[0][0], y = -(std::cos(eps) * pvh[0][1] + std::sin(eps) * pvh[0][2]);
        const double expected = std::atan2(y, x);
        EXPECT_LT(std::fabs(std::remainder(longitude - expected, 2 * std::numbers::pi)) / arcsec, 1.0) << jdUtc;
    }
}

}  // namespace
}  // namespace Tarq::Sky
