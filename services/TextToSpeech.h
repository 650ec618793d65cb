#pragma once
// Text read aloud through the platform's text-to-speech plugin. One instance, made on first use.
#include <memory>
#include <string>

#include "engine/platform/AndroidBridge.h"

namespace Tarq {

class ITextToSpeechImpl {
public:
    virtual ~ITextToSpeechImpl() = default;
    virtual float SpeechRate() = 0;
    virtual void SetSpeechRate(float value) = 0;
    virtual float Pitch() = 0;
    virtual void SetPitch(float value) = 0;
    virtual float Volume() = 0;
    virtual void SetVolume(float value) = 0;
    virtual void Speak(const std::string& stringToSpeak, const std::string& localeId) = 0;
    virtual bool IsAvailable() = 0;
};

class TextToSpeechAndroidImpl : public ITextToSpeechImpl {
public:
    // Set by the application before the first use to prefer Google's engine.
    static bool UseGoogleEngine;

    TextToSpeechAndroidImpl();
    ~TextToSpeechAndroidImpl() override { Dispose(); }

    float SpeechRate() override;
    void SetSpeechRate(float value) override;
    float Pitch() override;
    void SetPitch(float value) override;
    float Volume() override;
    void SetVolume(float value) override;
    // The plugin speaks in its own language: the locale id is not passed on.
    void Speak(const std::string& stringToSpeak, const std::string& localeId) override;
    bool IsAvailable() override { return true; }
    void Dispose();
    bool IsDisposed() const { return isDisposed; }

private:
    Engine::Android::JavaObject _plugin;
    bool isDisposed = false;
};

// For platforms without the plugin: the values are kept, the text goes to the log.
class TextToSpeechFakeImpl : public ITextToSpeechImpl {
public:
    float SpeechRate() override { return _speechrate; }
    void SetSpeechRate(float value) override { _speechrate = value; }
    float Pitch() override { return _pitch; }
    void SetPitch(float value) override { _pitch = value; }
    float Volume() override { return _volume; }
    void SetVolume(float value) override { _volume = value; }
    void Speak(const std::string& stringToSpeak, const std::string& localeId) override;
    bool IsAvailable() override { return true; }

private:
    float _speechrate = 1.0f, _pitch = 1.0f, _volume = 1.0f;
};

class TextToSpeech {
public:
    static TextToSpeech* Instance();

    float SpeechRate() { return impl->SpeechRate(); }
    void SetSpeechRate(float value) { impl->SetSpeechRate(value); }
    float Pitch() { return impl->Pitch(); }
    void SetPitch(float value) { impl->SetPitch(value); }
    float Volume() { return impl->Volume(); }
    void SetVolume(float value) { impl->SetVolume(value); }
    void Speak(const std::string& stringToSpeak, const std::string& localeId) { impl->Speak(stringToSpeak, localeId); }
    bool IsAvailable() { return impl->IsAvailable(); }

private:
    TextToSpeech() : impl(std::make_unique<TextToSpeechAndroidImpl>()) {}
    std::unique_ptr<ITextToSpeechImpl> impl;
};

}  // namespace Tarq
