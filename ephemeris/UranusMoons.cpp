/*
 * Builds five moons around one planet model and keeps them in a table made once. Get() obtains the
 * planet and calls the Create functions, each of which joins an orbit picked by index to a
 * rotation class of its own. The accessors in the class all go through Get().
 */
#include "ephemeris/UranusMoons.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/PrimaryPlanets.h"
#include "ephemeris/theories/UranMoonsOrbit.h"
#include "ephemeris/theories/UranusMoonsRotation.h"

namespace Tarq::Astronomy {

namespace O = Planets::Orrery;
namespace R = Planets::Orrery::Rotation;
using Body = UranusMoons::Body;

// The factories run inside the static's initialiser, so none of them may call an accessor such as
// ariel(), which would enter Get() again before the table is complete.
const UranusMoons::Fields& UranusMoons::Get() {
    static const Fields fields = [] {
        const Body& uranus = PrimaryPlanets::uranus();
        Fields f;
        f.oberon = CreateOberon(uranus);
        f.titania = CreateTitania(uranus);
        f.umbriel = CreateUmbriel(uranus);
        f.ariel = CreateAriel(uranus);
        f.miranda = CreateMiranda(uranus);
        return f;
    }();
    return fields;
}

// The index picks the moon within the orbit theory and runs from 0 for Miranda to 4 for Oberon. It
// must match the rotation class on the next line, and the compiler cannot check that: with 3 here,
// Oberon would follow Titania's path.
Body UranusMoons::CreateOberon(const Body& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<O::Orbit>(O::UranMoonsOrbit::CreateUranianSatelliteOrbit(4)),
                                      std::make_unique<R::UranusMoonsRotation::IAUOberonRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

Body UranusMoons::CreateTitania(const Body& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<O::Orbit>(O::UranMoonsOrbit::CreateUranianSatelliteOrbit(3)),
                                      std::make_unique<R::UranusMoonsRotation::IAUTitaniaRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

Body UranusMoons::CreateUmbriel(const Body& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<O::Orbit>(O::UranMoonsOrbit::CreateUranianSatelliteOrbit(2)),
                                      std::make_unique<R::UranusMoonsRotation::IAUUmbrielRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

Body UranusMoons::CreateAriel(const Body& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<O::Orbit>(O::UranMoonsOrbit::CreateUranianSatelliteOrbit(1)),
                                      std::make_unique<R::UranusMoonsRotation::IAUArielRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

Body UranusMoons::CreateMiranda(const Body& uranus) {
    return std::make_shared<BodyMath>(std::shared_ptr<O::Orbit>(O::UranMoonsOrbit::CreateUranianSatelliteOrbit(0)),
                                      std::make_unique<R::UranusMoonsRotation::IAUMirandaRotationModel>(),
                                      BodyMath::EquatorFrame(), uranus);
}

}  // namespace Tarq::Astronomy
