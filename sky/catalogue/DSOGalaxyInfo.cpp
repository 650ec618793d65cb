/*
 * Maps the stored class text to its enum value through a table built once, on the first call.
 */
#include "sky/catalogue/DSOGalaxyInfo.h"

#include <map>

namespace Tarq::Sky {

std::optional<GalaxyType> DSOGalaxyInfo::Type() const {
    static const std::map<std::string, GalaxyType> table = {
        {"S0", GalaxyType::S0},   {"Sa", GalaxyType::Sa},   {"Sb", GalaxyType::Sb},   {"Sc", GalaxyType::Sc},
        {"SBa", GalaxyType::SBa}, {"SBb", GalaxyType::SBb}, {"SBc", GalaxyType::SBc}, {"E0", GalaxyType::E0},
        {"E1", GalaxyType::E1},   {"E2", GalaxyType::E2},   {"E3", GalaxyType::E3},   {"E4", GalaxyType::E4},
        {"E5", GalaxyType::E5},   {"E6", GalaxyType::E6},   {"E7", GalaxyType::E7},   {"Irr", GalaxyType::Irr},
    };
    auto it = table.find(type);
    // A miss must stay distinct from a class: S0 has the value 0, so a default value would read as
    // S0. Text such as "sb" misses because of its case.
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace Tarq::Sky
