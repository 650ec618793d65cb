/*
 * Builds the Martian moons once from fixed ellipses and rotation models, with Mars as the parent
 * whose equator carries the orbits.
 */
#include "ephemeris/MarsMoons.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/CatalogueOrbits.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/theories/MarsMoonsRotation.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = MarsMoons::Body;

using CatalogueOrbits::Ellipse;

const MarsMoons::Fields& MarsMoons::Get() {
    static const Fields fields = [] {
        const Body& mars = PrimaryPlanets::mars();
        Fields f;
        f.phobos = CreatePhobos(mars);
        f.deimos = CreateDeimos(mars);
        return f;
    }();
    return fields;
}

Body MarsMoons::CreatePhobos(const Body& mars) {
    // The first number is the pericentre distance, not the semi-major axis: 9235.604 / (1 -
    // 0.0151) gives about 9377.2 km, so changing the eccentricity alone also resizes the orbit.
    // BodyMath evaluates the ellipse at TT, so the epoch is met on that scale.
    return std::make_shared<BodyMath>(
        Ellipse(9235.604280000001, 0.0151, 1.082, 16.946, 157.116, 271.138, 0.31891023, 2455198),
        std::make_unique<R::MarsMoonsRotation::IAUPhobosRotationModel>(), BodyMath::EquatorFrame(), mars);
}

Body MarsMoons::CreateDeimos(const Body& mars) {
    // Here 23455.457 / (1 - 0.00033) gives a semi-major axis of about 23463.2 km.
    return std::make_shared<BodyMath>(
        Ellipse(23455.457144, 0.00033, 1.791, 318.37, 358.233, 158.554, 1.2624407, 2455198),
        std::make_unique<R::MarsMoonsRotation::IAUDeimosRotationModel>(), BodyMath::EquatorFrame(), mars);
}

}  // namespace Tarq::Astronomy
