/*
 * Pairs an orbit with a rotation model for the Sun, the planets, the Moon and the Pluto-Charon
 * barycentre. Get builds them once and hands its one Sun to each body that circles it, so they
 * share a parent. The first frame given to BodyMath is for the rotation's pole; after it comes
 * either the parent or, for the Sun and the Moon, the orbit's own frame.
 */
#include "ephemeris/PrimaryPlanets.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/CatalogueOrbits.h"
#include "ephemeris/theories/EarthRotationModel.h"
#include "ephemeris/theories/IAULunarRotationModel.h"
#include "ephemeris/theories/IAUPrecessingRotationModel.h"
#include "ephemeris/theories/LunarElp82Orbit.h"
#include "ephemeris/theories/SimpleRotationModel.h"
#include "ephemeris/theories/SunOrbit.h"
#include "ephemeris/theories/UniformRotationModel.h"
#include "ephemeris/theories/VSOP87Orbits.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = PrimaryPlanets::Body;

using CatalogueOrbits::Ellipse;
using CatalogueOrbits::Single;

namespace {

std::shared_ptr<O::Orbit> Vsop87(const char* name) { return O::VSOP87Orbits::CreateVSOP87Orbit(name); }

}  // namespace

const PrimaryPlanets::Fields& PrimaryPlanets::Get() {
    // If a factory throws, the static stays unset and the next call starts over. No factory may
    // read this catalogue itself, since re-entering the initialiser is undefined; the Sun
    // therefore arrives as an argument.
    static const Fields fields = [] {
        Fields f;
        // Has to come first: the calls below would otherwise pass on an empty pointer.
        f.sun = CreateSun();
        f.earth = CreateEarth(f.sun);
        f.moon = CreateMoon();
        f.saturn = CreateSaturn(f.sun);
        f.uranus = CreateUranus(f.sun);
        f.mars = CreateMars(f.sun);
        f.mercury = CreateMercury(f.sun);
        f.venus = CreateVenus(f.sun);
        f.jupiter = CreateJupiter(f.sun);
        f.neptune = CreateNeptune(f.sun);
        f.pluto = CreatePluto(f.sun);
        return f;
    }();
    return fields;
}

Body PrimaryPlanets::CreateSun() {
    // Literals with an f suffix hold the nearest float: 25.05f is about 25.0499992, not 25.05.
    return std::make_shared<BodyMath>(std::make_shared<O::SunOrbit>(),
                                      std::make_unique<O::SimpleRotationModel>(0, 90, Single(25.05f), true),
                                      BodyMath::EclipticFrame(), BodyMath::EclipticFrame());
}

Body PrimaryPlanets::CreateEarth(const Body& sun) {
    return std::make_shared<BodyMath>(Vsop87("vsop87-earth"), std::make_unique<O::EarthRotationModel>(),
                                      BodyMath::EclipticFrame(), sun);
}

// No parent is passed: the lunar theory gives positions from the Earth's centre, so the Earth's
// own position must be added to place the Moon about the Sun.
Body PrimaryPlanets::CreateMoon() {
    return std::make_shared<BodyMath>(std::make_shared<O::LunarElp82Orbit>(),
                                      std::make_unique<R::IAULunarRotationModel>(), BodyMath::EquatorFrame(),
                                      BodyMath::EclipticFrame());
}

// The period is in days, here 10 h 39 min 22.4 s, and the offset of 358.93 degrees holds at the
// epoch 2451545.
Body PrimaryPlanets::CreateSaturn(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-saturn"),
        std::make_unique<R::UniformRotationModel>(0.44400925916666667, Single(358.93f), 2451545, Single(28.052f),
                                                  Single(169.528f)),
        BodyMath::EclipticFrame(), sun);
}

// The pole leans 97.722 degrees from that of the ecliptic, beyond 90, so even with a positive
// period the planet turns backwards as seen from the north.
Body PrimaryPlanets::CreateUranus(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-uranus"),
        std::make_unique<R::UniformRotationModel>(0.7183333333333333, Single(331.13f), 2451545, Single(97.722f),
                                                  Single(167.647f)),
        BodyMath::EclipticFrame(), sun);
}

// The pole is a right ascension and a declination, 317.68143 and 52.8865, each followed by its
// rate, hence the equator frame where the other planets use the ecliptic. The last number is
// degrees per day: 360 / 350.89198226 is a rotation of about 1.02596 days.
Body PrimaryPlanets::CreateMars(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-mars"),
        std::make_unique<O::IAUPrecessingRotationModel>(317.68143, -0.1061, 52.8865, -0.0609, 176.63, 350.89198226),
        BodyMath::EquatorFrame(), sun);
}

// 58.646 days is two thirds of Mercury's year of about 87.97 days, so it turns three times in two
// orbits.
Body PrimaryPlanets::CreateMercury(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-mercury"),
        std::make_unique<O::SimpleRotationModel>(Single(281.01f), Single(61.45f), Single(58.646f), false),
        BodyMath::EclipticFrame(), sun);
}

Body PrimaryPlanets::CreateVenus(const Body& sun) {
    // A negative period: Venus turns backwards.
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-venus"),
        std::make_unique<O::SimpleRotationModel>(Single(272.76f), Single(67.16f), Single(-243.0185f), false),
        BodyMath::EclipticFrame(), sun);
}

// The period is 9 h 55 min 40.63 s. The tilt of 2.22 degrees is measured from the pole of the
// ecliptic, not from that of Jupiter's orbit.
Body PrimaryPlanets::CreateJupiter(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-jupiter"),
        std::make_unique<R::UniformRotationModel>(0.41366470833333335, 334, 2451545, Single(2.22f), Single(337.8f)),
        BodyMath::EclipticFrame(), sun);
}

// 0.67125 days is 16.11 hours.
Body PrimaryPlanets::CreateNeptune(const Body& sun) {
    return std::make_shared<BodyMath>(
        Vsop87("vsop87-neptune"),
        std::make_unique<R::UniformRotationModel>(0.67125, Single(228.66f), 2451545, Single(28.03f), Single(49.24f)),
        BodyMath::EclipticFrame(), sun);
}

// The first element is the perihelion distance: 4428386066 / (1 - 0.2501754) gives a semi-major
// axis of about 5.906e9 km, which fits the period of 90602 days. The two ellipses of PlutoSystem
// are measured from this moving point.
Body PrimaryPlanets::CreatePluto(const Body& sun) {
    // The Pluto-Charon barycentre on an osculating ellipse of the J2000 ecliptic.
    auto orbit = Ellipse(4428386066.315085, 0.2501753599414292, 17.16199718711267, 110.287812906307, 113.3691987692342,
                         37.59868860482319, 90602.24500390254, 2457218);
    // The rotation period is the 6.387206 days that both bodies of PlutoSystem share; keep them
    // equal.
    return std::make_shared<BodyMath>(
        orbit, std::make_unique<O::SimpleRotationModel>(300, Single(42.95f), Single(6.387206f), false),
        BodyMath::EclipticFrame(), sun);
}

}  // namespace Tarq::Astronomy
