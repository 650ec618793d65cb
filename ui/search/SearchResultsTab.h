#pragma once
// The tab of the typed query's results, with one trailing item (find more, no more, nothing
// found) and the results of an external source merged in.
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/search/IExternalSearchSource.h"
#include "ui/search/SearchTab.h"

namespace Tarq::Interface {

class ISearchProvider;

class SearchResultsTab : public SearchTab {
public:
    explicit SearchResultsTab(ISearchProvider* searchProvider);

    IExternalSearchSource* ExternalSearchSource() const { return _externalSearchSource; }
    void SetExternalSearchSource(IExternalSearchSource* source);
    const std::string& SearchText() const { return _searchText; }
    void SetSearchText(const std::string& value);
    void UpdateResults(const std::string& str);
    void UpdateResults();
    void FindMore();
    // Every item an external source ever added, in the order they came.
    const std::vector<SearchItemPtr>& PreviousExternalResults() const { return _previousExternalResults; }
    const std::vector<SearchItemPtr>& Results() const { return _results; }

    virtual bool IsRelevant(const SearchItem& item, const IExternalSearchSource& source) const;

    SearchItemPtr FindMoreItem, NoMoreItem, NothingFoundItem;

private:
    void OnFound(IExternalSearchSource& source, const std::vector<SearchItemPtr>& items);

    IExternalSearchSource* _externalSearchSource = nullptr;
    Engine::Connection _found;
    std::string _searchText;
    std::vector<SearchItemPtr> _results;
    SearchSection* _resultsSection;
    SearchSection* _findMoreSection;
    ISearchProvider* _searchProvider;
    std::vector<SearchItemPtr> _previousExternalResults;
    std::unordered_set<const SearchItem*> _previousExternalSet;
};

}  // namespace Tarq::Interface
