#pragma once

namespace Tarq::Sky {

// The kind of a sky object. The Sun, the planets and every natural moon are Planet; a moon is told
// apart by its own flag. The numbers are stored in the objects database and in settings.
enum class SkyObjectType : int {
    None = 0,
    Star = 1,
    Planet = 2,
    Constellation = 3,
    DeepSpace = 4,
    MeteorShower = 5,
    Satellite = 6,
    Asteroid = 7,
    Dwarf = 8,
    Comet = 9,
    Mission = 10,
    UFO = 11,
    LastSkyObjectType = 12,  // one past the last real type: a count
};

}  // namespace Tarq::Sky
