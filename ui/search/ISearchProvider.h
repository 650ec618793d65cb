#pragma once
// The contract between the search panel and an application's provider of tabs and items.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/ListItem.h"
#include "ui/search/IExternalSearchSource.h"
#include "ui/search/SearchItem.h"

namespace Engine {
class GameObject;
}

namespace Tarq::Interface {

class Control;
class EditText;
class NavigationBar;
class SearchResultsTab;
class SearchTab;
class SpriteText;

class ISearchProvider {
public:
    virtual ~ISearchProvider() = default;
    virtual int NumTabs() const = 0;
    virtual SearchTab* GetTab(int tabIndex) const = 0;
    virtual bool SelectItem(SearchItem& item) = 0;
    virtual bool DetailClick(SearchItem& item) = 0;
    virtual bool ShouldOpenGroup(const SearchItem& item) const = 0;
    virtual std::string PanelShadowPrefabPath() const = 0;
    virtual std::string SectionHeaderPrefabPath() const = 0;
    virtual SearchResultsTab* SearchResults() const = 0;
    virtual std::vector<SearchItemPtr> Items() = 0;
    virtual SearchColorTags GetColorTags(const SearchItem& searchItem, const SearchTab& searchTab) const = 0;
    virtual std::string GetItemCacheId(int tabIndex, int section, int index) const = 0;
    virtual std::string GetItemPrefabPath(int tabIndex, int section, int index) const = 0;
    virtual std::string GetItemGroupControlPrefabPath(int tabIndex, int section, int index) const = 0;
    virtual ListItemDetails::ItemDetailsType GetItemDetailType(const SearchItem& searchEntry, const SearchTab& tab) const = 0;
    virtual std::string GetItemIconPrefabPath(int tabIndex, int section, int index) const = 0;
    // A control of its own in place of the item's icon (made under parent), or none.
    virtual Engine::GameObject* GetCustomIcon(const SearchItem& searchItem, Engine::GameObject* parent) = 0;
    virtual float GetSectionSpace(const std::string& section, const SearchTab& tab) const = 0;
    virtual float GetItemSpace(const SearchItem& searchItem, const SearchTab& tab) const = 0;
    virtual bool GetPlayClickOnItemAudio(int tabIndex, int section, int index) const = 0;
    virtual bool GetPlayClickOnGroupAudio(int tabIndex, int section, int index) const = 0;
    virtual void AddToSearchableItems(const SearchItemPtr& searchItem) = 0;
    virtual void FilterItems(const std::string& filterString, std::vector<SearchItemPtr>& result) = 0;
    virtual void InitTitle(SpriteText* title) = 0;
    virtual void SetActiveNavigationBar(NavigationBar* navigationBar, bool isSearchable) = 0;
    virtual void LocalizeTitle(SpriteText* title, const std::string& tag) = 0;
    virtual void SetPlaceHolder(EditText* editText) = 0;
    virtual void SetSearchInfo(Control* control, const SearchItem& searchItem, const std::string& colorTag, bool isCreate) = 0;
    virtual void SetSearchInfo(const std::map<std::pair<int, int>, Control*>& visibleItems, const SearchTab& tab,
                               bool isCreate) = 0;
};

}  // namespace Tarq::Interface
