#pragma once
// Where packaged read-only files are found: the packaged data folder (the project's data/ unless
// moved) and the folder of the packaged files that the build generates (the objects database), as
// Paths::PackagedFile chooses.
#include <optional>
#include <string>

namespace Tarq::Sky::PackagedData {

// The path (or, for data inside an archive, the address) of a packaged file.
std::string PathOf(const std::string& relativePath);
// The whole text of a packaged file, or none when it cannot be read.
std::optional<std::string> LoadText(const std::string& relativePath);
// The whole content of a file or address, or none when it cannot be read.
std::optional<std::string> ReadBytes(const std::string& pathOrAddress);

}  // namespace Tarq::Sky::PackagedData
