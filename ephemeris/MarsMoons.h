#pragma once
// The catalogue of the natural bodies: Phobos and Deimos on osculating ellipses of Mars's equator.
// All fields are filled together at the first read of any of them, in the order Phobos, Deimos, and
// are never replaced; the planet's model comes from PrimaryPlanets. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class MarsMoons {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body phobos, deimos;
    };
    static const Fields& Get();

    static const Body& phobos() { return Get().phobos; }
    static const Body& deimos() { return Get().deimos; }

    // Each returns a new model about the given planet's model.
    static Body CreatePhobos(const Body& mars);
    static Body CreateDeimos(const Body& mars);
};

}  // namespace Tarq::Astronomy
