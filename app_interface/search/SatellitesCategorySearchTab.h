#pragma once
// The satellites of one sub-category, loaded from the server portion by portion, with a load-more
// row while the server holds more. It lists again on every report of its category.
#include "app_interface/search/Tab.h"

namespace Tarq::Zandrel::Search {

class SatellitesCategorySearchTab : public Tab {
public:
    static constexpr const char* LOAD_MORE_ITEMS = "LOAD_MORE_ITEMS";

    SatellitesCategorySearchTab(Provider& provider, std::string title, Sky::Satellites::CategoryPtr category);
    const Sky::Satellites::CategoryPtr& Category() const { return _category; }
    const Interface::SearchItemPtr& LoadMoreItem() const { return _loadMoreItem; }
    // The next portion of the category (a tap on the load-more row); listed on the loader's report.
    void LoadMore();
    // Stops listening to the loader (the tab is no longer reachable from its parent).
    void Detach() {
        _categoryUpdated.reset();
        _detached = true;
    }

protected:
    bool LoadImpl() override;

private:
    void AddSatellites(const Sky::Satellites::Category& category);

    Sky::Satellites::CategoryPtr _category;
    Interface::SearchSection* _mainSection;
    Interface::SearchSection* _loadMoreSection;
    Interface::SearchItemPtr _loadMoreItem;
    Engine::Connection _categoryUpdated;
    bool _detached = false;
    // Late completions of the loader reach the tab only while it lives.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel::Search
