/*
 * Turns ids into paths inside one folder and keeps lists of ids as text files, one id per line,
 * through Utils.
 */
#include "content/ContentFiles.h"

#include <sstream>

#include "framework/Utils.h"

namespace Tarq::Content {

std::optional<std::string> ContentFiles::FileInFolder(const std::string& folder, std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // The explicit length of 3 keeps the NUL in the set; built from the bare literal, the view
    // would end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
    return folder + "/" + std::string(name);
}

std::vector<std::string> ContentFiles::ReadIds(const std::string& path) {
    std::vector<std::string> ids;
    std::istringstream lines(Utils::ReadAllText(path));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ids.push_back(line);
    return ids;
}

void ContentFiles::WriteIds(const std::string& path, const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids) text += id + "\n";
    Utils::WriteAllText(path, text);
}

}  // namespace Tarq::Content
