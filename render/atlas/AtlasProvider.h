#pragma once
// The atlas of the planet in view, answering a sectioned list: categories as sections and their
// features as items, or, while a search text is active, one section of the features whose names
// have a word starting with the text (case-blind, culture-independent, taken literally).
// Main thread.
#include <memory>
#include <string>
#include <vector>

#include "render/atlas/PlanetAtlas.h"

namespace Engine {
class Texture;
}

namespace Tarq::Sky::Atlas {

struct AtlasItem {
    std::string Title;
    std::string Comment;
    bool IsGroup = false;
    bool IsSelectable = false;
    const Engine::Texture* Icon = nullptr;
};

class AtlasProvider {
public:
    static AtlasProvider& Instance();

    void LoadAtlasForPlanet(const std::string& planetName, float planetRadius);
    const PlanetAtlas* CurrentAtlas() const { return _currentAtlas.get(); }
    bool SearchMode() const { return searchMode; }
    int CurrentGroup() const { return _currentGroup; }
    void SetCurrentGroup(int group) { _currentGroup = group; }
    // The open category's name; empty while none is open.
    std::string GroupTitle() const;

    int GetSectionsCount(int tabIndex) const;
    int GetItemsCount(int section) const;
    const FeatureData& GetFeatureData(int section, int index) const;
    AtlasItem GetAtlasItem(int section, int index) const;
    AtlasItem GetAtlasSection(int index) const;
    void SelectItem(int section, int index) const;
    bool ShouldOpenGroup(int section, int index) const;
    void UpdateSearchResults(const std::string& str);

    const std::vector<int>& results() const { return atlasResults; }
    const std::string& PlanetName() const { return planetName; }

    // Tests: forgets the atlas and the search.
    void ResetForTesting();

private:
    AtlasProvider() = default;
    std::vector<int> atlasResults;
    bool searchMode = false;
    std::string planetName;
    int _currentGroup = -1;
    std::unique_ptr<PlanetAtlas> _currentAtlas;
};

}  // namespace Tarq::Sky::Atlas
