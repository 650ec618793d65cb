/*
 * Runs the search panel on two pages that take turns: the current one is shown, the next one waits
 * outside until OpenTab slides it in, and OnShiftFinish then swaps their roles. A page reports
 * typed text and back presses through signals, and SearchView decides which tab it shows. Text
 * moves the current page to the results tab, whose Parent remembers the tab to return to when the
 * text is cleared. Start reads the provider for the first tab and the check boxes, so the provider
 * has to be set before it.
 */
#include "ui/search/SearchView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/Analytics.h"
#include "framework/Orientation.h"
#include "framework/SceneObjectExtensions.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "services/SafeZones.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/NavigationBar.h"
#include "ui/core/UIUtils.h"
#include "ui/search/SearchIndex.h"
#include "ui/search/SearchResultsTab.h"
#include "ui/search/SearchTemplates.h"

namespace Tarq::Interface {

namespace {

void PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<Sky::Stars::IAudio>()) audio->PlayClick();
}

bool ActiveAndEnabled(const Control* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

// ---- SearchTabView ----

void SearchTabView::Awake() {
    Control::Awake();
    _list = ControlExtensions::GetChildRecursively<SearchList>(*this, "List");
    _navigationBar = ControlExtensions::GetChildRecursively<Control>(*this, "NavigationBar");
    // A tab bar set beforehand is kept. Otherwise the page looks among its own children, then
    // among its parent's, where two sibling pages find the same bar.
    if (!_tabBar) {
        _tabBar = ControlExtensions::GetChild<Control>(*this, "TabBar");
        if (!_tabBar && parent()) _tabBar = ControlExtensions::GetChild<Control>(*parent(), "TabBar");
    }
    _editBar = ControlExtensions::GetChildRecursively<Control>(*this, "EditBar");
}

void SearchTabView::Start() {
    Control::Start();
    if (auto* provider = SearchProvider()) provider->InitTitle(Title());
    if (_editBar) {
        _editText = ControlExtensions::GetChildRecursively<EditText>(*_editBar, "EditField");
        if (_editText) {
            if (auto* provider = SearchProvider()) provider->SetPlaceHolder(_editText);
            _editText->OnTextChanged.push_back(
                [this](EditText* who, const std::string& text) { OnSearchTextChanged.Raise(who, text); });
        }
        if ((_editBackButton = ControlExtensions::GetChild<Button>(*_editBar, "BackButton")))
            _editBackButton->OnButtonClick.push_back([this](Button* b) { HandleBackButton(b); });
    }
    if (_navigationBar) {
        if ((_wheel = ControlExtensions::GetChild<SimpleWaitWheel>(*_navigationBar, "NavigationWaitWheel")))
            _wheel->SetActive(false);
        if ((_navigationBackButton = ControlExtensions::GetChild<Button>(*_navigationBar, "BackButton")))
            _navigationBackButton->OnButtonClick.push_back([this](Button* b) { HandleBackButton(b); });
    }
    if (auto* o = Orientation::Instance()) _orientation = o->OrientationChanged.Subscribe([this] { OrientationChanged(); });
}

void SearchTabView::OnEnable() {
    Control::OnEnable();
    if (_editText) _editText->SetReturnKey(EditText::Search);
}

void SearchTabView::Update() {
    if (_wheel && _tab) _wheel->SetActive(!_tab->IsSearchable() && !_tab->HasLoaded());
}

void SearchTabView::OnDestroy() {
    _orientation.reset();
    _loaded.reset();
}

void SearchTabView::SetSearchProvider(ISearchProvider* provider) {
    if (_list) _list->searchProvider = provider;
}

SpriteText* SearchTabView::Title() {
    if (!_title && _navigationBar) _title = ControlExtensions::GetChildRecursively<SpriteText>(*_navigationBar, "Title");
    return _title;
}

void SearchTabView::SetTab(SearchTab* value) {
    if (value == _tab) return;
    _loaded.reset();
    _tab = value;
    if (!value) return;
    // Subscribed, and the list pointed at the new tab, before Load: a tab that loads at once
    // raises Loaded inside the call, and OnTabUpdated then resets a list that already has the
    // right tab. A tab loaded earlier may raise nothing, which is why ResetContent ends the
    // method.
    _loaded = value->Loaded.Subscribe([this] { OnTabUpdated(); });
    if (_list) _list->Tab = value;
    value->Load();
    ISearchProvider* provider = SearchProvider();
    if (provider) provider->SetActiveNavigationBar(dynamic_cast<NavigationBar*>(_navigationBar), value->IsSearchable());
    if (_tabBar) _tabBar->SetActive(value->IsSearchable());
    UpdateListInset(value->IsSearchable() && _tabBar);
    if (provider) provider->LocalizeTitle(Title(), value->Title());
    if (_editBar) _editBar->SetActive(value->IsSearchable());
    ResetContent();
}

std::optional<std::string> SearchTabView::SearchText() const {
    return _editText ? _editText->GetText() : std::nullopt;
}

bool SearchTabView::IsEditable() const { return ActiveAndEnabled(_editText); }

void SearchTabView::SetIsEditable(bool value) {
    // Asking to open an inactive field closes it instead, so callers have to activate the field
    // first.
    if (_editText) _editText->SetVisibility(value && ActiveAndEnabled(_editText));
}

void SearchTabView::SetShift(float value) {
    // Opposite borders move both edges the same way: 300 insets the left edge by 300 and pushes
    // the right edge out by 300, so the page travels without changing width.
    BorderMin.x = value;
    BorderMax.x = -value;
}

void SearchTabView::SetText(const std::string& text) {
    if (_editText) _editText->SetText(text);
}

void SearchTabView::ResetContent() {
    if (_list) {
        _list->ResetContent();
        _list->ScrollToItem(0, 0, false);
    }
    Layout(parent());
}

// Refreshes in place: unlike ResetContent it asks for no scroll to the first item, so a load that
// finishes while the tab is shown does not send the list to the top.
void SearchTabView::OnTabUpdated() {
    if (_list) _list->ResetContent();
    Layout(parent());
}

// Keeps the list's last rows clear of what covers its bottom: the tab bar when it is enabled and
// anchored there, else the screen's safe zone. A bar's design height times its scale, divided by
// the list's scale, gives list units: a bar of 50 at scale 2 is 100, and a list at scale 2 gets an
// inset of 50.
void SearchTabView::UpdateListInset(bool enabled) {
    if (!_list) return;
    float inset = 0;
    const float safeBottom = SafeZones::GetInterfaceSafeZoneInsets().bottom;
    if (_safeZoneControl) {
        inset = enabled && _safeZoneControl->Anchor[1] == MIN_SIDE
                    ? (_safeZoneControl->DesignSize.y + _safeZoneControl->BorderMin.y) * (_tabBar ? _tabBar->PixelScale() : 1)
                    : safeBottom;
    } else {
        inset = enabled && _tabBar && _tabBar->Anchor[1] == MIN_SIDE ? _tabBar->DesignSize.y * _tabBar->PixelScale()
                                                                      : safeBottom;
    }
    _list->maxInset = inset / _list->PixelScale();
}

void SearchTabView::OrientationChanged() {
    if (_tab && _tab->IsSearchable() && _tabBar) UpdateListInset(_tabBar->gameObject().activeSelf());
    else UpdateListInset(false);
}

void SearchTabView::HandleBackButton(Button* sender) {
    const bool ours = sender && (sender == _editBackButton || sender == _navigationBackButton);
    // The first press empties a filled field and stops here; a press with no text, or with no
    // field at all, goes on to raise OnBackButton.
    if (ours && !SearchText().value_or("").empty()) {
        SetText("");
        if (_editText) {
            _editText->SetVisibility(false);
            _editText->SetVisibility(true);
        }
        return;
    }
    OnBackButton.Raise();
}

// ---- SearchView ----

void SearchView::Awake() {
    Panel::Awake();
    _checkBoxToTab.clear();
    _shiftAnimation.OnFinish = [this] { OnShiftFinish(); };
    SetShift(0);
}

void SearchView::SetSearchProvider(ISearchProvider* provider) {
    _searchProvider = provider;
    if (_currentTab) _currentTab->SetSearchProvider(provider);
    if (_nextTab) _nextTab->SetSearchProvider(provider);
}

void SearchView::InitPage(SearchTabView* page, bool on) {
    if (!page) return;
    // The provider goes in before SetTab at the end, which asks it for the title. Both pages are
    // wired alike because they swap roles, and the handlers act on whichever page is current when
    // the signal comes.
    page->SetSearchProvider(_searchProvider);
    if (page->List()) page->List()->searchView = this;
    page->gameObject().SetActive(on);
    _pageConnections.push_back(page->OnSearchTextChanged.Subscribe(
        [this](EditText* who, const std::string& text) { OnSearchTextChanged(who, text); }));
    _pageConnections.push_back(page->OnBackButton.Subscribe([this] { OnBackButtonPressed(); }));
    if (_searchProvider && _searchProvider->NumTabs() > 0) page->SetTab(_searchProvider->GetTab(0));
}

void SearchView::Start() {
    Panel::Start();
    InitPage(_currentTab, true);
    InitPage(_nextTab, false);
    if (_sortView) _sortView->OnItemSelected = [this](int index) { SortViewItemSelected(index); };
    CreateCheckBoxes();
    if (_searchProvider)
        if (auto shadow = SearchTemplates::Load(_searchProvider->PanelShadowPrefabPath()))
            if (Engine::GameObject* made = shadow->Instantiate(&gameObject()))
                UIUtils::ChangeStyleRecursively(made);
    UpdateSortView(CurrentTab());
    Layout(parent());
}

void SearchView::CreateCheckBoxes() {
    if (!_searchProvider || !_tabBar) return;
    auto prefab = SearchTemplates::Load(SearchTemplates::CheckBox);
    const int n = _searchProvider->NumTabs();
    for (int i = 0; i < n && prefab; ++i) {
        Engine::GameObject* made = prefab->Instantiate(&_tabBar->gameObject());
        CheckBox* box = made ? made->GetComponent<CheckBox>() : nullptr;
        if (!box) continue;
        made->SetName("Check Box " + std::to_string(i));
        if (static_cast<size_t>(i) < _checkBoxRects.size()) {
            const Engine::Rect r = _checkBoxRects[static_cast<size_t>(i)];
            for (const char* look : {"off", "on"})
                if (auto* sprite = ControlExtensions::GetChild<Sprite>(*box, look)) {
                    sprite->uv_left = r.x;
                    sprite->uv_top = r.y;
                    sprite->uv_width = r.width;
                    sprite->uv_height = r.height;
                    sprite->UpdateMesh();
                }
        }
        made->transform().SetLocalPosition({0, 0, _tabBar->transform().position().z});
        box->Anchor[0] = RATIO;
        // The bar is shared out evenly: a width of 320 with 4 tabs gives boxes of 80 at 0, 80, 160
        // and 240.
        box->DesignSize.x = _tabBar->DesignSize.x / static_cast<float>(n);
        box->BorderMin = box->DesignSize * static_cast<float>(i);
        if (_tabBarSafeZoneControl) {
            made->SetParent(&_tabBarSafeZoneControl->gameObject());
            SceneObjectExtensions::SetLayerRecursively(*made, _tabBar->gameObject().layer());
            _tabBar->AddElement(box, false);
        } else {
            _tabBar->AddElement(box, true);
        }
        UIUtils::ChangeStyleRecursively(made);
        // Entered before the first box is selected, because OnSearchTab finds the tab through this
        // map.
        _checkBoxToTab[box] = _searchProvider->GetTab(i);
        if (i == 0) {
            _tabBar->SelectElement(box, true);
            OnSearchTab(_tabBar, box, false);
        }
    }
    // Added after the loop, so the initial selection reaches OnSearchTab through the direct call
    // above, which keeps it out of the analytics.
    _tabBar->OnElementSelected.push_back([this](TabControl* who, CheckBox* sender) { OnSearchTab(who, sender, true); });
}

void SearchView::OnSearchTab(TabControl*, CheckBox* sender, bool logAnalytics) {
    auto found = sender ? _checkBoxToTab.find(sender) : _checkBoxToTab.end();
    SearchTab* tab = found == _checkBoxToTab.end() ? nullptr : found->second;
    if (!tab || !_currentTab) return;
    if (tab != _currentTab->Tab()) {
        PlayClick();
        UpdateSortView(tab);
    }
    _currentTab->SetTab(tab);
    if (logAnalytics) Analytics::LogEvent("Tab", "Click", tab->Title());
}

void SearchView::OnSearchTextChanged(EditText*, const std::string& text) {
    if (!IsOpened() || !_searchProvider || !_currentTab) return;
    SearchResultsTab* results = _searchProvider->SearchResults();
    if (!results) return;
    if (!text.empty()) {
        results->SetSearchText(text);
        // Guarded so that the second letter does not make the results tab its own parent, which
        // would lose the way back.
        if (_currentTab->Tab() != results) {
            results->Parent = _currentTab->Tab();
            _currentTab->SetTab(results);
        }
        ShowTab(false);
        // -1 means that no search is running. With the parent at mode 2, the first letter stores
        // 2, sets the parent to 0 and resets it; later letters skip this, and clearing the text
        // puts 2 back. A stored 0 needs no restoring.
        if (lastSortTabIndex == -1) {
            lastSortTabIndex = 0;
            SearchTab* parentTab = results->Parent;
            if (parentTab && parentTab->currentSortingMode != 0) {
                lastSortTabIndex = parentTab->currentSortingMode;
                parentTab->currentSortingMode = 0;
                UpdateSortView(parentTab);
                parentTab->Reset();
            }
        }
        SortViewSetActive(false);
        return;
    }
    // A cleared text leads back only from the results tab (the field may report "" more than
    // once, and on a child tab that has a parent of its own a second "" must not leave it), and
    // only a mode that was taken off is put back.
    SearchTab* parentTab = _currentTab->Tab() == results ? results->Parent : nullptr;
    if (!parentTab) return;
    _currentTab->SetTab(parentTab);
    SortViewSetActive(parentTab->SortingTypes().has_value());
    if (lastSortTabIndex > 0) {
        parentTab->currentSortingMode = lastSortTabIndex;
        UpdateSortView(parentTab);
        parentTab->Reset();
    }
    lastSortTabIndex = -1;
    ShowTab(true);
}

// Height kept free at the start of the list: a visible sort bar of 44 and an in-list search of 36
// give 80; a hidden bar counts as 0.
float SearchView::ListMinInset(bool withInListSearch) const {
    return (ActiveAndEnabled(_sortView) ? _sortView->DesignSize.y : 0) +
           (withInListSearch && _inListSearch ? _inListSearch->DesignSize.y : 0);
}

void SearchView::SortViewSetActive(bool isActive) {
    if (!_sortView || ActiveAndEnabled(_sortView) == isActive) return;
    // Switched before the inset is computed, since ListMinInset counts the bar by its active
    // state.
    _sortView->SetActive(isActive);
    const float below = _navClippingPanel ? _navClippingPanel->DesignSize.y : 0;
    if (_clippingPanel) _clippingPanel->BorderMax.y = below;
    if (_searchList) {
        _searchList->BorderMax.y = below;
        _searchList->minInset = ListMinInset(true);
    }
}

void SearchView::UpdateSortView(SearchTab* tab) {
    if (!_sortView || !tab) return;
    auto types = tab->SortingTypes();
    if (!types) {
        SortViewSetActive(false);
        return;
    }
    SortViewSetActive(true);
    _sortView->Apply(types, tab->currentSortingMode);
}

void SearchView::SortViewItemSelected(int index) {
    SearchTab* tab = CurrentTab();
    if (!tab) return;
    // Stored before Reset, which loads at once, so a load that depends on the mode sees the new
    // one.
    tab->currentSortingMode = index;
    tab->Reset();
    if (_searchList) _searchList->ScrollToPos(0, false, true);
}

void SearchView::OpenTab(SearchTab* tab, bool moveLeft) {
    if (!tab || !_currentTab || !_nextTab) return;
    _currentTab->SetIsEditable(false);
    // Places the next page one width outside before it is switched on, so it is not seen at its
    // old spot.
    StartAnimation(moveLeft);
    _nextTab->gameObject().SetActive(true);
    _nextTab->SetTab(tab);
    // Comes after the page is active and SetTab has set the edit bar, because SetIsEditable does
    // not open a field that is inactive.
    _nextTab->SetIsEditable(tab->IsSearchable());
    const float below = _navClippingPanel ? _navClippingPanel->DesignSize.y : 0;
    if (_clippingPanel) _clippingPanel->BorderMax.y = below;
    if (_searchList) _searchList->BorderMax.y = below;
    if (_nextTab->List()) _nextTab->List()->minInset = ListMinInset(_nextTab->IsEditable());
}

void SearchView::StartAnimation(bool moveLeft) {
    _moveLeft = moveLeft;
    _shiftAnimation.StartAnimation(1, 0, animationCurve, _animationTime);
    SetShift(0);
}

void SearchView::SetShift(float value) {
    _shift = value;
    const float w = size(true).x;
    const float b = _moveLeft ? w : -w;
    const float a = std::clamp(value, 0.0f, 1.0f);
    // With a width of 400 and a move to the left, 0.25 puts the current page at -100 and the next
    // at 300, edge to edge; a move to the right mirrors this to 100 and -300. The clamp keeps a
    // curve that overshoots from carrying the pages past their ends.
    if (_currentTab) _currentTab->SetShift(-b * a);
    if (_nextTab) _nextTab->SetShift(b * (1 - a));
    _lastPanelWidth = w;
}

void SearchView::OnShiftFinish() {
    if (!_currentTab || !_nextTab) return;
    std::swap(_currentTab, _nextTab);
    // The object names stay with the roles.
    const std::string currentName = _nextTab->gameObject().name(), nextName = _currentTab->gameObject().name();
    _currentTab->gameObject().SetName(currentName);
    _nextTab->gameObject().SetName(nextName);
    _nextTab->gameObject().SetActive(false);
    SetShift(0);
    if (_pendingText) {
        const std::string text = *std::exchange(_pendingText, std::nullopt);
        ScrollToStart();
        ResetContent();
        _currentTab->SetText(text);
    }
}

void SearchView::Update() {
    Panel::Update();
    SearchIndex::Instance().UpdateIndex(100);
    const float w = size(true).x;
    if (_shiftAnimation.processing) {
        const float v = _shiftAnimation.Update(static_cast<float>(Engine::Time::deltaTime()));
        // When Update ends the animation, OnShiftFinish has swapped the pages and set the shift to
        // 0; v belongs to the old roles and would misplace them.
        if (_shiftAnimation.processing) SetShift(v);
    } else if (w != _lastPanelWidth) {
        // Offsets are multiples of the width: when the panel grows from 400 to 600, the waiting
        // page has to move from 400 to 600 out to stay outside.
        SetShift(_shift);
    }
    _lastPanelWidth = w;
    if (_tabBarSafeZoneControl && _tabBar) {
        _tabBar->DesignSize.y = _tabBarSafeZoneControl->DesignSize.y + _tabBarSafeZoneControl->BorderMin.y;
        if (_currentTab) _currentTab->UpdateListInset(_tabBar->gameObject().activeSelf());
    }
}

void SearchView::OnBackButtonPressed() {
    if (IsClosing()) return;
    PlayClick();
    SearchTab* tab = CurrentTab();
    // The results tab has a parent too, but that is the tab the search began on, not a level to
    // slide back to, so here it closes the panel like a root tab.
    if (tab && tab->Parent && tab != (_searchProvider ? _searchProvider->SearchResults() : nullptr)) OpenTab(tab->Parent, false);
    else Close();
}

void SearchView::WillOpen() {
    Panel::WillOpen();
    // Each opening starts a new search: a text left from before (a result was chosen) is not
    // shown by the closed field, so it goes, and the back arrow closes at the first press.
    if (_currentTab && !_currentTab->SearchText().value_or("").empty()) _currentTab->SetText("");
    // The size it opens at: a closed panel is not laid out, so its last size may be stale.
    const Engine::Vector2 now = expected_size(parent(), true), d = now - prevSize;
    // Squared lengths spare the root: 1e-10 corresponds to a difference of 1e-5. The lists return
    // to the top here only when the size differs from the one last stored, as by WillClose.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        ScrollToStart();
        prevSize = now;
    }
}

