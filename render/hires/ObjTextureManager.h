#pragma once
// The serial request queue of one layer's tile images: at most one image per layer is being
// decoded or uploaded at a time. A path is registered with the tile and texture type that asked
// for it; a second request for a registered path does nothing (the file is decoded once). A
// removed tile's waiting requests leave the queue (Skip); the one in flight completes, and its
// image, which no tile takes any more, is freed at once and its path unregistered, so that a tile
// made later at that address asks for it again. A tile made at that address while the image is
// still in flight becomes the request's owner and takes the image when it arrives.
// Main thread.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "render/hires/ImageLoader.h"

namespace Tarq::Sky::HiRes {

class ObjTextureManager {
public:
    using FreeTextureDelegate = std::function<void(TexturePtr tex)>;
    // What asks for images: a tile.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual std::string GetTexturePath(int texType) const = 0;
        // Takes the image when the tile still shows `path` for the type.
        virtual bool SetLoadedTextureIfNeeded(const std::string& path, int texType, TexturePtr t,
                                              FreeTextureDelegate freeDelegate) = 0;
    };

    struct ObjTextureRequest {
        Receiver* _owner = nullptr;
        int _texType = 0;
        bool OnCompleteRequest(const std::string& path, TexturePtr t, const FreeTextureDelegate& freeDelegate);
    };

    ObjTextureManager();
    ~ObjTextureManager();

    void Load(Receiver& receiver, int texType);
    void Skip(Receiver& receiver, int texType);
    void Stop();
    void Destroy();

    // Tests and diagnostics.
    bool IsRegistered(const std::string& path) const { return _requests.count(path) > 0; }
    const std::deque<std::string>& queue() const { return _queue; }
    const std::optional<std::string>& currentPath() const { return _currentPath; }

private:
    void NextRequest();
    void onTextureLoadedCallback(TexturePtr t);

    std::map<std::string, ObjTextureRequest> _requests;
    std::deque<std::string> _queue;
    std::optional<std::string> _currentPath;
    // Shared with the free delegates of the records, which may outlive the manager.
    std::shared_ptr<ImageLoader> _imageLoader;
};

}  // namespace Tarq::Sky::HiRes
