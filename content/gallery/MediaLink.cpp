/*
 * Splits text at a separator and builds a link from its JSON object, passing the lower-cased
 * relations through the splitter so that they can be compared as whole words.
 */
#include "content/gallery/MediaLink.h"

#include <cctype>
#include <stdexcept>

namespace Tarq::Service::Gallery {

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    // Starting with one part makes an empty text give one empty string, not an empty list.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

MediaLink::MediaLink(const Json& link) {
    auto href = link.find("href");
    auto rel = link.find("rel");
    if (href == link.end() || rel == link.end() || !rel->is_string()) throw std::invalid_argument("link without href or rel");
    if (auto title = link.find("title"); title != link.end() && title->is_string()) Title = title->get<std::string>();
    // An "href" that is no string leaves Url unset instead of throwing.
    if (href->is_string()) Url = href->get<std::string>();
    std::string relations = rel->get<std::string>();
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    for (auto& c : relations) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Relations = SplitKeepingEmpty(relations, ' ');
}

}  // namespace Tarq::Service::Gallery
