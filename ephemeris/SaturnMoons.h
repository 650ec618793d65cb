#pragma once
// The catalogue of the natural bodies: the moons of Saturn from Mimas to Iapetus by their formulas,
// in Saturn's mean equator. All fields are filled together at the first read of any of them, in the
// order Hyperion, Iapetus, Titan, Rhea, Dione, Tethys, Enceladus, Mimas, and are never replaced;
// the planet's model comes from PrimaryPlanets. First use on the main thread.
#include <memory>

#include "ephemeris/IBodyMath.h"

namespace Tarq::Astronomy {

class SaturnMoons {
public:
    using Body = std::shared_ptr<IBodyMath>;

    struct Fields {
        Body hyperion, iapetus, titan, rhea, dione, tethys, enceladus, mimas;
    };
    static const Fields& Get();

    static const Body& hyperion() { return Get().hyperion; }
    static const Body& iapetus() { return Get().iapetus; }
    static const Body& titan() { return Get().titan; }
    static const Body& rhea() { return Get().rhea; }
    static const Body& dione() { return Get().dione; }
    static const Body& tethys() { return Get().tethys; }
    static const Body& enceladus() { return Get().enceladus; }
    static const Body& mimas() { return Get().mimas; }

    // Each returns a new model about the given planet's model.
    static Body CreateHyperion(const Body& saturn);
    static Body CreateIapetus(const Body& saturn);
    static Body CreateTitan(const Body& saturn);
    static Body CreateRhea(const Body& saturn);
    static Body CreateDione(const Body& saturn);
    static Body CreateTethys(const Body& saturn);
    static Body CreateEnceladus(const Body& saturn);
    static Body CreateMimas(const Body& saturn);
};

}  // namespace Tarq::Astronomy
