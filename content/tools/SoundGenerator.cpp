// Build tool: the packaged sound catalogue and its clips, synthesised here (no sound files are
// given), small on purpose: 11 025 Hz, 16-bit mono.
//
//   sound_generator <output data folder>
//
// Writes <output>/Resources/Sounds/sounds.json, the catalogue
//   {"Background": ["Night", "Dawn"], "Buttons": ["Click"], "Stars": ["Chime"]}
// and each clip as <output>/Resources/Sounds/<category>/<name>.wav:
//   Buttons/Click    25 ms burst of 2 kHz falling off at e^(-t / 4 ms);
//   Stars/Chime      0.4 s bell: 880 Hz with a third partial at 2.76 x, falling off at e^(-t / 0.12 s);
//   Background/Night 2 s of an A minor chord (220, 261.6, 329.6 Hz) swelling in and out;
//   Background/Dawn  2 s of a C major chord (261.6, 329.6, 392 Hz) the same way.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;
constexpr int Rate = 11025;

Engine::AudioClip Synth(double seconds, const std::function<double(double)>& wave) {
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(wave(static_cast<double>(i) / Rate));
    return Engine::AudioClip(Rate, std::move(samples));
}

double Sine(double hz, double t) { return std::sin(2 * std::numbers::pi * hz * t); }

// A chord of three tones under a sine-shaped swell over the whole clip.
Engine::AudioClip Chord(double a, double b, double c, double seconds) {
    return Synth(seconds, [=](double t) {
        const double swell = std::sin(std::numbers::pi * t / seconds);
        return 0.25 * swell * (Sine(a, t) + Sine(b, t) + Sine(c, t)) / 3;
    });
}

bool Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound_generator <output data folder>\n";
        return 2;
    }
    const fs::path sounds = fs::path(argv[1]) / "Resources" / "Sounds";
    struct Clip {
        const char* path;
        Engine::AudioClip clip;
    };
    const Clip clips[] = {
        {"Buttons/Click", Synth(0.025, [](double t) { return 0.6 * std::exp(-t / 0.004) * Sine(2000, t); })},
        {"Stars/Chime", Synth(0.4, [](double t) {
             return 0.4 * std::exp(-t / 0.12) * (Sine(880, t) + 0.3 * Sine(880 * 2.76, t)) / 1.3;
         })},
        {"Background/Night", Chord(220, 261.63, 329.63, 2)},
        {"Background/Dawn", Chord(261.63, 329.63, 392, 2)},
    };
    bool ok = Write(sounds / "sounds.json",
                    "{\"Background\": [\"Night\", \"Dawn\"], \"Buttons\": [\"Click\"], \"Stars\": [\"Chime\"]}\n");
    for (const auto& c : clips) ok = Write(sounds / (std::string(c.path) + ".wav"), c.clip.ToWav()) && ok;
    if (!ok) {
        std::cerr << "sound_generator: cannot write under " << sounds << "\n";
        return 1;
    }
    return 0;
}
