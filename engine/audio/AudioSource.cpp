/*
 * Moves each playing voice through its clip by the frame's time and gives the spans it passes to
 * the mixer. Play and PlayOneShot only set up voices; Update does the sounding, so a sound is
 * first heard in the next Update. The listener's static pause and volume act on every source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace Engine {

bool AudioListener::pause = false;
float AudioListener::volume = 1;

void AudioListener::ResetForTesting() {
    pause = false;
    volume = 1;
}

void AudioSource::Play() {
    // The voice holds its own reference to the clip, so assigning another clip later changes
    // nothing until the next Play. One-shots sound on.
    _voice = Voice{clip, 0, 1};
    _playing = clip != nullptr;
    _paused = false;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _voice.position = 0;
    _oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (shot) _oneShots.push_back(Voice{std::move(shot), 0, volumeScale});
}

void AudioSource::Update() {
    if (AudioListener::pause) return;
    const double dt = Time::deltaTime();
    if (dt <= 0) return;
    const float master = std::clamp(volume, 0.0f, 1.0f) * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    // Advances a voice by the frame; false once it has ended.
    auto advance = [&](Voice& v, bool looping) {
        // Each pass plays up to the clip's end. A looping 0.1 s clip in a 0.25 s frame is mixed at
        // offsets 0, 0.1 and 0.2 and stands at 0.05 afterwards.
        const double length = v.clip->length();
        double left = dt;
        while (left > 0) {
            const double span = std::min(left, length - v.position);
            if (span > 0)
                AudioMixer::Add(*v.clip, v.position, span, master * std::clamp(v.volumeScale, 0.0f, 1.0f), dt - left);
            v.position += std::max(span, 0.0);
            left -= std::max(span, 0.0);
            if (v.position < length) break;
            // A clip of no length ends even when looping; otherwise left would never shrink and
            // the loop would not finish.
            if (!looping || length <= 0) return false;
            v.position = 0;
        }
        return true;
    };
    // Pausing the source holds only its main voice; the one-shots below go on.
    if (_playing && !_paused && _voice.clip && !advance(_voice, loop)) {
        _playing = false;
        // After a natural end time() reports the clip's length, whereas Stop sets it back to 0.
        _voice.position = _voice.clip->length();
    }
    std::erase_if(_oneShots, [&](Voice& v) { return !advance(v, false); });
}

}  // namespace Engine
