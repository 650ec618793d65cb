/*
 * Collects the sound of one frame in a shared buffer and hands it to SDL when the frame ends. Add
 * sizes the buffer from the frame clock and sums clips into it; the frame-end subscription, made
 * by the first Add, runs Submit, which turns the buffer into the last frame, opens the device if
 * needed and queues the samples. All of it works on one static State, without locks.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// The buffer belongs to the frame now running and last to the one before it. holdsSound tells
// whether Add was called this frame, even if it mixed only silence.
struct State {
    std::vector<float> buffer;
    std::vector<float> last;
    bool holdsSound = false;
    bool subscribed = false;
    Connection frameEnded;
    // 0: not tried yet; the device id once open.
    SDL_AudioDeviceID device = 0;
    bool tried = false;
    bool initialisedAudio = false;
};

State& S() {
    static State s;
    return s;
}

// Output samples of the frame now running: the frame clock's whole samples, so that frames of
// any length add up to the clock's time.
size_t FrameSamples() {
    // Rounding both ends rather than the duration stops errors from adding up. Frames of 1/64 s
    // are 344.53 samples long; they yield 345, 344, 345 and 344, which is 1378 after 1/16 s.
    const double end = Time::timeAsDouble(), start = end - Time::deltaTime();
    const long long a = std::llround(start * AudioMixer::OutputFrequency);
    const long long b = std::llround(end * AudioMixer::OutputFrequency);
    return b > a ? static_cast<size_t>(b - a) : 0;
}

void Open() {
    State& s = S();
    // Set before anything can fail, so that a failed open is not repeated, or logged again, on
    // every frame with sound.
    s.tried = true;
    std::string why;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // Without sound hardware ALSA's library prints its failed probes to stderr; only the sound
        // servers can still play then. A driver the user names is left alone.
        if (std::getenv("SDL_AUDIODRIVER") == nullptr && ::access("/dev/snd", F_OK) != 0)
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) why = SDL_GetError();
        else s.initialisedAudio = true;
    }
    if (why.empty()) {
        SDL_AudioSpec want{}, have{};
        want.freq = AudioMixer::OutputFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        // With no allowed changes SDL converts to the wanted format itself. The callback left null
        // in want is what permits SDL_QueueAudio.
        s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (s.device == 0) why = SDL_GetError();
        else SDL_PauseAudioDevice(s.device, 0);
    }
    if (s.device == 0)
        Log::Info("AudioMixer.Open: no sound device (" + (why.empty() ? std::string("unknown reason") : why) +
                  "); sounds stay silent");
}

void Submit() {
    State& s = S();
    // The swap reuses both allocations. The cleared buffer then makes the next Add fill it with
    // zeros again.
    s.last.swap(s.buffer);
    if (!s.holdsSound) s.last.clear();
    s.buffer.clear();
    const bool sound = s.holdsSound;
    s.holdsSound = false;
    if (!sound) return;
    if (!s.tried) Open();
    if (s.device == 0) return;
    const Uint32 bytes = static_cast<Uint32>(s.last.size() * sizeof(float));
    // 22050 / 4 is 5512 samples, or 22048 bytes. Frames of 441 samples take 1764 bytes, so with 12
    // of them still queued (21168) a 13th is left out.
    const Uint32 ahead = AudioMixer::OutputFrequency / 4 * sizeof(float);
    if (SDL_GetQueuedAudioSize(s.device) + bytes <= ahead) SDL_QueueAudio(s.device, s.last.data(), bytes);
}

}  // namespace

void AudioMixer::Add(const AudioClip& clip, double fromSeconds, double seconds, float gain, double intoFrame) {
    State& s = S();
    if (!s.subscribed) {
        s.subscribed = true;
        s.frameEnded = FrameLoop::FrameEnded().Subscribe([](long) { Submit(); });
    }
    const size_t n = FrameSamples();
    if (s.buffer.size() != n) s.buffer.assign(n, 0.0f);
    s.holdsSound = true;
    const auto& samples = clip.samples();
    if (samples.empty() || clip.frequency() <= 0) return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    const auto first = static_cast<size_t>(std::max(0.0, std::floor(intoFrame * OutputFrequency)));
    const long long span = std::llround(seconds * OutputFrequency);
    const size_t count = span > 0 ? static_cast<size_t>(span) : 0;
    for (size_t k = 0; k < count && first + k < n; ++k) {
        // Nearest earlier sample of the clip at this output instant.
        const double t = fromSeconds + static_cast<double>(k) / OutputFrequency;
        // At 1000 Hz the outputs 0 to 22 read clip sample 0, and output 23, at 1.04 ms, reads
        // sample 1. fromSeconds must not be negative, as the index is unsigned.
        const auto i = static_cast<size_t>(t * clip.frequency());
        if (i >= samples.size()) break;
        // The sum is clamped after each addition, so the order of the sources matters: 0.8 + 0.8 -
        // 0.5 gives 0.5.
        s.buffer[first + k] = std::clamp(s.buffer[first + k] + samples[i] * gain, -1.0f, 1.0f);
    }
}

const std::vector<float>& AudioMixer::lastFrame() { return S().last; }

bool AudioMixer::HasDevice() { return S().device != 0; }

void AudioMixer::ResetForTesting() {
    State& s = S();
    if (s.device != 0) SDL_CloseAudioDevice(s.device);
    // Audio is shut down only if Open started it. The frame-end subscription is kept, so a later
    // Add does not subscribe twice.
    if (s.initialisedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
    s.tried = false;
    s.initialisedAudio = false;
    s.buffer.clear();
    s.last.clear();
    s.holdsSound = false;
}

}  // namespace Engine
