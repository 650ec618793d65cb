/*
 * Takes texture requests through the worker one at a time, in two reports: the first gives the
 * size of the decoded level, for which a texture is made and filled, and the second ends the
 * request. The order of requests is in _queue and their handlers are in _requests, keyed by the
 * same item. The item being decoded stays at the head of _queue until Finish, unless it is
 * unloaded. A set _currentLoadItem means the worker is busy, so it must be cleared before
 * StartNext can begin another decode.
 */
#include "resources/textures/RawLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "framework/Dispatcher.h"
#include "resources/textures/RawLoaderImpl.h"

namespace Tarq {

namespace {
// Held weakly, so Instance() gives null once the last owner has let the queue go.
std::weak_ptr<RawLoader>& Current() {
    static std::weak_ptr<RawLoader> instance;
    return instance;
}
}  // namespace

std::shared_ptr<RawLoader> RawLoader::Create(std::unique_ptr<IRawLoaderImpl> impl) {
    if (!impl) impl = std::make_unique<EngineRawLoader::RawLoaderImpl>();
    std::shared_ptr<RawLoader> loader(new RawLoader(std::move(impl)));
    // The reports name this queue: one arriving after it is gone is dropped.
    std::weak_ptr<RawLoader> self = loader;
    // The loader owns the worker and the worker owns these callbacks: a strong pointer here would
    // be a cycle that keeps both alive.
    loader->_impl->RegisterOnRawDataLoadedCallback([self](bool sync, int w, int h, int format) {
        Dispatcher::Add([self, sync, w, h, format] {
            if (auto loader = self.lock()) loader->OnRawDataLoaded(sync, w, h, format);
        });
    });
    loader->_impl->RegisterOnRawTextureLoadedCallback([self](bool sync) {
        Dispatcher::Add([self, sync] {
            if (auto loader = self.lock()) loader->OnRawTextureLoaded(sync);
        });
    });
    Current() = loader;
    return loader;
}

std::shared_ptr<RawLoader> RawLoader::Instance() { return Current().lock(); }

RawLoader::RawLoader(std::unique_ptr<IRawLoaderImpl> impl) : _impl(std::move(impl)) {}

bool RawLoader::Load(const TextureLoadItem& item, OnRawTextureLoadedDelegate handler) {
    // The handler that came first stays; the one given with a repeated request is never called.
    if (_requests.contains(item)) return true;
    _queue.push_back(item);
    _requests.emplace(item, std::move(handler));
    StartNext();
    return true;
}

// _currentLoadItem is left alone: clearing it here would let StartNext begin a second decode
// beside the running one. If the same item is requested again before the report, the running
// decode serves the new handler.
void RawLoader::Unload(const TextureLoadItem& item) {
    _requests.erase(item);
    auto it = std::find(_queue.begin(), _queue.end(), item);
    if (it != _queue.end()) _queue.erase(it);
}

void RawLoader::FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (texture) _impl->FreeTexture(texture.get());
}

bool RawLoader::FileExists(const std::string& path) { return _impl->FileExists(path); }

std::shared_ptr<Engine::Texture2D> RawLoader::LoadTextureSynch(const TextureLoadItem&, bool) {
    Engine::Log::Error("ATTENTION: QLoader.LoadTextureSync doesn't work due to Multithreaded Rendering");
    return nullptr;
}

void RawLoader::StartNext() {
    if (_currentLoadItem) return;
    // Requests unloaded meanwhile have left the queue; the first one left starts.
    if (_queue.empty()) return;
    _currentLoadItem = _queue.front();
    _impl->LoadTextureData(*_currentLoadItem);
}

void RawLoader::Finish(std::shared_ptr<Engine::Texture2D> texture) {
    // A copy, because the reset below destroys the original while the handler still needs the
    // item.
    const TextureLoadItem item = *_currentLoadItem;
    OnRawTextureLoadedDelegate handler;
    if (auto it = _requests.find(item); it != _requests.end()) {
        handler = std::move(it->second);
        _requests.erase(it);
    }
    if (auto it = std::find(_queue.begin(), _queue.end(), item); it != _queue.end()) _queue.erase(it);
    _currentLoadItem.reset();
    _texture.reset();
    // The finished request has left all the members by now, so the handler below may itself call
    // Load or Unload.
    StartNext();
    if (handler) handler(item, std::move(texture));
}

void RawLoader::OnRawDataLoaded(bool sync, int width, int height, int format) {
    if (sync) {
        syncW = width;
        syncH = height;
        syncFormat = format;
        return;
    }
    if (!_currentLoadItem) Engine::Log::Error("GREAT PROBLEM!!! CurrentLoadItem is null!!! How can it be?");
    if (!_currentLoadItem || !_requests.contains(*_currentLoadItem)) {
        // Nobody waits for this decode any more.
        _impl->Reset();
        _currentLoadItem.reset();
        StartNext();
        return;
    }
    if (width <= 0 || height <= 0) {  // the decode failed (logged by the worker)
        Finish(nullptr);
        return;
    }
    _texture = std::make_shared<Engine::Texture2D>(width, height, static_cast<Engine::TextureFormat>(format), false);
    _texture->filterMode = Engine::FilterMode::Bilinear;
    // The worker reports the filled texture in a later frame; a texture its bytes did not fit
    // is not handed on.
    if (!_impl->LoadTexture(*_texture, false, false)) _texture.reset();
}

void RawLoader::OnRawTextureLoaded(bool sync) {
    if (sync) return;
    if (!_currentLoadItem) {
        Engine::Log::Error("GREAT PROBLEM!!! CurrentLoadItem is null!!! How can it be?");
        return;
    }
    // Null after a failed fill, which is how the handler learns of it.
    Finish(_texture);
}

}  // namespace Tarq
