#pragma once
// The kinds of mission trajectory; "MissionData.json" names one by its exact name. Declared here,
// below the missions layer, because the packaged mission records carry it.
#include <optional>
#include <string>
#include <string_view>

namespace Tarq::Sky {

enum class OrbitKind : int {
    Sputnik, Vostok, Geocentric, Orbiting, Stationary, Passing, LRO, Apollo, MoonLander, Artemis,
    VenusExpress, VenusPassing, VenusOrbiter, Vega, Akatsuki, Viking, MarsLander, MarsOrbiter, Mangalyaan,
    Pathfinder, Probe, PlanetExpress, PlanetOrbiter, PlanetLander, SplineLander, Far, Mariner, Ulysses, Cassini,
    Galileo, Heliocentric, Lagrange, ICE, Genesis, Dawn, Rosetta, Philae, Hayabusa, Osiris, Shoemaker, Santa,
};

// The kind of that exact (case-sensitive) name; none for any other text.
std::optional<OrbitKind> OrbitKindFromName(std::string_view name);
std::string_view OrbitKindName(OrbitKind kind);

}  // namespace Tarq::Sky
