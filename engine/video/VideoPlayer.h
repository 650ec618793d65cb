#pragma once
// The engine's video player: its state machine, not a decoder. Prepare opens the film on a worker
// thread and reports on the main thread, at the player's next update: prepareCompleted once the
// film is open, or errorReceived with the reason. Play then advances the film's time by the frame
// time and puts the frame of that time into the player's render texture (the film's size).
//
// Frames come from a frame source that the platform provides (SetFrameSourceFactory). This
// platform has none for films: without a factory, preparing reports "no video decoder on this
// platform". Tests install scripted sources. Main thread, but for the source's Open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class VideoFrameSource {
public:
    virtual ~VideoFrameSource() = default;
    // Worker thread: opens the film at the address; false and the reason when it cannot.
    virtual bool Open(const std::string& url, std::string& error) = 0;
    // Valid once Open succeeded.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Main thread: the picture `seconds` into the film, width * height colours, rows from the
    // bottom.
    virtual void FrameAt(double seconds, std::vector<Color>& pixels) = 0;
};

enum class VideoAudioOutputMode { None, Direct };
enum class VideoRenderMode { RenderTexture, APIOnly };

class VideoPlayer : public Component {
public:
    using SourceFactory = std::function<std::unique_ptr<VideoFrameSource>(const std::string& url)>;
    static constexpr const char* NoDecoderError = "no video decoder on this platform";
    // The platform's decoder; none (the default) means no films can be played.
    static void SetFrameSourceFactory(SourceFactory factory);

    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;

    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return _prepared; }
    bool isPlaying() const { return _playing; }
    // Seconds into the film.
    double time() const { return _time; }
    // The current frame; null before preparation.
    RenderTexture* texture() const { return _texture.get(); }

    Signal<VideoPlayer&> prepareCompleted;
    Signal<VideoPlayer&, const std::string&> errorReceived;

protected:
    void Update() override;

private:
    struct Preparation;
    void ShowFrame();

    std::shared_ptr<Preparation> _preparation;
    std::unique_ptr<VideoFrameSource> _source;
    std::unique_ptr<RenderTexture> _texture;
    std::vector<Color> _pixels;
    bool _prepared = false;
    bool _playing = false;
    double _time = 0;
};

}  // namespace Engine
