/*
 * Drives the platform's speech plugin through the Java bridge. The constructor installs, fetches
 * and starts the plugin; after that each setting and each text is passed on if the plugin object
 * is not null. TextToSpeech::Instance makes the one object that owns this implementation.
 */
#include "services/TextToSpeech.h"

#include "engine/core/Log.h"
#include "engine/platform/SpeechPlugins.h"
#include "framework/JavaHelper.h"

namespace Tarq {

using Engine::SpeechPlugins;
using Engine::Android::JavaClass;
using Engine::Android::JavaObject;

bool TextToSpeechAndroidImpl::UseGoogleEngine = false;

// The order matters: the plugin classes are installed before one is looked up by name, and the
// preferred engine is set before start. UseGoogleEngine is read only here, so a later change has
// no effect on a made object.
TextToSpeechAndroidImpl::TextToSpeechAndroidImpl() {
    SpeechPlugins::Install();
    {
        JavaClass type(SpeechPlugins::TextToSpeechClassName);
        _plugin = type.CallStatic<JavaObject>("getInstance");
    }
    if (UseGoogleEngine) _plugin.Call("setPreferredEnginePackageName", std::string("com.google.android.tts"));
    auto activity = JavaHelper::CurrentActivity();
    _plugin.Call<bool>("start", activity.Raw());
}

float TextToSpeechAndroidImpl::SpeechRate() { return _plugin.IsNull() ? 0 : _plugin.Call<float>("getSpeechRate"); }
void TextToSpeechAndroidImpl::SetSpeechRate(float value) {
    if (!_plugin.IsNull()) _plugin.Call("setSpeechRate", value);
}
float TextToSpeechAndroidImpl::Pitch() { return _plugin.IsNull() ? 0 : _plugin.Call<float>("getPitch"); }
void TextToSpeechAndroidImpl::SetPitch(float value) {
    if (!_plugin.IsNull()) _plugin.Call("setPitch", value);
}
float TextToSpeechAndroidImpl::Volume() { return _plugin.IsNull() ? 0 : _plugin.Call<float>("getVolume"); }
void TextToSpeechAndroidImpl::SetVolume(float value) {
    if (!_plugin.IsNull()) _plugin.Call("setVolume", value);
}

void TextToSpeechAndroidImpl::Speak(const std::string& stringToSpeak, const std::string&) {
    if (!_plugin.IsNull() && !stringToSpeak.empty()) _plugin.Call<bool>("speak", stringToSpeak);
}

// May be called repeatedly, as the destructor calls it too; speech is stopped before the plugin
// object is let go.
void TextToSpeechAndroidImpl::Dispose() {
    if (isDisposed) return;
    if (!_plugin.IsNull()) {
        _plugin.Call("stop");
        _plugin.Dispose();
    }
    isDisposed = true;
}

void TextToSpeechFakeImpl::Speak(const std::string& stringToSpeak, const std::string&) { Engine::Log::Info(stringToSpeak); }

// Never deleted, so its destructor makes no Java calls at process exit.
TextToSpeech* TextToSpeech::Instance() {
    static TextToSpeech* made = new TextToSpeech();
    return made;
}

}  // namespace Tarq
