#include "ui/search/ProxySearchSource.h"

#include <algorithm>

#include "ui/search/SearchEngine.h"

namespace Tarq::Interface {

ProxySearchSource::ProxySearchSource(std::vector<std::pair<IExternalSearchSource*, bool>> externalSearchSources)
    : _externalSearches(std::move(externalSearchSources)) {
    for (auto& [source, answered] : _externalSearches)
        if (source)
            _connections.push_back(source->Found.Subscribe(
                [this](IExternalSearchSource& s, const std::vector<SearchItemPtr>& items) { Complete(s, items); }));
}

bool ProxySearchSource::IsSearchEnded() const {
    return std::all_of(_externalSearches.begin(), _externalSearches.end(),
                       [](const auto& e) { return !e.first || e.first->IsSearchEnded(); });
}

void ProxySearchSource::StartSearching(const std::string& searchText) {
    _isSearching = true;
    _searchWords = SearchEngine::Instance().PrepareSearchWordArray(searchText);
    for (auto& [source, answered] : _externalSearches)
        if (source) source->StartSearching(searchText);
}

void ProxySearchSource::StopSearching() {
    _isSearching = false;
    _searchItems.reset();
    auto sources = _externalSearches;
    for (auto& [source, answered] : sources)
        if (source) source->StopSearching();
    for (auto& e : _externalSearches) e.second = false;
}

void ProxySearchSource::Complete(IExternalSearchSource& externalSearch, const std::vector<SearchItemPtr>& searchItems) {
    for (auto& e : _externalSearches)
        if (e.first == &externalSearch) e.second = true;
    if (!_searchItems) _searchItems = searchItems;
    else _searchItems->insert(_searchItems->end(), searchItems.begin(), searchItems.end());
    const bool all = std::all_of(_externalSearches.begin(), _externalSearches.end(), [](const auto& e) { return e.second; });
    if (!all || !Found.HasHandlers()) return;
    _isSearching = false;
    std::vector<SearchItemPtr> gathered = std::move(*_searchItems);
    _searchItems.reset();
    for (auto& e : _externalSearches) e.second = false;
    Found.Raise(*this, gathered);
}

}  // namespace Tarq::Interface
