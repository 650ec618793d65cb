/*
 * Pairs an orbit theory with a rotation model for each of eight moons and keeps the finished
 * bodies in one table. Get() fetches the planet's model and passes it to the Create functions, and
 * the accessors in the class read their field through Get(). The Create functions touch no shared
 * state, so a direct call with another planet model leaves the table as it is.
 */
#include "ephemeris/SaturnMoons.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/theories/PrecessingRotationModel.h"
#include "ephemeris/theories/SaturnMoonsOrbit.h"
#include "ephemeris/theories/SaturnMoonsRotation.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = SaturnMoons::Body;

// The function-local static runs its initialiser once, and later calls only return the reference.
// If a factory throws, the static stays unset and the next call starts again from Hyperion.
// Nothing called from the initialiser may read a field of this class: that would re-enter Get()
// before the table exists, which C++ leaves undefined.
const SaturnMoons::Fields& SaturnMoons::Get() {
    static const Fields fields = [] {
        const Body& saturn = PrimaryPlanets::saturn();
        Fields f;
        f.hyperion = CreateHyperion(saturn);
        f.iapetus = CreateIapetus(saturn);
        f.titan = CreateTitan(saturn);
        f.rhea = CreateRhea(saturn);
        f.dione = CreateDione(saturn);
        f.tethys = CreateTethys(saturn);
        f.enceladus = CreateEnceladus(saturn);
        f.mimas = CreateMimas(saturn);
        return f;
    }();
    return fields;
}

// Hyperion goes through a shorter BodyMath constructor than the other seven, with no frame
// argument, and its rotation is a general model set by the numbers given here.
Body SaturnMoons::CreateHyperion(const Body& saturn) {
    // Both the orbit and the pole are referred to the planet's mean equator.
    return std::make_shared<BodyMath>(
        std::make_shared<O::SaturnMoonsOrbit::HyperionOrbit>(),
        std::make_unique<R::PrecessingRotationModel>(5, 0, 2451545, 61, 145, 7.0127999999999995), saturn);
}

// The arguments are orbit, rotation, frame, planet, and the six factories below keep the same
// order. The rotation model is handed over as a unique_ptr, so it cannot be shared between bodies.
Body SaturnMoons::CreateIapetus(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::IapetusOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUIapetusRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateTitan(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::TitanOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUTitanRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateRhea(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::RheaOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAURheaRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateDione(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::DioneOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUDioneRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateTethys(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::TethysOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUTethysRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateEnceladus(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::EnceladusOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUEnceladusRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

Body SaturnMoons::CreateMimas(const Body& saturn) {
    return std::make_shared<BodyMath>(std::make_shared<O::SaturnMoonsOrbit::MimasOrbit>(),
                                      std::make_unique<R::SaturnMoonsRotation::IAUMimasRotationModel>(),
                                      BodyMath::EquatorFrame(), saturn);
}

}  // namespace Tarq::Astronomy
