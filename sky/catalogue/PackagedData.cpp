#include "sky/catalogue/PackagedData.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

#ifndef ZANDREL_GENERATED_DATA_DIR
#define ZANDREL_GENERATED_DATA_DIR ""
#endif

namespace Tarq::Sky::PackagedData {

namespace fs = std::filesystem;

std::string PathOf(const std::string& relativePath) {
    const std::string root = Engine::Application::streamingAssetsPath();
    if (root.find("://") != std::string::npos) return root + "/" + relativePath;
    fs::path packaged = fs::path(root) / relativePath;
    std::error_code ec;
    if (fs::exists(packaged, ec)) return packaged.string();
    const std::string generated = ZANDREL_GENERATED_DATA_DIR;
    if (!generated.empty() && fs::exists(fs::path(generated) / relativePath, ec))
        return (fs::path(generated) / relativePath).string();
    return packaged.string();
}

std::optional<std::string> ReadBytes(const std::string& pathOrAddress) {
    if (pathOrAddress.find("://") != std::string::npos) {
        // This platform installs its packaged data as plain files; an archive address cannot be read.
        Engine::Log::Error("PackagedData: can't read " + pathOrAddress + ": no archive access on this platform");
        return std::nullopt;
    }
    std::ifstream in(pathOrAddress, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::optional<std::string> LoadText(const std::string& relativePath) { return ReadBytes(PathOf(relativePath)); }

}  // namespace Tarq::Sky::PackagedData
