/*
 * Fetches a video category through the query pool, one page or the whole list, and signs video
 * addresses with a key from the remote configuration. RequestMediaCategory posts a page query; its
 * callback builds the category from the first page, appends later ones and either raises the
 * update event or queues the next page through the dispatcher. The growing category is shared
 * between the callbacks of one fetch, and its cursor links each page to the next. A shared alive
 * flag stops callbacks that outlive the provider.
 */
#include "content/media/MediaCategory.h"

#include <chrono>

#include "content/media/MediaItemQueryDetails.h"
#include "framework/Dispatcher.h"
#include "math/Cryptography.h"
#include "services/IConfigDataProvider.h"
#include "services/QueryPool.h"

namespace Tarq::Service::Media {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

namespace {

// The result points into the given node, so it is valid only as long as that node; a node that is
// not an object counts as having no such member.
const Json* Member(const Json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

}  // namespace

// A missing id throws to the caller, while a page that does not parse leaves a category with an
// empty list and a TotalCount of 0.
MediaCategory::MediaCategory(const Json& node) {
    Id = MediaJson::RequiredString(node, "id", "Id is null");
    if (auto items = ParsingJson(Member(node, "mediaItems"))) MediaItemsList = std::move(*items);
}

std::optional<std::vector<MediaItem<VideoContent>>> MediaCategory::ParsingJson(const Json* node) {
    if (!node) return std::nullopt;
    try {
        const int32_t total = MediaJson::RequiredInt32(*node, "totalCount", "TotalCount is null");
        // Items and cursor are collected in locals, so an edge that throws halfway leaves the
        // category as the previous page left it.
        std::vector<MediaItem<VideoContent>> items;
        std::optional<Json> cursor;
        if (const Json* edges = Member(*node, "edges"); edges && edges->is_array()) {
            for (auto& edge : *edges) items.emplace_back(edge.at("node"));
            // The last edge's cursor marks where the next page begins; a page without edges clears
            // the stored cursor.
            if (!edges->empty()) cursor = edges->back().at("cursor");
        }
        // Nothing after this point can fail on the input, so the total and the cursor change
        // together.
        TotalCount = total;
        Cursor = std::move(cursor);
        return items;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Can't parse RequestMediaCategory: ") + e.what());
        return std::nullopt;
    }
}

size_t MediaCategory::Combine(const Json& node) {
    auto items = ParsingJson(Member(node, "mediaItems"));
    if (!items) return 0;
    for (auto& item : *items) MediaItemsList.push_back(std::move(item));
    // Moving the items out leaves the vector's length unchanged, so this is still the number
    // appended.
    return items->size();
}

MediaCategoryProvider::MediaCategoryProvider(std::shared_ptr<Core::IServiceStates> states, std::string mediaCategoryId)
    : _statesProvider(std::move(states)), _mediaCategoryId(std::move(mediaCategoryId)) {
    // Each change of the states starts a fetch with a new category, so results from the earlier
    // states are not mixed into it.
    _statesConnection = _statesProvider->StatesUpdated().Subscribe([this] { FillMediaCategory(RequestCapacity); });
}

MediaCategoryProvider::~MediaCategoryProvider() { *_alive = false; }

void MediaCategoryProvider::FillMediaCategory(int count) { RequestMediaCategory(count, std::nullopt, false, nullptr); }

// Passing no category makes the first answer create one; RequestCapacity is the page size here,
// not a limit on the total.
void MediaCategoryProvider::FillAllMediaCategory() { RequestMediaCategory(RequestCapacity, std::nullopt, true, nullptr); }

void MediaCategoryProvider::RequestMediaCategory(int pageSize, std::optional<Json> cursor, bool whole,
                                                 std::shared_ptr<MediaCategory> category) {
    auto alive = std::weak_ptr<bool>(_alive);
    auto request = std::make_shared<QueryRequest>(
        "mediaCategory", QueryDetails::RequestScheme(),
        [this, alive, pageSize, whole, category](const std::string&, QueryRequest::Status status, const Json* node) mutable {
            // Checked before any member is used, since the answer may come after the provider is
            // destroyed and this would then dangle.
            if (auto a = alive.lock(); !a || !*a) return;
            if (status != QueryRequest::Status::Complete || !node) {
                Engine::Log::Error(std::string("MediaCategoryProvider.RequestMediaCategory: ") + ToString(status));
                return;
            }
            size_t added = 0;
            try {
                // The first page creates the category, and that same object is handed on to the
                // later requests.
                if (!category) {
                    category = std::make_shared<MediaCategory>(*node);
                    added = category->MediaItemsList.size();
                } else {
                    added = category->Combine(*node);
                }
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("MediaCategoryProvider.RequestMediaCategory: ") + e.what());
                return;
            }
            // With a TotalCount of 45 and pages of 20, the list grows to 20, 40 and 45: the first
            // two ask for more and the third ends the fetch. A negative total is raised to 0,
            // because converted to size_t it would become a huge number and keep the fetch going.
            const bool more = whole && added > 0 &&
                              category->MediaItemsList.size() < static_cast<size_t>(std::max(category->TotalCount, 0));
            if (!more) {
                MediaCategoryUpdated.Raise(*category);
                return;
            }
            // The next page is requested from the dispatcher, not from within this callback. The
            // provider may be destroyed in between, so the flag is checked again; the captured
            // pointer keeps the partial category alive meanwhile.
            Dispatcher::Add([this, alive, pageSize, category] {
                if (auto a = alive.lock(); a && *a) RequestMediaCategory(pageSize, category->Cursor, true, category);
            });
        });
    request->Tags = {"mediaCategory"};
    Json variables = Json::object();
    variables["langCode"] = _statesProvider->Language();
    variables["id"] = _mediaCategoryId;
    variables["first"] = pageSize;
    // The first page has no cursor and sends an explicit null.
    variables["after"] = cursor ? *cursor : Json(nullptr);
    QueryPool::Post(request, variables, *_statesProvider, false);
}

std::optional<std::string> Authorization::AuthorizingAccessToVideos(const std::string& address) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction of a second, so the millisecond timestamp built from it ends in
    // 000.
    return AuthorizingAccessToVideos(address, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::optional<std::string> Authorization::AuthorizingAccessToVideos(const std::string& address, int64_t unixSeconds) {
    std::string key;
    // The host hook and the provider it returns may each be absent; the key then stays empty and
    // no address is produced.
    if (RemoteConfigHost::Instance)
        if (auto* config = RemoteConfigHost::Instance()) key = config->GetStringValue("galleryAuthKey").value_or("");
    if (key.empty()) return std::nullopt;
    // 1700000000 seconds becomes "1700000000000". The same text goes into the query and, directly
    // followed by the key, into the hash, so the two must not be formatted differently.
    const std::string time = std::to_string(unixSeconds * 1000);
    return address + "?timestamp=" + time + "&token=" + MathLib::Cryptography::MD5Hash(time + key);
}

}  // namespace Tarq::Service::Media
