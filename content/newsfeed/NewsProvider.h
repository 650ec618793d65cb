#pragma once
// The news for the screens: the stored feed newest first, the unread marks (kept in the
// temporary cache folder's "NewsFeedUnreadItems", one id a line), update events, and the one call
// that opens any link of a news text the right way: a web link with the system (through the
// link check for server content), a link into a sibling app or into this application in its
// installed form, or the store page of a sibling app that is not installed. Starts the run's one
// download at construction. Main thread.
#include <string>
#include <utility>
#include <vector>

#include "content/newsfeed/INewsFeedProvider.h"

namespace Tarq::Service::NewsFeed {

class NewsProvider : public INewsFeedProvider {
public:
    static constexpr const char* _readItemIdsFileName = "NewsFeedUnreadItems";

    // The registry's INewsFeedDataProvider, or the given one.
    explicit NewsProvider(INewsFeedDataProvider* dataProvider = nullptr);
    ~NewsProvider() override;

    Engine::Signal<>& NewsFeedItemsUpdated() override { return _newsFeedItemsUpdated; }
    Engine::Signal<>& NewItemCountChanged() override { return _newItemCountChanged; }
    void AddRedirectInternalURL(const std::string& id, OpenURLManager::OpenedByURLEventHandler handler) override;
    void RemoveRedirectInternalURL(const std::string& id) override;
    std::vector<NewsFeedItemPtr> NewsFeedItems() override;
    NewsFeedItemPtr NewsFeedItem(const std::string& id) override;
    bool IsLoadFinished() override;
    int NewItemCount() override { return static_cast<int>(_unreadItemIds.size()); }
    bool IsAnyUnread() override { return !_unreadItemIds.empty(); }
    bool IsItemRead(const std::string& itemId) override;
    void MarkAsRead(const std::string& itemId) override;
    void MarkAllAsRead() override;
    void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier) override;
    void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                 const std::string& category, const std::string& campaignTag) override;

    using RedirectHandlers = std::vector<std::pair<std::string, OpenURLManager::OpenedByURLEventHandler>>;
    // The link opening itself, with the given subscribers of links into this application.
    static void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                        const std::string& category, const std::string& campaignTag, const RedirectHandlers& redirect);

    const std::vector<std::string>& UnreadItemIds() const { return _unreadItemIds; }
    static std::string UnreadItemsPath();

private:
    void OnNewsFeedDataUpdated(bool saved, bool notModified, bool firstDownload, const std::vector<std::string>& changed);
    void LoadUnreadItems();
    void SaveUnreadItems();
    static void UpdateSelfScheme();

    INewsFeedDataProvider* _newsFeedDataProvider;
    std::vector<std::string> _unreadItemIds;
    Engine::Signal<> _newsFeedItemsUpdated, _newItemCountChanged;
    RedirectHandlers _redirectInternalURL;
    Engine::Connection _appListUpdated, _dataUpdated;
};

}  // namespace Tarq::Service::NewsFeed
