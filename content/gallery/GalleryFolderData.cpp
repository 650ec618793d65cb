/*
 * Turns an escaped folder id into path parts by decoding it first and splitting it after.
 */
#include "content/gallery/GalleryFolderData.h"

#include <cctype>

#include "content/gallery/MediaLink.h"

namespace Tarq::Service::Gallery {

GalleryFolderData::GalleryFolderData(std::string id_, std::string sortOrderValue_, std::string name_)
    : id(std::move(id_)), sortOrderValue(std::move(sortOrderValue_)), name(std::move(name_)) {
    // Reads the member id because id_ has already been moved from. Decoding comes before the
    // split, so "a%2Fb" gives "a" and "b".
    pathComponents = SplitKeepingEmpty(Unescape(id), '/');
}

std::string GalleryFolderData::Unescape(const std::string& text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound keeps both digits inside the text, so a trailing "%4" is copied.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace Tarq::Service::Gallery
