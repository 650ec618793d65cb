#pragma once
// The tracked satellites, soonest visible pass first, those without one in the coming day last.
// It lists again whenever the tracked set changes; a rebuild overtaken by a newer one is dropped.
#include "app_interface/search/Tab.h"

namespace Tarq::Zandrel::Search {

class TrackedSearchTab : public Tab {
public:
    explicit TrackedSearchTab(Provider& provider);
    void UpdateSatellites();

protected:
    bool LoadImpl() override;

private:
    Interface::SearchSection* _section;
    Engine::Connection _objectsUpdated;
};

}  // namespace Tarq::Zandrel::Search
