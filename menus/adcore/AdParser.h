#pragma once
// Reads the "adUnits" answer: a list of units; a unit that cannot be read is logged ("Can't parse
// FillAdUnits: " and the reason) and left out, a later unit of the same id replaces an earlier one.
#include <map>
#include <optional>
#include <string>

#include "menus/adcore/AdUnit.h"

namespace Tarq::Service::AdCore {

using AdUnitMap = std::map<std::string, AdUnit>;

class AdParser {
public:
    // None for a node that is none or not a list.
    std::optional<AdUnitMap> ParseAdUnits(const Json* node) const;
};

}  // namespace Tarq::Service::AdCore
