// The catalogue of the natural bodies: the Sun, the planets and the Moon, and a sweep of all 36
// models.
#include "ephemeris/PrimaryPlanets.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/BodyMath.h"
#include "ephemeris/JupiterMoons.h"
#include "ephemeris/MarsMoons.h"
#include "ephemeris/NeptuneMoons.h"
#include "ephemeris/PlutoSystem.h"
#include "ephemeris/SaturnMoons.h"
#include "ephemeris/UranusMoons.h"
#include "ephemeris/theories/IAULunarRotationModel.h"
#include "ephemeris/theories/LunarElp82Orbit.h"
#include "ephemeris/theories/VSOP87Orbits.h"
#include "math/AstroConstants.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// The name labels failure messages, so one loop can serve every model.
struct Named {
    std::string name;
    std::shared_ptr<IBodyMath> body;
};

// Takes the shared models the accessors return, not new ones from the factories. Pluto appears
// twice: as the barycentre's path around the Sun and as a body of PlutoSystem.
std::vector<Named> AllModels() {
    return {{"sun", PrimaryPlanets::sun()},
            {"earth", PrimaryPlanets::earth()},
            {"moon", PrimaryPlanets::moon()},
            {"mercury", PrimaryPlanets::mercury()},
            {"venus", PrimaryPlanets::venus()},
            {"mars", PrimaryPlanets::mars()},
            {"jupiter", PrimaryPlanets::jupiter()},
            {"saturn", PrimaryPlanets::saturn()},
            {"uranus", PrimaryPlanets::uranus()},
            {"neptune", PrimaryPlanets::neptune()},
            {"pluto barycentre", PrimaryPlanets::pluto()},
            {"phobos", MarsMoons::phobos()},
            {"deimos", MarsMoons::deimos()},
            {"callisto", JupiterMoons::callisto()},
            {"ganymede", JupiterMoons::ganymede()},
            {"europa", JupiterMoons::europa()},
            {"io", JupiterMoons::io()},
            {"hyperion", SaturnMoons::hyperion()},
            {"iapetus", SaturnMoons::iapetus()},
            {"titan", SaturnMoons::titan()},
            {"rhea", SaturnMoons::rhea()},
            {"dione", SaturnMoons::dione()},
            {"tethys", SaturnMoons::tethys()},
            {"enceladus", SaturnMoons::enceladus()},
            {"mimas", SaturnMoons::mimas()},
            {"oberon", UranusMoons::oberon()},
            {"titania", UranusMoons::titania()},
            {"umbriel", UranusMoons::umbriel()},
            {"ariel", UranusMoons::ariel()},
            {"miranda", UranusMoons::miranda()},
            {"triton", NeptuneMoons::triton()},
            {"larissa", NeptuneMoons::larissa()},
            {"proteus", NeptuneMoons::proteus()},
            {"nereid", NeptuneMoons::nereid()},
            {"pluto", PlutoSystem::pluto()},
            {"charon", PlutoSystem::charon()}};
}

// Also demands unit length, because WorldPole inverts a rotation by its conjugate, which holds
// only for unit quaternions. An all-zero quaternion is finite but fails here.
bool Finite(const QuaternionD& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) < 1e-9;
}

TEST(PrimaryPlanetsTest, EveryModelAnswersFinitelyWithinItsBoundsFrom1900To2100) {
    const auto models = AllModels();
    ASSERT_EQ(models.size(), 36u);
    for (const Named& m : models) {
        ASSERT_TRUE(m.body) << m.name;
        // Gives 751 dates; the fraction .31 shifts the time of day at each step.
        for (double jd = 2415020.5; jd <= 2488069.5; jd += 97.31) {
            const Vector3D p = m.body->GetPosition(jd);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << m.name << " JD " << jd;
            // OrbitSize must bound the distance from above; the Sun, with 0 for both, passes only
            // because equality is allowed.
            EXPECT_LE(p.magnitude(), m.body->OrbitSize(jd)) << m.name << " JD " << jd;
            EXPECT_TRUE(m.body->Validate(jd)) << m.name;
            EXPECT_TRUE(Finite(m.body->GetEquatorOrientation(jd))) << m.name;
            EXPECT_TRUE(Finite(m.body->GetSpin(jd))) << m.name;
        }
        EXPECT_TRUE(m.body->HasRotation()) << m.name;
        // Only finiteness is asked, since a backward rotation has a negative period.
        EXPECT_TRUE(std::isfinite(m.body->RotationPeriod())) << m.name;
    }
}

