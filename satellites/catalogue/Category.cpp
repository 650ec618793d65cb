/*
 * Gathers the pages of one category: Fill takes over a page's figures, AddOrReplace its
 * satellites, and RemoveAll makes it ready to be loaded afresh.
 */
#include "satellites/catalogue/Category.h"

namespace Tarq::Sky::Satellites {

Category::Category(std::string identifier) : _identifier(std::move(identifier)) {}

Category::Category(std::string identifier, std::optional<std::string> name, int count, int invalid)
    : Name(std::move(name)), TotalCount(count), InvalidCount(invalid), _identifier(std::move(identifier)) {}

Category::Category(std::string identifier, std::optional<std::string> name, int count, int invalidCount,
                   std::optional<std::string> cursor)
    : Category(std::move(identifier), std::move(name), count, invalidCount) {
    Cursor = std::move(cursor);
}

Category::Category(std::string identifier, std::optional<std::string> name, int count, int invalidCount,
                   std::optional<CategoryList> subCategories)
    : Category(std::move(identifier), std::move(name), count, invalidCount) {
    SubCategories = std::move(subCategories);
}

void Category::Fill(const Category& category) {
    // A page of another category is ignored, without a sign to the caller.
    if (category._identifier != _identifier) return;
    Name = category.Name;
    TotalCount = category.TotalCount;
    Cursor = category.Cursor;
    // Each page counts just its own failed entries, so the counts have to add up.
    InvalidCount += category.InvalidCount;
}

void Category::RemoveAll() {
    _satellites.Clear();
    // Left standing, the old count would be added to again when the first page is filled in anew.
    InvalidCount = 0;
}

void Category::AddOrReplace(const SatellitePtr& satellite) { _satellites.Set(satellite->id(), satellite); }

}  // namespace Tarq::Sky::Satellites
