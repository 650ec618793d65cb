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
    // Sorts by the provider's time left (soonest first, none last).
    void SortByTimeLeft(Provider::SatelliteList& satellites);

private:
    Provider& _provider;
};

}  // namespace Tarq::Zandrel::Search
