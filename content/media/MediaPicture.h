#pragma once
// A picture of the media service shown in stages: the packaged placeholder at once, then the
// smallest file, then the file that suits the area, and again a larger file when the area grows
// (autoResize). It decides what to load next; the loader (ILoader) fetches and the animator
// (IAnimator) shows, both components of the same object. A failed or timed-out download ends the
// stages: the picture keeps what it shows. Main thread.
#include <deque>
#include <functional>
#include <vector>

#include "content/media/IAnimator.h"
#include "content/media/Loader.h"
#include "engine/core/Component.h"

namespace Tarq::Interface {

enum class PictureType : int32_t { Dummy = 0, Thumbnail = 1, FullSize = 2 };

class MediaPicture : public Engine::Component {
public:
    std::vector<PictureType> order{PictureType::Dummy, PictureType::Thumbnail, PictureType::FullSize};
    bool autoResize = false;
    bool tryFastLoad = false;
    // Called when a picture is fully shown.
    std::function<void(Service::Media::TexturePtr)> ImageReady;

    // Shows the item: a second call restarts from the first kind with the view reset.
    void Initialize(ImageItemPtr media, Service::Media::IMediaDataProvider* provider);
    // Forgets the item and shows the placeholder again when the order starts with it.
    void Reset();
    IAnimator* Animator() const { return _animator; }
    ILoader* Loader() const { return _loader; }
    bool Downloading() const { return _downloading; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitDelegates();
    void FillQueue();
    void ContinueLoading();
    void LoadPicture(PictureType kind, Engine::Vector2 size);

    std::deque<PictureType> _picturesQueue;
    bool _downloading = false;
    bool _initWithMedia = false;
    IAnimator* _animator = nullptr;
    ILoader* _loader = nullptr;
    bool _initDelegates = false;
    // The queue is taken from order when the component starts or is first given an item, so
    // that order may be set after the component is added.
    bool _queueFilled = false;
    Engine::Vector2 _viewSize{};
    Engine::Vector2 _remoteLoadSize{};
    std::vector<Engine::Connection> _subscriptions;
};

}  // namespace Tarq::Interface
