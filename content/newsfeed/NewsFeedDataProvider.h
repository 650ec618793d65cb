#pragma once
// The stored news feed in memory, newest first, brought up to date by one change-feed download
// per Update. Main thread.
#include <map>
#include <optional>

#include "content/newsfeed/INewsFeedDB.h"
#include "content/newsfeed/INewsFeedProvider.h"
#include "content/newsfeed/NewsFeedDataDownloader.h"

namespace Tarq::Service::NewsFeed {

class NewsFeedDataProvider : public INewsFeedDataProvider {
public:
    // The shared downloader and store.
    NewsFeedDataProvider();
    // Tests: these ones (the downloader may be none: then nothing is downloaded).
    NewsFeedDataProvider(NewsFeedDataDownloader* downloader, INewsFeedDB* store);

    NewsFeedDataUpdatedHandler& NewsFeedDataUpdated() override { return _newsFeedDataUpdated; }
    bool IsLoadFinished() override { return _newsFeedCache.has_value() && !_updating; }
    void Update() override;
    std::vector<NewsFeedItemPtr> GetNewsFeedItems() override;
    NewsFeedItemPtr GetNewsFeedItem(const std::string& id) override;

private:
    void Fill(bool force);
    NewsFeedDataDownloader* Downloader();
    INewsFeedDB* Store();

    bool _shared;
    NewsFeedDataDownloader* _downloader = nullptr;
    INewsFeedDB* _store = nullptr;
    // Newest first, and by id.
    std::optional<std::vector<NewsFeedItemPtr>> _newsFeedCache;
    std::map<std::string, NewsFeedItemPtr> _byId;
    bool _updating = false;
    NewsFeedDataUpdatedHandler _newsFeedDataUpdated;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::NewsFeed
