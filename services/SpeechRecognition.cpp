/*
 * Connects the platform's speech recogniser to the signals of one SpeechRecognition object.
 * Commands go out through a Java plugin object fetched for each call, and results come back
 * through plain function callbacks that the constructor registers with the native library. Those
 * callbacks carry no context, so they find the object through a file-level pointer set by
 * Instance(). The microphone permission takes a separate path, through AndroidPermissions, and
 * ends in the same error and permission events.
 */
#include "services/SpeechRecognition.h"

#include "engine/core/Log.h"
#include "engine/platform/SpeechPlugins.h"
#include "framework/Extensions.h"
#include "framework/JavaHelper.h"

namespace Tarq {

using Engine::SpeechPlugins;
using Engine::SpeechRecognizerNative;
using Engine::Android::JavaClass;
using Engine::Android::JavaObject;

namespace {

// Lets the native callbacks reach the object. It is set by Instance() and never deleted, so it
// stays valid until the process ends.
SpeechRecognition* instance = nullptr;

// Copies the library's strings, so the events do not depend on its buffers. A null entry becomes
// an empty string and keeps its place: "a", null gives two texts, the second empty.
std::vector<std::string> Texts(const char** results, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.emplace_back(results[i] ? results[i] : "");
    return out;
}

void ErrorFromNative(int code, const char* message) { instance->OnError(code, message ? message : ""); }
void ResultFromNative(const char** results, int count) {
    Extensions::Raise(instance->onSpeechRecognitionResult(), Texts(results, count));
}
void PartialFromNative(const char** results, int count) {
    Extensions::Raise(instance->onSpeechRecognitionPartialResult(), Texts(results, count));
}

// The activity is kept in a local so that its raw handle stays valid during the call.
JavaObject Plugin() {
    SpeechPlugins::Install();
    auto activity = JavaHelper::CurrentActivity();
    JavaClass type(SpeechPlugins::RecognitionClassName);
    return type.CallStatic<JavaObject>("getInstance", activity.Raw());
}

}  // namespace

SpeechRecognition* SpeechRecognition::Instance() {
    // A function-local static is initialised once even when several threads arrive together; the
    // same expression fills the pointer used by the callbacks.
    static SpeechRecognition* made = (instance = new SpeechRecognition());
    return made;
}

SpeechRecognition::SpeechRecognition() {
    SpeechPlugins::Install();
    SpeechRecognizerNative::Recognizer_RegisterErrorCallback(&ErrorFromNative);
    SpeechRecognizerNative::Recognizer_RegisterResultCallback(&ResultFromNative);
    SpeechRecognizerNative::Recognizer_RegisterPartialResultCallback(&PartialFromNative);
}

bool SpeechRecognition::isAvailable() {
    SpeechPlugins::Install();
    auto activity = JavaHelper::CurrentActivity();
    JavaClass type(SpeechPlugins::RecognitionClassName);
    return type.CallStatic<bool>("Available", activity.Raw());
}

void SpeechRecognition::RequestAuthorization() {
    if (AndroidPermissions::HasPermissions(AndroidPermissions::RECORD_AUDIO)) {
        OnPermission(true);
        return;
    }
    // Subscribed before the request is sent, so the answer cannot come before there is a listener.
    _permissionAnswer = AndroidPermissions::OnPermissionResult().Subscribe(
        [this](AndroidPermissions::RequestCode, AndroidPermissions::Result result) {
            // Cleared before the events are raised: a handler that asks again stores a new
            // subscription here, which a later reset would drop.
            _permissionAnswer.reset();
            bool granted = result == AndroidPermissions::Result::Granted;
            if (!granted) OnError(1, "No RECORD_AUDIO permission");
            OnPermission(granted);
        });
    AndroidPermissions::RequestPermissions(AndroidPermissions::RECORD_AUDIO, AndroidPermissions::RequestCode::RECORD_AUDIO);
}

void SpeechRecognition::Start(const std::string& localeId) { Plugin().Call("Start", localeId); }

void SpeechRecognition::Stop() { Plugin().Call("Stop"); }

// Serves both the native error callback and a refused permission. The log line holds only the
// message; the code goes to subscribers alone.
void SpeechRecognition::OnError(int32_t code, const std::string& message) {
    Engine::Log::Info("OnError " + message);
    Extensions::Raise(_error, code, message);
}

void SpeechRecognition::OnPermission(bool granted) {
    Engine::Log::Info(std::string("OnPermission ") + (granted ? "True" : "False"));
    Extensions::Raise(_permission, granted);
}

void SpeechRecognition::OnAvailability(bool available) {
    Engine::Log::Info(std::string("OnAvailability ") + (available ? "True" : "False"));
    Extensions::Raise(_availability, available);
}

}  // namespace Tarq