TEST(PrimaryPlanetsTest, FieldsAreFilledOnceAndFactoriesMakeNewModels) {
    // Addresses are compared, not values: the accessor must hand out the one stored model, while a
    // factory call must yield a different object that still answers alike.
    EXPECT_EQ(PrimaryPlanets::earth().get(), PrimaryPlanets::Get().earth.get());
    EXPECT_EQ(PrimaryPlanets::earth().get(), PrimaryPlanets::earth().get());
    const auto another = PrimaryPlanets::CreateEarth(PrimaryPlanets::sun());
    EXPECT_NE(another.get(), PrimaryPlanets::earth().get());
    EXPECT_EQ(another->GetPosition(2451545.0), PrimaryPlanets::earth()->GetPosition(2451545.0));
}

TEST(PrimaryPlanetsTest, TheSunIsTheOrigin) {
    const auto& sun = PrimaryPlanets::sun();
    for (double jd : {2415020.5, 2451545.0, 2488069.5}) {
        EXPECT_EQ(sun->GetPosition(jd).magnitude(), 0);
        // q and -q are the same rotation, so the sign of the dot product is dropped. The product
        // is the cosine of half the angle between the two: a shortfall of 1e-12 allows a turn of
        // about 2.8e-6 radians.
        EXPECT_NEAR(std::fabs(QuaternionD::Dot(sun->GetEquatorOrientation(jd), QuaternionD::identity)), 1, 1e-12);
    }
    EXPECT_EQ(sun->OrbitPeriod(2451545.0), 0);
    EXPECT_EQ(sun->OrbitSize(2451545.0), 0);
    // This is 25.05 rounded to single precision and widened; the double 25.05 is about 8e-7 away
    // and would fail the exact comparison.
    EXPECT_EQ(sun->RotationPeriod(), 25.049999237060547);
}

TEST(PrimaryPlanetsTest, EarthIsVsop87InWorldAxesWithoutFurtherRotation) {
    auto vsop = Planets::Orrery::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    // The body answers at a UTC date; the theory runs on TT.
    for (double jd : {2415020.5, 2451545.0, 2460000.5}) {
        // The two scales lie 64.184 s apart at J2000. At about 30 km/s the Earth covers some 1900
        // km in that time, 0.3 Earth radii, far beyond the tolerance.
        const Vector3D km = vsop->positionAtTime(BodyMath::TerrestrialTime(jd));
        // The theory's vector has the (X, Z, -Y) layout, so negating x alone gives the world's
        // (-X, Z, -Y).
        const Vector3D expected = Vector3D(-km.x, km.y, km.z) * BaseBodyMath::KilometersToEarthRadii;
        EXPECT_LT(Vector3D::Distance(PrimaryPlanets::earth()->GetPosition(jd), expected), 1e-9);
    }
}

TEST(PrimaryPlanetsTest, MoonIsInTheEclipticAndItsPoleInTheEquator) {
    // Orbit frame: the J2000 ecliptic, so the position is the theory's, turned into world axes.
    Planets::Orrery::LunarElp82Orbit elp;
    // Checks the orbit only; the pole is compared together with that of Mars further down.
    const Vector3D km = elp.positionAtTime(BodyMath::TerrestrialTime(2451545.0));
    const Vector3D expected = Vector3D(-km.x, km.y, km.z) * BaseBodyMath::KilometersToEarthRadii;
    EXPECT_LT(Vector3D::Distance(PrimaryPlanets::moon()->GetPosition(2451545.0), expected), 1e-9);
}

// The world direction of a body's north pole: body-fixed +y through the local rotation.
Vector3D WorldPole(IBodyMath& body, double jd) {
    // The product applies the equator orientation first, then the spin, and so leads from inertial
    // to body axes. The conjugate leads back, and Rh2Lh2 carries the result into the left-handed
    // world. A spin about the pole itself does not move the answer.
    const QuaternionD local =
        QuaternionD::Rh2Lh2(QuaternionD::Conjugate(body.GetSpin(jd) * body.GetEquatorOrientation(jd)));
    return local * Vector3D::up;
}

// An equatorial direction (ICRS, radians) in world axes through ERFA's J2000 ecliptic.
Vector3D WorldFromEquatorial(double ra, double dec) {
    double p[3], rm[3][3], e[3];
    eraS2c(ra, dec, p);
    // Fixed at J2000 whatever date is tested, because the world axes do not follow the ecliptic of
    // date.
    eraEcm06(2451545.0, 0, rm);
    eraRxp(rm, p, e);
    // The ecliptic's pole (0, 0, 1) becomes (0, 1, 0), which is Vector3D::up; the equinox (1, 0,
    // 0) becomes (-1, 0, 0).
    return {-e[0], e[2], -e[1]};
}

