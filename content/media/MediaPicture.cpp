/*
 * Loads the kinds in a queue one after another, with _downloading holding back the next until the
 * current load ends. New items, resets, reported view sizes and loaded pictures lead to
 * ContinueLoading, which alone picks what to load. A loaded picture goes to the animator before
 * the next stage is requested, while a failure empties the queue. The loader and animator must be
 * on the object when InitDelegates first runs, as it searches once.
 */
#include "content/media/MediaPicture.h"

#include <algorithm>

#include "content/media/Scaler.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace Tarq::Interface {

void MediaPicture::Awake() { InitDelegates(); }

void MediaPicture::Start() {
    if (!_queueFilled) FillQueue();
    // Skipped when Initialize ran earlier and already took the placeholder off the queue.
    if (!_picturesQueue.empty() && _picturesQueue.front() == PictureType::Dummy) {
        if (_animator) _animator->ResetView();
        ContinueLoading();
    }
}

void MediaPicture::OnDestroy() { _subscriptions.clear(); }

void MediaPicture::InitDelegates() {
    // Awake and Initialize both come here, in either order; the guard keeps each event subscribed
    // once.
    if (_initDelegates) return;
    _initDelegates = true;
    for (auto* c : gameObject().GetComponents<Engine::Component>()) {
        if (!_animator) _animator = dynamic_cast<IAnimator*>(c);
        if (!_loader) _loader = dynamic_cast<ILoader*>(c);
    }
    if (_animator) {
        _subscriptions.push_back(_animator->PictureHid().Subscribe([this](Service::Media::TexturePtr t) {
            if (_loader) _loader->Unload(std::move(t));
        }));
        _subscriptions.push_back(_animator->PictureReady().Subscribe([this](Service::Media::TexturePtr t) {
            if (ImageReady) ImageReady(std::move(t));
        }));
        _subscriptions.push_back(_animator->ViewSizeChanged().Subscribe([this](Engine::Vector2 size) {
            _viewSize = size;
            ContinueLoading();
        }));
    }
    if (_loader) {
        _subscriptions.push_back(_loader->PictureLoaded().Subscribe(
            [this](std::shared_ptr<Engine::Material> material, Service::Media::TexturePtr texture) {
                _downloading = false;
                if (_animator) _animator->Animate(std::move(material), std::move(texture));
                ContinueLoading();
            }));
        _subscriptions.push_back(_loader->LoadingFailed().Subscribe([this] {
            _downloading = false;
            _picturesQueue.clear();  // no retry; autoResize may still load later
        }));
    }
}

void MediaPicture::FillQueue() {
    _queueFilled = true;
    _picturesQueue.assign(order.begin(), order.end());
}

void MediaPicture::Initialize(ImageItemPtr media, Service::Media::IMediaDataProvider* provider) {
    _remoteLoadSize = {};
    InitDelegates();
    if (_loader) _loader->Init(std::move(media), provider);
    // The first item after Start or Reset keeps the queue as it stands, so a placeholder already
    // shown is not loaded twice. An item that replaces another refills the queue and lifts the
    // block left by the old load.
    if (_initWithMedia || !_queueFilled) {
        FillQueue();
        if (_animator) _animator->ResetView();
        _downloading = false;
    }
    _initWithMedia = true;
    ContinueLoading();
}

void MediaPicture::Reset() {
    _initWithMedia = false;
    FillQueue();
    if (!_picturesQueue.empty() && _picturesQueue.front() == PictureType::Dummy) {
        if (_animator) _animator->ResetView();
        _downloading = false;
        ContinueLoading();
    }
}

void MediaPicture::ContinueLoading() {
    if (_downloading) return;
    if (!_picturesQueue.empty()) {
        PictureType kind = _picturesQueue.front();
        const bool fullSizeQueued =
            std::find(_picturesQueue.begin(), _picturesQueue.end(), PictureType::FullSize) != _picturesQueue.end();
        // A full-size file that can load fast replaces the whole queue, so no smaller stage
        // follows it.
        if (_initWithMedia && tryFastLoad && !Scaler::IsZero(_viewSize) && fullSizeQueued && _loader &&
            _loader->CanFastLoad(_viewSize)) {
            _picturesQueue.clear();
            LoadPicture(PictureType::FullSize, _viewSize);
            return;
        }
        if (kind == PictureType::Dummy) {
            // Removed before the load, because the loader may report back inside the call and
            // re-enter ContinueLoading, which must then see the next kind.
            _picturesQueue.pop_front();
            LoadPicture(kind, _viewSize);
            return;
        }
        // A file waits for an item and a known area.
        if (!Scaler::IsZero(_viewSize) && _initWithMedia) {
            _picturesQueue.pop_front();
            LoadPicture(kind, _viewSize);
        }
        return;
    }
    if (autoResize && _initWithMedia) {
        // Any change of area counts, a smaller one too: 300 x 200 after 600 x 400 loads again.
        if (!Scaler::IsZero(_viewSize - _remoteLoadSize)) LoadPicture(PictureType::FullSize, _viewSize);
    }
}

void MediaPicture::LoadPicture(PictureType kind, Engine::Vector2 size) {
    if (!_loader) return;
    // Set before the call, since a PictureLoaded raised inside it clears the flag; set afterwards,
    // it would block the later stages.
    _downloading = true;
    switch (kind) {
        case PictureType::FullSize:
            // Recorded on request, so after a failure autoResize does not ask again for the same
            // area.
            _remoteLoadSize = size;
            _loader->Load(size);
            break;
        case PictureType::Thumbnail:
            _loader->Load({0, 0});
            break;
        case PictureType::Dummy:
            _loader->LoadDummy(
                {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
            break;
    }
}

}  // namespace Tarq::Interface
