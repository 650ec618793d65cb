/*
 * Loads news over GraphQL and falls back to the cached answer when the page request fails. Load
 * posts a query; its callback reads the cache file, may rewrite it, and passes the answer to
 * ParseData, which builds the items, writes each edge to the gallery folder and replaces
 * NewsFeedItems. Single entries and original texts use their own queries and leave the cache and
 * that list alone. Callbacks hold a weak reference to _alive and check it before anything else,
 * because an answer may come after the loader is gone.
 */
#include "content/newsfeed/NewsFeedLoaderGraphQL.h"

#include <filesystem>

#include "content/ContentFiles.h"
#include "content/newsfeed/NewsFeedQueryDetails.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Utils.h"
#include "services/QueryPool.h"

namespace Tarq::Service::NewsFeed {
namespace fs = std::filesystem;
using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;
using Service::Core::GraphQL::QueryRequestHelper;

namespace {

std::string CachePath(const std::string& name) {
    return (fs::path(Engine::Application::temporaryCachePath()) / name).string();
}

// A file that cannot be read counts as no marks: the failure is logged as information and the list
// is empty.
std::vector<std::string> ReadIds(const std::string& name, const std::string& failure) {
    try {
        return Content::ContentFiles::ReadIds(CachePath(name));
    } catch (const std::exception& e) {
        Engine::Log::Info(failure + e.what());
        return {};
    }
}

void WriteIds(const std::string& name, const std::vector<std::string>& ids, const std::string& failure, bool asError) {
    try {
        // The cache folder may not exist yet; when it does, this call changes nothing.
        fs::create_directories(Engine::Application::temporaryCachePath());
        Content::ContentFiles::WriteIds(CachePath(name), ids);
    } catch (const std::exception& e) {
        asError ? Engine::Log::Error(failure + e.what()) : Engine::Log::Info(failure + e.what());
    }
}

}  // namespace

NewsFeedLoaderGraphQL::NewsFeedLoaderGraphQL(Service::Core::IServiceStates& states) : _states(states) {}

// Requests still pending keep their callbacks; from here on these see false, or an expired
// pointer, and return without touching the loader.
NewsFeedLoaderGraphQL::~NewsFeedLoaderGraphQL() { *_alive = false; }

// The language is read at each call, so "en" gives "NewsFeed_en.json" and a switch of language
// leads to another file.
std::string NewsFeedLoaderGraphQL::NewsFeedFilePath() const {
    return CachePath("NewsFeed_" + _states.Language() + ".json");
}

std::string NewsFeedLoaderGraphQL::GalleryFolder() { return CachePath("Gallery"); }

std::vector<std::string> NewsFeedLoaderGraphQL::LoadReadItemIDs() {
    return ReadIds(ReadItemIDsFileName, "NewsFeedLoaderGraphQL.LoadReadItemIDs: can't load ReadItemIDs: ");
}

std::vector<std::string> NewsFeedLoaderGraphQL::LoadSeenItemIDs() {
    return ReadIds(SeenItemIDsFileName, "NewsFeedLoaderGraphQL.LoadSeenItemIDs: can't load SeenItemIDs: ");
}

void NewsFeedLoaderGraphQL::SaveReadItemIDs(const std::vector<std::string>& ids) {
    WriteIds(ReadItemIDsFileName, ids, "NewsFeedLoaderGraphQL.SaveReadItemIDs: can't save ReadItemIDs: ", false);
}

void NewsFeedLoaderGraphQL::SaveSeenItemIDs(const std::vector<std::string>& ids) {
    // Unlike the read marks, a failure to save the seen marks is logged as an error.
    WriteIds(SeenItemIDsFileName, ids, "NewsFeedLoaderGraphQL.SaveSeenItemIDs: can't save SeenItemIDs: ", true);
}

Json NewsFeedLoaderGraphQL::Variables() const {
    Json variables = Json::object();
    variables["langCode"] = _states.Language();
    variables["appTags"] = QueryRequestHelper::InstalledApps(_states);
    return variables;
}

std::optional<Json> NewsFeedLoaderGraphQL::LoadNewsFeedFile() {
    const std::string path = NewsFeedFilePath();
    // Having no file is the normal state before the first save, so it is not logged.
    if (!fs::exists(path)) return std::nullopt;
    try {
        const Json stored = Engine::JsonText::Parse<Json>(Utils::ReadAllText(path));
        // Parsed twice because the file holds a JSON string whose text is the answer. Anything but
        // a string at the outer level throws and ends in the catch below.
        return Engine::JsonText::Parse<Json>(stored.get<std::string>());
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("NewsFeedLoaderGraphQL.LoadNewsFeedFile: can't load news feed: ") + e.what());
        return std::nullopt;
    }
}

