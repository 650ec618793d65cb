#pragma once
// The whole catalogue: the main category's satellites (highest id first), then one section per
// top-level category with a row per sub-category that opens the sub-category's tab. Rebuilt when
// the categories or the main category change; the category tabs of the earlier build stop
// listening to the loader then.
#include <memory>
#include <vector>

#include "app_interface/search/Tab.h"

namespace Tarq::Zandrel::Search {

class SatellitesCategorySearchTab;

class SatellitesSearchTab : public Tab {
public:
    explicit SatellitesSearchTab(Provider& provider);
    ~SatellitesSearchTab() override;
    const std::vector<std::shared_ptr<SatellitesCategorySearchTab>>& CategoryTabs() const { return _categoryTabs; }

protected:
    bool LoadImpl() override;

private:
    void AddCategories();
    void Rebuild();

    Engine::Connection _categoriesUpdated, _categoryUpdated;
    std::vector<std::shared_ptr<SatellitesCategorySearchTab>> _categoryTabs;
};

}  // namespace Tarq::Zandrel::Search
