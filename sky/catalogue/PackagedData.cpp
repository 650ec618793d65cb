#include "sky/catalogue/PackagedData.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "framework/Utils.h"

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
    return Utils::LoadBinaryFromStreamingAssets(pathOrAddress);
}

std::optional<std::string> LoadText(const std::string& relativePath) {
    return Utils::LoadTextFromStreamingAssets(PathOf(relativePath));
}

}  // namespace Tarq::Sky::PackagedData
