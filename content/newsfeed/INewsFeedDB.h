#pragma once
// The news store's contract: the change-feed cursor and language, applying one page of changes,
// and the whole stored feed.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/newsfeed/NewsFeedItem.h"

namespace Tarq::Service::NewsFeed {

// One page's changes in the server's order: entry id to the entry's node, or none for a removal.
// A later change of the same id replaces the earlier one in its place (SetChange).
struct NewsChangesMap : std::vector<std::pair<std::string, std::optional<Json>>> {
    // SetChange's: the place of each id in the list.
    std::unordered_map<std::string, size_t> index;
};
void SetChange(NewsChangesMap& changes, const std::string& id, std::optional<Json> node);

class INewsFeedDB {
public:
    virtual ~INewsFeedDB() = default;
    virtual std::optional<std::string> GetNewsFeedCursor() = 0;
    virtual std::optional<std::string> GetNewsFeedLanguage() = 0;
    // Writes throw (std::exception) when the store cannot apply them; nothing is then changed.
    virtual void UpdateNewsFeedLanguage(const std::string& language) = 0;
    virtual void ApplyNewsChangesFeed(const NewsChangesMap* changes, const std::string& cursor) = 0;
    virtual std::vector<NewsFeedItem> GetNewsFeedItems() = 0;
};

}  // namespace Tarq::Service::NewsFeed
