#pragma once
// A gallery picture, read from a media document of the gallery's document database
// ({"_id", "data": {"name", "description", "auto", "copyright", "links", "localization"},
// "_attachments": {id: {"content_type"}}}, attachments named width "x" height being the picture
// sizes), or from an edge of a GraphQL answer. Texts are kept per language ("en" for the top
// level, a "localization" entry per language after it); Name and Description are the active
// language's, else English. Distinct from the media service's MediaItem.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/gallery/MediaLink.h"
#include "math/Vector2I.h"

namespace Tarq::Service::Gallery {

class MediaItem {
public:
    // The document form: throws on a document without a usable "_id" ("Document id is null"),
    // "data" or "_attachments", or with an attachment entry that is no object.
    explicit MediaItem(const Json& document);
    // The GraphQL edge form {"cursor", "node"}.
    static MediaItem FromEdge(const Json& edge);
    // Only the name.
    explicit MediaItem(std::string name) : Name(std::move(name)) {}

    std::string ID, MediaID;
    std::map<std::string, std::string> Names, Descriptions;
    std::map<std::string, bool> AutoLocalization;
    std::optional<std::string> Name, Description;
    std::optional<std::string> Copyright;
    std::vector<MediaLink> Links;
    std::string ShareURL;
    std::vector<MathLib::Vector2I> Sizes;
    std::map<std::string, std::optional<std::string>> Types;
    std::string SourceURL;
    std::string Cursor;

    bool CanBeShared() const { return !ShareURL.empty(); }
    // From the attachment's content type: "image/x" or "video/x" give ".x", an empty type
    // ".jpeg", any other none. Throws std::out_of_range for an id missing from Types, or
    // std::invalid_argument for one without a content type.
    std::optional<std::string> Extension(const std::string& attachmentId) const;
    // The attachment's type, "image/jpeg" when it is empty; none for an unknown id.
    std::optional<std::string> ContentType(const std::string& attachmentId) const;

    // data[key] of the value kind as "en", then each "localization" element's own (a later one wins).
    template <typename V>
    static std::map<std::string, V> ParseLocalized(const Json* data, const std::string& key);
    template <typename V>
    static std::optional<V> DefaultLocalization(const std::map<std::string, V>& map);
    static std::vector<MediaLink> ParseLinks(const Json* data);
    static std::vector<std::string> ParseTags(const Json* data, const std::string& key);

private:
    MediaItem() = default;
};

}  // namespace Tarq::Service::Gallery
