#pragma once
// A sound held in memory: mono samples in [-1, 1] at one sample rate. Packaged clips are RIFF WAVE
// files of integer PCM (8, 16 or 32 bits, any number of channels, mixed down to one) or 32-bit
// float PCM; other encodings are refused with a reason. Immutable once made, so one clip may sit
// on several sources at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioClip : public Object {
public:
    AudioClip(int frequency, std::vector<float> samples);

    // Null, with the reason, for bytes that are not such a file.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string& reason);
    // The clip as a 16-bit mono PCM WAVE file (what the sound generator writes).
    std::string ToWav() const;

    // Samples per second.
    int frequency() const { return _frequency; }
    // Seconds.
    double length() const { return _frequency > 0 ? static_cast<double>(_samples.size()) / _frequency : 0; }
    const std::vector<float>& samples() const { return _samples; }

private:
    int _frequency;
    std::vector<float> _samples;
};

}  // namespace Engine
