#pragma once
// File names made from a server's ids (media ids, file names, folder and attachment ids): the
// caches keep one file per id directly in their folder, so an id must never lead anywhere else.
// And lists of ids kept as files of one id a line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarq::Content {

class ContentFiles {
public:
    // folder + "/" + name when name is one plain file name (not empty, not "." or "..", without
    // "/", "\" or NUL); none otherwise, so that no id climbs out of the folder or into a subfolder.
    static std::optional<std::string> FileInFolder(const std::string& folder, std::string_view name);
    // The file's lines, empty ones skipped; throws when it cannot be read.
    static std::vector<std::string> ReadIds(const std::string& path);
    // Each id and a line feed; throws when the file cannot be written.
    static void WriteIds(const std::string& path, const std::vector<std::string>& ids);
};

}  // namespace Tarq::Content
