#pragma once
// The media service's items: an id, the content in the requested language (name, description,
// copyrights, the source address of the item's files and the picture in several sizes), further
// contents and the item's languages. ImageContent adds download and share addresses; VideoContent
// the streaming playlist and the video files. Parsed from the service's JSON and written back.
//
// Parse failures are format errors (std::runtime_error with the message): an item without id
// fails as a whole ("Id is null"); a content that fails becomes none (logged "Can't parse
// Content: " + message); a broken thumbnail, video file or copyright is left out with a log line
// of its own.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/media/MediaFile.h"
#include "engine/core/Log.h"

namespace Tarq::Service::Media {

struct Copyright {
    Copyright() = default;
    Copyright(std::optional<std::string> author, std::optional<std::string> url)
        : Author(std::move(author)), Url(std::move(url)) {}
    // An element that is no object gives a copyright with neither.
    explicit Copyright(const Json& node);
    std::optional<std::string> Author;
    std::optional<std::string> Url;
    // {"author", "url"}, a missing one as null.
    Json ToJson() const;
};

class MediaItemContent {
public:
    virtual ~MediaItemContent() = default;

    std::optional<std::string> LangCode;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    std::optional<std::vector<Copyright>> Copyrights;
    std::string SourceUrl;
    std::optional<std::vector<MediaFile>> Thumbnails;

    static std::optional<std::vector<Copyright>> ParseCopyrights(const Json* node);
    // None for an empty id or a node that is no array; the error "No Thumbnail" when no element
    // parses.
    static std::optional<std::vector<MediaFile>> ParseThumbnails(const std::string& itemId, const Json* node);
    static Json ToJson(const std::optional<std::vector<Copyright>>& copyrights);
    static Json ToJson(const std::optional<std::vector<MediaFile>>& thumbnails);

protected:
    MediaItemContent() = default;
    MediaItemContent(std::optional<std::string> langCode, std::string sourceUrl,
                     std::optional<std::vector<MediaFile>> thumbnails);
    MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> name,
                     std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                     std::string sourceUrl, std::optional<std::vector<MediaFile>> thumbnails);
    MediaItemContent(const std::string& itemId, const Json& node);
};

class ImageContent : public MediaItemContent {
public:
    ImageContent(std::optional<std::string> langCode, std::string sourceUrl, std::optional<std::vector<MediaFile>> thumbnails)
        : MediaItemContent(std::move(langCode), std::move(sourceUrl), std::move(thumbnails)) {}
    ImageContent(std::optional<std::string> langCode, std::optional<std::string> name, std::optional<std::string> description,
                 std::optional<std::vector<Copyright>> copyrights, std::string sourceUrl,
                 std::optional<std::vector<MediaFile>> thumbnails, std::optional<std::string> downloadUrl,
                 std::optional<std::string> shareUrl);
    ImageContent(const std::string& itemId, const Json& node);
    static constexpr const char* TypeName = "ImageContent";

    std::optional<std::string> DownloadUrl;
    std::optional<std::string> ShareUrl;
};

class VideoContent : public MediaItemContent {
public:
    VideoContent(std::optional<std::string> langCode, std::string httpStreamPlaylist, std::string sourceUrl,
                 std::optional<std::vector<MediaFile>> thumbnails);
    VideoContent(std::optional<std::string> langCode, std::optional<std::string> name, std::optional<std::string> description,
                 std::optional<std::vector<Copyright>> copyrights, std::string httpStreamPlaylist, std::string sourceUrl,
                 std::optional<std::vector<MediaFile>> thumbnails, std::optional<std::vector<MediaFile>> videos);
    VideoContent(const std::string& itemId, const Json& node);
    static constexpr const char* TypeName = "VideoContent";

    std::string HttpStreamPlaylist;
    std::optional<std::vector<MediaFile>> Videos;
};

template <typename T>
class MediaItem {
    static_assert(std::is_base_of_v<MediaItemContent, T>);

public:
    MediaItem(std::string id, std::optional<T> content) : Id(std::move(id)), Content(std::move(content)) {}
    explicit MediaItem(const Json& node);

    std::string Id;
    // The string elements of "contentLangs" (their text, without the JSON quotes).
    std::optional<std::vector<std::string>> CurrentLangs;
    std::optional<T> Content;
    std::optional<std::vector<T>> Contents;

    static std::optional<T> ParseMediaItemContent(const std::string& id, const Json* node);
};

template <typename T>
MediaItem<T>::MediaItem(const Json& node) {
    Id = MediaJson::RequiredString(node, "id", "Id is null");
    if (auto langs = node.find("contentLangs"); langs != node.end() && langs->is_array()) {
        CurrentLangs.emplace();
        for (auto& lang : *langs)
            if (lang.is_string()) CurrentLangs->push_back(lang.get<std::string>());
    }
    auto content = node.find("content");
    Content = ParseMediaItemContent(Id, content == node.end() ? nullptr : &*content);
    if (auto contents = node.find("contents"); contents != node.end() && contents->is_array()) {
        Contents.emplace();
        for (auto& element : *contents)
            if (auto parsed = ParseMediaItemContent(Id, &element)) Contents->push_back(std::move(*parsed));
    }
}

template <typename T>
std::optional<T> MediaItem<T>::ParseMediaItemContent(const std::string& id, const Json* node) {
    if (!node || node->is_null()) return std::nullopt;
    try {
        return T(id, *node);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Can't parse Content: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace Tarq::Service::Media
