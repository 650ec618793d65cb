/*
 * Runs the player's life from an address to moving pictures. Prepare queues the opening of the
 * film on the thread pool, and the worker leaves its result in a shared Preparation record. Update
 * polls that record on later frames, takes the source over, creates the texture and raises the
 * signals. Once Play has been called on a prepared player, Update advances the time and ShowFrame
 * copies the picture into the texture.
 */
#include "engine/video/VideoPlayer.h"

#include <mutex>
#include <optional>

#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}
VideoPlayer::SourceFactory& Factory() {
    static VideoPlayer::SourceFactory factory;
    return factory;
}

}  // namespace

// What the worker hands back: the opened source, or the reason it failed. Shared with the worker,
// so a player destroyed meanwhile leaves it to the worker alone.
struct VideoPlayer::Preparation {
    // Guards the fields below. Once done is true the worker doesn't touch them again, and Update
    // may move them out.
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<VideoFrameSource> source;
    std::string error;
};

void VideoPlayer::SetFrameSourceFactory(SourceFactory factory) {
    std::lock_guard lock(FactoryMutex());
    Factory() = std::move(factory);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    // A second call while preparing, or after success, does nothing. A failed preparation clears
    // _preparation in Update, so Prepare can then be tried again.
    if (_prepared || _preparation) return;
    auto preparation = std::make_shared<Preparation>();
    _preparation = preparation;
    SourceFactory factory;
    {
        std::lock_guard lock(FactoryMutex());
        // Copied so that the worker can call the factory without holding the lock, whatever is
        // installed meanwhile.
        factory = Factory();
    }
    // The error is only stored here; Update raises it, so listeners are never called from inside
    // Prepare.
    if (!factory) {
        std::lock_guard lock(preparation->mutex);
        preparation->error = NoDecoderError;
        preparation->done = true;
        return;
    }
    // Captures copies and never the player itself, which may be destroyed or given another url
    // while the worker runs.
    ThreadPool::Shared().QueueUserWorkItem([preparation, factory, address = url] {
        std::unique_ptr<VideoFrameSource> source;
        std::string error;
        try {
            source = factory(address);
            if (!source)
                error = NoDecoderError;
            else if (!source->Open(address, error))
                source.reset();
        } catch (const std::exception& e) {
            source.reset();
            error = e.what();
        }
        // Keeps the rule that a missing source comes with a reason, even if Open returned false
        // without one.
        if (!source && error.empty()) error = "can't open " + address;
        std::lock_guard lock(preparation->mutex);
        preparation->source = std::move(source);
        preparation->error = std::move(error);
        preparation->done = true;
    });
}

void VideoPlayer::Play() {
    // An unprepared player only starts preparing and _playing stays false, so Play has to be
    // called again after prepareCompleted.
    if (!_prepared) {
        Prepare();
        return;
    }
    _playing = true;
    ShowFrame();
}

// The source and texture stay, so a later Play starts from time 0 without preparing again; the
// texture keeps its last picture until then.
void VideoPlayer::Stop() {
    _playing = false;
    _time = 0;
}

void VideoPlayer::Update() {
    if (_preparation) {
        std::unique_ptr<VideoFrameSource> source;
        std::string error;
        {
            std::lock_guard lock(_preparation->mutex);
            if (!_preparation->done) return;
            source = std::move(_preparation->source);
            error = std::move(_preparation->error);
        }
        // Cleared before the signals are raised and after the lock is released, so a listener can
        // call Prepare or Play from its handler.
        _preparation.reset();
        if (!source) {
            errorReceived.Raise(*this, error);
            return;
        }
        _source = std::move(source);
        // The size can be read only now, because it is valid once Open has succeeded.
        _texture = std::make_unique<RenderTexture>(_source->width(), _source->height(), RenderTextureFormat::ARGB32);
        _prepared = true;
        prepareCompleted.Raise(*this);
        return;
    }
    if (_playing) {
        _time += Time::deltaTime();
        ShowFrame();
    }
}

void VideoPlayer::ShowFrame() {
    if (!_source || !_texture) return;
    const int w = _texture->width(), h = _texture->height();
    // Refilled for each frame, so pixels the source doesn't write come out opaque black instead of
    // showing the previous picture.
    _pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Color(0, 0, 0, 1));
    _source->FrameAt(_time, _pixels);
    // Pixels lie row by row: with a width of 4, pixel (1, 1) is element 1 * 4 + 1 = 5.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) _texture->SetPixel(x, y, _pixels[static_cast<size_t>(y) * w + x]);
}

}  // namespace Engine
