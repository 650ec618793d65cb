/*
 * Merges two categories into one list without duplicates and has ListByTimeLeft drop the
 * satellites without a pass; category reports and cache expiry start the same rebuild as a load.
 */
#include "app_interface/search/VisibleSearchTab.h"

#include "satellites/Satellite.h"

namespace Tarq::Zandrel::Search {

VisibleSearchTab::VisibleSearchTab(Provider& provider) : Tab(provider, "VISIBLE_SATELLITES", true) {
    const auto& s = provider.Source();
    if (s.loader)
        _categoryUpdated = s.loader->CategoryUpdated().Subscribe([this](const Sky::Satellites::CategoryPtr& category) {
            const auto& s = TheProvider().Source();
            if (!category) return;
            // The getters are called at each report, so the comparison, which is by pointer, is
            // with the categories current at that moment.
            if ((s.mainCategory && category == s.mainCategory()) || (s.brightestCategory && category == s.brightestCategory()))
                UpdateSatellites();
        });
    _cacheExpired = provider.CacheExpired.Subscribe([this] { UpdateSatellites(); });
    _section = &AddSection("");
    AddSection("");
}

bool VisibleSearchTab::LoadImpl() {
    UpdateSatellites();
    return false;
}

void VisibleSearchTab::UpdateSatellites() {
    const auto& s = TheProvider().Source();
    const auto main = s.mainCategory ? s.mainCategory() : nullptr;
    const auto brightest = s.brightestCategory ? s.brightestCategory() : nullptr;
    Provider::SatelliteList list;
    if (main) list = main->Satellites();
    // A satellite in both is taken from main alone: main 1, 2, 3 and brightest 3, 4, 5 give 1, 2,
    // 3, 4, 5.
    if (brightest)
        for (const auto& satellite : brightest->Satellites())
            if (!main || !main->Contains(satellite->id())) list.push_back(satellite);
    ListByTimeLeft(*_section, std::move(list), true);
}

}  // namespace Tarq::Zandrel::Search
