/*
 * Serves the stored news from a sorted list and an id map, which Fill rebuilds together from the
 * store. The first read fills them; Update runs the downloader, refills when it reports back and
 * then raises the update event. Until then readers keep getting the list they had.
 */
#include "content/newsfeed/NewsFeedDataProvider.h"

#include <algorithm>

#include "content/newsfeed/SQLiteNewsFeedDB.h"
#include "engine/core/Log.h"

namespace Tarq::Service::NewsFeed {

NewsFeedDataProvider::NewsFeedDataProvider() : _shared(true) {}

NewsFeedDataProvider::NewsFeedDataProvider(NewsFeedDataDownloader* downloader, INewsFeedDB* store)
    : _shared(false), _downloader(downloader), _store(store) {}

NewsFeedDataDownloader* NewsFeedDataProvider::Downloader() {
    return _shared ? NewsFeedDataDownloader::Instance() : _downloader;
}

INewsFeedDB* NewsFeedDataProvider::Store() { return _shared ? NewsFeedDB::Instance() : _store; }

void NewsFeedDataProvider::Update() {
    _updating = true;
    auto* downloader = Downloader();
    // The callback may run after this object is gone. The weak reference expires together with
    // _alive, so it is checked before any member is touched.
    std::weak_ptr<bool> alive = _alive;
    auto done = [this, alive](bool saved, bool notModified, bool firstDownload, const std::vector<std::string>& changed) {
        if (alive.expired()) return;
        // Refill and flag come before the event, so a handler that asks IsLoadFinished or
        // GetNewsFeedItems sees the new state.
        Fill(true);
        _updating = false;
        _newsFeedDataUpdated.Raise(saved, notModified, firstDownload, changed);
    };
    if (!downloader) {
        Engine::Log::Info("NewsFeedDataProvider.Update: no service states; the news are not downloaded");
        done(false, false, false, {});
        return;
    }
    downloader->DownloadAndSaveNewsChangesFeed(done);
}

void NewsFeedDataProvider::Fill(bool force) {
    if (_newsFeedCache && !force) return;
    std::vector<NewsFeedItemPtr> items;
    if (auto* store = Store())
        for (auto& item : store->GetNewsFeedItems()) items.push_back(std::make_shared<const NewsFeedItem>(std::move(item)));
    // Stable: items of equal date keep the store's order.
    std::stable_sort(items.begin(), items.end(), [](const NewsFeedItemPtr& a, const NewsFeedItemPtr& b) {
        return a->Date > b->Date;
    });
    _byId.clear();
    // For a repeated id emplace keeps the first entry, the newest after the sort. Has to run
    // before items is moved from.
    for (auto& item : items) _byId.emplace(item->ID, item);
    _newsFeedCache = std::move(items);
}

std::vector<NewsFeedItemPtr> NewsFeedDataProvider::GetNewsFeedItems() {
    Fill(false);
    return *_newsFeedCache;
}

NewsFeedItemPtr NewsFeedDataProvider::GetNewsFeedItem(const std::string& id) {
    Fill(false);
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

}  // namespace Tarq::Service::NewsFeed
