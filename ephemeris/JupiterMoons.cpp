/*
 * Builds the four moon models once and hands out the same set afterwards. Get reads Jupiter's
 * model first and passes it to each Create function, which pairs a series orbit with a rotation
 * model. Jupiter goes in as the orbit's parent, so a moon's position is turned by Jupiter's
 * equator at the date asked for.
 */
#include "ephemeris/JupiterMoons.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/theories/JupiterMoonsOrbit.h"
#include "ephemeris/theories/JupiterMoonsRotation.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = JupiterMoons::Body;

const JupiterMoons::Fields& JupiterMoons::Get() {
    // The lambda runs only on the first call; the accessors then return references into this one
    // static object, which stay valid while it lives.
    static const Fields fields = [] {
        const Body& jupiter = PrimaryPlanets::jupiter();
        Fields f;
        f.callisto = CreateCallisto(jupiter);
        f.ganymede = CreateGanymede(jupiter);
        f.europa = CreateEuropa(jupiter);
        f.io = CreateIo(jupiter);
        return f;
    }();
    return fields;
}

Body JupiterMoons::CreateCallisto(const Body& jupiter) {
    // The two frames differ on purpose: the rotation model's equator is referred to the J2000
    // equator, the orbit to Jupiter's. The three-argument constructor would refer both to
    // Jupiter's and tilt the moon's pole by it as well. The moon's orbit frame shares ownership of
    // Jupiter's model.
    return std::make_shared<BodyMath>(std::make_shared<O::JupiterMoonsOrbit::CallistoOrbit>(),
                                      std::make_unique<R::JupiterMoonsRotation::IAUCallistoRotationModel>(),
                                      BodyMath::EquatorFrame(), jupiter);
}

Body JupiterMoons::CreateGanymede(const Body& jupiter) {
    return std::make_shared<BodyMath>(std::make_shared<O::JupiterMoonsOrbit::GanymedeOrbit>(),
                                      std::make_unique<R::JupiterMoonsRotation::IAUGanymedeRotationModel>(),
                                      BodyMath::EquatorFrame(), jupiter);
}

Body JupiterMoons::CreateEuropa(const Body& jupiter) {
    return std::make_shared<BodyMath>(std::make_shared<O::JupiterMoonsOrbit::EuropaOrbit>(),
                                      std::make_unique<R::JupiterMoonsRotation::IAUEuropaRotationModel>(),
                                      BodyMath::EquatorFrame(), jupiter);
}

Body JupiterMoons::CreateIo(const Body& jupiter) {
    return std::make_shared<BodyMath>(std::make_shared<O::JupiterMoonsOrbit::IoOrbit>(),
                                      std::make_unique<R::JupiterMoonsRotation::IAUIoRotationModel>(),
                                      BodyMath::EquatorFrame(), jupiter);
}

}  // namespace Tarq::Astronomy
