#pragma once
// One category of the satellite catalogue service and the satellites loaded for it so far. A
// category refers to satellites; the registry owns them (one per id). Equality is by identifier.
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "satellites/Satellite.h"
#include "sky/ISatellitesLoader.h"
#include "sky/IdTable.h"

namespace Tarq::Sky::Satellites {

class Category {
public:
    // No name, TotalCount -1 (not loaded), no cursor, no sub-categories.
    explicit Category(std::string identifier);
    Category(std::string identifier, std::optional<std::string> name, int count, int invalid);
    Category(std::string identifier, std::optional<std::string> name, int count, int invalidCount,
             std::optional<std::string> cursor);
    Category(std::string identifier, std::optional<std::string> name, int count, int invalidCount,
             std::optional<CategoryList> subCategories);

    const std::string& Identifier() const { return _identifier; }
    std::optional<std::string> Name;
    // The server's count; -1 until an answer gave it.
    int TotalCount = -1;
    // Entries that failed to parse, over the pages loaded.
    int InvalidCount = 0;
    // The cursor of the last entry received; the next page starts after it.
    std::optional<std::string> Cursor;
    // Master categories only.
    std::optional<CategoryList> SubCategories;

    int Count() const { return static_cast<int>(_satellites.size()); }
    // In the order their ids were first added (a replaced satellite keeps its place).
    SatelliteList Satellites() const { return _satellites.Values(); }
    // Count = TotalCount - InvalidCount.
    bool IsLoaded() const { return Count() == TotalCount - InvalidCount; }

    // With a category of the same identifier: name, total and cursor copied, invalid count added.
    void Fill(const Category& category);
    // No satellites, InvalidCount 0; name, total and cursor stay.
    void RemoveAll();
    bool Equals(const Category* category) const { return category && category->_identifier == _identifier; }
    bool Contains(int id) const { return _satellites.Contains(id); }
    void AddOrReplace(const SatellitePtr& satellite);
    SatellitePtr Satellite(int id) const { return _satellites.Find(id); }

private:
    std::string _identifier;
    IdTable<Sky::Satellite> _satellites;
};

}  // namespace Tarq::Sky::Satellites
