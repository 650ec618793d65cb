/*
 * Layers three thin kinds over one shared class: the base takes the row and owns the body model
 * through SolarObject, and each kind adds its type identifier and icon names.
 */
#pragma once
// Comets, asteroids and dwarf planets with osculating elements: a row of the objects database over
// its body model.
#include <memory>

#include "sky/SolarObject.h"
#include "sky/catalogue/EllipticalObject.h"

namespace Tarq::Sky {

class SmallSolarObject : public SolarObject {
public:
    // Takes over ownership of baseObject; the derived kinds inherit this constructor unchanged.
    SmallSolarObject(const EllipticalObject& elliptical, std::unique_ptr<BaseSolarObject> baseObject);
    std::optional<std::string> GetFiguresKind() const override { return "sso"; }
};

class AsteroidSolarObject : public SmallSolarObject {
public:
    using SmallSolarObject::SmallSolarObject;
    std::optional<std::string> TypeIdentifier() const override { return "Asteroids"; }
    // The name is built from the tag, whereas IconResource uses the base object's name, so the two
    // can differ for one asteroid.
    std::string IconName() const override { return "Asteroids/" + tag(); }
    std::string DefaultIconName() const override { return "Asteroids/Asteroid"; }
    std::string IconResource() const override;
    std::string DefaultIconResource() const override;
};

class DwarfSolarObject : public SmallSolarObject {
public:
    using SmallSolarObject::SmallSolarObject;
    std::optional<std::string> TypeIdentifier() const override { return "Dwarfs"; }
    std::string IconName() const override { return "Dwarfs/" + baseObject()->Name(); }
    std::string DefaultIconName() const override { return "Dwarfs/Dwarf"; }
    std::string IconResource() const override;
    std::string DefaultIconResource() const override;
};

// Overrides IconResource but not DefaultIconResource, since its main picture is already the
// general one.
class CometSolarObject : public SmallSolarObject {
public:
    using SmallSolarObject::SmallSolarObject;
    std::optional<std::string> TypeIdentifier() const override { return "Comets"; }
    std::string IconName() const override { return "Comets/" + tag(); }
    std::string DefaultIconName() const override { return "Other/Comet"; }
    std::string IconResource() const override;
};

}  // namespace Tarq::Sky
