#pragma once
// The search panel: a tab bar of check boxes (one per provider tab, each with its icon), an
// optional sort bar, and two pages that slide horizontally: a detail tap on an item with a child
// tab brings the child in from the right while the current page leaves to the left, and going
// back mirrors it. While text is typed the page shows the provider's results tab (a child of the
// tab it was typed on) and the tab bar and sort bar hide; clearing the text returns to that tab,
// with the sort mode it had (the mode is parked in lastSortTabIndex meanwhile). Each frame it
// drains up to 100 queued items into the search index.
//
// SearchTabView is one page: a navigation bar ("NavigationBar": "Title", "BackButton",
// "NavigationWaitWheel"), an edit bar ("EditBar": "EditField", "BackButton") and the list
// ("List"). The pages, bars and templates come from the scene data; missing optional parts (sort
// bar, next page, tab-bar safe zone, edit bar, navigation bar, wheel, back buttons, the sound
// service) are skipped. Main thread.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Rect.h"
#include "math/AnimatedEntity.h"
#include "ui/core/ClippingPanel.h"
#include "ui/core/Panel.h"
#include "ui/core/SafeZoneControl.h"
#include "ui/search/ISearchProvider.h"
#include "ui/search/SearchList.h"
#include "ui/search/SortView.h"
#include "ui/text/SpriteBase.h"
#include "ui/widgets/EditText.h"
#include "ui/widgets/TabControl.h"

namespace Tarq::Interface {

class SearchTabView : public Control {
public:
    Control* _editBar = nullptr;
    EditText* _editText = nullptr;
    Control* _navigationBar = nullptr;
    SpriteText* _title = nullptr;
    SearchList* _list = nullptr;
    Control* _tabBar = nullptr;
    SafeZoneControl* _safeZoneControl = nullptr;
    SimpleWaitWheel* _wheel = nullptr;
    Button* _editBackButton = nullptr;
    Button* _navigationBackButton = nullptr;
    Engine::Signal<> OnBackButton;
    Engine::Signal<EditText*, std::string> OnSearchTextChanged;

    SearchList* List() const { return _list; }
    ISearchProvider* SearchProvider() const { return _list ? _list->searchProvider : nullptr; }
    void SetSearchProvider(ISearchProvider* provider);
    // The navigation bar's descendant "Title", found on first use.
    SpriteText* Title();
    SearchTab* Tab() const { return _tab; }
    void SetTab(SearchTab* value);
    // None without a field.
    std::optional<std::string> SearchText() const;
    bool IsEditable() const;
    // Shows the native field only when true and the field is active and enabled.
    void SetIsEditable(bool value);
    // Points: the page's left border; its right one is the negative.
    void SetShift(float value);
    void SetText(const std::string& text);

    virtual void ResetContent();
    virtual void UpdateListInset(bool enabled);
    virtual void OnTabUpdated();
    void HandleBackButton(Button* sender);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OrientationChanged();
    SearchTab* _tab = nullptr;
    Engine::Connection _loaded, _orientation;
};

class SearchView : public Panel {
public:
    SearchTabView* _currentTab = nullptr;
    SearchTabView* _nextTab = nullptr;
    TabControl* _tabBar = nullptr;
    SafeZoneControl* _tabBarSafeZoneControl = nullptr;
    ClippingPanel* _navClippingPanel = nullptr;
    ClippingPanel* _clippingPanel = nullptr;
    // Seconds.
    float _animationTime = 0.3f;
    SortView* _sortView = nullptr;
    // The sort mode taken off the parent tab while a text is shown; -1: none taken.
    int lastSortTabIndex = -1;
    SearchList* _searchList = nullptr;
    Engine::Vector2 prevSize{};
    Control* _inListSearch = nullptr;
    std::map<CheckBox*, SearchTab*> _checkBoxToTab;
    MathLib::AnimatedFloat _shiftAnimation;
    // True while a child tab comes in from the right.
    bool _moveLeft = false;
    float _lastPanelWidth = 0;
    // Texture rectangle (left, top, width, height) of each tab's icon.
    std::vector<Engine::Rect> _checkBoxRects;

    ISearchProvider* SearchProvider() const { return _searchProvider; }
    void SetSearchProvider(ISearchProvider* provider);
    SearchList* CurrentList() const { return _currentTab ? _currentTab->List() : nullptr; }
    SearchTab* CurrentTab() const { return _currentTab ? _currentTab->Tab() : nullptr; }
    bool IsSwitchingTabs() const { return _shiftAnimation.processing; }
    float Shift() const { return _shift; }
    void SetShift(float value);
    void ScrollToStart();
    void ResetContent();
    void SortViewSetActive(bool isActive);
    void UpdateSortView(SearchTab* tab);
    void SearchByText(const std::string& text);
    ListItem* GetCurrentListItem(int section, int index) { return nullptr; }
    void ChangeState(bool val);

    virtual void CreateCheckBoxes();
    virtual void OnSearchTab(TabControl* who, CheckBox* sender, bool logAnalytics);
    virtual void OpenTab(SearchTab* tab, bool moveLeft);
    virtual void ShowTab(bool show);
    void OnBackButtonPressed() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void WillOpen() override;
    void DidOpen() override;
    void WillClose() override;
    void OnDestroy() override;

private:
    void OnSearchTextChanged(EditText* who, const std::string& text);
    void SortViewItemSelected(int index);
    void StartAnimation(bool moveLeft);
    void OnShiftFinish();
    void InitPage(SearchTabView* page, bool on);
    // The bottom inset a page's list keeps for the sort bar and the in-list search bar.
    float ListMinInset(bool withInListSearch) const;

    ISearchProvider* _searchProvider = nullptr;
    float _shift = 0;
    std::vector<Engine::Connection> _pageConnections;
    // The text to set once the panel has opened or the slide has ended (SearchByText).
    std::optional<std::string> _pendingText;
    Engine::Connection _pendingOpen;
};

}  // namespace Tarq::Interface
