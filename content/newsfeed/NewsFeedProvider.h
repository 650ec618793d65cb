#pragma once
// The older news pipeline beside the change feed: pages of "newsFeed" merged into one list that
// ends with a placeholder item for loading more while more pages exist, with read and seen
// marks. Nothing in the application starts it (its Init has no caller); the screens use
// INewsFeedProvider. Main thread.
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "content/newsfeed/NewsFeedLoaderGraphQL.h"
#include "content/newsfeed/NewsProvider.h"
#include "services/IUpdateManager.h"

namespace Tarq::Service::NewsFeed {

class NewsFeedProvider {
public:
    NewsFeedProvider() = default;
    ~NewsFeedProvider();

    // The update manager is the registry's when none is given; the loader is made over the
    // states when none is given.
    void Init(Service::Core::IServiceStates& states, IUpdateManager* updateManager = nullptr,
              std::unique_ptr<INewsFeedLoader> newsLoader = nullptr);
    // The first page (empty id), or one entry by id.
    void Load(const std::string& id = "");
    void RefreshItems(const std::string& cursor);

    int NewItemCount() const;
    std::vector<NewsFeedItemRef> NewItems() const;
    void MarkAsRead(const std::string& id);
    void MarkAllAsRead();
    void MarkAsSeen(const std::string& id);
    void MarkAllAsSeen();
    bool IsItemRead(const std::string& id) const;
    bool IsAnyUnseen() const;
    void LoadOriginalTranslate(NewsFeedItemRef item, INewsFeedLoader::LoadOriginalCompletionHandler completion);

    static void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier);
    static void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier,
                        const std::string& category, const std::string& campaignTag);
    // Links into this application, for the static OpenUrl.
    static NewsProvider::RedirectHandlers OnRedirectInternalURL;

    std::vector<NewsFeedItemRef> Items;
    NewsFeedItemRef FindMoreNews;
    bool IsLoadFinished = false;
    std::unique_ptr<INewsFeedLoader> loader;
    std::vector<std::string> readItemIDs, seenItemIDs;
    Engine::Signal<bool> OnItemsLoaded;
    Engine::Signal<> OnSingleItemRequestComplete;
    Engine::Signal<int> OnNewItemsCountChanged;

private:
    // OnRefreshItems while this provider lives.
    INewsFeedLoader::LoadCompletionHandler Refresh(bool single);
    void OnRefreshItems(const std::vector<NewsFeedItemRef>& items, bool markAsRead, bool single);
    void OnNoMoreNews();
    bool IsPlaceholder(const NewsFeedItemRef& item) const { return item && item == FindMoreNews; }

    Engine::Connection _noMoreNews, _hourPassed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// An index from topic id to the ids of its entries, rebuilt whenever the news provider's items
// change (and skipped while its load is not finished).
class NewsFeedTopicProvider {
public:
    // The registry's INewsFeedProvider when none is given.
    explicit NewsFeedTopicProvider(INewsFeedProvider* newsFeedProvider = nullptr);

    Engine::Signal<>& NewsFeedTopicsUpdated() { return _newsFeedTopicsUpdated; }
    bool IsTopicsUpdated() const { return _isTopicsUpdated; }
    std::optional<std::vector<std::string>> GetNewsForTopic(const std::string& topicId) const;

private:
    void Fill();

    INewsFeedProvider* _newsFeedProvider;
    std::map<std::string, std::vector<std::string>> _newsTopics;
    bool _isTopicsUpdated = false;
    Engine::Signal<> _newsFeedTopicsUpdated;
    Engine::Connection _itemsUpdated;
};

}  // namespace Tarq::Service::NewsFeed
