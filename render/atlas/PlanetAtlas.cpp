/*
 * Holds one planet's features and categories in memory and answers lookups by position, category
 * or name. LoadAtlas fills both lists, gives each category the positions of its features, and then
 * derives the draw sizes; the lookups read what it left.
 */
#include "render/atlas/PlanetAtlas.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "render/atlas/LocationConverter.h"

namespace Tarq::Sky::Atlas {

void PlanetAtlas::LoadAtlas(const std::string& planetName, float planetRadius) {
    try {
        LocationConverter::LoadDataBinary(planetName, _data, _catData);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ERROR: LoadAtlas FileNotLoaded with exception ") + e.what());
        // The failure may come after the features were loaded, so both lists are emptied together.
        _data.clear();
        _catData.clear();
        return;
    }
    for (Category& c : _catData) c.fdIndexes.clear();
    for (size_t j = 0; j < _data.size(); ++j) {
        const int kind = _data[j].kind;
        // A feature whose kind is out of range joins no category but can still be found by name.
        if (kind >= 0 && kind < CategoriesCount()) _catData[static_cast<size_t>(kind)].fdIndexes.push_back(static_cast<int>(j));
    }
    // A planetRadius of 2 becomes 12742 km, the unit of realSize.
    UpdateLabelSize(static_cast<double>(planetRadius) * 6371);
}

void PlanetAtlas::UpdateLabelSize(double planetRadiusKM) {
    for (FeatureData& f : _data)
        f.drawSize = std::max(static_cast<float>(static_cast<double>(f.realSize) / planetRadiusKM), MinimumDrawSize);
}

int PlanetAtlas::GetItemsCountInCategory(int index) const {
    return static_cast<int>(GetCategoryByIndex(index).fdIndexes.size());
}

int PlanetAtlas::GetItemIndexByIndexInCategory(int index, int catIndex) const {
    // at throws std::out_of_range for a bad position; a negative one becomes huge in the cast.
    return GetCategoryByIndex(catIndex).fdIndexes.at(static_cast<size_t>(index));
}

const FeatureData& PlanetAtlas::GetFeatureDataByIndexInCategory(int index, int catIndex) const {
    return GetFeatureDataByIndex(GetItemIndexByIndexInCategory(index, catIndex));
}

FeatureData PlanetAtlas::GetFeatureDataByName(const std::string& name) const {
    for (const FeatureData& f : _data)
        if (f.name == name) return f;
    // An unknown name gives a default record with an empty name.
    return FeatureData{};
}

Engine::Vector3 PlanetAtlas::GetLocationCoordinates(const std::string& place) const {
    for (const FeatureData& f : _data)
        if (f.name == place) return f.loc;
    return Engine::Vector3(0, 0, 0);
}

}  // namespace Tarq::Sky::Atlas
