/*
 * Turns an orbit kind into the function that makes its builder. The lookup constructs nothing: it
 * hands back a plain function pointer, and a builder comes into being only when the caller calls
 * that pointer with the registry of sky objects. The pointers are instances of one template, so a
 * new kind takes its builder's header and one case. No state is kept here, so lookups may come in
 * any order.
 */
#include "missions/OrbitBuilderTable.h"

#include "missions/builders/CometOrbitBuilders.h"
#include "missions/builders/DeepSpaceOrbitBuilders.h"
#include "missions/builders/DefaultOrbitBuilder.h"
#include "missions/builders/EarthOrbitBuilders.h"
#include "missions/builders/LagrangeOrbitBuilders.h"
#include "missions/builders/MarsOrbitBuilders.h"
#include "missions/builders/MoonLanderOrbitBuilder.h"
#include "missions/builders/MoonOrbitBuilders.h"
#include "missions/builders/PlanetOrbitBuilders.h"
#include "missions/builders/SantaOrbitBuilder.h"
#include "missions/builders/SmallBodyOrbitBuilders.h"
#include "missions/builders/VenusOrbitBuilders.h"

namespace Tarq::Sky {

namespace {

// An instance has exactly the signature of Factory, which lets the switch return its address; a
// function returning a unique_ptr to the concrete type would not convert to that pointer type. The
// change to the base type happens in the return, and destroying the builder later relies on
// OrbitBuilder's virtual destructor. The builder keeps the registry as a reference, so objects
// must outlive it.
template <typename Builder>
std::unique_ptr<OrbitBuilder> Make(IObjects& objects) {
    return std::make_unique<Builder>(objects);
}

}  // namespace

// There are 41 cases, as many as the values 0 to 40 that IsKind admits. IsKind takes Santa as its
// upper end, so a kind numbered after Santa would be refused there even with a case here.
OrbitBuilderTable::Factory OrbitBuilderTable::For(OrbitKind kind) {
    switch (kind) {
        case OrbitKind::Sputnik: return &Make<SputnikOrbitBuilder>;
        case OrbitKind::Vostok: return &Make<VostokOrbitBuilder>;
        case OrbitKind::Geocentric: return &Make<GeocentricOrbitBuilder>;
        case OrbitKind::Orbiting: return &Make<OrbitingOrbitBuilder>;
        case OrbitKind::Stationary: return &Make<StationaryOrbitBuilder>;
        case OrbitKind::Passing: return &Make<PassingOrbitBuilder>;
        case OrbitKind::LRO: return &Make<LroOrbitBuilder>;
        case OrbitKind::Apollo: return &Make<ApolloOrbitBuilder>;
        case OrbitKind::MoonLander: return &Make<MoonLanderOrbitBuilder>;
        case OrbitKind::Artemis: return &Make<ArtemisOrbitBuilder>;
        case OrbitKind::VenusExpress: return &Make<VenusExpressOrbitBuilder>;
        case OrbitKind::VenusPassing: return &Make<VenusPassingOrbitBuilder>;
        case OrbitKind::VenusOrbiter: return &Make<VenusOrbiterOrbitBuilder>;
        case OrbitKind::Vega: return &Make<VegaOrbitBuilder>;
        case OrbitKind::Akatsuki: return &Make<AkatsukiOrbitBuilder>;
        case OrbitKind::Viking: return &Make<VikingOrbitBuilder>;
        case OrbitKind::MarsLander: return &Make<MarsLanderOrbitBuilder>;
        case OrbitKind::MarsOrbiter: return &Make<MarsOrbiterOrbitBuilder>;
        case OrbitKind::Mangalyaan: return &Make<MangalyaanOrbitBuilder>;
        case OrbitKind::Pathfinder: return &Make<PathfinderOrbitBuilder>;
        case OrbitKind::Probe: return &Make<ProbeOrbitBuilder>;
        case OrbitKind::PlanetExpress: return &Make<PlanetExpressOrbitBuilder>;
        case OrbitKind::PlanetOrbiter: return &Make<PlanetOrbiterOrbitBuilder>;
        case OrbitKind::PlanetLander: return &Make<PlanetLanderOrbitBuilder>;
        case OrbitKind::SplineLander: return &Make<SplineLanderOrbitBuilder>;
        case OrbitKind::Far: return &Make<FarOrbitBuilder>;
        case OrbitKind::Mariner: return &Make<MarinerOrbitBuilder>;
        case OrbitKind::Ulysses: return &Make<UlyssesOrbitBuilder>;
        case OrbitKind::Cassini: return &Make<CassiniOrbitBuilder>;
        case OrbitKind::Galileo: return &Make<GalileoOrbitBuilder>;
        case OrbitKind::Heliocentric: return &Make<HeliocentricOrbitBuilder>;
        case OrbitKind::Lagrange: return &Make<LagrangeOrbitBuilder>;
        case OrbitKind::ICE: return &Make<ICEOrbitBuilder>;
        case OrbitKind::Genesis: return &Make<GenesisOrbitBuilder>;
        case OrbitKind::Dawn: return &Make<DawnOrbitBuilder>;
        case OrbitKind::Hayabusa: return &Make<HayabusaOrbitBuilder>;
        case OrbitKind::Osiris: return &Make<OsirisOrbitBuilder>;
        case OrbitKind::Shoemaker: return &Make<ShoemakerOrbitBuilder>;
        case OrbitKind::Rosetta: return &Make<RosettaOrbitBuilder>;
        case OrbitKind::Philae: return &Make<PhilaeOrbitBuilder>;
        case OrbitKind::Santa: return &Make<SantaOrbitBuilder>;
        // A number without a case that was cast to the enum, such as the 41 in the tests, ends
        // here. Test the result for null before calling it.
        default: return nullptr;
    }
}

}  // namespace Tarq::Sky
