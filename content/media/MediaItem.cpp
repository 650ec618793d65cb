#include "content/media/MediaItem.h"

#include <stdexcept>

namespace Tarq::Service::Media {

namespace {

// Looks a key up without throwing: a node that is no object and an absent key both give null. A
// key that holds JSON null gives a pointer to that null, so callers still have to test the type.
// The pointer refers into node and must not outlive it.
const Json* Member(const Json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// An absent text becomes JSON null, while an empty string stays "", so the two can be told apart
// in the output.
Json Text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

}  // namespace

Copyright::Copyright(const Json& node) {
    if (!node.is_object()) return;
    Author = MediaJson::String(node, "author");
    Url = MediaJson::String(node, "url");
}

Json Copyright::ToJson() const {
    Json node = Json::object();
    node["author"] = Text(Author);
    node["url"] = Text(Url);
    return node;
}

MediaItemContent::MediaItemContent(std::optional<std::string> langCode, std::string sourceUrl,
                                   std::optional<std::vector<MediaFile>> thumbnails)
    : LangCode(std::move(langCode)),
      Copyrights(std::vector<Copyright>{}),
      SourceUrl(std::move(sourceUrl)),
      Thumbnails(std::move(thumbnails)) {}

MediaItemContent::MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> name,
                                   std::optional<std::string> description,
                                   std::optional<std::vector<Copyright>> copyrights, std::string sourceUrl,
                                   std::optional<std::vector<MediaFile>> thumbnails)
    : LangCode(std::move(langCode)),
      Name(std::move(name)),
      Description(std::move(description)),
      Copyrights(std::move(copyrights)),
      SourceUrl(std::move(sourceUrl)),
      Thumbnails(std::move(thumbnails)) {}

// A throw from any step abandons the object, so no half-filled content gets out. The item's id is
// needed for the thumbnails alone.
MediaItemContent::MediaItemContent(const std::string& itemId, const Json& node) {
    LangCode = MediaJson::String(node, "langCode");
    Name = MediaJson::String(node, "name");
    Description = MediaJson::String(node, "description");
    Copyrights = ParseCopyrights(Member(node, "copyrights"));
    // The one required text of the base: a node such as {"langCode":"xx"} ends here with an
    // exception, before its thumbnails are looked at.
    SourceUrl = MediaJson::RequiredString(node, "sourceUrl", "SourceUrl is null");
    Thumbnails = ParseThumbnails(itemId, Member(node, "thumbnails"));
}

// A missing node or one that is no array gives none; an array gives a list, even an empty one.
// Unlike with thumbnails, an empty result is no error.
std::optional<std::vector<Copyright>> MediaItemContent::ParseCopyrights(const Json* node) {
    if (!node || !node->is_array()) return std::nullopt;
    std::vector<Copyright> copyrights;
    for (auto& element : *node) {
        try {
            // An element that is no object does not throw, so [{"author":"A"}, 5] gives two
            // entries, the second without author and address.
            copyrights.emplace_back(element);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Can't parse Copyright: ") + e.what());
        }
    }
    return copyrights;
}

std::optional<std::vector<MediaFile>> MediaItemContent::ParseThumbnails(const std::string& itemId, const Json* node) {
    if (itemId.empty() || !node || !node->is_array()) return std::nullopt;
    std::vector<MediaFile> files;
    for (auto& element : *node) {
        try {
            // Each file gets the item's id along with its own node. When the constructor throws,
            // the files gathered so far stay as they are, in their order.
            files.emplace_back(itemId, element);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Can't parse Thumbnail: ") + e.what());
        }
    }
    // An empty array ends here too, not just one full of broken elements: "thumbnails": [] makes
    // the whole content fail, while a content without that key passes with none.
    if (files.empty()) throw std::runtime_error("No Thumbnail");
    return files;
}

Json MediaItemContent::ToJson(const std::optional<std::vector<Copyright>>& copyrights) {
    // None is written as null, an empty list as [].
    if (!copyrights) return nullptr;
    Json array = Json::array();
    for (auto& c : *copyrights) array.push_back(c.ToJson());
    return array;
}

Json MediaItemContent::ToJson(const std::optional<std::vector<MediaFile>>& thumbnails) {
    // ParseThumbnails never returns an empty list, so [] comes out only for a list that was set in
    // another way.
    if (!thumbnails) return nullptr;
    Json array = Json::array();
    for (auto& f : *thumbnails) array.push_back(f.ToJson());
    return array;
}

ImageContent::ImageContent(std::optional<std::string> langCode, std::optional<std::string> name,
                           std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                           std::string sourceUrl, std::optional<std::vector<MediaFile>> thumbnails,
                           std::optional<std::string> downloadUrl, std::optional<std::string> shareUrl)
    : MediaItemContent(std::move(langCode), std::move(name), std::move(description), std::move(copyrights),
                       std::move(sourceUrl), std::move(thumbnails)),
      DownloadUrl(std::move(downloadUrl)),
      ShareUrl(std::move(shareUrl)) {}

// The base part is complete before these two are read, so its errors come first and these
// addresses cannot rescue a content that lacks its source address.
ImageContent::ImageContent(const std::string& itemId, const Json& node) : MediaItemContent(itemId, node) {
    DownloadUrl = MediaJson::String(node, "downloadUrl");
    ShareUrl = MediaJson::String(node, "shareUrl");
}

VideoContent::VideoContent(std::optional<std::string> langCode, std::string httpStreamPlaylist, std::string sourceUrl,
                           std::optional<std::vector<MediaFile>> thumbnails)
    : MediaItemContent(std::move(langCode), std::move(sourceUrl), std::move(thumbnails)),
      HttpStreamPlaylist(std::move(httpStreamPlaylist)) {}

VideoContent::VideoContent(std::optional<std::string> langCode, std::optional<std::string> name,
                           std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                           std::string httpStreamPlaylist, std::string sourceUrl,
                           std::optional<std::vector<MediaFile>> thumbnails, std::optional<std::vector<MediaFile>> videos)
    : MediaItemContent(std::move(langCode), std::move(name), std::move(description), std::move(copyrights),
                       std::move(sourceUrl), std::move(thumbnails)),
      HttpStreamPlaylist(std::move(httpStreamPlaylist)),
      Videos(std::move(videos)) {}

VideoContent::VideoContent(const std::string& itemId, const Json& node) : MediaItemContent(itemId, node) {
    // Without a playlist the exception drops the whole video content, even when "videos" lists
    // usable files.
    HttpStreamPlaylist = MediaJson::RequiredString(node, "httpStreamPlaylist", "HttpStreamPlaylist is null");
    const Json* videos = Member(node, "videos");
    if (!videos || !videos->is_array()) return;
    // Set before the loop, so an array always gives a list: one good and one broken element give
    // one file, and with nothing usable the list stays empty instead of raising an error.
    Videos.emplace();
    for (auto& element : *videos) {
        try {
            Videos->emplace_back(itemId, element);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Can't parse Video: ") + e.what());
        }
    }
}

}  // namespace Tarq::Service::Media
