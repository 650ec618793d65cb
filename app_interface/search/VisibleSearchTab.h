#pragma once
// The satellites of the main and brightest categories with a visible pass within the coming day,
// soonest first. It lists again when either category changes or the pass cache expires; a rebuild
// overtaken by a newer one is dropped.
#include "app_interface/search/Tab.h"

namespace Tarq::Zandrel::Search {

class VisibleSearchTab : public Tab {
public:
    explicit VisibleSearchTab(Provider& provider);
    void UpdateSatellites();

protected:
    bool LoadImpl() override;

private:
    Interface::SearchSection* _section;
    Engine::Connection _categoryUpdated, _cacheExpired;
};

}  // namespace Tarq::Zandrel::Search
