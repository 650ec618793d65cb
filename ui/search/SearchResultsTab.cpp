/*
 * Turns a typed text into a results section and a one-item trailing section, and merges in batches
 * from an external source. A new text stops the source, filters through the provider and rebuilds
 * both sections; FindMore then starts the source, whose Found event appends to the same results.
 * Both paths end in OnLoaded, which tells listeners to read the sections again.
 */
#include "ui/search/SearchResultsTab.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "ui/search/ISearchProvider.h"
#include "ui/search/SearchEngine.h"

namespace Tarq::Interface {

SearchResultsTab::SearchResultsTab(ISearchProvider* searchProvider)
    : SearchTab("SEARCH", true), _searchProvider(searchProvider) {
    // The order fixes the indices: results are section 0, the trailing item section 1.
    _resultsSection = &AddSection(std::nullopt);
    _findMoreSection = &AddSection(std::nullopt);
}

void SearchResultsTab::SetExternalSearchSource(IExternalSearchSource* source) {
    // The old subscription goes first, so a replaced source can no longer add results here.
    _found.reset();
    _externalSearchSource = source;
    if (source)
        _found = source->Found.Subscribe(
            [this](IExternalSearchSource& s, const std::vector<SearchItemPtr>& items) { OnFound(s, items); });
}

void SearchResultsTab::SetSearchText(const std::string& value) {
    if (value == _searchText) return;
    if (_externalSearchSource) _externalSearchSource->StopSearching();
    UpdateResults(value);
    _searchText = value;
}

void SearchResultsTab::UpdateResults(const std::string& str) {
    if (_searchProvider) _searchProvider->FilterItems(str, _results);
    else _results.clear();
    _resultsSection->Clear();
    _resultsSection->AddItems(_results);

    _findMoreSection->Clear();
    SearchItemPtr trailing;
    // With "zzz" finding nothing, a source and a FindMoreItem give find more, but without a source
    // NothingFoundItem wins.
    if (_externalSearchSource && FindMoreItem) trailing = FindMoreItem;
    else if (_results.empty() && NothingFoundItem) trailing = NothingFoundItem;
    else if (FindMoreItem) trailing = FindMoreItem;
    if (trailing) _findMoreSection->AddItem(trailing);
    OnLoaded();
}

void SearchResultsTab::UpdateResults() {
    if (!_searchText.empty()) UpdateResults(_searchText);
}

void SearchResultsTab::FindMore() {
    if (!_externalSearchSource || _searchText.empty()) return;
    Engine::Log::Info("SearchResultsTab.FindMore: Searching for " + Engine::LogText::Excerpt(_searchText));
    _externalSearchSource->StartSearching(_searchText);
}

bool SearchResultsTab::IsRelevant(const SearchItem& item, const IExternalSearchSource& source) const {
    return SearchEngine::IsRelevant(item, source.SearchWords()) != nullptr;
}

void SearchResultsTab::OnFound(IExternalSearchSource& source, const std::vector<SearchItemPtr>& items) {
    _findMoreSection->Clear();
    bool added = false;
    for (const auto& item : items) {
        // Skips nulls and items already listed, by pointer.
        if (!item || std::find(_results.begin(), _results.end(), item) != _results.end()) continue;
        // Runs before the relevance test, so rejected items are initialized too.
        item->Initialize();
        if (!IsRelevant(*item, source)) continue;
        _results.push_back(item);
        _resultsSection->AddItem(item);
        // The set holds bare pointers; the vector beside it keeps those items alive, so an address
        // cannot be reused by another item.
        if (_previousExternalSet.insert(item.get()).second) _previousExternalResults.push_back(item);
        added = true;
    }
    // A batch that added nothing counts as the end, even if the source has more.
    SearchItemPtr trailing = added && !source.IsSearchEnded() ? FindMoreItem : NoMoreItem;
    if (trailing) _findMoreSection->AddItem(trailing);
    OnLoaded();
}

}  // namespace Tarq::Interface
