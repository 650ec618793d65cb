/*
 * Serves a sectioned list from the atlas of one planet, in two modes. Outside a search the section
 * number picks a category and the index a feature in it. During a search there is one section, and
 * the index goes through atlasResults, which holds positions in the atlas's full feature list, so
 * the results belong to the atlas that was searched.
 */
#include "render/atlas/AtlasProvider.h"

#include "engine/core/Log.h"
#include "engine/text/CaseFold.h"

namespace Tarq::Sky::Atlas {

AtlasProvider& AtlasProvider::Instance() {
    static AtlasProvider instance;
    return instance;
}

void AtlasProvider::ResetForTesting() {
    atlasResults.clear();
    searchMode = false;
    planetName.clear();
    _currentGroup = -1;
    _currentAtlas.reset();
}

void AtlasProvider::LoadAtlasForPlanet(const std::string& name, float planetRadius) {
    planetName = name;
    _currentAtlas = std::make_unique<PlanetAtlas>();
    std::string lower = name;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // in UTF-8 names.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    _currentAtlas->LoadAtlas(lower, planetRadius);
}

// A group of -1 means none is open; that, a missing atlas or an index past the categories gives an
// empty title.
std::string AtlasProvider::GroupTitle() const {
    if (!_currentAtlas || _currentGroup < 0 || _currentGroup >= _currentAtlas->CategoriesCount()) return {};
    return _currentAtlas->GetCategoryByIndex(_currentGroup).name;
}

int AtlasProvider::GetSectionsCount(int) const {
    if (!_currentAtlas) return 0;
    return searchMode ? 1 : _currentAtlas->CategoriesCount();
}

int AtlasProvider::GetItemsCount(int section) const {
    if (!_currentAtlas) return 0;
    return searchMode ? static_cast<int>(atlasResults.size()) : _currentAtlas->GetItemsCountInCategory(section);
}

// Needs a loaded atlas. Without one the counts are 0, so a list that goes by them never asks. In a
// search the section is ignored.
const FeatureData& AtlasProvider::GetFeatureData(int section, int index) const {
    if (searchMode) return _currentAtlas->GetFeatureDataByIndex(atlasResults.at(static_cast<size_t>(index)));
    return _currentAtlas->GetFeatureDataByIndexInCategory(index, section);
}

AtlasItem AtlasProvider::GetAtlasItem(int section, int index) const {
    AtlasItem item;
    item.Title = GetFeatureData(section, index).name;
    item.IsGroup = false;
    item.IsSelectable = true;
    return item;
}

AtlasItem AtlasProvider::GetAtlasSection(int index) const {
    AtlasItem item;
    item.Title = _currentAtlas->GetCategoryByIndex(index).name;
    item.IsGroup = true;
    item.IsSelectable = true;
    return item;
}

void AtlasProvider::SelectItem(int section, int index) const {
    Engine::Log::Info("AtlasProvider.SelectItem " + std::to_string(section) + "-" + std::to_string(index) + ", " +
                      GetAtlasItem(section, index).Title);
}

bool AtlasProvider::ShouldOpenGroup(int, int) const { return _currentGroup == -1 && !searchMode; }

// Any call closes the open group, an empty text included. Without an atlas a text still turns the
// search on, with no results.
void AtlasProvider::UpdateSearchResults(const std::string& str) {
    searchMode = !str.empty();
    _currentGroup = -1;
    atlasResults.clear();
    if (str.empty() || !_currentAtlas) return;
    // The text is folded once, before the loop; each name is folded the same way, so the two
    // compare case-blind.
    const icu::UnicodeString word = Engine::CaseFold::Fold(str);
    const auto& data = _currentAtlas->data();
    for (size_t i = 0; i < data.size(); ++i)
        if (!data[i].name.empty() && Engine::CaseFold::HasWordStartingWith(Engine::CaseFold::Fold(data[i].name), word))
            atlasResults.push_back(static_cast<int>(i));
}

}  // namespace Tarq::Sky::Atlas
