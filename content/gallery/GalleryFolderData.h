#pragma once
// One folder of the gallery's folders view. The id is escaped for use in an address; its path
// components are the unescaped id split at every "/" (empty parts kept). Folders are not linked
// into a tree.
#include <memory>
#include <string>
#include <vector>

namespace Tarq::Service::Gallery {

class GalleryFolderData {
public:
    GalleryFolderData(std::string id, std::string sortOrderValue, std::string name);

    std::string id;
    std::string sortOrderValue;
    std::string name;
    std::shared_ptr<GalleryFolderData> parentFolder;
    std::vector<std::shared_ptr<GalleryFolderData>> subFolders;
    std::vector<std::string> pathComponents;

    // RFC 3986 percent-decoding ("%2F" is "/"); a malformed escape stays as it is.
    static std::string Unescape(const std::string& text);
};

}  // namespace Tarq::Service::Gallery
