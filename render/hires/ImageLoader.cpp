/*
 * Passes image loads to a native library called by entry-point name and brings its answers back to
 * the main thread. Control runs from Load into the decoder, through a static callback and
 * Dispatcher to OnDataLoaded, back into the decoder with a new texture, and by the same route to
 * OnTextureLoaded, which calls the handler. The decoder knows a loader by its number, and a shared
 * map turns that number back into an object. If the library did not load, calls are skipped and a
 * load does not reach its handler.
 */
#include "render/hires/ImageLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/NativePlugin.h"
#include "framework/Dispatcher.h"
#include "services/PluginFormatConverter.h"

namespace Tarq::Sky::HiRes {

namespace {

// The decoder's entry points, looked up by name on first use.
struct Decoder {
    std::shared_ptr<Engine::NativeLibrary> library = Engine::NativePlugin::Load("ZARezoredEvoriv");
    template <typename F>
    F* Get(const char* name) {
        return library ? library->Function<F>(name) : nullptr;
    }
};

Decoder& decoder() {
    static Decoder d;
    return d;
}

template <typename F, typename... A>
void Call(const char* name, A... args) {
    // A name the library lacks is skipped silently. F has to match the native function exactly,
    // since nothing checks the signature behind the looked-up pointer.
    if (F* f = decoder().Get<F>(name)) f(args...);
}

}  // namespace

namespace LoaderPlugin {

ImageLoaderImpl::ImageLoaderImpl(int loaderIndex) {
    // Comes before the decoder learns of this loader, because both of its callbacks post through
    // Dispatcher.
    Dispatcher::Instance()->Ensure();
    Call<void(int)>("__createImageLoader", loaderIndex);
}

void ImageLoaderImpl::LoadImageData(int index, const std::string& textureName) {
    std::string name = textureName;
    std::replace(name.begin(), name.end(), '\\', '/');
    Call<void(int, const char*)>("__loadImageData", index, name.c_str());
}

void ImageLoaderImpl::LoadTexture(int index, Engine::Texture2D& texture) {
    Call<void(int, int, void*)>("__prepareLoadImageTexture", index, texture.GetInstanceID(),
                                texture.GetNativeTexturePtr());
    // The prepare call comes first: it gives the decoder the texture under its instance ID, and
    // the event issued here carries the same ID.
    if (auto* event = decoder().Get<void*()>("GetRenderEventFunc"))
        Engine::GL::IssuePluginEvent(event(), texture.GetInstanceID());
}

void ImageLoaderImpl::FreeTexture(Engine::Texture2D& texture) {
    Call<void(int, void*)>("__prepareFreeImageTexture", texture.GetInstanceID(), texture.GetNativeTexturePtr());
    if (auto* event = decoder().Get<void*()>("GetRenderEventFunc"))
        Engine::GL::IssuePluginEvent(event(), texture.GetInstanceID());
}

void ImageLoaderImpl::RegisterOnDataLoadedCallback(int index, OnImageDataLoadedCallback f) {
    Call<void(int, OnImageDataLoadedCallback)>("__setOnImageDataLoadedCallback", index, f);
}

void ImageLoaderImpl::RegisterOnTextureLoadedCallback(int index, OnImageTextureLoadedCallback f) {
    Call<void(int, OnImageTextureLoadedCallback)>("__setOnImageTextureLoadedCallback", index, f);
}

void ImageLoaderImpl::Destroy(int index) { Call<void(int)>("__destroy", index); }

}  // namespace LoaderPlugin

int ImageLoader::instanceCounter = 0;

std::map<int, ImageLoader*>& ImageLoader::_instancesDict() {
    static std::map<int, ImageLoader*> d;
    return d;
}

ImageLoader::ImageLoader() {
    const int index = instanceCounter;
    _impl = std::make_unique<LoaderPlugin::ImageLoaderImpl>(index);
    // Entered before the callbacks are registered, so that an answer finds its loader.
    _instancesDict()[index] = this;
    ++instanceCounter;
    _impl->RegisterOnDataLoadedCallback(index, &ImageLoader::OnImageDataLoadedAsyncCallback);
    _impl->RegisterOnTextureLoadedCallback(index, &ImageLoader::OnImageTextureLoadedAsyncCallback);
    selfIndex = index;
}

ImageLoader::~ImageLoader() {
    // An earlier Destroy has reset _impl, so the decoder is not told twice.
    if (_impl) Destroy();
    Engine::Log::Info("Destruct ImageLoader");
}

bool ImageLoader::Load(const std::string& name, OnLoadingFinished handler) {
    // A load still pending is logged and then loses its handler uncalled, so wait for the handler
    // before calling Load again.
    if (_currentHandler) Engine::Log::Error("Image loader error");
    _currentHandler = std::move(handler);
    _currentLoadName = name;
    if (_impl) _impl->LoadImageData(selfIndex, name);
    return true;
}

void ImageLoader::FreeTextureMemory(TexturePtr tex) {
    if (!tex) return;
    if (_impl) _impl->FreeTexture(*tex);
    // Drops this reference; the texture object lives on while another owner holds one.
    tex.reset();
}

void ImageLoader::Destroy() {
    Engine::Log::Info("ImageLoader Destroy " + std::to_string(selfIndex));
    if (_impl) _impl->Destroy(selfIndex);
    _instancesDict().erase(selfIndex);
    _currentHandler = nullptr;
    _impl.reset();
}

void ImageLoader::Dispose() { Engine::Log::Info("Dispose ImageLoader"); }

void ImageLoader::OnImageDataLoadedAsyncCallback(int loaderIndex, int width, int height, int format) {
    // The numbers are captured by value and the map is read inside the posted function, so the
    // decoder's thread does not touch it.
    Dispatcher::Add([=] {
        auto& loaders = _instancesDict();
        if (auto it = loaders.find(loaderIndex); it != loaders.end()) it->second->OnDataLoaded(width, height, format);
    });
}

void ImageLoader::OnImageTextureLoadedAsyncCallback(int loaderIndex) {
    Dispatcher::Add([=] {
        auto& loaders = _instancesDict();
        if (auto it = loaders.find(loaderIndex); it != loaders.end()) it->second->OnTextureLoaded();
    });
}

void ImageLoader::OnDataLoaded(int width, int height, int format) {
    const bool oneChannel = PluginFormatConverter::engineFormat(format) == Engine::TextureFormat::Alpha8;
    // The reported size makes the texture that the decoder then fills: a size no texture can have
    // is refused here, and the engine refuses pixels that do not fit the texture made.
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        Engine::Log::Error("Image loader: decoded size " + std::to_string(width) + " x " + std::to_string(height) +
                           " refused for " + _currentLoadName);
        width = height = 1;
    }
    // Held in _texture because LoadTexture passes on a bare reference, and the upload is reported
    // only by the later texture callback.
    _texture = std::make_shared<Engine::Texture2D>(
        width, height, oneChannel ? Engine::TextureFormat::Alpha8 : Engine::TextureFormat::RGB24, false);
    if (_impl) _impl->LoadTexture(selfIndex, *_texture);
}

void ImageLoader::OnTextureLoaded() {
    // State is cleared before the handler runs, so the handler can start the next Load on this
    // loader without tripping the pending check or losing the new request.
    OnLoadingFinished handler = std::move(_currentHandler);
    _currentHandler = nullptr;
    _currentLoadName.clear();
    TexturePtr texture = std::move(_texture);
    if (handler) handler(std::move(texture));
}

}  // namespace Tarq::Sky::HiRes
