/*
 * Builds ad units one by one into a map keyed by id; when every one fails, the map is empty, not
 * none.
 */
#include "menus/adcore/AdParser.h"

#include "engine/core/Log.h"

namespace Tarq::Service::AdCore {

std::optional<AdUnitMap> AdParser::ParseAdUnits(const Json* node) const {
    if (!node || !node->is_array()) return std::nullopt;
    AdUnitMap units;
    for (const auto& element : *node) {
        try {
            AdUnit unit(element);
            // Copied first, because the move leaves unit.Id unspecified.
            std::string id = unit.Id;
            units.insert_or_assign(id, std::move(unit));
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Can't parse FillAdUnits: ") + e.what());
        }
    }
    return units;
}

}  // namespace Tarq::Service::AdCore
