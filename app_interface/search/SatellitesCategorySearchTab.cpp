/*
 * Lists one category's satellites in a main section, with the load-more row in a section after it.
 * Both LoadImpl and LoadMore only ask the loader for data; what arrives is listed by the
 * CategoryUpdated handler, while a category that already has satellites is listed at once.
 */
#include "app_interface/search/SatellitesCategorySearchTab.h"

#include "framework/Analytics.h"
#include "framework/Localization.h"

namespace Tarq::Zandrel::Search {

SatellitesCategorySearchTab::SatellitesCategorySearchTab(Provider& provider, std::string title,
                                                         Sky::Satellites::CategoryPtr category)
    : Tab(provider, std::move(title), false), _category(std::move(category)) {
    if (auto* loader = provider.Source().loader)
        _categoryUpdated = loader->CategoryUpdated().Subscribe([this](const Sky::Satellites::CategoryPtr& c) {
            if (c != _category) return;
            SetNeedReload(_category->Count() > 0);
            AddSatellites(*_category);
            SetHasLoaded(true);
        });
    _mainSection = &AddSection("");
    _loadMoreSection = &AddSection("");
    AddSection("");
    _loadMoreItem = provider.CreateFakeSearchItem(LOAD_MORE_ITEMS, Localization::Localize(LOAD_MORE_ITEMS));
}

bool SatellitesCategorySearchTab::LoadImpl() {
    auto* loader = TheProvider().Source().loader;
    if (_category->Count() <= 0) {
        if (loader)
            loader->LoadCategory(_category, [this, alive = std::weak_ptr<int>(_alive)](const Sky::Satellites::CategoryPtr& c) {
                // The weak pointer is tested first, since no member may be read once the tab is
                // gone. This only marks the tab loaded and lists nothing.
                if (!alive.expired() && !_detached && c == _category) SetHasLoaded(true);
            });
    } else {
        AddSatellites(*_category);
    }
    return false;
}

void SatellitesCategorySearchTab::LoadMore() {
    auto* loader = TheProvider().Source().loader;
    if (!loader) return;
    Analytics::LogEvent("LoadMore", "Click");
    loader->LoadCategory(_category, nullptr);
}

void SatellitesCategorySearchTab::AddSatellites(const Sky::Satellites::Category& category) {
    // Each call lists the whole category again, so the old rows go first or they would appear
    // twice. The load-more row returns only while the category is not fully loaded.
    _mainSection->Clear();
    AddItems(*_mainSection, category.Satellites());
    _loadMoreSection->Clear();
    if (!category.IsLoaded()) _loadMoreSection->AddItem(_loadMoreItem);
    OnLoaded();
}

}  // namespace Tarq::Zandrel::Search
