#pragma once
// The list of one search tab: its sections under titled headers, its items as list rows with a
// left icon and a right detail marker. The provider answers spaces, colour tags, icons and what
// a tap does. Rows that leave the list are kept switched off in one cache shared by every search
// list for the process's life, and the next row any search list makes takes the oldest cached
// one: a recycled row gets the new item's texts, icon, tags and tap (the tap handler is replaced,
// not added). A cached row destroyed meanwhile (its list went) is dropped when it is taken, and
// a list made while the cache holds one empties the whole cache. Main thread.
#include <deque>
#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "ui/core/ListControl.h"
#include "ui/core/ListItem.h"
#include "ui/search/ISearchProvider.h"
#include "ui/search/SearchTab.h"

namespace Tarq::Interface {

class SearchView;

class SearchList : public ListControl {
public:
    // Templates from the scene data; a missing one is taken from the provider's path.
    std::shared_ptr<Engine::ObjectTemplate> _itemPrefab, _headerPrefab, _groupPrefab, _iconPrefab;
    SearchTab* Tab = nullptr;
    ISearchProvider* searchProvider = nullptr;
    // Passed to the provider's sound questions.
    int tabIndex = 0;
    SearchView* searchView = nullptr;

    static std::deque<Engine::Ref<ListItem>>& cacheItems();

    int SectionCount() override;
    int ItemCount(int section) override;
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control* ctrl, int section, int index) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;
    virtual void OnItemDetailButtonClick(int section, int index);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    SearchItemPtr ItemAt(int section, int index) const;
    // Whether taps are ignored now: the panel closing or its pages sliding.
    bool Busy() const;
    std::shared_ptr<Engine::ObjectTemplate> Prefab(std::shared_ptr<Engine::ObjectTemplate>& field, const std::string& path);
    ListItem* TakeCell(int section, int index);
    void SetLeftAccessory(ListItem& cell, const SearchItem& item, Sprite*& iconSprite, int section, int index);
};

}  // namespace Tarq::Interface
