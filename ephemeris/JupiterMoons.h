#pragma once
// The catalogue of the natural bodies: the Galilean moons by their series theory, in Jupiter's mean
// equator. All fields are filled together at the first read of any of them, in the order Callisto,
// Ganymede, Europa, Io, and are never replaced; the planet's model comes from PrimaryPlanets. First
// use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class JupiterMoons {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body callisto, ganymede, europa, io;
    };
    static const Fields& Get();

    static const Body& callisto() { return Get().callisto; }
    static const Body& ganymede() { return Get().ganymede; }
    static const Body& europa() { return Get().europa; }
    static const Body& io() { return Get().io; }

    // Each returns a new model about the given planet's model.
    static Body CreateCallisto(const Body& jupiter);
    static Body CreateGanymede(const Body& jupiter);
    static Body CreateEuropa(const Body& jupiter);
    static Body CreateIo(const Body& jupiter);
};

}  // namespace Tarq::Astronomy
