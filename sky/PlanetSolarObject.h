#pragma once
// The Sun, a planet or a natural moon, built from its row of the objects database over its body
// model. Adds the classical magnitude formulas, Saturn's rings in its size, refraction in the rise
// and set correction, and the planets' texts.
#include <memory>

#include "ephemeris/IBodyMath.h"
#include "sky/SolarObject.h"
#include "sky/catalogue/PlanetObject.h"

namespace Tarq::Sky {

class PlanetSolarObject : public SolarObject {
public:
    // Saturn's outer ring radius, Earth radii.
    static constexpr double SaturnRingRadius = 22.03578716057134;

    // parent may be null (the Sun).
    PlanetSolarObject(const PlanetObject& planet, SolarObject* parent, std::shared_ptr<Astronomy::IBodyMath> objectMath,
                      bool isMoon);

    // Saturn: the angle of its rings' outer radius from the planet's centre, not doubled.
    double AngularSize() override;
    double AngularSize(double JD, const INavigator& navigator) override;
    // The apparent radius plus refraction.
    double GetRiseSetCorrection(double JD, const INavigator& navigator) override;
    // The altitude plus that correction, each of its parts (the altitude, the angular size) worked
    // out once rather than twice: a rise or set search asks for it hundreds of times.
    double GetCorrectedAltitude(double JD, const INavigator& navigator) override;
    float GetMagnitude(const SkyObject* sun, double JD, const INavigator& navigator) override;

    std::optional<std::string> Comment() const override;
    std::optional<std::string> TypeIdentifier() const override { return "Planets"; }
    std::optional<std::string> GetFiguresKind() const override;
    std::string IconName() const override { return "Planets/" + baseObject()->Name(); }
    std::string IconResource() const override;
    bool AtlasAvailability() const override;
    std::string GetValueForKey(const std::string& key, double JD, const SkyObject* sun,
                               const INavigator& navigator) const override;
};

}  // namespace Tarq::Sky
