/*
 * A download is a loop spread over callbacks: the stored cursor is read, RequestPage sends the
 * query, OnPage hands the parsed page to a worker, and OnPageStored chooses between the next
 * RequestPage and Finish. The list of waiting completions doubles as the mark of a running
 * download, so each way out of one has to pass through Finish, or later calls would join a
 * download that has already ended. The changed ids and the asked cursors belong to the one running
 * download and start empty with it. Callbacks reach the downloader through a weak handle, since an
 * answer or a finished write may arrive after it is destroyed.
 */
#include "content/newsfeed/NewsFeedDataDownloader.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "framework/Dispatcher.h"
#include "engine/core/JsonText.h"
#include "engine/core/LogText.h"
#include "framework/ServiceInitializer.h"
#include "content/newsfeed/SQLiteNewsFeedDB.h"
#include "services/QueryPool.h"

namespace Tarq::Service::NewsFeed {

using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;
using Service::Core::GraphQL::QueryRequestHelper;

namespace {

// The server hashes this text for its persisted queries: it must stay character for character.
const char* const kQueryText =
    "query GetNewsChangesFeed ($after: NewsChangesFeedCursor, $langCode: LangCode, $appTags: [String!]) {\n"
    "\t\t\t\tnewsChangesFeed (after: $after) {\n"
    "\t\t\t\t\ttotalCount\n"
    "\t\t\t\t\toffset\n"
    "\t\t\t\t\tedges {\n"
    "\t\t\t\t\t\tcursor\n"
    "\t\t\t\t\t\tremoved\n"
    "\t\t\t\t\t\tnode {\n"
    "\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\tdate\n"
    "\t\t\t\t\t\t\tshareUrl (langCode: $langCode)\n"
    "\t\t\t\t\t\t\ttags\n"
    "\t\t\t\t\t\t\ttopics {\n"
    "\t\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\t\tcontent (langCode: $langCode) {\n"
    "\t\t\t\t\t\t\t\t\ttitle\n"
    "\t\t\t\t\t\t\t\t\tdescription\n"
    "\t\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\tevents {\n"
    "\t\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\tskyObjects {\n"
    "\t\t\t\t\t\t\t\t__typename\n"
    "\t\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\tcopyright {\n"
    "\t\t\t\t\t\t\t\tauthor\n"
    "\t\t\t\t\t\t\t\turl\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\tactions (appTags: $appTags) {\n"
    "\t\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\t\ttitle (langCode: $langCode)\n"
    "\t\t\t\t\t\t\t\ticonName\n"
    "\t\t\t\t\t\t\t\turl (langCode: $langCode)\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\tcontent (langCode: $langCode) {\n"
    "\t\t\t\t\t\t\t\ttitle\n"
    "\t\t\t\t\t\t\t\tenTitle\n"
    "\t\t\t\t\t\t\t\tpreview\n"
    "\t\t\t\t\t\t\t\ttext\n"
    "\t\t\t\t\t\t\t\tauto\n"
    "\t\t\t\t\t\t\t\treadingTime\n"
    "\t\t\t\t\t\t\t\ttocHeader\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\timage {\n"
    "\t\t\t\t\t\t\t\tid\n"
    "\t\t\t\t\t\t\t\tcontent (langCode: $langCode) {\n"
    "\t\t\t\t\t\t\t\t\tlangCode\n"
    "\t\t\t\t\t\t\t\t\tname\n"
    "\t\t\t\t\t\t\t\t\tdescription\n"
    "\t\t\t\t\t\t\t\t\tsourceUrl\n"
    "\t\t\t\t\t\t\t\t\tdownloadUrl\n"
    "\t\t\t\t\t\t\t\t\tcopyrights {\n"
    "\t\t\t\t\t\t\t\t\t\tauthor\n"
    "\t\t\t\t\t\t\t\t\t\turl\n"
    "\t\t\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\t\t\tthumbnails {\n"
    "\t\t\t\t\t\t\t\t\t\tfileName\n"
    "\t\t\t\t\t\t\t\t\t\tetag\n"
    "\t\t\t\t\t\t\t\t\t\twidth\n"
    "\t\t\t\t\t\t\t\t\t\theight\n"
    "\t\t\t\t\t\t\t\t\t\tlength\n"
    "\t\t\t\t\t\t\t\t\t\tcontentType\n"
    "\t\t\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t\t}\n"
    "\t\t\t\t\t\t}\n"
    "\t\t\t\t\t}\n"
    "\t\t\t\t}\n"
    "\t\t\t}";

}  // namespace

const std::string& NewsFeedDataDownloader::QueryText() {
    static const std::string text = kQueryText;
    return text;
}

// A failed Create leaves the pointer empty, so a call made before the service states are
// registered does not settle the matter: the next call tries again. The check takes no lock.
NewsFeedDataDownloader* NewsFeedDataDownloader::Instance() {
    static std::unique_ptr<NewsFeedDataDownloader> instance;
    if (!instance) instance = Create(ServiceInitializer::Instance<IServiceStates>(), NewsFeedDB::Instance());
    return instance.get();
}

std::unique_ptr<NewsFeedDataDownloader> NewsFeedDataDownloader::Create(IServiceStates* states, INewsFeedDB* store) {
    // The constructor takes references, so null has to be caught before they are formed.
    if (!states || !store) return nullptr;
    return std::make_unique<NewsFeedDataDownloader>(*states, *store);
}

NewsFeedDataDownloader::NewsFeedDataDownloader(IServiceStates& states, INewsFeedDB& store)
    : States(states), NewsFeedDb(store), _self(std::make_shared<NewsFeedDataDownloader*>(this)) {}

// The handle is cleared before the wait, so a callback that still manages to lock it finds null.
// With no write running the wait's condition already holds and it returns at once.
NewsFeedDataDownloader::~NewsFeedDataDownloader() {
    *_self = nullptr;
    std::unique_lock lock(_writing->mutex);
    _writing->done.wait(lock, [this] { return !_writing->busy; });
}

void NewsFeedDataDownloader::DownloadAndSaveNewsChangesFeed(DownloadAndSaveCallback completion) {
    // Only a feed read to its end sets the time, so a failed download can be repeated at once. The
    // completion runs inside this call. With the time set at 12:00, a call at 12:59 is answered
    // here, while one at exactly 13:00 asks the server, since the comparison is strict.
    if (_newsChangesFeedDownloadTime && UtcNow() - *_newsChangesFeedDownloadTime < _nextDownloadDelay) {
        if (completion) completion(true, true, false, {});
        return;
    }
    // An empty completion is queued too, because the size of this list is what tells a running
    // download from none; Finish skips it when calling.
    _newsChangesFeedDownloadComplete.push_back(std::move(completion));
    if (_newsChangesFeedDownloadComplete.size() > 1) return;  // joins the running download

    _changedNews.clear();
    _askedCursors.clear();
    // The failures below, before the cursor is known, report false here.
    _firstDownload = false;
    if (States.ServerUrl().empty()) {
        if (!_noServerLogged)
            Engine::Log::Info("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: no server is configured; "
                              "the news are not downloaded");
        // The line is logged once in the downloader's life, but the address is read again on every
        // call, so a server configured later is used.
        _noServerLogged = true;
        Finish(false, false);
        return;
    }
    std::optional<std::string> cursor;
    try {
        const std::string language = States.Language();
        auto stored = NewsFeedDb.GetNewsFeedLanguage();
        // This must come before the cursor is read: a change of language empties the store, and
        // the request has to start from the beginning rather than from the old language's cursor.
        if (!stored || *stored != language) NewsFeedDb.UpdateNewsFeedLanguage(language);
        cursor = NewsFeedDb.GetNewsFeedCursor();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: ") + e.what());
        Finish(false, false);
        return;
    }
    // A missing cursor and an empty one mean the same, a store that has not taken a page yet; both
    // are sent as an empty text.
    _firstDownload = !cursor || cursor->empty();
    RequestPage(cursor.value_or(""));
}

void NewsFeedDataDownloader::RequestPage(const std::string& cursor) {
    // Noted before sending, so even the empty starting cursor counts as asked if the server
    // answers it.
    _askedCursors.insert(cursor);
    std::weak_ptr<NewsFeedDataDownloader*> self = _self;
    DownloadNewsChangesFeed(cursor, [self, cursor](std::optional<NewsChangesFeed> page) {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->OnPage(cursor, std::move(page));
    });
}

void NewsFeedDataDownloader::OnPage(const std::string& /*sentCursor*/, std::optional<NewsChangesFeed> page) {
    if (!page) {
        Finish(false, false);
        return;
    }
    // Without a cursor there is no position to store with the changes, so nothing of the page is
    // written, even if some of its edges were readable. It counts as the end of the feed and
    // starts the hour's pause.
    if (!page->FeedCursor) {
        _newsChangesFeedDownloadTime = UtcNow();
        Finish(true, true);
        return;
    }
    // Written off the main thread; the page comes back with the outcome through the dispatcher.
    // The worker holds the store, the page and the busy mark, never the downloader itself.
    auto written = std::make_shared<NewsChangesFeed>(std::move(*page));
    {
        // Set before the work is queued: a destructor running right after the queueing must
        // already see the write as pending.
        std::lock_guard lock(_writing->mutex);
        _writing->busy = true;
    }
    std::weak_ptr<NewsFeedDataDownloader*> self = _self;
    // The store goes in as a plain pointer, which stays valid because the destructor waits for the
    // busy mark and the store must outlive the downloader.
    Engine::ThreadPool::Shared().QueueUserWorkItem([self, written, writing = _writing, store = &NewsFeedDb] {
        std::optional<std::string> error;
        try {
            store->ApplyNewsChangesFeed(&written->NewsChanges, *written->FeedCursor);
        } catch (const std::exception& e) {
            // The exception is kept as text, as it cannot cross to the main thread by itself.
            error = e.what();
        }
        {
            // From here the downloader and the store may go, so the rest of the work uses only
            // what it shares or copied: the mark, the page, the error and the weak handle.
            std::lock_guard lock(writing->mutex);
            writing->busy = false;
        }
        writing->done.notify_all();
        Dispatcher::Add([self, written, error] {
            auto alive = self.lock();
            if (alive && *alive) (*alive)->OnPageStored(*written, error);
        });
    });
}

void NewsFeedDataDownloader::OnPageStored(const NewsChangesFeed& written, const std::optional<std::string>& error) {
    const NewsChangesFeed* page = &written;
    if (error) {
        // The page's transaction was rolled back: the download ends here, and a later one may run.
        Engine::Log::Error("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: can't apply a page: " + *error);
        Finish(false, false);
        return;
    }
    for (auto& change : page->NewsChanges) _changedNews.push_back(change.first);
    // Counts distinct ids, not edges: edges a, a, b at offset 0 with a total of 2 reach 0 + 2 = 2
    // and end the feed. The sum is made in 64 bits, so an offset near the 32-bit limit cannot
    // overflow.
    const int64_t reached = int64_t(page->Offset) + int64_t(page->NewsChanges.size());
    if (reached < page->TotalCount) {
        // A server that answers a cursor already asked for in this download (the one just sent, or
        // A, B, A...) would be asked for ever: the download ends with what was stored.
        if (!_askedCursors.count(*page->FeedCursor)) {
            RequestPage(*page->FeedCursor);
            return;
        }
        Engine::Log::Error("NewsFeedDataDownloader.DownloadAndSaveNewsChangesFeed: the server answered the cursor " +
                           Engine::LogText::Excerpt(*page->FeedCursor) + " again after " +
                           std::to_string(_askedCursors.size()) + " pages; the download ends here");
    }
    // A download cut at a repeated cursor comes here as well: it is reported as saved and pauses
    // for the hour like a complete one.
    _newsChangesFeedDownloadTime = UtcNow();
    Finish(true, false);
}

void NewsFeedDataDownloader::Finish(bool saved, bool notModified) {
    // Both lists are taken out before any completion runs. A completion that calls for another
    // download then finds none running and does not grow the list being walked here.
    auto waiting = std::move(_newsChangesFeedDownloadComplete);
    _newsChangesFeedDownloadComplete.clear();
    auto changed = std::move(_changedNews);
    _changedNews.clear();
    for (auto& completion : waiting)
        if (completion) completion(saved, notModified, _firstDownload, changed);
}

void NewsFeedDataDownloader::DownloadNewsChangesFeed(const std::string& cursor, PageCompletion completion) {
    Json variables = Json::object();
    variables["after"] = cursor;
    variables["langCode"] = States.Language();
    variables["appTags"] = QueryRequestHelper::InstalledApps(States);
    // Shared by all copies of the callback, so that only the first report reaches the completion.
    // Whatever follows, even a later Complete, is just logged.
    auto reported = std::make_shared<bool>(false);
    auto request = std::make_shared<QueryRequest>(
        QueryName, QueryText(),
        [reported, completion](const std::string& tag, QueryRequest::Status status, const Json* node) {
            if (status == QueryRequest::Status::Complete && !*reported) {
                *reported = true;
                Json root = Json::object();
                // The node is wrapped again into the shape of a whole answer, which the parser
                // expects. A missing node becomes a JSON null there, and the parser refuses it.
                root["data"][tag] = node ? *node : Json();
                if (completion) completion(ParseNewsChangesFeed(root));
                return;
            }
            std::string error = "NULL";
            if (node) error = node->is_string() ? Engine::LogText::Excerpt(node->get<std::string>()) : Engine::JsonText::Excerpt(*node);
            Engine::Log::Error("NewsFeedDataDownloader.DownloadNewsChangesFeed: completion: " +
                               (tag.empty() ? std::string("NULL") : Engine::LogText::Excerpt(tag)) + " error: " + error +
                               " status: " + Service::Core::GraphQL::ToString(status));
            if (*reported) return;
            *reported = true;
            if (completion) completion(std::nullopt);
        });
    request->Tags = {Tag};
    QueryPool::Post(request, variables, States, false);
}

std::optional<NewsFeedDataDownloader::NewsChangesFeed> NewsFeedDataDownloader::ParseNewsChangesFeed(const Json& root) {
    const Json* feed = NewsJson::Member(NewsJson::Member(&root, "data"), Tag);
    if (!feed || !feed->is_object()) return std::nullopt;
    auto total = NewsJson::Text(NewsJson::Member(feed, "totalCount"));
    auto offset = NewsJson::Text(NewsJson::Member(feed, "offset"));
    auto totalCount = total ? NewsJson::ParseInt32(*total) : std::nullopt;
    auto offsetCount = offset ? NewsJson::ParseInt32(*offset) : std::nullopt;
    // A count that cannot be read fails the page instead of passing as 0, since a total of 0 would
    // look like the end of the feed to OnPageStored.
    if (!totalCount || !offsetCount) {
        // The tests look for this exact text, so both have to change together.
        Engine::Log::Error("error parrse count or offset");
        return std::nullopt;
    }
    const Json* edges = NewsJson::Member(feed, "edges");
    if (!edges || !edges->is_array()) return std::nullopt;
    NewsChangesFeed page;
    page.TotalCount = *totalCount;
    page.Offset = *offsetCount;
    for (size_t i = 0; i < edges->size(); ++i) {
        const Json& edge = (*edges)[i];
        if (!edge.is_object()) continue;
        // Read before the id is checked, so a last edge without an id still moves the cursor. In
        // [edge c1, 42] the last element was skipped above, and the page gets no cursor, not c1.
        if (i + 1 == edges->size()) page.FeedCursor = NewsJson::Text(NewsJson::Member(&edge, "cursor"));
        const Json* removed = NewsJson::Member(&edge, "removed");
        // Only a JSON true removes; a missing flag, a null or the text "true" leaves the entry as
        // a change.
        const bool isRemoved = removed && removed->is_boolean() && removed->get<bool>();
        const Json* node = NewsJson::Member(&edge, "node");
        auto id = NewsJson::Text(NewsJson::Member(node, "id"));
        if (!id) continue;
        // A change without a node marks a removal. A repeated id replaces its earlier change, so
        // the page holds each id once.
        SetChange(page.NewsChanges, *id, isRemoved ? std::nullopt : std::optional<Json>(*node));
    }
    return page;
}

}  // namespace Tarq::Service::NewsFeed
