#pragma once
// The catalogue of the natural bodies: the five major moons of Uranus by GUST86, in Uranus's mean
// equator. All fields are filled together at the first read of any of them, in the order Oberon,
// Titania, Umbriel, Ariel, Miranda, and are never replaced; the planet's model comes from
// PrimaryPlanets. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class UranusMoons {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body oberon, titania, umbriel, ariel, miranda;
    };
    static const Fields& Get();

    static const Body& oberon() { return Get().oberon; }
    static const Body& titania() { return Get().titania; }
    static const Body& umbriel() { return Get().umbriel; }
    static const Body& ariel() { return Get().ariel; }
    static const Body& miranda() { return Get().miranda; }

    // Each returns a new model about the given planet's model.
    static Body CreateOberon(const Body& uranus);
    static Body CreateTitania(const Body& uranus);
    static Body CreateUmbriel(const Body& uranus);
    static Body CreateAriel(const Body& uranus);
    static Body CreateMiranda(const Body& uranus);
};

}  // namespace Tarq::Astronomy
