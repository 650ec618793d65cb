#pragma once
// A reference-counted texture cache in front of the media texture loader. A texture it delivered
// is in use while it has holders; a request for the same identity (file, source address,
// local-only flag) is answered at once, inside LoadTexture, and adds a holder. When the last
// holder gives it back it is parked: kept decoded for a later request, up to CacheSize parked
// textures; parking one more first evicts one parked texture chosen at random (Engine::Random).
// A texture is either in use or parked, never both. Requests that go to the loader get the
// caller's assurance but no loading-started call. Main thread.
#include <memory>
#include <unordered_map>
#include <utility>

#include "content/media/MediaDataProvider.h"
#include "resources/loader/IdentifiedRefCounting.h"

namespace Tarq::Service::Media {

class CacheMediaDataProvider : public IMediaDataProvider {
public:
    CacheMediaDataProvider();
    // Over a loader of the caller's (tests, benchmarks).
    explicit CacheMediaDataProvider(std::unique_ptr<IMediaDataProvider> loader);
    ~CacheMediaDataProvider() override;

    int ExpiredDaysLimit() const override { return _mediaDataProvider->ExpiredDaysLimit(); }
    std::string DataFolderPath() const override { return _mediaDataProvider->DataFolderPath(); }
    int SimultaneousLoadsCount() const override { return _mediaDataProvider->SimultaneousLoadsCount(); }
    void ClearOldData() override { _mediaDataProvider->ClearOldData(); }
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& media, const std::string& sourceUrl, bool localOnly,
                     LoadingArgsPtr loadingArgs) override;
    void Unload(TexturePtr texture) override;
    bool CanFastLoad(const MediaFile& media, const std::string& sourceUrl) override;

    // The texture of an identity in use (one holder more) or parked (in use again), else none.
    std::pair<BaseQueueElement, TexturePtr> CachedTexture(const MediaFile& media, const std::string& sourceUrl,
                                                          bool localOnly);
    // One holder more for the texture under the identity.
    void CacheElement(const BaseQueueElement& identity, const TexturePtr& texture);

    int CacheSize = 50;

    // For inspection.
    size_t ParkedCount() const { return _toRemove.size(); }
    int32_t Holders(const BaseQueueElement& identity) const { return _texturesCache.RefCount(identity); }
    bool IsParked(const TexturePtr& texture) const { return _toRemoveInvert.count(texture) > 0; }

private:
    std::unique_ptr<IMediaDataProvider> _mediaDataProvider;
    IdentifiedRefCounting<BaseQueueElement, TexturePtr> _texturesCache;
    std::unordered_map<TexturePtr, BaseQueueElement> _texturesCacheInvert;
    std::unordered_map<BaseQueueElement, TexturePtr> _toRemove;
    std::unordered_map<TexturePtr, BaseQueueElement> _toRemoveInvert;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::Media
