#pragma once
// The satellite search panel: the toolkit's search panel with a tab bar of captioned check boxes
// (one per provider tab, from the application's own check-box template, each a third of the bar),
// a line under the bar that only the tracked tab shows, a line under the search field shown while
// a text is typed, and vertical lines between the check boxes that hide beside the selected one.
// Main thread.
#include <vector>

#include "ui/search/SearchView.h"

namespace Tarq::Zandrel::Search {

class SatelliteSearchView : public Interface::SearchView {
public:
    static constexpr const char* CheckBoxPrefab = "Prefabs/Interface/Search/CheckBox";

    // The parent under which the check boxes are placed; none: the tab bar itself.
    Interface::Control* tabBarContent = nullptr;
    Interface::Control* tabBarSeparator = nullptr;
    Interface::Control* editBarSeparator = nullptr;
    // Separator i lies between check boxes i and i + 1.
    std::vector<Interface::Control*> verticalTabBarSeparators;

    const std::vector<Interface::CheckBox*>& CheckBoxes() const { return _checkBoxes; }

    void CreateCheckBoxes() override;
    void OnSearchTab(Interface::TabControl* who, Interface::CheckBox* sender, bool logAnalytics) override;
    void OpenTab(Interface::SearchTab* tab, bool moveLeft) override;
    void ShowTab(bool show) override;

private:
    void UpdateVerticalSeparators(Interface::CheckBox* sender);

    std::vector<Interface::CheckBox*> _checkBoxes;
};

}  // namespace Tarq::Zandrel::Search