TEST(PrimaryPlanetsTest, PolesGivenInTheEquatorAreTurnedIntoTheEcliptic) {
    // Mars and the Moon carry IAU poles of the J2000 equator; in world axes they must point where
    // ERFA's ecliptic puts those right ascensions and declinations (Mars 26.7 degrees, the Moon
    // about 1.5 degrees from the ecliptic's pole).
    constexpr double kDeg = std::numbers::pi / 180;
    for (double jd : {2415020.5, 2451545.0, 2460000.5, 2488069.5}) {
        // d is in days for the lunar model, T in Julian centuries for Mars. At JD 2488069.5 d is
        // 36524.5 and T nearly 1, which puts the pole of Mars near right ascension 317.575 and
        // declination 52.826 degrees.
        const double d = jd - 2451545.0, T = d / 36525;
        const Vector3D mars = WorldFromEquatorial((317.68143 - 0.1061 * T) * kDeg, (52.8865 - 0.0609 * T) * kDeg);
        // 2e-6 radians is about 0.4 arcseconds, which leaves room for the frame bias of some
        // hundredths in ERFA's matrix.
        EXPECT_LT(Vector3D::Angle(WorldPole(*PrimaryPlanets::mars(), jd), mars), 2e-6) << "JD " << jd;
        double ra, dec;
        Planets::Orrery::Rotation::IAULunarRotationModel().Pole(d, ra, dec);
        const Vector3D moon = WorldFromEquatorial(ra * kDeg, dec * kDeg);
        EXPECT_LT(Vector3D::Angle(WorldPole(*PrimaryPlanets::moon(), jd), moon), 2e-6) << "JD " << jd;
        // Tests the reference direction itself, so that a mistake shared by both sides of the
        // comparison above would still show.
        EXPECT_NEAR(Vector3D::Angle(moon, Vector3D::up) / kDeg, 1.54, 0.1);
    }
}

TEST(PrimaryPlanetsTest, MoonsCircleInTheirPlanetsEquators) {
    // Each moon's theory answers in its planet's equator, which the catalogue pairs with the
    // planet's mean-equator frame: in world axes the moon stays within its inclination of the plane
    // perpendicular to the planet's pole (Io 0.04 degrees, Europa 0.47, Ganymede 0.2, Callisto 0.2
    // to 0.4, Mimas 1.56, Titan 0.3 to 0.6, Miranda 4.34, Phobos 1.08, Deimos 1.79, Triton 23.2).
    struct Case {
        const char* name;
        std::shared_ptr<IBodyMath> planet, moon;
        double maxDeg;
    } cases[] = {
        {"io", PrimaryPlanets::jupiter(), JupiterMoons::io(), 0.06},
        {"europa", PrimaryPlanets::jupiter(), JupiterMoons::europa(), 0.52},
        {"ganymede", PrimaryPlanets::jupiter(), JupiterMoons::ganymede(), 0.3},
        {"callisto", PrimaryPlanets::jupiter(), JupiterMoons::callisto(), 0.45},
        {"mimas", PrimaryPlanets::saturn(), SaturnMoons::mimas(), 1.57},
        {"titan", PrimaryPlanets::saturn(), SaturnMoons::titan(), 0.65},
        {"miranda", PrimaryPlanets::uranus(), UranusMoons::miranda(), 4.35},
        {"phobos", PrimaryPlanets::mars(), MarsMoons::phobos(), 1.09},
        {"deimos", PrimaryPlanets::mars(), MarsMoons::deimos(), 1.8},
        {"triton", PrimaryPlanets::neptune(), NeptuneMoons::triton(), 23.2},
    };
    for (const Case& c : cases) {
        for (double jd = 2415020.5; jd <= 2488069.5; jd += 5.3) {
            // The moon's position counts from its planet, so no planet position is subtracted, and
            // the angle does not depend on distance. 90 degrees minus it is the height above the
            // planet's equator: 89.97 for Io gives 0.03, within 0.06.
            const double fromPole = Vector3D::Angle(c.moon->GetPosition(jd), WorldPole(*c.planet, jd));
            EXPECT_LT(std::fabs(90 - fromPole * 180 / std::numbers::pi), c.maxDeg) << c.name << " JD " << jd;
        }
    }
}

TEST(PrimaryPlanetsTest, VenusTurnsBackwards) {
    EXPECT_LT(PrimaryPlanets::venus()->RotationPeriod(), 0);
    // The f suffix matters: the model's value is a widened float, and the double -243.0185 would
    // not equal it.
    EXPECT_EQ(PrimaryPlanets::venus()->RotationPeriod(), static_cast<double>(-243.0185f));
    EXPECT_GT(PrimaryPlanets::mercury()->RotationPeriod(), 0);
}

}  // namespace
}  // namespace Tarq::Astronomy
