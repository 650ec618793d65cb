#pragma once
// The satellite server's search as an external search source: one request at a time, each reply
// turned into the provider's items. A page that brings nothing new while the server has more is
// followed by the next page of the same text (at most MaxEmptyPages in a row), so that a page of
// only known satellites does not end the search.
#include <string>

#include "sky/ISatellitesLoader.h"
#include "ui/search/IExternalSearchSource.h"

namespace Tarq::Zandrel::Search {

class Provider;

class SatellitesSearchSource : public Interface::IExternalSearchSource {
public:
    static constexpr int MaxEmptyPages = 10;

    SatellitesSearchSource(Provider& provider, Sky::Satellites::ISatellitesLoader* loader);
    ~SatellitesSearchSource() override;

    bool IsSearchEnded() const override { return !_loader || _loader->IsSearchEnded(); }
    bool IsSearching() const override { return _isSearching; }
    std::vector<std::string> SearchWords() const override { return {}; }
    void StartSearching(const std::string& searchText) override;
    void StopSearching() override;

private:
    void Request(const std::string& searchText, int emptyPages);

    Provider& _provider;
    Sky::Satellites::ISatellitesLoader* _loader;
    bool _isSearching = false;
    // Replies of a stopped search are dropped, as are those reaching a destroyed source.
    std::shared_ptr<int> _cycle = std::make_shared<int>(0);
};

}  // namespace Tarq::Zandrel::Search
