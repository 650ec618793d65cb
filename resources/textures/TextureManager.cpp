/*
 * Answers a texture request from the table of registered textures, or else joins it to a single
 * decode for its name and size. A miss travels from GetTexture through the raw loader to
 * OnTextureLoaded, which hands the result to the callbacks queued meanwhile but does not register
 * it. New table entries come from AddRef alone, so a texture that nobody registers is decoded
 * again on a later request. The table with its counts has one lock and the waiting callbacks
 * another, and no method holds both at once.
 */
#include "resources/textures/TextureManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Tarq {

namespace {
// The pointer can be emptied, unlike a plain static object: after a reset the next Instance()
// builds a new manager, and references taken before the reset no longer point to a live one.
std::unique_ptr<TextureManager>& Slot() {
    static std::unique_ptr<TextureManager> manager;
    return manager;
}
}  // namespace

TextureManager& TextureManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new TextureManager());
    return *slot;
}

void TextureManager::ResetForTesting() { Slot().reset(); }

TextureManager::TextureManager() : _loader(RawLoader::Create()) {}

void TextureManager::GetTexture(const std::string& name, int32_t desiredSize, TextureCallback callback) {
    const TextureLoadItem item(name, desiredSize);
    std::shared_ptr<Engine::Texture2D> hit;
    {
        std::lock_guard lock(countRef);
        // An entry whose texture was freed holds null here, so it counts as a miss and leads to a
        // new decode.
        if (auto it = loadedTextures.find(item); it != loadedTextures.end()) hit = it->second.t;
    }
    if (hit) {
        callback(hit);
        return;
    }
    bool start = false;
    {
        std::lock_guard lock(loadingLock);
        textureCallbacks[item].push_back(std::move(callback));
        // True only for the first request of an identity; later ones just lengthen the callback
        // list. List and mark change under one lock, so a finishing decode either finds this
        // callback or has already cleared the mark, and then a new decode starts.
        start = loadingTextures.insert(item).second;
    }
    if (start)
        _loader->Load(item, [this](const TextureLoadItem& loaded, std::shared_ptr<Engine::Texture2D> texture) {
            OnTextureLoaded(loaded, std::move(texture));
        });
}

void TextureManager::OnTextureLoaded(const TextureLoadItem& item, std::shared_ptr<Engine::Texture2D> texture) {
    std::vector<TextureCallback> waiting;
    {
        std::lock_guard lock(loadingLock);
        if (loadingTextures.erase(item) == 0) return;  // nobody waits: the texture goes
        if (auto it = textureCallbacks.find(item); it != textureCallbacks.end()) {
            // The list is taken out and the mark cleared before any callback runs, so a callback
            // that asks for the same identity again starts a new decode instead of joining a
            // finished one.
            waiting = std::move(it->second);
            textureCallbacks.erase(it);
        }
    }
    for (auto& callback : waiting) {
        // Caught per callback, so that one failure does not keep the texture from the callers
        // behind it.
        try {
            callback(texture);
        } catch (const std::exception& e) {
            Engine::Log::Error("TextureManager.OnTextureLoaded: a callback for " + item.ToString() + " failed: " + e.what());
        }
    }
}

void TextureManager::AddRef(const std::string& name, int32_t desiredSize, std::shared_ptr<Engine::Texture2D> tex) {
    const TextureLoadItem item(name, desiredSize);
    std::string note;
    {
        std::lock_guard lock(countRef);
        auto it = loadedTextures.find(item);
        if (it == loadedTextures.end()) {
            // The count starts at 0 because the AddRef below adds this holder as well.
            it = loadedTextures.emplace(item, TextureWithInfo{std::move(tex), 0}).first;
        } else if (!it->second.t) {
            note = "WTF???? NULL " + name + " " + std::to_string(desiredSize) + " ";
            // The old count stays: one holder before the texture was freed and one now make 2.
            it->second.SetTexture(std::move(tex));
        } else if (it->second.t != tex) {
            note = "WTF???? " + name + " " + std::to_string(desiredSize) + " already present and not equal";
        }
        // Counts the holder even when its texture differs from the registered one, which stays in
        // place.
        it->second.AddRef();
    }
    if (!note.empty()) Engine::Log::Info(note);
}

void TextureManager::RemoveRef(const std::string& name, int32_t desiredSize) {
    // Must be declared before the lock: locals are destroyed in reverse order, so the mutex is
    // released first and the texture after it.
    std::shared_ptr<Engine::Texture2D> released;  // let go outside the lock
    std::lock_guard lock(countRef);
    auto it = loadedTextures.find(TextureLoadItem(name, desiredSize));
    if (it == loadedTextures.end()) return;
    it->second.RemoveRef();
    if (it->second.links <= 0) {
        released = std::move(it->second.t);
        loadedTextures.erase(it);
    }
}

bool TextureManager::FileExists(const std::string& path) { return _loader->FileExists(path); }

void TextureManager::FreeTextureMemory(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) return;
    {
        std::lock_guard lock(countRef);
        // Searches by pointer through the whole table, since one texture may be registered under
        // several identities. Entries are emptied but not erased, so their holders can still give
        // back their counts.
        for (auto& [item, info] : loadedTextures)
            if (info.t == texture) info.t.reset();
    }
    _loader->FreeTextureMemory(texture);
}

std::shared_ptr<Engine::Texture2D> TextureManager::GetTextureSimple(const std::string& name, int32_t desiredSize) {
    std::lock_guard lock(countRef);
    auto it = loadedTextures.find(TextureLoadItem(name, desiredSize));
    return it == loadedTextures.end() ? nullptr : it->second.t;
}

std::shared_ptr<Engine::Texture2D> TextureManager::LoadTextureSynch(const std::string& name, int32_t desiredSize,
                                                                     bool mipmap) {
    return _loader->LoadTextureSynch(TextureLoadItem(name, desiredSize), mipmap);
}

std::shared_ptr<Engine::Texture2D> TextureManager::LoadTextureSynch(const std::string& name) {
    return LoadTextureSynch(name, TextureLoadItem::DefaultDesiredSize, false);
}

int32_t TextureManager::Links(const std::string& name, int32_t desiredSize) {
    std::lock_guard lock(countRef);
    auto it = loadedTextures.find(TextureLoadItem(name, desiredSize));
    return it == loadedTextures.end() ? 0 : it->second.links;
}

}  // namespace Tarq
