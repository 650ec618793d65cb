/*
 * Resolves packaged files to a path or address and loads them through the framework's
 * streaming-asset readers.
 */
#include "sky/catalogue/PackagedData.h"

#include "engine/core/Application.h"
#include "framework/Paths.h"
#include "framework/Utils.h"

namespace Tarq::Sky::PackagedData {

std::string PathOf(const std::string& relativePath) {
    return Paths::PackagedFile(Engine::Application::streamingAssetsPath(), relativePath);
}

std::optional<std::string> ReadBytes(const std::string& pathOrAddress) {
    // Goes to the loader as given: callers with a relative name pass it through PathOf first, as
    // LoadText does itself.
    return Utils::LoadBinaryFromStreamingAssets(pathOrAddress);
}

std::optional<std::string> LoadText(const std::string& relativePath) {
    return Utils::LoadTextFromStreamingAssets(PathOf(relativePath));
}

}  // namespace Tarq::Sky::PackagedData
