#pragma once
// An asynchronous search source outside the local index, and the small value types of the search.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "ui/search/SearchItem.h"

namespace Tarq::Interface {

class IExternalSearchSource {
public:
    virtual ~IExternalSearchSource() = default;
    // Nothing more to give for the current query.
    virtual bool IsSearchEnded() const = 0;
    virtual bool IsSearching() const = 0;
    // The words of the current query as the source prepared them.
    virtual std::vector<std::string> SearchWords() const = 0;
    virtual void StartSearching(const std::string& searchText) = 0;
    virtual void StopSearching() = 0;
    // Raised with each batch of results.
    Engine::Signal<IExternalSearchSource&, const std::vector<SearchItemPtr>&> Found;
};

// Style keys of a cell; a missing one keeps the cell's own.
struct SearchColorTags {
    std::optional<std::string> TitleColorTag, CommentColorTag, InfoColorTag, IconColorTag, BackgroundColorTag;
    static SearchColorTags Empty() { return {}; }
};

struct SearchPriority {
    SearchPriority(SearchItemPtr searchItem, int value) : SearchItem(std::move(searchItem)), Value(value) {}
    SearchItemPtr SearchItem;
    int Value;
};

}  // namespace Tarq::Interface
