#pragma once
// The Sun, the Earth (VSOP87 with its precessing, sidereal-time rotation) and the Moon (ELP
// 2000-82B) as the solar-system constructor builds them, for tests that need a real sky. Also a
// bare navigator over fixed vectors.
#include <memory>

#include "ephemeris/BodyMath.h"
#include "ephemeris/theories/EarthRotationModel.h"
#include "ephemeris/theories/LunarElp82Orbit.h"
#include "ephemeris/theories/SunOrbit.h"
#include "ephemeris/theories/VSOP87Orbits.h"
#include "sky/INavigator.h"
#include "sky/PlanetSolarObject.h"

namespace Tarq::Sky::Testing {

struct SolarSystem {
    std::unique_ptr<PlanetSolarObject> sun, earth, moon;

    SolarSystem() {
        using Astronomy::BodyMath;
        namespace Orrery = Astronomy::Planets::Orrery;
        const auto& ecliptic = BodyMath::EclipticFrame();
        PlanetObject sunRow{0, "Sun", 0, 695700, 1, 1, 1, true, 0, false};
        PlanetObject earthRow{3, "Earth", 0, 6371, 1, 1, 1, true, 0, true};
        PlanetObject moonRow{31, "Moon", 3, 1737.4f, 1, 1, 1, true, 0, true};
        sun = std::make_unique<PlanetSolarObject>(
            sunRow, nullptr, std::make_shared<BodyMath>(std::make_shared<Orrery::SunOrbit>(), nullptr, ecliptic, ecliptic),
            false);
        std::shared_ptr<Orrery::Orbit> earthOrbit = Orrery::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
        earth = std::make_unique<PlanetSolarObject>(
            earthRow, sun.get(),
            std::make_shared<BodyMath>(earthOrbit, std::make_unique<Orrery::EarthRotationModel>(), ecliptic, ecliptic),
            false);
        moon = std::make_unique<PlanetSolarObject>(
            moonRow, earth.get(),
            std::make_shared<BodyMath>(std::make_shared<Orrery::LunarElp82Orbit>(), nullptr, ecliptic, ecliptic), true);
    }
};

// A navigator whose answers do not depend on the date.
class FixedNavigator : public INavigator {
public:
    MathLib::Vector3D position, center;
    MathLib::Vector3D up = MathLib::Vector3D::up, forward = MathLib::Vector3D::forward;
    MathLib::QuaternionD planetRotation = MathLib::QuaternionD::identity;

    MathLib::Vector3D Position(double) const override { return position; }
    MathLib::Vector3D Center(double) const override { return center; }
    MathLib::Vector3D Forward(double) const override { return forward; }
    MathLib::Vector3D Up(double) const override { return up; }
    MathLib::QuaternionD LookRotation(double) const override { return MathLib::QuaternionD::LookRotation(forward, up); }
    MathLib::QuaternionD PlanetLocalRotation(double) const override { return planetRotation; }
};

}  // namespace Tarq::Sky::Testing
