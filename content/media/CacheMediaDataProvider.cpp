/*
 * Counts the holders of loaded textures and parks those without holders for reuse. LoadTexture
 * asks CachedTexture first; a miss goes to the wrapped loader, whose completion registers the
 * result through CacheElement. Unload takes one holder away and parks the texture at zero. Both
 * states have a map from texture back to identity, which must change together with its
 * counterpart.
 */
#include "content/media/CacheMediaDataProvider.h"

#include <iterator>

#include "engine/math/Random.h"

namespace Tarq::Service::Media {

CacheMediaDataProvider::CacheMediaDataProvider() : CacheMediaDataProvider(std::make_unique<MediaDataProvider>()) {}

CacheMediaDataProvider::CacheMediaDataProvider(std::unique_ptr<IMediaDataProvider> loader)
    : _mediaDataProvider(std::move(loader)) {}

// Tells a completion that arrives during or after destruction to leave the cache alone; the
// caller's own Completion still runs.
CacheMediaDataProvider::~CacheMediaDataProvider() { *_alive = false; }

std::pair<BaseQueueElement, TexturePtr> CacheMediaDataProvider::CachedTexture(const MediaFile& media,
                                                                              const std::string& sourceUrl,
                                                                              bool localOnly) {
    BaseQueueElement identity{media, sourceUrl, localOnly};
    if (auto texture = _texturesCache.GetCachedObj(identity)) {
        _texturesCache.IncrementRefCount(identity, texture);
        return {std::move(identity), std::move(texture)};
    }
    if (auto parked = _toRemove.find(identity); parked != _toRemove.end()) {
        // Moved out before the erase destroys the entry, and removed from both parked maps before
        // it counts as in use.
        TexturePtr texture = std::move(parked->second);
        _toRemove.erase(parked);
        _toRemoveInvert.erase(texture);
        CacheElement(identity, texture);
        return {std::move(identity), std::move(texture)};
    }
    return {std::move(identity), nullptr};
}

void CacheMediaDataProvider::CacheElement(const BaseQueueElement& identity, const TexturePtr& texture) {
    if (_texturesCache.IncrementRefCount(identity, texture) > 0) _texturesCacheInvert[texture] = identity;
}

void CacheMediaDataProvider::LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool localOnly,
                                         LoadingArgsPtr loadingArgs) {
    auto [identity, texture] = CachedTexture(media, sourceUrl, localOnly);
    if (texture) {
        if (loadingArgs && loadingArgs->Completion) loadingArgs->Completion(media, texture);
        return;
    }
    auto completion = [this, alive = std::weak_ptr<bool>(_alive), identity = identity, loadingArgs](
                          const MediaFile& file, TexturePtr delivered) {
        // A null texture is not cached but still reaches the caller.
        if (auto a = alive.lock(); a && *a && delivered) CacheElement(identity, delivered);
        if (loadingArgs && loadingArgs->Completion) loadingArgs->Completion(file, delivered);
    };
    _mediaDataProvider->LoadTexture(
        media, sourceUrl, localOnly,
        std::make_shared<LoadingArgs>(completion, loadingArgs ? loadingArgs->Assurance : TextureLoadAssuranceHandler{}));
}

void CacheMediaDataProvider::Unload(TexturePtr texture) {
    if (!texture) return;
    const int32_t count = _texturesCache.DecrementRefCount(texture);
    if (count == decltype(_texturesCache)::Nothing) {
        // A texture without a count goes back to the loader unless it is parked: one Unload too
        // many must not release what the cache still keeps.
        if (!_toRemoveInvert.count(texture)) _mediaDataProvider->Unload(std::move(texture));
        return;
    }
    if (count > 0) return;
    auto inUse = _texturesCacheInvert.find(texture);
    if (inUse == _texturesCacheInvert.end()) return;
    BaseQueueElement identity = std::move(inUse->second);
    _texturesCacheInvert.erase(inUse);
    // With CacheSize 50 and 50 parked, one is evicted and the new one makes 50 again. The test for
    // empty ends the loop when CacheSize is 0.
    while (static_cast<int>(_toRemove.size()) >= CacheSize && !_toRemove.empty()) {
        const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(_toRemove.size()));
        auto evicted = std::next(_toRemove.begin(), index);
        TexturePtr old = std::move(evicted->second);
        _toRemoveInvert.erase(old);
        _toRemove.erase(evicted);
        _mediaDataProvider->Unload(std::move(old));
    }
    // The texture is copied as a key before the next line moves it; in the reverse order the key
    // would be null.
    _toRemoveInvert[texture] = identity;
    _toRemove[identity] = std::move(texture);
}

bool CacheMediaDataProvider::CanFastLoad(const MediaFile& media, const std::string& sourceUrl) {
    // Looks up the identity with localOnly false, so a texture held under a local-only request
    // does not count. No holder is added.
    BaseQueueElement identity{media, sourceUrl, false};
    return _texturesCache.GetCachedObj(identity) != nullptr || _toRemove.count(identity) > 0;
}

}  // namespace Tarq::Service::Media
