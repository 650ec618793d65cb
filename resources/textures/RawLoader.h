#pragma once
// The decode queue of the texture manager: requests wait in arrival order and are decoded one at
// a time by the worker; each finished request hands its texture (null when the decode failed) to
// its handler on the main thread, and the next one starts. The worker's reports come from its
// thread and are posted to the main thread (Dispatcher::Add); reports of a queue that is gone
// are dropped. Main thread.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "resources/textures/IRawLoaderImpl.h"
#include "resources/textures/TextureLoadItem.h"

namespace Engine {
class Texture2D;
}

namespace Tarq {

class RawLoader : public std::enable_shared_from_this<RawLoader> {
public:
    using OnRawTextureLoadedDelegate =
        std::function<void(const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> texture)>;

    // A queue over the worker (the file worker when none is given); it becomes Instance().
    static std::shared_ptr<RawLoader> Create(std::unique_ptr<IRawLoaderImpl> impl = nullptr);
    static std::shared_ptr<RawLoader> Instance();

    // Queues a request (a request for an item already queued is ignored); always true.
    bool Load(const TextureLoadItem& item, OnRawTextureLoadedDelegate handler);
    // Removes a queued request and its handler; a decode in progress for it is dropped when it
    // reports.
    void Unload(const TextureLoadItem& item);
    void FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture);
    bool FileExists(const std::string& path);
    // Not supported (logged): textures are filled on the main thread after a threaded decode.
    std::shared_ptr<Engine::Texture2D> LoadTextureSynch(const TextureLoadItem& item, bool mipmap);

    // The request being decoded.
    const std::optional<TextureLoadItem>& currentLoadItem() const { return _currentLoadItem; }
    size_t queued() const { return _queue.size(); }

    // The worker's reports, on the main thread.
    void OnRawDataLoaded(bool sync, int width, int height, int format);
    void OnRawTextureLoaded(bool sync);

private:
    explicit RawLoader(std::unique_ptr<IRawLoaderImpl> impl);
    void StartNext();
    // Ends the current request: the next one starts, then the handler gets the texture.
    void Finish(std::shared_ptr<Engine::Texture2D> texture);

    std::deque<TextureLoadItem> _queue;
    std::unordered_map<TextureLoadItem, OnRawTextureLoadedDelegate, TextureLoadItem::Hash> _requests;
    std::optional<TextureLoadItem> _currentLoadItem;
    std::shared_ptr<Engine::Texture2D> _texture;
    std::unique_ptr<IRawLoaderImpl> _impl;
    int syncW = 0, syncH = 0, syncFormat = 0;
};

}  // namespace Tarq
