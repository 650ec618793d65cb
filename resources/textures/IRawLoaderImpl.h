#pragma once
// The texture-file worker as the decode queue (RawLoader) sees it. The worker decodes off the
// main thread and reports through the two registered callbacks, from any thread; the queue posts
// each report to the main thread.
#include <functional>
#include <string>

#include "resources/textures/TextureLoadItem.h"

namespace Engine {
class Texture2D;
}

namespace Tarq {

// A level has been read: its width and height and its Engine::TextureFormat; a width of 0 means
// that the decode failed (the reason is logged).
using OnRawDataLoadedCallback = std::function<void(bool sync, int width, int height, int format)>;
// The texture has been filled.
using OnRawTextureLoadedCallback = std::function<void(bool sync)>;

class IRawLoaderImpl {
public:
    virtual ~IRawLoaderImpl() = default;
    // `path` with its extension: a file, or an entry of a package address.
    virtual bool FileExists(const std::string& path) = 0;
    // Starts decoding the item's file for its desired size.
    virtual void LoadTextureData(const TextureLoadItem& item) = 0;
    virtual void LoadTextureDataSynch(const TextureLoadItem& item) = 0;
    // Fills the texture from the level read last; false (logged) when the bytes do not fit it.
    virtual bool LoadTexture(Engine::Texture2D& texture, bool mipmap, bool sync) = 0;
    virtual void FreeTexture(Engine::Texture2D* texture) = 0;
    // Drops the level read last.
    virtual void Reset() = 0;
    virtual void RegisterOnRawDataLoadedCallback(OnRawDataLoadedCallback callback) = 0;
    virtual void RegisterOnRawTextureLoadedCallback(OnRawTextureLoadedCallback callback) = 0;
};

}  // namespace Tarq
