/*
 * Builds a gallery picture from one of two JSON shapes, a database document or a GraphQL edge, and
 * works out the file extension and content type of its attachments. Both routes read through small
 * helpers that turn a missing or wrongly typed value into null or none, so lookups can be chained
 * without checks in between. The document constructor throws when a required part is missing,
 * while FromEdge falls back to empty values. In both, the maps per language are filled before Name
 * and Description are picked from them.
 */
#include "content/gallery/MediaItem.h"

#include <charconv>
#include <stdexcept>

#include "framework/Localization.h"

namespace Tarq::Service::Gallery {

namespace {

// Guards get<V>(), which throws when the value has another type. For V = Json there is nothing to
// convert, so everything passes.
template <typename V>
bool Is(const Json& value) {
    if constexpr (std::is_same_v<V, std::string>)
        return value.is_string();
    else if constexpr (std::is_same_v<V, bool>)
        return value.is_boolean();
    else
        return true;
}

// Takes a null node and answers null, which lets calls nest. The result points into the caller's
// document and must not outlive it.
const Json* Member(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

std::optional<std::string> Text(const Json* node) {
    return node && node->is_string() ? std::optional(node->get<std::string>()) : std::nullopt;
}

// The whole text has to be the number. Parsing "12a" stops before the end and gives none, as do an
// empty text and a value beyond 32 bits; a leading minus is accepted.
std::optional<int32_t> Int32(const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "1024x768" as a size.
std::optional<MathLib::Vector2I> Size(const std::string& id) {
    // There must be exactly one 'x': "7xx8" splits into "7", "" and "8" and is refused, and
    // "original" gives a single part.
    auto parts = SplitKeepingEmpty(id, 'x');
    if (parts.size() != 2) return std::nullopt;
    auto w = Int32(parts[0]), h = Int32(parts[1]);
    if (!w || !h) return std::nullopt;
    return MathLib::Vector2I(*w, *h);
}

}  // namespace

template <typename V>
std::map<std::string, V> MediaItem::ParseLocalized(const Json* data, const std::string& key) {
    std::map<std::string, V> map;
    if (!data || !data->is_object()) return map;
    // Stored first, so that an "en" entry in the localization list can replace it.
    if (auto value = Member(data, key.c_str()); value && Is<V>(*value)) map["en"] = value->get<V>();
    auto localization = Member(data, "localization");
    if (!localization || !localization->is_array()) return map;
    for (auto& element : *localization) {
        if (!element.is_object()) continue;
        auto language = Text(Member(&element, "language"));
        if (!language || language->empty()) continue;
        // A missing or wrongly typed value adds nothing, so what an earlier entry gave for this
        // language stays.
        if (auto value = Member(&element, key.c_str()); value && Is<V>(*value)) map[*language] = value->get<V>();
    }
    return map;
}

template <typename V>
std::optional<V> MediaItem::DefaultLocalization(const std::map<std::string, V>& map) {
    // No third language is tried: with "fr" active, a map holding only "de" gives none.
    if (auto it = map.find(Localization::activeLanguage()); it != map.end()) return it->second;
    if (auto it = map.find("en"); it != map.end()) return it->second;
    return std::nullopt;
}

// The templates are defined in this source file, so a type used from another one has to be
// instantiated here or the program does not link.
template std::map<std::string, std::string> MediaItem::ParseLocalized<std::string>(const Json*, const std::string&);
template std::map<std::string, bool> MediaItem::ParseLocalized<bool>(const Json*, const std::string&);
template std::map<std::string, Json> MediaItem::ParseLocalized<Json>(const Json*, const std::string&);
template std::optional<std::string> MediaItem::DefaultLocalization(const std::map<std::string, std::string>&);
template std::optional<bool> MediaItem::DefaultLocalization(const std::map<std::string, bool>&);

std::vector<MediaLink> MediaItem::ParseLinks(const Json* data) {
    std::vector<MediaLink> links;
    auto list = Member(data, "links");
    if (!list || !list->is_array()) return links;
    for (auto& element : *list) {
        if (!element.is_object()) continue;
        // When the link's constructor throws, emplace_back leaves the list as it was, and the loop
        // goes on with the next element.
        try {
            links.emplace_back(element);
        } catch (const std::invalid_argument&) {
            // A broken link is left out silently; the document survives.
        }
    }
    return links;
}

std::vector<std::string> MediaItem::ParseTags(const Json* data, const std::string& key) {
    auto text = Text(Member(data, key.c_str()));
    // Splitting an empty text would give one empty tag instead of no tags.
    if (!text || text->empty()) return {};
    // A doubled space leaves an empty tag between its neighbours.
    return SplitKeepingEmpty(*text, ' ');
}

MediaItem::MediaItem(const Json& document) {
    auto id = Member(&document, "_id");
    if (!id) throw std::invalid_argument("Document has no _id");
    if (!id->is_string() || id->get<std::string>().empty()) throw std::invalid_argument("Document id is null");
    ID = MediaID = id->get<std::string>();
    auto data = Member(&document, "data");
    auto attachments = Member(&document, "_attachments");
    if (!data || !data->is_object()) throw std::invalid_argument("Document has no data");
    if (!attachments || !attachments->is_object()) throw std::invalid_argument("Document has no _attachments");
    Names = ParseLocalized<std::string>(data, "name");
    Descriptions = ParseLocalized<std::string>(data, "description");
    AutoLocalization = ParseLocalized<bool>(data, "auto");
    Name = DefaultLocalization(Names);
    Description = DefaultLocalization(Descriptions);
    if (auto copyright = Member(data, "copyright")) Copyright = Text(copyright);
    Links = ParseLinks(data);
    // The last canonical link wins. IsCanonical is true only with a non-empty Url, so the
    // dereference has a value.
    for (auto& link : Links)
        if (link.IsCanonical()) ShareURL = *link.Url;
    for (auto& [key, entry] : attachments->items()) {
        if (!entry.is_object()) throw std::invalid_argument("Attachment " + key + " is no object");
        // An entry without a content type is still recorded, with none as its type; Extension
        // tells it from an unknown id that way.
        Types[key] = Text(Member(&entry, "content_type"));
        // Names that are no size stay in Types only. Json keeps the order of its keys, so Sizes
        // follows the document.
        if (auto size = Size(key)) Sizes.push_back(*size);
    }
}

MediaItem MediaItem::FromEdge(const Json& edge) {
    MediaItem item;
    const Json* node = Member(&edge, "node");
    item.ID = item.MediaID = Text(Member(node, "id")).value_or("");
    const Json* content = Member(node, "content");
    const std::string language = Localization::activeLanguage();
    // The edge's texts name no language, so they are filed under the active one, where
    // DefaultLocalization looks first.
    if (auto title = Text(Member(content, "title"))) item.Names[language] = *title;
    if (auto text = Text(Member(content, "text"))) item.Descriptions[language] = *text;
    if (auto automatic = Member(content, "auto"); automatic && automatic->is_boolean())
        item.AutoLocalization[language] = automatic->get<bool>();
    item.Name = DefaultLocalization(item.Names);
    item.Description = DefaultLocalization(item.Descriptions);
    const Json* media = Member(content, "mediaItem");
    const Json* imageCopyright = Member(media, "copyright");
    const Json* textCopyright = Member(node, "copyright");
    // Both links are added even when author and address are missing, so the image's link is at
    // index 0 and the text's at index 1.
    item.Links.emplace_back(Text(Member(imageCopyright, "author")), Text(Member(imageCopyright, "url")),
                            std::vector<std::string>{"author", "image"});
    item.Links.emplace_back(Text(Member(textCopyright, "author")), Text(Member(textCopyright, "url")),
                            std::vector<std::string>{"author", "text"});
    const auto thumbnailType = Text(Member(media, "thumbnailContentType"));
    if (auto thumbnails = Member(media, "thumbnails"); thumbnails && thumbnails->is_array()) {
        for (auto& element : *thumbnails) {
            // dump() puts a string in quotes, which are removed together with the slashes:
            // "/640x480/" is parsed as 640x480. The key in Types is the unstripped text, slashes
            // included.
            std::string text = element.dump();
            std::erase_if(text, [](char c) { return c == '/' || c == '"'; });
            if (auto size = Size(text)) item.Sizes.push_back(*size);
            if (element.is_string()) item.Types[element.get<std::string>()] = thumbnailType;
        }
    }
    item.ShareURL = Text(Member(node, "shareUrl")).value_or("");
    item.SourceURL = Text(Member(media, "sourceUrl")).value_or("");
    item.Cursor = Text(Member(&edge, "cursor")).value_or("");
    return item;
}

std::optional<std::string> MediaItem::Extension(const std::string& attachmentId) const {
    const auto& type = Types.at(attachmentId);
    if (!type) throw std::invalid_argument("no content type for " + attachmentId);
    if (type->empty()) return ".jpeg";
    // Both prefixes are six characters long, so substr(6) leaves the part after the slash.
    for (const char* prefix : {"video/", "image/"})
        if (type->starts_with(prefix)) return "." + type->substr(6);
    return std::nullopt;
}

std::optional<std::string> MediaItem::ContentType(const std::string& attachmentId) const {
    auto it = Types.find(attachmentId);
    if (it == Types.end()) return std::nullopt;
    // Having no type at all counts as an empty one here, whereas Extension throws for it.
    return it->second && !it->second->empty() ? *it->second : std::string("image/jpeg");
}

}  // namespace Tarq::Service::Gallery
