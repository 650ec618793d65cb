/*
 * Builds each moon from a fixed ellipse and a uniform rotation, joined in one BodyMath. The frame
 * argument is for the rotation's pole, while the planet argument sets the plane of the ellipse.
 * Get runs the factories once and then serves the same models; a factory called directly gives a
 * separate model that Get does not hold.
 */
#include "ephemeris/NeptuneMoons.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/CatalogueOrbits.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/theories/UniformRotationModel.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = NeptuneMoons::Body;

using CatalogueOrbits::Ellipse;
using CatalogueOrbits::Single;

const NeptuneMoons::Fields& NeptuneMoons::Get() {
    static const Fields fields = [] {
        const Body& neptune = PrimaryPlanets::neptune();
        Fields f;
        f.triton = CreateTriton(neptune);
        f.larissa = CreateLarissa(neptune);
        f.proteus = CreateProteus(neptune);
        f.nereid = CreateNereid(neptune);
        return f;
    }();
    return fields;
}

// The inclination of 156.8 degrees lies beyond 90, so the orbit runs backwards. Orbit and rotation
// share the period 5.8768541, which keeps one face to the planet: change both or neither.
Body NeptuneMoons::CreateTriton(const Body& neptune) {
    return std::make_shared<BodyMath>(
        Ellipse(354757.17961, 2.285e-5, 156.82624, 147.899288, 293.0924, 315.726316, 5.8768541, 2447763.5),
        std::make_unique<R::UniformRotationModel>(5.8768541, Single(77.41f), 2447763.5, Single(110.44f),
                                                  Single(206.17f)),
        BodyMath::EquatorFrame(), neptune);
}

// Each phase holds at its own epoch: the ellipse's at 2451545, the rotation's 1459.5 days earlier.
Body NeptuneMoons::CreateLarissa(const Body& neptune) {
    return std::make_shared<BodyMath>(
        Ellipse(73445.0328, 0.0014, 0.744, 324.857, 215.004, 157.543, 0.554654, 2451545),
        std::make_unique<R::UniformRotationModel>(0.554654, Single(179.41f), 2450085.5, Single(46.59f), Single(29.36f)),
        BodyMath::EquatorFrame(), neptune);
}

Body NeptuneMoons::CreateProteus(const Body& neptune) {
    return std::make_shared<BodyMath>(
        Ellipse(117529.38241175, 0.0005, 1.09, 330.943, 267.246, 213.916, 1.122315, 2450085.5),
        std::make_unique<R::UniformRotationModel>(1.122315, Single(93.38f), 2450085.5, Single(47.09f), Single(29.27f)),
        BodyMath::EquatorFrame(), neptune);
}

// The first element is the periapsis distance: 1371733.392 / (1 - 0.7512) gives a semi-major axis
// near 5513400. The rotation of 0.48 days is not locked to the orbit.
Body NeptuneMoons::CreateNereid(const Body& neptune) {
    return std::make_shared<BodyMath>(
        Ellipse(1371733.392, 0.7512, 28.385, 190.678, 17.69, 36.056, 360.13619, 2447763.5),
        std::make_unique<R::UniformRotationModel>(0.48, 0, 2447763.5, 0, 0), BodyMath::EquatorFrame(), neptune);
}

}  // namespace Tarq::Astronomy
