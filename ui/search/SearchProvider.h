/*
 * Gives an application provider a working default for each question the search panel asks, so that
 * it overrides just what differs. A derived class fills Tabs and usually FilterItems; the results
 * tab is owned here and calls FilterItems back for each new text. Spaces, template paths and
 * sounds are constants that ignore most of their arguments.
 */
#pragma once
// The default provider: the behaviour every application provider starts from.
#include <memory>
#include <vector>

#include "ui/search/ISearchProvider.h"
#include "ui/search/SearchResultsTab.h"

namespace Tarq::Interface {

// Holds the tabs and the results tab; pointers from GetTab and SearchResults are borrowed and live
// no longer than what the provider holds.
class SearchProvider : public ISearchProvider {
public:
    SearchProvider();

    int NumTabs() const override { return static_cast<int>(Tabs.size()); }
    // tabIndex must lie between 0 and NumTabs() - 1.
    SearchTab* GetTab(int tabIndex) const override { return Tabs[static_cast<size_t>(tabIndex)].get(); }
    // Performs nothing itself: the answer is just whether the item is accessible, whatever
    // isSelectable says.
    bool SelectItem(SearchItem& item) override { return item.isAccessible(); }
    bool DetailClick(SearchItem& item) override { return item.isAccessible(); }
    // Both conditions are needed: a selectable item with children is selected on a tap, and an
    // unselectable one without children has nothing to open.
    bool ShouldOpenGroup(const SearchItem& item) const override { return !item.isSelectable() && item.HasChildren(); }
    std::string PanelShadowPrefabPath() const override { return "Prefabs/Interface/PanelShadow"; }
    std::string SectionHeaderPrefabPath() const override { return "Prefabs/Interface/Header"; }
    SearchResultsTab* SearchResults() const override { return _searchResults.get(); }
    std::vector<SearchItemPtr> Items() override;
    SearchColorTags GetColorTags(const SearchItem&, const SearchTab&) const override { return SearchColorTags::Empty(); }
    // Nothing asks a provider for cache ids; the default has none and says so.
    std::string GetItemCacheId(int tabIndex, int section, int index) const override;
    std::string GetItemPrefabPath(int, int, int) const override { return "Prefabs/Interface/ListItems/ListItemSimple"; }
    std::string GetItemGroupControlPrefabPath(int, int, int) const override {
        return "Prefabs/Interface/ListItems/ListItemDetails";
    }
    ListItemDetails::ItemDetailsType GetItemDetailType(const SearchItem&, const SearchTab&) const override {
        return ListItemDetails::None;
    }
    std::string GetItemIconPrefabPath(int, int, int) const override { return "Prefabs/Interface/Search/Icon"; }
    Engine::GameObject* GetCustomIcon(const SearchItem& searchItem, Engine::GameObject* parent) override;
    // An empty name means no header space, so an untitled section follows the one above directly,
    // while "A" gets 20.
    float GetSectionSpace(const std::string& section, const SearchTab&) const override { return section.empty() ? 0.0f : 20.0f; }
    float GetItemSpace(const SearchItem&, const SearchTab&) const override { return 48.0f; }
    bool GetPlayClickOnItemAudio(int, int, int) const override { return true; }
    bool GetPlayClickOnGroupAudio(int, int, int) const override { return true; }
    void AddToSearchableItems(const SearchItemPtr&) override {}
    // The results tab passes in the vector of its previous results, so an override must replace
    // the contents and not append to them.
    void FilterItems(const std::string&, std::vector<SearchItemPtr>& result) override { result.clear(); }
    void InitTitle(SpriteText*) override {}
    void SetActiveNavigationBar(NavigationBar* navigationBar, bool isSearchable) override;
    void LocalizeTitle(SpriteText* title, const std::string& tag) override;
    void SetPlaceHolder(EditText*) override {}
    void SetSearchInfo(Control*, const SearchItem&, const std::string&, bool) override {}
    void SetSearchInfo(const std::map<std::pair<int, int>, Control*>&, const SearchTab&, bool) override {}

protected:
    // Destroys the previous results tab, so pointers obtained from SearchResults before this call
    // must not be used afterwards. Null is accepted; Items and GetCustomIcon check for it.
    void SetSearchResults(std::unique_ptr<SearchResultsTab> tab) { _searchResults = std::move(tab); }
    std::vector<std::shared_ptr<SearchTab>> Tabs;

private:
    std::unique_ptr<SearchResultsTab> _searchResults;
};

}  // namespace Tarq::Interface
