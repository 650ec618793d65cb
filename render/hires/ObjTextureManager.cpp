/*
 * Runs a first-in, first-out queue of image loads keyed by path. The path being loaded stays at
 * the queue's front until its callback pops it, which then starts the next. Registrations outlive
 * delivery, so a path is loaded again only after its entry has been erased by a skip or a declined
 * image.
 */
#include "render/hires/ObjTextureManager.h"

#include <algorithm>

namespace Tarq::Sky::HiRes {

bool ObjTextureManager::ObjTextureRequest::OnCompleteRequest(const std::string& path, TexturePtr t,
                                                             const FreeTextureDelegate& freeDelegate) {
    // A null image counts as taken, so the path stays registered and a later Load for it only
    // swaps the owner.
    if (!t) return true;
    return _owner && _owner->SetLoadedTextureIfNeeded(path, _texType, std::move(t), freeDelegate);
}

ObjTextureManager::ObjTextureManager() : _imageLoader(std::make_shared<ImageLoader>()) {}

ObjTextureManager::~ObjTextureManager() { Destroy(); }

void ObjTextureManager::Load(Receiver& receiver, int texType) {
    const std::string path = receiver.GetTexturePath(texType);
    if (auto it = _requests.find(path); it != _requests.end()) {
        // The same address and type: the newest tile there is the one to hand the image to.
        it->second = {&receiver, texType};
        return;
    }
    _queue.push_back(path);
    _requests[path] = {&receiver, texType};
    // Length 1 means nothing was ahead, so loading starts here; otherwise the running load's
    // callback gets to it.
    if (_queue.size() == 1) NextRequest();
}

void ObjTextureManager::Skip(Receiver& receiver, int texType) {
    const std::string path = receiver.GetTexturePath(texType);
    // The entry must survive for the callback, which looks up the owner by this path.
    if (_currentPath && *_currentPath == path) return;
    _requests.erase(path);
    _queue.erase(std::remove(_queue.begin(), _queue.end(), path), _queue.end());
}

void ObjTextureManager::Stop() { _queue.clear(); }

void ObjTextureManager::Destroy() {
    if (_imageLoader) _imageLoader->Destroy();
    _imageLoader.reset();
}

void ObjTextureManager::NextRequest() {
    if (_queue.empty() || !_imageLoader) return;
    _currentPath = _queue.front();
    _imageLoader->Load(*_currentPath, [this](TexturePtr t) { onTextureLoadedCallback(std::move(t)); });
}

void ObjTextureManager::onTextureLoadedCallback(TexturePtr t) {
    const std::string path = _currentPath.value_or(std::string());
    std::shared_ptr<ImageLoader> loader = _imageLoader;
    // Holds the loader weakly: once it is gone, the delegate does nothing.
    FreeTextureDelegate freeDelegate = [weak = std::weak_ptr<ImageLoader>(loader)](TexturePtr tex) {
        if (auto l = weak.lock()) l->FreeTextureMemory(std::move(tex));
    };
    auto it = _requests.find(path);
    const bool taken = it != _requests.end() && it->second.OnCompleteRequest(path, t, freeDelegate);
    if (!taken) {
        if (t && loader) loader->FreeTextureMemory(t);
        // Nobody holds this image: a tile at this address must be able to ask for it again.
        if (it != _requests.end()) _requests.erase(it);
    }
    // Popping before NextRequest keeps the finished path from being loaded again.
    if (!_queue.empty()) _queue.pop_front();
    _currentPath.reset();
    NextRequest();
}

}  // namespace Tarq::Sky::HiRes
