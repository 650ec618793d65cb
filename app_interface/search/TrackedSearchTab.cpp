/*
 * Hands the registry's tracked set to ListByTimeLeft, on load and again at each satellite change
 * the registry reports.
 */
#include "app_interface/search/TrackedSearchTab.h"

#include "app/core/ZandrelObjects.h"

namespace Tarq::Zandrel::Search {

TrackedSearchTab::TrackedSearchTab(Provider& provider) : Tab(provider, "TRACKED_SATELLITES", true) {
    if (auto* objects = provider.Source().objects)
        _objectsUpdated = objects->ObjectsUpdated().Subscribe([this](Sky::SkyObjectType type, const Sky::SkyObjectList&) {
            if (type != Sky::SkyObjectType::Satellite) return;
            SetNeedReload(true);
            UpdateSatellites();
        });
    _section = &AddSection("");
    AddSection("");
}

bool TrackedSearchTab::LoadImpl() {
    UpdateSatellites();
    return true;
}

void TrackedSearchTab::UpdateSatellites() {
    auto* objects = TheProvider().Source().objects;
    if (!objects) return;
    // Passing false keeps satellites without a pass: three with passes in 0.3 days, none and 0.1
    // days are listed as 0.1, 0.3, none.
    ListByTimeLeft(*_section, objects->Tracked(), false);
}

}  // namespace Tarq::Zandrel::Search
