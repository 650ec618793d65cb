#include "engine/platform/DamagedFile.h"

#include <filesystem>

namespace Engine {

std::string DamagedFile::AsideName(const std::string& path) { return path + ".damaged"; }

bool DamagedFile::MoveAside(const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    // A rename replaces an earlier file or empty folder, but not a file by a folder, nor a folder
    // by a file or a full folder: what stands in the way goes, and only then, so that an earlier
    // damaged file is kept when the move fails for another reason.
    std::error_code ignored;
    if (ec && fs::exists(path, ignored) && fs::exists(fs::symlink_status(aside, ignored))) {
        fs::remove_all(aside, ignored);
        ec.clear();
        fs::rename(path, aside, ec);
    }
    if (ec && error) *error = ec.message();
    return !ec;
}

}  // namespace Engine
