#pragma once
// The shared cache of textures decoded from texture files (DDS or PVR, see RawReader.h). A
// texture is identified by its file path without extension and a desired size (the texture edge
// in pixels; the file's level nearest below it is read). At most one decode runs per identity,
// and its result goes to every caller waiting for it, in the order they asked; the callers that
// keep the texture register it with AddRef and give it back with RemoveRef, and the last
// RemoveRef lets it go. A failed decode delivers a null texture.
//
// Ownership: textures are shared (std::shared_ptr). The manager holds a registered texture until
// its last RemoveRef; "freeing" a texture (FreeTextureMemory) makes the manager forget it, and
// it is destroyed once no holder keeps it.
//
// Threads: called on the main thread; the decodes run on a worker thread (RawLoader). Two locks
// guard the bookkeeping (the registered textures and their counts; the decodes in flight and
// their waiting callbacks); no callback is ever called while either is held, so a callback may
// ask for or register textures itself.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "resources/textures/RawLoader.h"
#include "resources/textures/TextureLoadItem.h"

namespace Engine {
class Texture2D;
}

namespace Tarq {

class TextureManager {
public:
    using TextureCallback = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    struct TextureWithInfo {
        std::shared_ptr<Engine::Texture2D> t;
        int32_t links = 0;
        void AddRef() { ++links; }
        void RemoveRef() { --links; }
        void SetTexture(std::shared_ptr<Engine::Texture2D> texture) { t = std::move(texture); }
    };

    static TextureManager& Instance();

    // Delivers the texture of (name, desiredSize): inside the call when one is registered, else
    // on the main thread after a decode (null when it failed). The callback is required.
    void GetTexture(const std::string& name, int32_t desiredSize, TextureCallback callback);
    // Registers `tex` as the texture of (name, desiredSize), or counts one more holder of the one
    // registered (taking `tex` in place of a registered texture that is gone).
    void AddRef(const std::string& name, int32_t desiredSize, std::shared_ptr<Engine::Texture2D> tex);
    // One holder less; the last one lets the texture go. An identity not registered is ignored.
    void RemoveRef(const std::string& name, int32_t desiredSize);
    // `path` with its extension: a file, or a "jar:file:" package address (asked of the platform).
    bool FileExists(const std::string& path);
    // Forgets the texture wherever the manager holds it (a registration keeps its count).
    void FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture);
    // The registered texture, or null.
    std::shared_ptr<Engine::Texture2D> GetTextureSimple(const std::string& name, int32_t desiredSize);
    // Not supported (logged, null): textures are decoded on a worker thread only.
    std::shared_ptr<Engine::Texture2D> LoadTextureSynch(const std::string& name, int32_t desiredSize, bool mipmap);
    std::shared_ptr<Engine::Texture2D> LoadTextureSynch(const std::string& name);

    // The holders counted for an identity (0 when it is not registered).
    int32_t Links(const std::string& name, int32_t desiredSize);
    RawLoader& loader() { return *_loader; }

    // Tests: a fresh manager and queue (waits for a decode still running).
    static void ResetForTesting();

private:
    TextureManager();
    void OnTextureLoaded(const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> texture);

    std::mutex countRef;  // loadedTextures and the counts
    std::unordered_map<TextureLoadItem, TextureWithInfo, TextureLoadItem::Hash> loadedTextures;
    std::mutex loadingLock;  // loadingTextures and textureCallbacks
    std::unordered_set<TextureLoadItem, TextureLoadItem::Hash> loadingTextures;
    std::unordered_map<TextureLoadItem, std::vector<TextureCallback>, TextureLoadItem::Hash> textureCallbacks;
    std::shared_ptr<RawLoader> _loader;
};

}  // namespace Tarq
