#pragma once
// The engine's sound players. An AudioSource plays one clip at a time (Play, Stop, Pause) and any
// number of one-shot clips over it (PlayOneShot); an AudioListener stands for the ears of the
// scene, and its static pause holds every source where it is.
//
// Playback follows the frame clock, not the sound card: each frame every playing source advances
// by the frame's time and mixes that span of its clips into the frame's output (AudioMixer), so a
// clip of 1.5 s ends after 1.5 s of frames whether a device plays it or not. Loudness is
// volume x (a one-shot's volume scale), each clamped into [0, 1] as it is mixed. Main thread.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        // Seconds into the clip.
        double position = 0;
        float volumeScale = 1;
    };

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause() { _paused = true; }
    void UnPause() { _paused = false; }
    // The clip is playing (one-shots do not count); a paused clip is not playing.
    bool isPlaying() const { return _playing && !_paused; }
    // Seconds into the clip.
    double time() const { return _voice.position; }
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    // The one-shots still sounding, oldest first.
    const std::vector<Voice>& oneShots() const { return _oneShots; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    Voice _voice;
    bool _playing = false;
    bool _paused = false;
    std::vector<Voice> _oneShots;
};

class AudioListener : public Component {
public:
    // While true no source advances or sounds.
    static bool pause;
    // Loudness of everything, clamped into [0, 1].
    static float volume;
    // Tests: back to not paused at full volume.
    static void ResetForTesting();
};

}  // namespace Engine
