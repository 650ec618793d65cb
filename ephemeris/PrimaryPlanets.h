#pragma once
// The catalogue of the natural bodies, first part: the body models of the Sun, the planets, the
// Moon and the Pluto-Charon barycentre. Each model pairs an orbit theory with a rotation model and
// the frames in which both are expressed; the planets' orbit frame is the Sun's mean equator (the
// J2000 ecliptic, since the Sun's pole is put at ecliptic latitude 90 degrees). All fields are
// filled together at the first read of any of them, in the order Sun, Earth, Moon, Saturn,
// Uranus, Mars, Mercury, Venus, Jupiter, Neptune, Pluto, and are never replaced. The moons'
// catalogues read their planets here. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class PrimaryPlanets {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body sun, earth, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune;
        Body pluto;  // the heliocentric path of the Pluto-Charon barycentre
    };
    static const Fields& Get();

    static const Body& sun() { return Get().sun; }
    static const Body& earth() { return Get().earth; }
    static const Body& moon() { return Get().moon; }
    static const Body& mercury() { return Get().mercury; }
    static const Body& venus() { return Get().venus; }
    static const Body& mars() { return Get().mars; }
    static const Body& jupiter() { return Get().jupiter; }
    static const Body& saturn() { return Get().saturn; }
    static const Body& uranus() { return Get().uranus; }
    static const Body& neptune() { return Get().neptune; }
    static const Body& pluto() { return Get().pluto; }

    // Each returns a new model; the planets' take the Sun's model as their parent.
    static Body CreateSun();
    static Body CreateEarth(const Body& sun);
    static Body CreateMoon();
    static Body CreateMercury(const Body& sun);
    static Body CreateVenus(const Body& sun);
    static Body CreateMars(const Body& sun);
    static Body CreateJupiter(const Body& sun);
    static Body CreateSaturn(const Body& sun);
    static Body CreateUranus(const Body& sun);
    static Body CreateNeptune(const Body& sun);
    static Body CreatePluto(const Body& sun);
};

}  // namespace Tarq::Astronomy
