/*
 * Converts between trajectory kinds and their names by using one table as both directions' source:
 * an entry's index is the enum's integer value.
 */
#include "sky/catalogue/OrbitKind.h"

#include <array>

namespace Tarq::Sky {
namespace {

// Must keep the enum's order and length: Geocentric is 2 in both. Too few names would leave empty
// entries at the end, which an empty text would then match.
constexpr std::array<std::string_view, 41> names = {
    "Sputnik",      "Vostok",        "Geocentric",    "Orbiting",     "Stationary",   "Passing",  "LRO",
    "Apollo",       "MoonLander",    "Artemis",       "VenusExpress", "VenusPassing", "VenusOrbiter",
    "Vega",         "Akatsuki",      "Viking",        "MarsLander",   "MarsOrbiter",  "Mangalyaan",
    "Pathfinder",   "Probe",         "PlanetExpress", "PlanetOrbiter", "PlanetLander", "SplineLander",
    "Far",          "Mariner",       "Ulysses",       "Cassini",      "Galileo",      "Heliocentric",
    "Lagrange",     "ICE",           "Genesis",       "Dawn",         "Rosetta",      "Philae",   "Hayabusa",
    "Osiris",       "Shoemaker",     "Santa",
};

}  // namespace

std::optional<OrbitKind> OrbitKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<OrbitKind>(i);
    return std::nullopt;
}

std::string_view OrbitKindName(OrbitKind kind) {
    // A negative kind becomes a huge index, so the one bound check also yields an empty name for
    // it.
    auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : std::string_view{};
}

}  // namespace Tarq::Sky
