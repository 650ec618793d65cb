/*
 * Copies the settings of an elements row into a solar object and builds the texture paths of the
 * icons for asteroids, dwarf planets and comets. Paths are formed from the base object's name and
 * passed through a pixel suffix.
 */
#include "sky/SmallSolarObject.h"

#include "sky/catalogue/CatalogueText.h"

namespace Tarq::Sky {

SmallSolarObject::SmallSolarObject(const EllipticalObject& elliptical, std::unique_ptr<BaseSolarObject> baseObject)
    : SolarObject(elliptical.id, elliptical.type, elliptical.name, std::move(baseObject), false) {
    IsSelectable = true;
    ObjectModelType = static_cast<ModelType>(elliptical.hasModel);
    Albedo = elliptical.albedo;
    // A zero in the row means no scale was given and is read as 1, so that the radius is not
    // scaled to nothing.
    _fakeRadiusScale = elliptical.fakeRadiusScale == 0 ? 1 : elliptical.fakeRadiusScale;
    _fakeOrbitScale = _fakeGlobalScale = 1;
    MinAllowablePixelSize = CatalogueText::PixelScale() * 8;
}

// The body's own picture, else its kind's.
std::string AsteroidSolarObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Asteroids/" + baseObject()->Name());
}

std::string AsteroidSolarObject::DefaultIconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Asteroids/Asteroid");
}

std::string DwarfSolarObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Dwarfs/" + baseObject()->Name());
}

std::string DwarfSolarObject::DefaultIconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Dwarfs/Dwarf");
}

// Comets share one picture, so the path takes no name.
std::string CometSolarObject::IconResource() const {
    return CatalogueText::WithPixelSuffix("Textures/Interface/Search/Other/Comet");
}

}  // namespace Tarq::Sky
