#pragma once
// Tile images decoded off the main thread by the native tile decoder "ZARezoredEvoriv" and
// uploaded by it into engine textures on the render thread.
//
// One load at a time per loader: Load hands the path to the decoder; the decoder's data callback
// (its own thread) only posts to the main thread, where a texture of the reported size is made
// (one 8-bit channel or RGB, no mipmaps) and handed back to the decoder for the upload; the
// texture callback (render thread) again only posts, and on the main thread the handler gets the
// filled texture. Loaders are numbered for the decoder (`selfIndex`, never reused) and found by
// number when a callback comes: callbacks of a destroyed loader find nothing and do nothing.
// Main thread, but for the two static callbacks.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Tarq::Sky::HiRes {

using TexturePtr = std::shared_ptr<Engine::Texture2D>;
using OnImageDataLoadedCallback = void (*)(int loaderIndex, int width, int height, int format);
using OnImageTextureLoadedCallback = void (*)(int loaderIndex);

class IImageLoaderImpl {
public:
    virtual ~IImageLoaderImpl() = default;
    virtual void LoadImageData(int index, const std::string& textureName) = 0;
    virtual void LoadTexture(int index, Engine::Texture2D& texture) = 0;
    virtual void FreeTexture(Engine::Texture2D& texture) = 0;
    virtual void RegisterOnDataLoadedCallback(int index, OnImageDataLoadedCallback delegateFunction) = 0;
    virtual void RegisterOnTextureLoadedCallback(int index, OnImageTextureLoadedCallback delegateFunction) = 0;
    virtual void Destroy(int index) = 0;
};

namespace LoaderPlugin {
// The decoder-backed implementation: each operation is one call of the decoder's entry points.
class ImageLoaderImpl : public IImageLoaderImpl {
public:
    explicit ImageLoaderImpl(int loaderIndex);
    void LoadImageData(int index, const std::string& textureName) override;
    void LoadTexture(int index, Engine::Texture2D& texture) override;
    void FreeTexture(Engine::Texture2D& texture) override;
    void RegisterOnDataLoadedCallback(int index, OnImageDataLoadedCallback delegateFunction) override;
    void RegisterOnTextureLoadedCallback(int index, OnImageTextureLoadedCallback delegateFunction) override;
    void Destroy(int index) override;
};
}  // namespace LoaderPlugin

namespace Null {
// Does nothing.
class ImageLoaderImpl : public IImageLoaderImpl {
public:
    explicit ImageLoaderImpl(int loaderIndex) {}
    void LoadImageData(int, const std::string&) override {}
    void LoadTexture(int, Engine::Texture2D&) override {}
    void FreeTexture(Engine::Texture2D&) override {}
    void RegisterOnDataLoadedCallback(int, OnImageDataLoadedCallback) override {}
    void RegisterOnTextureLoadedCallback(int, OnImageTextureLoadedCallback) override {}
    void Destroy(int) override {}
};
}  // namespace Null

class ImageLoader {
public:
    using OnLoadingFinished = std::function<void(TexturePtr t)>;
    // The largest side of a texture made for a decoded size; a size beyond it (or below 1) is
    // refused before anything is made, and the load completes with a 1 x 1 texture.
    static constexpr int MaxSide = 8192;
    // The decoder answers a file it cannot read (missing, broken, too large) with a grey image of
    // this side; the refused sizes above give 1 x 1. Real tiles are far larger than either.
    static constexpr int PlaceholderSide = 4;
    // Whether the texture is one of those stand-ins rather than a decoded tile image.
    static bool IsPlaceholder(const Engine::Texture2D& t) {
        return (t.width() == PlaceholderSide && t.height() == PlaceholderSide) || (t.width() == 1 && t.height() == 1);
    }

    ImageLoader();
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    bool Load(const std::string& name, OnLoadingFinished handler);
    // Frees the decoder's resources for the texture and destroys it.
    void FreeTextureMemory(TexturePtr tex);
    void Destroy();
    void Dispose();

    int selfIndex = -1;

    static void OnImageDataLoadedAsyncCallback(int loaderIndex, int width, int height, int format);
    static void OnImageTextureLoadedAsyncCallback(int loaderIndex);

private:
    void OnDataLoaded(int width, int height, int format);
    void OnTextureLoaded();

    std::unique_ptr<IImageLoaderImpl> _impl;
    OnLoadingFinished _currentHandler;
    std::string _currentLoadName;
    TexturePtr _texture;

    static int instanceCounter;
    static std::map<int, ImageLoader*>& _instancesDict();
};

}  // namespace Tarq::Sky::HiRes
