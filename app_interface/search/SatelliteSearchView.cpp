/*
 * Builds one check box per provider tab from a prefab and keeps the separators and the list's
 * inset in step with the selection. CreateCheckBoxes stores the boxes by tab index, and
 * OnSearchTab lets the base class switch the tab first, then sets the separators from the new
 * current tab and the sender's index.
 */
#include "app_interface/search/SatelliteSearchView.h"

#include <algorithm>
#include <string>

#include "app_interface/search/Provider.h"
#include "engine/core/GameObject.h"
#include "framework/SceneObjectExtensions.h"
#include "ui/core/ControlExtensions.h"
#include "ui/core/UIUtils.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {

using Interface::CheckBox;
using Interface::Control;

namespace {

// The first text control at or below the part, depth first.
Interface::SpriteText* FirstText(Control* part) {
    if (!part) return nullptr;
    std::vector<Engine::GameObject*> stack{&part->gameObject()};
    while (!stack.empty()) {
        Engine::GameObject* node = stack.back();
        stack.pop_back();
        if (auto* text = node->GetComponent<Interface::SpriteText>()) return text;
        const auto& children = node->children();
        // Children go on the stack in reverse, so the first child is popped next and its whole
        // subtree is searched before its siblings.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

}  // namespace

void SatelliteSearchView::CreateCheckBoxes() {
    auto* provider = SearchProvider();
    if (!provider || !_tabBar) return;
    const int n = provider->NumTabs();
    // One slot per tab, null until its box is made: a box that fails leaves a gap, and the later
    // ones keep the index of their tab.
    _checkBoxes.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
    auto prefab = Interface::SearchTemplates::Load(CheckBoxPrefab);
    Control* content = tabBarContent ? tabBarContent : _tabBar;
    for (int i = 0; i < n && prefab; ++i) {
        Engine::GameObject* made = prefab->Instantiate(&content->gameObject());
        CheckBox* box = made ? made->GetComponent<CheckBox>() : nullptr;
        if (!box) {
            if (made) Engine::GameObject::Destroy(made);
            continue;
        }
        made->SetName("Check Box " + std::to_string(i));
        box->Anchor[0] = RATIO;
        box->DesignSize.x = _tabBar->DesignSize.x / static_cast<float>(n);
        box->BorderMin = box->DesignSize * static_cast<float>(i);
        Interface::SearchTab* tab = provider->GetTab(i);
        const std::string tag = tab->Title() + "_TAB";
        if (box->off) provider->LocalizeTitle(FirstText(box->off), tag);
        if (box->on) provider->LocalizeTitle(FirstText(box->on), tag);
        SceneObjectExtensions::SetLayerRecursively(*made, _tabBar->gameObject().layer());
        _tabBar->AddElement(box, false);
        Interface::UIUtils::ChangeStyleRecursively(made);
        _checkBoxToTab[box] = tab;
        _checkBoxes[static_cast<size_t>(i)] = box;
        // The selection handler is added only after the loop, so the first tab is opened by a
        // direct call, without analytics.
        if (i == 0) {
            _tabBar->SelectElement(box, true);
            OnSearchTab(_tabBar, box, false);
        }
    }
    _tabBar->OnElementSelected.push_back(
        [this](Interface::TabControl* who, CheckBox* sender) { OnSearchTab(who, sender, true); });
}

void SatelliteSearchView::OnSearchTab(Interface::TabControl* who, CheckBox* sender, bool logAnalytics) {
    SearchView::OnSearchTab(who, sender, logAnalytics);
    if (tabBarSeparator) {
        const auto* provider = dynamic_cast<const Provider*>(SearchProvider());
        const Interface::SearchTab* tab = CurrentTab();
        tabBarSeparator->SetActive(provider && tab && provider->IsTopSeparatorVisible(*tab));
    }
    UpdateVerticalSeparators(sender);
}

void SatelliteSearchView::UpdateVerticalSeparators(CheckBox* sender) {
    const auto found = std::find(_checkBoxes.begin(), _checkBoxes.end(), sender);
    // The sender is tested for null as well, because a failed box leaves a null slot that
    // std::find would match; -1 stands for no selection.
    const int a = sender && found != _checkBoxes.end() ? static_cast<int>(found - _checkBoxes.begin()) : -1;
    for (size_t k = 0; k < verticalTabBarSeparators.size(); ++k) {
        const int i = static_cast<int>(k);
        // Hides separators a - 1 and a, the two sides of box a. With two separators, a = 0 hides
        // 0, a = 1 hides both and a = 2 hides 1; a = -1 shows them all.
        if (verticalTabBarSeparators[k]) verticalTabBarSeparators[k]->SetActive(i >= a + 1 || i < a - 1);
    }
}

void SatelliteSearchView::ShowTab(bool show) {
    SearchView::ShowTab(show);
    // Rows start below the bar while it shows, and at the list's own edge once it is hidden.
    if (Interface::SearchList* list = CurrentList()) list->minInset = show && _tabBar ? _tabBar->DesignSize.y : 0;
    if (editBarSeparator) editBarSeparator->SetActive(!show);
}

void SatelliteSearchView::OpenTab(Interface::SearchTab* tab, bool moveLeft) {
    SearchView::OpenTab(tab, moveLeft);
    if (_searchList && _tabBar) _searchList->BorderMax.y = _tabBar->BorderMax.y;
}

}  // namespace Tarq::Zandrel::Search
