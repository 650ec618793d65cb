#pragma once
// An alert that shows a running speech recognition: the microphone picture, a state text, the
// listening image while the recogniser listens or works, and the OK button once it has failed.
// The owner supplies the state through ChangeRecognitionState; the alert reads it at every
// layout pass, and while the state is Finishing it presses its own OK button. Nothing in the
// application shows it yet. Main thread.
#include <functional>
#include <map>
#include <string>

#include "menus/alerts/Alert.h"

namespace Tarq::Interface::Alerts {

class SpeechRecognitionAlert : public Alert {
public:
    enum class RecognitionState : int32_t {
        Listen = 0,
        Process = 1,
        PermissionError = 2,
        FinalError = 3,
        Error = 4,
        Unavailable = 5,
        Finishing = 6
    };
    using RecognitionStateDelegate = std::function<RecognitionState()>;

    static constexpr float _alertTextExpectedWidth = 240;
    static constexpr float _boxTopOffsetY = 20;
    static constexpr float _boxBottomOffsetY = 10;
    static constexpr float _boxInnerOffsetY = 5;

    Control* voiceImage = nullptr;
    Control* micPicControl = nullptr;
    RecognitionStateDelegate ChangeRecognitionState;

    RecognitionState CurrentState() const { return ChangeRecognitionState(); }
    static bool StateIsActive(RecognitionState state);
    const std::map<RecognitionState, std::string>& Texts() const { return _texts; }

    void OnLayout() override;
    void UpdateLayout() override;

protected:
    void Awake() override;

private:
    void UpdateBoxSizes();
    std::map<RecognitionState, std::string> _texts;
};

}  // namespace Tarq::Interface::Alerts