void SearchView::WillClose() {
    Panel::WillClose();
    if (_currentTab) _currentTab->SetIsEditable(false);
    prevSize = expected_size(parent(), true);
}

void SearchView::DidOpen() {
    Panel::DidOpen();
    ChangeState(true);
}

void SearchView::ChangeState(bool val) {
    // A slide begun with moveLeft keeps the field closed until a later slide goes the other way.
    if (_currentTab) _currentTab->SetIsEditable(val && !_moveLeft);
}

void SearchView::ShowTab(bool show) {
    if (_tabBar) _tabBar->SetActive(show);
    if (_currentTab) _currentTab->UpdateListInset(show);
}

void SearchView::ScrollToStart() {
    // Both pages, because SetTab does nothing for a tab the waiting page already holds, and its
    // list would slide in at its old position.
    for (SearchTabView* page : {_currentTab, _nextTab})
        if (page && page->List()) page->List()->ScrollToItem(0, 0, false);
}

void SearchView::ResetContent() {
    for (SearchTabView* page : {_currentTab, _nextTab})
        if (page && page->List()) page->List()->ResetContent();
}

void SearchView::SearchByText(const std::string& text) {
    SearchTab* tab = CurrentTab();
    const bool tabIsRoot = tab && (!tab->Parent || tab->IsSearchable());
    auto set = [this](const std::string& t) {
        ScrollToStart();
        ResetContent();
        if (_currentTab) _currentTab->SetText(t);
    };
    // OnSearchTextChanged ignores text until the panel is opened, so while it is opening the text
    // waits for OnDidOpen.
    if (tabIsRoot && IsOpening()) {
        // Once: the signal keeps its handler list alive while it raises, so the handler may drop itself.
        _pendingOpen = OnDidOpen.Subscribe([this, set, text](Panel*) {
            set(text);
            _pendingOpen.reset();
        });
    } else if (tabIsRoot) {
        set(text);
    } else if (tab) {
        // Here the tab has a parent, since a tab without one counts as root above. The text is
        // kept until OnShiftFinish, when the parent's page has become the current one.
        _pendingText = text;
        OpenTab(tab->Parent, false);
    }
}

void SearchView::OnDestroy() {
    // The handlers hold this view's pointer, so they are dropped before Panel's own teardown.
    _pageConnections.clear();
    _pendingOpen.reset();
    if (_sortView) _sortView->OnItemSelected = nullptr;
    Panel::OnDestroy();
}

}  // namespace Tarq::Interface
