#pragma once
// The atlas of one planet: its features and categories as read from its atlas files, each
// category listing its features' indices in file order, and every feature's label size relative
// to the planet's radius. A file that cannot be read leaves the atlas empty (logged).
// Main thread.
#include <string>
#include <vector>

#include "render/atlas/FeatureData.h"

namespace Tarq::Sky::Atlas {

class PlanetAtlas {
public:
    // The smallest label size, so that a small feature's name stays readable.
    static constexpr float MinimumDrawSize = 0.005f;

    // planetRadius in the sky engine's unit, Earth radii.
    void LoadAtlas(const std::string& planetName, float planetRadius);
    void UpdateLabelSize(double planetRadiusKM);

    int CategoriesCount() const { return static_cast<int>(_catData.size()); }
    int FeatureDataCount() const { return static_cast<int>(_data.size()); }
    const Category& GetCategoryByIndex(int index) const { return _catData.at(static_cast<size_t>(index)); }
    int GetItemsCountInCategory(int index) const;
    const FeatureData& GetFeatureDataByIndex(int index) const { return _data.at(static_cast<size_t>(index)); }
    int GetItemIndexByIndexInCategory(int index, int catIndex) const;
    const FeatureData& GetFeatureDataByIndexInCategory(int index, int catIndex) const;
    // The first feature of exactly that name; a record of zeros and no name when none has it.
    FeatureData GetFeatureDataByName(const std::string& name) const;
    Engine::Vector3 GetLocationCoordinates(const std::string& place) const;

    const std::vector<FeatureData>& data() const { return _data; }

private:
    std::vector<FeatureData> _data;
    std::vector<Category> _catData;
};

}  // namespace Tarq::Sky::Atlas
