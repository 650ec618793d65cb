#pragma once
// Video categories of the media service, fetched page by page ("mediaCategory"), and the signing
// of video addresses.
//
// A whole-category fetch carries one MediaCategory through its pages: each page's items are
// appended and its last edge's cursor is sent as "after" for the next, until the list holds
// TotalCount items; then MediaCategoryUpdated is raised once. A page that adds no items (no edges,
// or one that does not parse) also ends the fetch with the event and what was fetched so far:
// a server whose pages add nothing would otherwise be asked again for ever. A failed request ends
// the fetch without an event (logged). Main thread; further pages go through the dispatcher.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/media/MediaItem.h"
#include "engine/core/Signal.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::Media {

class MediaCategory {
public:
    // The category node {"id", "mediaItems"}; the format error "Id is null" without an id.
    explicit MediaCategory(const Json& node);

    std::string Id;
    int32_t TotalCount = 0;
    std::optional<Json> Cursor;
    std::vector<MediaItem<VideoContent>> MediaItemsList;

    // One page ("mediaItems"): updates TotalCount and Cursor and gives its items; none for a
    // missing node, and none (logged "Can't parse RequestMediaCategory: " + message, nothing
    // changed) for a page that does not parse.
    std::optional<std::vector<MediaItem<VideoContent>>> ParsingJson(const Json* node);
    // Appends the page of a further category node; the number of items it added.
    size_t Combine(const Json& node);
};

class MediaCategoryProvider {
public:
    static constexpr int RequestCapacity = 20;

    // Follows the states' StatesUpdated (the first RequestCapacity items as a new category).
    MediaCategoryProvider(std::shared_ptr<Core::IServiceStates> states, std::string mediaCategoryId);
    ~MediaCategoryProvider();

    void FillMediaCategory(int count);
    void FillAllMediaCategory();

    Engine::Signal<const MediaCategory&> MediaCategoryUpdated;

private:
    void RequestMediaCategory(int pageSize, std::optional<Json> cursor, bool whole, std::shared_ptr<MediaCategory> category);

    std::shared_ptr<Core::IServiceStates> _statesProvider;
    std::string _mediaCategoryId;
    Engine::Connection _statesConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class Authorization {
public:
    // address + "?timestamp=" + T + "&token=" + MD5(T + key), T being the current UTC time in whole
    // Unix seconds times 1000 and the key the remote option "galleryAuthKey" (read at each call);
    // none without a key.
    static std::optional<std::string> AuthorizingAccessToVideos(const std::string& address);
    // The same at a given time.
    static std::optional<std::string> AuthorizingAccessToVideos(const std::string& address, int64_t unixSeconds);
};

}  // namespace Tarq::Service::Media
