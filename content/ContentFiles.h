#pragma once
// File names made from a server's ids (media ids, file names, folder and attachment ids): the
// caches keep one file per id directly in their folder, so an id must never lead anywhere else.
#include <optional>
#include <string>
#include <string_view>

namespace Tarq::Content {

class ContentFiles {
public:
    // folder + "/" + name when name is one plain file name (not empty, not "." or "..", without
    // "/", "\" or NUL); none otherwise, so that no id climbs out of the folder or into a subfolder.
    static std::optional<std::string> FileInFolder(const std::string& folder, std::string_view name);
};

}  // namespace Tarq::Content
