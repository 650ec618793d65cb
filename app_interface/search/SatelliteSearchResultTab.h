#pragma once
// The typed search's results: every item the server search delivers is listed.
#include "ui/search/SearchResultsTab.h"

namespace Tarq::Zandrel::Search {

class Provider;

class SatelliteSearchResultTab : public Interface::SearchResultsTab {
public:
    explicit SatelliteSearchResultTab(Interface::ISearchProvider& provider) : SearchResultsTab(&provider) {}
    bool IsRelevant(const Interface::SearchItem&, const Interface::IExternalSearchSource&) const override { return true; }
};

}  // namespace Tarq::Zandrel::Search
