#pragma once
// The catalogue of the natural bodies: Triton, Larissa, Proteus and Nereid on osculating ellipses
// of Neptune's mean equator. All fields are filled together at the first read of any of them, in
// the order Triton, Larissa, Proteus, Nereid, and are never replaced; the planet's model comes from
// PrimaryPlanets. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class NeptuneMoons {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body triton, larissa, proteus, nereid;
    };
    static const Fields& Get();

    static const Body& triton() { return Get().triton; }
    static const Body& larissa() { return Get().larissa; }
    static const Body& proteus() { return Get().proteus; }
    static const Body& nereid() { return Get().nereid; }

    // Each returns a new model about the given planet's model.
    static Body CreateTriton(const Body& neptune);
    static Body CreateLarissa(const Body& neptune);
    static Body CreateProteus(const Body& neptune);
    static Body CreateNereid(const Body& neptune);
};

}  // namespace Tarq::Astronomy
