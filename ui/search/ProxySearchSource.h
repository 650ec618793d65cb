#pragma once
// An external source that fans one query out to several sources and reports once all have
// answered, with their batches in the order they came.
#include <optional>
#include <utility>
#include <vector>

#include "ui/search/IExternalSearchSource.h"

namespace Tarq::Interface {

class ProxySearchSource : public IExternalSearchSource {
public:
    // The sources (not owned; they outlive the proxy) with whether each has answered.
    explicit ProxySearchSource(std::vector<std::pair<IExternalSearchSource*, bool>> externalSearchSources);

    bool IsSearchEnded() const override;
    bool IsSearching() const override { return _isSearching; }
    std::vector<std::string> SearchWords() const override { return _searchWords; }
    void StartSearching(const std::string& searchText) override;
    void StopSearching() override;
    void Complete(IExternalSearchSource& externalSearch, const std::vector<SearchItemPtr>& searchItems);

private:
    std::optional<std::vector<SearchItemPtr>> _searchItems;
    std::vector<std::pair<IExternalSearchSource*, bool>> _externalSearches;
    std::vector<Engine::Connection> _connections;
    bool _isSearching = false;
    std::vector<std::string> _searchWords;
};

}  // namespace Tarq::Interface
