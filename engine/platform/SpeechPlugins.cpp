/*
 * Provides speech recognition that reports itself unavailable, and text to speech that runs
 * espeak-ng as a child process. Install() registers both classes, and each getInstance call builds
 * a new object from lambdas. Recognition errors and results go from the Emit functions to the
 * registered callback on a short-lived thread. A voice has its own rate, pitch, volume and started
 * flag, while the output file, the preferred engine and the list of processes are shared by all
 * voices. One mutex guards this shared state and the callbacks.
 */
#include "engine/platform/SpeechPlugins.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Process.h"

namespace Engine {

using namespace Engine::Android;

namespace {

std::mutex mutex;
SpeechRecognizerNative::ErrorCallback errorCallback = nullptr;
SpeechRecognizerNative::ResultCallback resultCallback = nullptr;
SpeechRecognizerNative::ResultCallback partialCallback = nullptr;

// Owned jointly by the lambdas of one text-to-speech object, so it lives as long as they do. speak
// reads the factors when it is called; a later change doesn't affect speech already started.
struct Voice {
    float rate = 1, pitch = 1, volume = 1;
    bool started = false;
};
std::optional<std::string> outputFile;
std::optional<std::string> preferredEngine;
// Processes started by speak and not yet waited for; WaitForSpeech() empties the list.
std::vector<pid_t> speaking;

// A value of another kind throws just as a missing one does, so a setter that fails leaves the old
// factor in place.
float FloatArg(const Args& a, const std::string& method) {
    if (!a.empty())
        if (auto* f = std::get_if<float>(&a[0])) return *f;
    throw JavaException(method + ": no float");
}

// A factor of the plugin (1 = normal) on one of espeak-ng's whole-number scales. Clamped while
// still a float: converting a float beyond int's range (1e10, infinity) or NaN is undefined.
// NaN speaks at normal.
int EspeakScale(float factor, int normal, int lowest, int highest) {
    if (std::isnan(factor)) return normal;
    // On the rate scale (175, 80, 450) a factor of 2 gives 350, 3 would be 525 and gives 450, and
    // 0.1 would be 17.5 and gives 80.
    return static_cast<int>(std::clamp(factor * static_cast<float>(normal), static_cast<float>(lowest),
                                       static_cast<float>(highest)));
}

std::shared_ptr<ObjectImpl> MakeVoice() {
    auto voice = std::make_shared<Voice>();
    auto tts = std::make_shared<ObjectImpl>(SpeechPlugins::TextToSpeechClassName);
    tts->Define("setPreferredEnginePackageName", [](const Args& a) -> Value {
        std::lock_guard lock(mutex);
        if (!a.empty())
            if (auto* s = std::get_if<std::string>(&a[0])) preferredEngine = *s;
        return {};
    });
    tts->Define("start", [voice](const Args&) -> Value {
        voice->started = true;
        // The voice counts as started even when the program is missing; the answer tells the
        // caller, and speak looks for it again.
        return Process::FindOnPath("espeak-ng").has_value();
    });
    tts->Define("stop", [voice](const Args&) -> Value {
        voice->started = false;
        return {};
    });
    tts->Define("speak", [voice](const Args& a) -> Value {
        if (a.empty() || !std::holds_alternative<std::string>(a[0])) throw JavaException("speak: no text");
        if (!voice->started || !Process::FindOnPath("espeak-ng")) return false;
        // espeak-ng's scales: words per minute 80..450, pitch 0..99, amplitude 0..200.
        std::vector<std::string> argv{"espeak-ng", "-s", std::to_string(EspeakScale(voice->rate, 175, 80, 450)), "-p",
                                      std::to_string(EspeakScale(voice->pitch, 50, 0, 99)), "-a",
                                      std::to_string(EspeakScale(voice->volume, 100, 0, 200))};
        // Held until the process is noted, so a WaitForSpeech() on another thread either comes
        // before this call or finds its pid.
        std::lock_guard lock(mutex);
        if (outputFile) argv.insert(argv.end(), {"-w", *outputFile});
        // Ends the options, so a text that begins with '-' is spoken and not read as an option.
        argv.push_back("--");
        argv.push_back(std::get<std::string>(a[0]));
        auto pid = Process::Spawn(argv);
        if (pid) speaking.push_back(*pid);
        return pid.has_value();
    });
    tts->Define("getSpeechRate", [voice](const Args&) -> Value { return voice->rate; });
    tts->Define("getPitch", [voice](const Args&) -> Value { return voice->pitch; });
    tts->Define("getVolume", [voice](const Args&) -> Value { return voice->volume; });
    tts->Define("setSpeechRate", [voice](const Args& a) -> Value {
        voice->rate = FloatArg(a, "setSpeechRate");
        return {};
    });
    tts->Define("setPitch", [voice](const Args& a) -> Value {
        voice->pitch = FloatArg(a, "setPitch");
        return {};
    });
    tts->Define("setVolume", [voice](const Args& a) -> Value {
        voice->volume = FloatArg(a, "setVolume");
        return {};
    });
    return tts;
}

}  // namespace

void SpeechRecognizerNative::Recognizer_RegisterErrorCallback(ErrorCallback callback) {
    std::lock_guard lock(mutex);
    errorCallback = callback;
}

void SpeechRecognizerNative::Recognizer_RegisterResultCallback(ResultCallback callback) {
    std::lock_guard lock(mutex);
    resultCallback = callback;
}

void SpeechRecognizerNative::Recognizer_RegisterPartialResultCallback(ResultCallback callback) {
    std::lock_guard lock(mutex);
    partialCallback = callback;
}

void SpeechRecognizerNative::EmitError(int code, const std::string& message) {
    ErrorCallback callback;
    {
        // The callback is copied under the lock and called outside it, so it may itself register
        // callbacks or emit without a deadlock.
        std::lock_guard lock(mutex);
        callback = errorCallback;
    }
    if (callback) std::thread([callback, code, message] { callback(code, message.c_str()); }).join();
}

void SpeechRecognizerNative::EmitResult(const std::vector<std::string>& results, bool partial) {
    ResultCallback callback;
    {
        std::lock_guard lock(mutex);
        callback = partial ? partialCallback : resultCallback;
    }
    if (!callback) return;
    std::thread([callback, results] {
        // The pointers lead into this thread's copy of the results and are valid only until the
        // callback returns; a receiver that needs the texts longer must copy them.
        std::vector<const char*> texts;
        for (const auto& r : results) texts.push_back(r.c_str());
        callback(texts.data(), static_cast<int>(texts.size()));
    }).join();
}

void SpeechRecognizerNative::Reset() {
    std::lock_guard lock(mutex);
    errorCallback = nullptr;
    resultCallback = nullptr;
    partialCallback = nullptr;
}

void SpeechPlugins::Install() {
    if (!Bridge::HasClass(RecognitionClassName)) {
        auto type = std::make_shared<ObjectImpl>(RecognitionClassName);
        type->Define("Available", [](const Args&) -> Value { return false; });
        type->Define("getInstance", [](const Args&) -> Value {
            auto plugin = std::make_shared<ObjectImpl>(RecognitionClassName);
            plugin->Define("Start", [](const Args&) -> Value {
                // EmitError waits for its thread, so a registered error callback has already run
                // when Start returns.
                SpeechRecognizerNative::EmitError(SpeechRecognizerNative::NotAvailableCode, "not available");
                return {};
            });
            plugin->Define("Stop", [](const Args&) -> Value { return {}; });
            return plugin;
        });
        Bridge::RegisterClass(type);
    }
    if (!Bridge::HasClass(TextToSpeechClassName)) {
        auto type = std::make_shared<ObjectImpl>(TextToSpeechClassName);
        type->Define("getInstance", [](const Args&) -> Value { return MakeVoice(); });
        Bridge::RegisterClass(type);
    }
}

void SpeechPlugins::SetSpeechOutputFile(std::optional<std::string> path) {
    std::lock_guard lock(mutex);
    outputFile = std::move(path);
}

void SpeechPlugins::WaitForSpeech() {
    std::vector<pid_t> pids;
    {
        std::lock_guard lock(mutex);
        // Taking the whole list at once means each process is waited for by one caller only, and
        // the mutex is free during the wait.
        pids.swap(speaking);
    }
    for (pid_t pid : pids) Process::Wait(pid);
}

std::optional<std::string> SpeechPlugins::PreferredEngine() {
    std::lock_guard lock(mutex);
    return preferredEngine;
}

void SpeechPlugins::Reset() {
    Install();
    // Must come before the lock, because it takes the same mutex.
    WaitForSpeech();
    std::lock_guard lock(mutex);
    outputFile.reset();
    preferredEngine.reset();
}

}  // namespace Engine
