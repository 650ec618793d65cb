/*
 * Runs a text search through the loader, asking again after empty pages, and raises Found once
 * with the items when a search ends by itself.
 */
#include "app_interface/search/SatellitesSearchSource.h"

#include "app_interface/search/Provider.h"

namespace Tarq::Zandrel::Search {

SatellitesSearchSource::SatellitesSearchSource(Provider& provider, Sky::Satellites::ISatellitesLoader* loader)
    : _provider(provider), _loader(loader) {}

SatellitesSearchSource::~SatellitesSearchSource() = default;

void SatellitesSearchSource::StartSearching(const std::string& searchText) {
    if (_isSearching || !_loader) return;
    // Set before the request, so that a reply delivered during the call can still clear it.
    _isSearching = true;
    Request(searchText, 0);
}

void SatellitesSearchSource::Request(const std::string& searchText, int emptyPages) {
    std::weak_ptr<int> cycle = _cycle;
    _loader->Search(searchText, [this, cycle, searchText, emptyPages](const std::string&, const std::optional<std::string>&,
                                                                    const std::optional<Sky::Satellites::SatelliteList>& satellites) {
        if (cycle.expired()) return;
        const bool empty = !satellites || satellites->empty();
        // emptyPages counts the empty pages before this one: the tenth in a row arrives with 9,
        // and 9 + 1 < 10 fails, so the search ends.
        if (empty && !_loader->IsSearchEnded() && emptyPages + 1 < MaxEmptyPages) {
            Request(searchText, emptyPages + 1);
            return;
        }
        _isSearching = false;
        if (!Found.HasHandlers()) return;
        std::vector<Interface::SearchItemPtr> items;
        if (satellites) items = _provider.GetOrCreateItems(*satellites);
        Found.Raise(*this, items);
    });
}

void SatellitesSearchSource::StopSearching() {
    _isSearching = false;
    // Replacing the token expires the copies held by pending replies, before CancelSearch could
    // deliver one.
    _cycle = std::make_shared<int>(0);
    if (_loader) _loader->CancelSearch();
}

}  // namespace Tarq::Zandrel::Search
