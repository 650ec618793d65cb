/*
 * Turns the loader's categories into list sections and keeps them current. The constructor's two
 * subscriptions lead to Rebuild, which detaches the child tabs and resets the tab; LoadImpl fills
 * the first section and leaves the rest to AddCategories. _categoryTabs is the shared state: it
 * holds the child tabs of the present build so that they can be detached before being dropped.
 */
#include "app_interface/search/SatellitesSearchTab.h"

#include <algorithm>

#include "app_interface/search/CategorySearchItem.h"
#include "app_interface/search/SatellitesCategorySearchTab.h"
#include "framework/Localization.h"
#include "satellites/Satellite.h"

namespace Tarq::Zandrel::Search {

SatellitesSearchTab::SatellitesSearchTab(Provider& provider) : Tab(provider, "ALL_SATELLITES", true) {
    if (auto* loader = provider.Source().loader) {
        _categoriesUpdated = loader->CategoriesUpdated().Subscribe([this](const Sky::Satellites::CategoryList&) {
            // Before the first load there is nothing to replace, and LoadImpl reads the categories
            // itself when it runs.
            if (HasLoaded()) Rebuild();
        });
        _categoryUpdated = loader->CategoryUpdated().Subscribe([this](const Sky::Satellites::CategoryPtr& category) {
            const auto& s = TheProvider().Source();
            // mainCategory may be an empty function, so it is tested before the call. The
            // categories are compared by pointer, so a change inside another category does not
            // rebuild this tab.
            if (HasLoaded() && category && s.mainCategory && category == s.mainCategory()) Rebuild();
        });
    }
}

SatellitesSearchTab::~SatellitesSearchTab() {
    for (const auto& tab : _categoryTabs) tab->Detach();
}

void SatellitesSearchTab::Rebuild() {
    // Detach comes before clear because the rows were handed the same shared tabs and may keep
    // them alive after this vector lets go.
    for (const auto& tab : _categoryTabs) tab->Detach();
    _categoryTabs.clear();
    Reset();
}

bool SatellitesSearchTab::LoadImpl() {
    auto& main = AddSection(Localization::Localize("Main Satellites", "name"));
    const auto& s = TheProvider().Source();
    if (auto category = s.mainCategory ? s.mainCategory() : nullptr) {
        auto satellites = category->Satellites();
        // Satellites with the same id keep the order the category gave them.
        std::stable_sort(satellites.begin(), satellites.end(), [](const auto& a, const auto& b) { return a->id() > b->id(); });
        AddItems(main, satellites);
    }
    AddCategories();
    return true;
}

void SatellitesSearchTab::AddCategories() {
    if (auto* loader = TheProvider().Source().loader)
        for (const auto& category : loader->Categories()) {
            auto& section = AddSection(category->Name.value_or(""));
            // The section has been added by now, so a category without sub-categories still leaves
            // its heading, with no rows.
            if (!category->SubCategories) continue;
            for (const auto& sub : *category->SubCategories) {
                auto item = std::make_shared<CategorySearchItem>(sub);
                TheProvider().AddToSearchableItems(item);
                section.AddItem(item);
                auto tab = std::make_shared<SatellitesCategorySearchTab>(TheProvider(), item->displayName(), sub);
                _categoryTabs.push_back(tab);
                item->AddChildren(tab, this);
            }
        }
    // A nameless section ends the tab, also when there is no loader.
    AddSection("");
}

}  // namespace Tarq::Zandrel::Search
