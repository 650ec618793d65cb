#pragma once
// The base of the satellite search's tabs: the provider that made it, and rows of sky objects
// taken from the provider's one item per object.
#include <string>

#include "app_interface/search/Provider.h"
#include "ui/search/SearchTab.h"

namespace Tarq::Zandrel::Search {

class Tab : public Interface::SearchTab {
public:
    Tab(Provider& provider, std::string title, bool isSearchable)
        : SearchTab(std::move(title), isSearchable), _provider(provider) {}

protected:
    Provider& TheProvider() const { return _provider; }
    template <typename Range>
    void AddItems(Interface::SearchSection& section, const Range& objects) {
        section.AddItems(_provider.GetOrCreateItems(objects));
    }
    // Lists the satellites in the section once the provider knows their passes, soonest first,
    // none last (with visibleOnly: left out), and reports the tab loaded. A listing overtaken by a
    // newer one of this tab is dropped.
    void ListByTimeLeft(Interface::SearchSection& section, Provider::SatelliteList satellites, bool visibleOnly);

private:
    Provider& _provider;
    int _generation = 0;
};

}  // namespace Tarq::Zandrel::Search
