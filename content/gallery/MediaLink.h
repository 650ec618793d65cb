#pragma once
// A link of a gallery picture or a news entry: a title, an address and its relations (lower-case
// words such as "canonical", "related", "author").
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tarq::Service::Gallery {

using Json = nlohmann::ordered_json;

class MediaLink {
public:
    MediaLink() = default;
    MediaLink(std::optional<std::string> title, std::optional<std::string> url)
        : Title(std::move(title)), Url(std::move(url)) {}
    MediaLink(std::optional<std::string> title, std::optional<std::string> url, std::vector<std::string> relations)
        : Title(std::move(title)), Url(std::move(url)), Relations(std::move(relations)) {}
    // A document's link object {"href", "rel", "title"}: "rel" lower-cased and split at every
    // space. Throws std::invalid_argument when "href" or "rel" is missing or "rel" is no string.
    explicit MediaLink(const Json& link);

    std::optional<std::string> Title;
    std::optional<std::string> Url;
    std::vector<std::string> Relations;

    bool IsCanonical() const { return Has("canonical"); }
    bool IsRelated() const { return Has("related"); }
    bool IsAuthor() const { return Has("author"); }

private:
    bool Has(const char* relation) const {
        return Url && !Url->empty() && std::find(Relations.begin(), Relations.end(), relation) != Relations.end();
    }
};

// Splits at every occurrence of the separator, empty parts kept.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator);

}  // namespace Tarq::Service::Gallery
