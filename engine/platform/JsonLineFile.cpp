/*
 * Appends one JSON value per call to a file as a single line, creating its directory if needed and
 * throwing when the file can't be opened or written.
 */
#include "engine/platform/JsonLineFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace Engine {

void AppendJsonLine(const std::string& path, const nlohmann::json& value) {
    static std::mutex mutex;
    std::string line = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(mutex);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) throw std::runtime_error("can't open " + path + ": " + std::strerror(errno));
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // The close comes first in the condition so that it runs even after a short write; it can also
    // report buffered data that failed to reach the file.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw std::runtime_error("can't write " + path);
}

}  // namespace Engine