void NewsFeedLoaderGraphQL::SaveNewsFeedFile(const Json& answer) {
    try {
        fs::create_directories(Engine::Application::temporaryCachePath());
        // The inner dump makes the answer's text and the outer one quotes it: {"a":1} is stored as
        // "{\"a\":1}". LoadNewsFeedFile undoes both steps, so the two must change together.
        Utils::WriteAllText(NewsFeedFilePath(), Json(answer.dump()).dump());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("NewsFeedLoaderGraphQL.SaveNewsFeedFile: can't save news feed: ") + e.what());
    }
}

void NewsFeedLoaderGraphQL::SaveNewsFeedItemFile(const Json& edge, const std::string& id) {
    // The id names a file of the folder: nothing else may be reached through it.
    auto path = Content::ContentFiles::FileInFolder(GalleryFolder(), id);
    if (!path) {
        Engine::Log::Error("NewsFeedLoaderGraphQL.SaveNewsFeedItemFile: can't save news feed item: the id is no plain "
                           "file name: " +
                           id);
        // Only the file is skipped; ParseData still returns the item.
        return;
    }
    try {
        fs::create_directories(GalleryFolder());
        Utils::WriteAllText(*path, Json(edge.dump()).dump());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("NewsFeedLoaderGraphQL.SaveNewsFeedItemFile: can't save news feed item: ") + e.what());
    }
}

void NewsFeedLoaderGraphQL::Load(LoadCompletionHandler completion, const std::string& cursor, bool save) {
    Json variables = Variables();
    variables["after"] = cursor;
    std::weak_ptr<bool> alive = _alive;
    // Shared by all copies of the callback, so that the completion runs at most once per Load,
    // even if the callback is called again.
    auto done = std::make_shared<bool>(false);
    auto request = std::make_shared<QueryRequest>(
        "newsFeed", NewsFeedQueryDetails::NewsFeed(),
        [this, alive, done, completion, save](const std::string&, QueryRequest::Status status, const Json* node) {
            auto live = alive.lock();
            // Must come before any use of a member, since the captured this may no longer be
            // valid.
            if (!live || !*live || *done) return;
            *done = true;
            if (status != QueryRequest::Status::Complete || !node) {
                Engine::Log::Error(std::string("NewsFeedLoaderGraphQL.Request: request status: ") +
                                   Service::Core::GraphQL::ToString(status));
                auto cached = LoadNewsFeedFile();
                // With no cached answer ParseData gets null, and the completion receives an empty
                // list.
                auto items = ParseData(cached ? &*cached : nullptr);
                if (completion) completion(items, false);
                return;
            }
            // Read before saving: the last line needs to know whether a file existed before this
            // answer.
            auto cached = LoadNewsFeedFile();
            // The texts are compared so that an unchanged answer is not written again.
            if (save && (!cached || cached->dump() != node->dump())) SaveNewsFeedFile(*node);
            auto items = ParseData(node);
            // markAsRead is false only for a saving load that found a cached answer. The first
            // load of a language, with no file yet, passes true, and so does a load with save off.
            if (completion) completion(items, !cached || !save);
        });
    request->Tags = {"newsFeed"};
    QueryPool::Post(request, variables, _states, false);
}

