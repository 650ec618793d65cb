/*
 * Keeps a shared hold on one category and marks its row accessible and searchable; the shown name
 * is localised at each call.
 */
#include "app_interface/search/CategorySearchItem.h"

#include "framework/Localization.h"

namespace Tarq::Zandrel::Search {

CategorySearchItem::CategorySearchItem(Sky::Satellites::CategoryPtr category) : _category(std::move(category)) {
    set_isAccessible(true);
    set_isSearchable(true);
}

std::string CategorySearchItem::displayName() const { return Localization::Localize(name(), "name"); }

}  // namespace Tarq::Zandrel::Search
