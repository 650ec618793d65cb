#pragma once
// The output of the engine's sounds: one mono stream at OutputFrequency. Sources add their spans
// to the frame's buffer while they update (Add); at the end of each frame the buffer goes to the
// sound device and is kept as lastFrame.
//
// The device is opened through SDL on the first frame that holds a sound. When no device can be
// opened (no driver, SDL's "dummy" driver aside, or a failed open) one information line says so
// and the sounds go on silently, still timed by the frames. The device is fed at most a quarter
// second ahead; a frame that would pile up more is left out rather than delayed. Main thread.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr int OutputFrequency = 22050;

    // Mixes `seconds` of the clip from `fromSeconds` on into this frame's buffer at `gain`
    // (clamped into [0, 1]), starting `intoFrame` seconds after the frame's start.
    static void Add(const AudioClip& clip, double fromSeconds, double seconds, float gain, double intoFrame = 0);
    // The samples of the last finished frame (empty when it held no sound).
    static const std::vector<float>& lastFrame();
    // Whether a sound device plays the output (false until the first sound, and without one).
    static bool HasDevice();
    // Tests: forgets the buffers and closes the device, so that the next sound opens it again.
    static void ResetForTesting();
};

}  // namespace Engine