// A failed request is dropped without a log entry and the completion is not called, so a caller
// cannot wait for it.
void NewsFeedLoaderGraphQL::LoadSingle(LoadCompletionHandler completion, const std::string& id) {
    Json variables = Variables();
    variables["id"] = id;
    std::weak_ptr<bool> alive = _alive;
    auto request = std::make_shared<QueryRequest>(
        "singleNews", NewsFeedQueryDetails::SingleNews(),
        [alive, completion](const std::string&, QueryRequest::Status status, const Json* node) {
            auto live = alive.lock();
            if (!live || !*live || status != QueryRequest::Status::Complete || !node) return;
            // The answer is the bare entry; wrapping it gives the edge form the constructor
            // expects, without a cursor.
            auto item = std::make_shared<NewsFeedItem>(Json{{"node", *node}});
            if (completion) completion({item}, true);
        });
    request->Tags = {"news"};
    QueryPool::Post(request, variables, _states, false);
}

void NewsFeedLoaderGraphQL::LoadOriginalTranslate(NewsFeedItemRef item, LoadOriginalCompletionHandler completion) {
    if (!item) return;
    Json variables = Json::object();
    variables["id"] = item->ID;
    std::weak_ptr<bool> alive = _alive;
    // The callback holds the item, which keeps it alive until the answer comes. The texts are
    // written into that same object, so other holders see them too.
    auto request = std::make_shared<QueryRequest>(
        "news", NewsFeedQueryDetails::News(),
        [alive, item, completion](const std::string&, QueryRequest::Status status, const Json* node) {
            auto live = alive.lock();
            if (!live || !*live) return;
            if (status != QueryRequest::Status::Complete || !node) {
                Engine::Log::Error(std::string("NewsFeedLoaderGraphQL.RequestAutoTranslate(): request status: ") +
                                   Service::Core::GraphQL::ToString(status));
                // The item stays as it was, and the completion is not called.
                return;
            }
            const Json* content = NewsJson::Member(node, "content");
            // Created only when absent, so that texts in other languages are kept. Just the "en"
            // entries are replaced, each only if the answer has that text.
            if (!item->Names) item->Names.emplace();
            if (!item->Descriptions) item->Descriptions.emplace();
            if (auto title = NewsJson::String(content, "title")) (*item->Names)["en"] = *title;
            if (auto text = NewsJson::String(content, "text")) (*item->Descriptions)["en"] = *text;
            if (completion) completion();
        });
    request->Tags = {"news"};
    QueryPool::Post(request, variables, _states, false);
}

// A null answer or one without an edge array gives an empty list and leaves NewsFeedItems as it
// was; otherwise the page replaces the former list.
std::vector<NewsFeedItemRef> NewsFeedLoaderGraphQL::ParseData(const Json* json) {
    std::vector<NewsFeedItemRef> items;
    if (!json || json->is_null()) {
        Engine::Log::Info("NewsFeedLoaderGraphQL.ParseData: json: null");
        return items;
    }
    const Json* edges = NewsJson::Member(json, "edges");
    if (!edges || !edges->is_array()) {
        Engine::Log::Info("NewsFeedLoaderGraphQL.ParseData: edges: null");
        return items;
    }
    try {
        auto offset = NewsJson::ParseInt32(NewsJson::Text(NewsJson::Member(json, "offset")).value_or(""));
        auto total = NewsJson::ParseInt32(NewsJson::Text(NewsJson::Member(json, "totalCount")).value_or(""));
        // Raised when this page ends the feed: 20 edges at offset 40 with a total of 60 reach it,
        // 19 do not. The sum is 64-bit so that a large offset cannot overflow. Handlers run before
        // the edges are parsed, while NewsFeedItems still holds the earlier page, and a cached
        // page can raise it too.
        if (offset && total && int64_t(edges->size()) + *offset >= *total) _noMoreNews.Raise();
        for (const auto& edge : *edges) {
            // Each edge has its own try, so one that throws is left out and the rest of the page
            // is kept.
            try {
                auto item = std::make_shared<NewsFeedItem>(edge);
                SaveNewsFeedItemFile(edge, item->ID);
                items.push_back(std::move(item));
            } catch (const std::exception& e) {
                Engine::Log::Info(std::string("NewsFeedLoaderGraphQL.ParseItem: ") + e.what());
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("NewsFeedLoaderGraphQL.ParseData: ") + e.what());
    }
    NewsFeedItems = items;
    return items;
}

}  // namespace Tarq::Service::NewsFeed
