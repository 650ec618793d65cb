#pragma once
// Speech to text through the platform's speech plugin. The plugin's native library calls back on
// its own threads and the events are raised there: a subscriber that touches the interface posts
// its work to the main thread itself. One instance, made on first use.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "services/AndroidPermissions.h"

namespace Tarq {

class SpeechRecognition {
public:
    static SpeechRecognition* Instance();

    Engine::Signal<bool>& onSpeechRecognitionPermission() { return _permission; }
    Engine::Signal<int32_t, const std::string&>& onSpeechRecognitionError() { return _error; }
    Engine::Signal<bool>& onSpeechRecognitionAvailabilityChange() { return _availability; }
    Engine::Signal<const std::vector<std::string>&>& onSpeechRecognitionResult() { return _result; }
    Engine::Signal<const std::vector<std::string>&>& onSpeechRecognitionPartialResult() { return _partial; }

    bool isAvailable();
    // Raises the permission event (true at once when granted; else after the answer, a refusal
    // first raising the error event with code 1).
    void RequestAuthorization();
    void Start(const std::string& localeId);
    void Stop();

    void OnError(int32_t code, const std::string& message);
    void OnPermission(bool granted);
    void OnAvailability(bool available);

private:
    SpeechRecognition();

    Engine::Signal<bool> _permission;
    Engine::Signal<int32_t, const std::string&> _error;
    Engine::Signal<bool> _availability;
    Engine::Signal<const std::vector<std::string>&> _result, _partial;
    Engine::Connection _permissionAnswer;
};

}  // namespace Tarq
