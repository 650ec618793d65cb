#pragma once
// The platform's speech plugins on a desktop.
//
// Speech recognition ("com.brevantis.speechrecognition.SpeechRecognitionPlugin": static
// Available(activity), static getInstance(activity); Start(localeId), Stop()) has no engine here:
// Available answers false, and Start reports the error (NotAvailableCode, "not available") through
// the native library's error callback, from a thread of its own as the library does. The native
// library's registration functions are SpeechRecognizerNative's; Emit* hand it results (tests).
//
// Text to speech ("com.brevantis.common.TextToSpeechPlugin": static getInstance(); start(activity)
// -> bool, stop(), speak(text) -> bool, setPreferredEnginePackageName(text), get/set SpeechRate,
// Pitch, Volume) speaks through espeak-ng when it is on PATH, started with an argument vector
// (never a shell); without it speak answers false.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class SpeechRecognizerNative {
public:
    using ErrorCallback = void (*)(int code, const char* message);
    using ResultCallback = void (*)(const char** results, int count);

    static constexpr int NotAvailableCode = 5;

    static void Recognizer_RegisterErrorCallback(ErrorCallback callback);
    static void Recognizer_RegisterResultCallback(ResultCallback callback);
    static void Recognizer_RegisterPartialResultCallback(ResultCallback callback);

    // Calls the registered callback from another thread and waits for it.
    static void EmitError(int code, const std::string& message);
    static void EmitResult(const std::vector<std::string>& results, bool partial);
    static void Reset();
};

class SpeechPlugins {
public:
    static constexpr const char* RecognitionClassName = "com.brevantis.speechrecognition.SpeechRecognitionPlugin";
    static constexpr const char* TextToSpeechClassName = "com.brevantis.common.TextToSpeechPlugin";

    static void Install();
    // Tests: espeak-ng writes a WAV file there instead of playing.
    static void SetSpeechOutputFile(std::optional<std::string> path);
    // Tests: waits for the speech started so far.
    static void WaitForSpeech();
    static std::optional<std::string> PreferredEngine();
    static void Reset();
};

}  // namespace Engine
