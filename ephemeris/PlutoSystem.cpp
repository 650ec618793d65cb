/*
 * Builds both bodies without a parent model: of the two frames passed to BodyMath, the first is
 * for the rotation's pole and the second for the ellipse. Get fills the pair once and then returns
 * the same models.
 */
#include "ephemeris/PlutoSystem.h"

#include "ephemeris/BodyMath.h"
#include "ephemeris/CatalogueOrbits.h"
#include "ephemeris/theories/UniformRotationModel.h"

namespace Tarq::Astronomy {

namespace R = Planets::Orrery::Rotation;
using Body = PlutoSystem::Body;
using CatalogueOrbits::Ellipse;
using CatalogueOrbits::Single;

const PlutoSystem::Fields& PlutoSystem::Get() {
    static const Fields fields = [] {
        Fields f;
        f.pluto = CreatePluto();
        f.charon = CreateCharon();
        return f;
    }();
    return fields;
}

// A change to a shared element has to be made in CreateCharon too, or the two leave their opposite
// places.
Body PlutoSystem::CreatePluto() {
    return std::make_shared<BodyMath>(
        Ellipse(2035.9818396, 0.003484, 96.168, 223.0539, 337.92, -483.0139, 6.387206, 2452600.5),
        std::make_unique<R::UniformRotationModel>(6.387206, 320.75, 2452600.5, Single(115.6f), Single(228.34f)),
        BodyMath::EclipticFrame(), BodyMath::EquatorFrame());
}

// Both bodies rotate in the orbital period of 6.387206 days, so they keep the same faces to each
// other.
Body PlutoSystem::CreateCharon() {
    return std::make_shared<BodyMath>(
        Ellipse(17466.3345384, 0.003484, 96.168, 223.0539, 157.92, -123.0139, 6.387206, 2452600.5),
        std::make_unique<R::UniformRotationModel>(6.387206, Single(140.4f), 2452600.5, Single(115.9f), Single(227.3f)),
        BodyMath::EclipticFrame(), BodyMath::EquatorFrame());
}

}  // namespace Tarq::Astronomy
