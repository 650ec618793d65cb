#include "content/ContentFiles.h"

namespace Tarq::Content {

std::optional<std::string> ContentFiles::FileInFolder(const std::string& folder, std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    return folder + "/" + std::string(name);
}

}  // namespace Tarq::Content
