#pragma once
// Brings the news store up to date from the GraphQL change feed "GetNewsChangesFeed": the
// changes after the stored cursor arrive page by page; each page is applied to the store in one
// transaction and moves the cursor; the waiting completions then get the ids of every entry that
// changed. A feed read to its end is not asked again within an hour. Calls made while a download
// runs join it. Main thread, but for the page's write: a page of many entries takes seconds to
// store, so it is written on a worker thread (one page at a time) and the download goes on from
// the dispatcher when it is done; the downloader itself does not touch the store meanwhile.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/newsfeed/INewsFeedDB.h"
#include "engine/text/DateTime.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::NewsFeed {

using IServiceStates = Service::Core::IServiceStates;

class NewsFeedDataDownloader {
public:
    using DownloadAndSaveCallback =
        std::function<void(bool saved, bool notModified, bool firstDownload, const std::vector<std::string>& changedNews)>;

    // One parsed page.
    struct NewsChangesFeed {
        int32_t TotalCount = 0;
        int32_t Offset = 0;
        // The cursor of the page's last edge; none when the page has no edges or its last
        // element is no object.
        std::optional<std::string> FeedCursor;
        NewsChangesMap NewsChanges;
    };
    using PageCompletion = std::function<void(std::optional<NewsChangesFeed>)>;

    // The shared downloader over the registry's IServiceStates and the shared store; none
    // without service states.
    static NewsFeedDataDownloader* Instance();
    // None when either is missing. Both must outlive the downloader.
    static std::unique_ptr<NewsFeedDataDownloader> Create(IServiceStates* states, INewsFeedDB* store);
    NewsFeedDataDownloader(IServiceStates& states, INewsFeedDB& store);
    // Waits for a page being written, so the store is free when it is gone.
    ~NewsFeedDataDownloader();

    void DownloadAndSaveNewsChangesFeed(DownloadAndSaveCallback completion);
    void DownloadNewsChangesFeed(const std::string& cursor, PageCompletion completion);
    // {"data": {"newsChangesFeed": ...}} as a page, or none.
    static std::optional<NewsChangesFeed> ParseNewsChangesFeed(const Json& root);

    static constexpr const char* QueryName = "GetNewsChangesFeed";
    static constexpr const char* Tag = "newsChangesFeed";
    static const std::string& QueryText();

    IServiceStates& States;
    INewsFeedDB& NewsFeedDb;
    // The UTC clock (tests move it).
    std::function<Engine::DateTime()> UtcNow = [] { return Engine::DateTime::UtcNow(); };

    bool IsDownloading() const { return !_newsChangesFeedDownloadComplete.empty(); }

private:
    void RequestPage(const std::string& cursor);
    void OnPage(const std::string& sentCursor, std::optional<NewsChangesFeed> page);
    // Back on the main thread with the page written (or the store's error).
    void OnPageStored(const NewsChangesFeed& page, const std::optional<std::string>& error);
    void Finish(bool saved, bool notModified);

    std::optional<Engine::DateTime> _newsChangesFeedDownloadTime;
    const Engine::TimeSpan _nextDownloadDelay = Engine::TimeSpan::FromTicks(Engine::TimeSpan::TicksPerHour);
    std::vector<DownloadAndSaveCallback> _newsChangesFeedDownloadComplete;
    bool _firstDownload = false;
    std::vector<std::string> _changedNews;
    // The cursors asked for in this download: a server that answers one of them again (A, B, A...)
    // would be asked for ever.
    std::set<std::string> _askedCursors;
    bool _noServerLogged = false;
    // Whether a page is being written on the worker.
    struct Writing {
        std::mutex mutex;
        std::condition_variable done;
        bool busy = false;
    };
    std::shared_ptr<Writing> _writing = std::make_shared<Writing>();
    // Answers that arrive after the downloader is gone find this expired.
    std::shared_ptr<NewsFeedDataDownloader*> _self;
};

}  // namespace Tarq::Service::NewsFeed
