/*
 * Supplies the default provider's longer answers: the pool of all items, the waiting wheel and the
 * title bar handling. The item pool joins the provider's own tabs with what external searches have
 * brought in, and the wheel follows the state of the results tab's external source.
 */
#include "ui/search/SearchProvider.h"

#include <stdexcept>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "ui/core/NavigationBar.h"
#include "ui/search/SearchTemplates.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface {

// The results tab just stores this pointer while it is built; it first calls back into the
// provider when a text is searched.
SearchProvider::SearchProvider() : _searchResults(std::make_unique<SearchResultsTab>(this)) {}

std::vector<SearchItemPtr> SearchProvider::Items() {
    // Every tab is loaded before the first one is read.
    for (const auto& tab : Tabs) tab->Load();
    std::vector<SearchItemPtr> out;
    for (const auto& tab : Tabs)
        for (auto& item : tab->Items()) out.push_back(std::move(item));
    // External results come after all tab items, in order of arrival.
    if (_searchResults)
        for (const auto& item : _searchResults->PreviousExternalResults()) out.push_back(item);
    return out;
}

std::string SearchProvider::GetItemCacheId(int, int, int) const {
    throw std::logic_error("SearchProvider.GetItemCacheId: not implemented");
}

Engine::GameObject* SearchProvider::GetCustomIcon(const SearchItem& searchItem, Engine::GameObject* parent) {
    // Compared by address: another item with the same name gets no wheel.
    if (!_searchResults || !_searchResults->FindMoreItem || _searchResults->FindMoreItem.get() != &searchItem) return nullptr;
    auto* source = _searchResults->ExternalSearchSource();
    if (!source || !source->IsSearching()) return nullptr;
    auto wheel = SearchTemplates::Load(SearchTemplates::WaitWheel);
    if (!wheel) {
        Engine::Log::Warning("SearchProvider.GetCustomIcon: no template \"Prefabs/Interface/WaitWheel\"");
        return nullptr;
    }
    return wheel->Instantiate(parent);
}

void SearchProvider::SetActiveNavigationBar(NavigationBar* navigationBar, bool isSearchable) {
    if (navigationBar) navigationBar->SetActive(!isSearchable);
}

void SearchProvider::LocalizeTitle(SpriteText* title, const std::string& tag) {
    if (title) title->SetText(Localization::Localize(tag));
}

}  // namespace Tarq::Interface
