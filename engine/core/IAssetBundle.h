#pragma once
// An asset bundle as the loaders that download one see it: typed assets by name, kept until the
// bundle's owner unloads it. Reading a bundle from downloaded bytes is the bundle container's
// job, which installs FromMemory at start-up; while none is installed no bytes hold a bundle.
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

class IAssetBundle {
public:
    virtual ~IAssetBundle() = default;
    // The texture of that name; null when the bundle has no asset of that name or it is no texture.
    virtual std::shared_ptr<Texture2D> LoadTexture(const std::string& name) = 0;
    // Frees the bundle's own data; with unloadAllLoadedObjects also the assets taken from it.
    virtual void Unload(bool unloadAllLoadedObjects) = 0;

    // The bundle those bytes hold; null when they hold none.
    using Reader = std::function<std::shared_ptr<IAssetBundle>(const std::vector<uint8_t>& bytes)>;
    static inline Reader FromMemory;
};

}  // namespace Engine
