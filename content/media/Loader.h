#pragma once
// The loading half of a media picture: it chooses the file of a picture item that suits a size,
// asks the media texture loader for it, fails a download that runs longer than loadingLimit
// seconds of real time (counted from the moment the download actually starts; a loader that never
// reports a start sets no limit), keeps the textures it delivered and gives each back when asked
// or when it is re-bound or destroyed. Only one request is waited for at a time: a texture that
// arrives for a replaced or timed-out request is given back at once and never shown. The packaged
// placeholder comes in four sizes so that small pictures hold small textures. Main thread.
#include <memory>
#include <optional>
#include <unordered_set>

#include "content/media/IMediaDataProvider.h"
#include "content/media/MediaItem.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Tarq::Interface {

using ImageItem = Service::Media::MediaItem<Service::Media::ImageContent>;
using ImageItemPtr = std::shared_ptr<ImageItem>;
using Service::Media::MediaFile;

class ILoader {
public:
    using PictureLoadedSignal = Engine::Signal<std::shared_ptr<Engine::Material>, Service::Media::TexturePtr>;
    using LoadingFailedSignal = Engine::Signal<>;
    virtual ~ILoader() = default;
    virtual void Init(ImageItemPtr media, Service::Media::IMediaDataProvider* provider) = 0;
    virtual PictureLoadedSignal& PictureLoaded() = 0;
    virtual LoadingFailedSignal& LoadingFailed() = 0;
    // The file that suits a size (pixels); (0, 0) is the smallest file.
    virtual void Load(Engine::Vector2 size) = 0;
    virtual void LoadDummy(Engine::Vector2 size) = 0;
    virtual void Unload(Service::Media::TexturePtr texture) = 0;
    virtual bool CanFastLoad(Engine::Vector2 size) = 0;
};

namespace LoaderHelper {
// Sorts the item's files by ascending area (in place) and takes the first at least as wide and as
// high as the size (truncated to whole pixels), else the largest; none without files.
std::optional<MediaFile> GetClosestMediaFile(ImageItem* media, Engine::Vector2 preferredSize, bool keepScreenAspect);
// Among the files of the aspect of the one that covers the screen (within 0.05), the first that
// covers the size, else the largest of them; the smallest file when no file has that aspect.
std::optional<MediaFile> GetClosestMediaFileWithScreenAscpect(ImageItem* media, Engine::Vector2 preferredSize);
// "Textures/Gallery/dummy_" and 142, 210, 480 or 1024 by the larger side.
std::string DummyTextureName(Engine::Vector2 size);
}  // namespace LoaderHelper

class Loader : public Engine::Component, public ILoader {
public:
    static constexpr const char* DefaultMaterial = "Materials/SimpleColoredAlpha";

    std::shared_ptr<Engine::Material> dummyMaterial;
    std::shared_ptr<Engine::Material> imageMaterial;
    float loadingLimit = 4;
    bool keepScreenAspect = false;

    ~Loader() override;

    void Init(ImageItemPtr media, Service::Media::IMediaDataProvider* provider) override;
    PictureLoadedSignal& PictureLoaded() override { return _pictureLoaded; }
    LoadingFailedSignal& LoadingFailed() override { return _loadingFailed; }
    void Load(Engine::Vector2 size) override;
    void LoadDummy(Engine::Vector2 size) override;
    void Unload(Service::Media::TexturePtr texture) override;
    bool CanFastLoad(Engine::Vector2 size) override;

    // For inspection.
    bool Waiting() const { return _currentRequest.has_value(); }
    size_t HeldCount() const { return _loadedRemoteTextures.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct RequestTimestamp {
        MediaFile File;
        double _timestamp = 0;
        float _loadingLimit = 4;
        void Start();
        bool TimeIsOver() const;
    };
    bool IsCurrent(const MediaFile& file) const { return _currentRequest && _currentRequest->File == file; }
    void OnRemoteLoaded(const MediaFile& file, Service::Media::TexturePtr texture);
    void UnloadAll();
    std::shared_ptr<Engine::Material> MaterialFrom(const std::shared_ptr<Engine::Material>& templ);

    PictureLoadedSignal _pictureLoaded;
    LoadingFailedSignal _loadingFailed;
    Service::Media::IMediaDataProvider* _dataProvider = nullptr;
    ImageItemPtr _media;
    Service::Media::LoadingArgsPtr _remoteLoadingArgs;
    std::unordered_set<Service::Media::TexturePtr> _loadedRemoteTextures;
    std::optional<RequestTimestamp> _currentRequest;
    std::shared_ptr<Engine::Material> _imageMaterial, _dummyMaterial;
    // Read by the provider's callbacks, which may come after this loader is gone.
    std::shared_ptr<Loader*> _self = std::make_shared<Loader*>(this);
};

}  // namespace Tarq::Interface
