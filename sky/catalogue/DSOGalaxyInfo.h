#pragma once
#include <optional>
#include <string>

namespace Tarq::Sky {

enum class GalaxyType : int { S0, Sa, Sb, Sc, SBa, SBb, SBc, E0, E1, E2, E3, E4, E5, E6, E7, Irr };

// Galaxy morphology of a deep-sky object, keyed by its id.
struct DSOGalaxyInfo {
    int id = 0;
    std::string type;  // one of the sixteen classes, exact and case-sensitive

    // The class named by `type`; none for a text outside the sixteen (the build refuses those).
    std::optional<GalaxyType> Type() const;
};

// Concentration of a globular cluster, keyed by the deep-sky object's id.
struct DSOGlobularInfo {
    int id = 0;
    float concentration = 0;
    int concentrationIndex = 0;  // selects the cluster's model resource
};

}  // namespace Tarq::Sky
