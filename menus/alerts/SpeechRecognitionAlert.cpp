/*
 * Fills the state texts once in Awake and stacks picture, text and then button or image from the
 * top down to find the box height. Each layout pass asks the owner for the state and switches text
 * and controls to match. The sizes follow separately in UpdateLayout, from the control that is
 * active then.
 */
#include "menus/alerts/SpeechRecognitionAlert.h"

#include "framework/AppIdentifier.h"
#include "framework/Localization.h"

namespace Tarq::Interface::Alerts {

namespace {

std::string Common(const char* key) { return Localization::Localize(key, "common"); }

}  // namespace

bool SpeechRecognitionAlert::StateIsActive(RecognitionState state) {
    return state == RecognitionState::Listen || state == RecognitionState::Process || state == RecognitionState::Finishing;
}

void SpeechRecognitionAlert::Awake() {
    SetOkTitle(Common("COMMON_OK"));
    _texts = {{RecognitionState::Listen, Common("COMMON_SPEECH_RECOGNITION_LISTENING")},
              {RecognitionState::Process, Common("COMMON_SPEECH_RECOGNITION_PROCESSING")},
              {RecognitionState::PermissionError,
               ProductNameIdentifier::ReplaceAppName(Common("COMMON_SPEECH_RECOGNITION_PERMISSION_ERROR"))},
              {RecognitionState::FinalError, Common("COMMON_SPEECH_RECOGNITION_FINAL_ERROR")},
              {RecognitionState::Error, Common("COMMON_SPEECH_RECOGNITION_ERROR")},
              {RecognitionState::Unavailable, Common("COMMON_SPEECH_RECOGNITION_UNAVAILABLE")},
              {RecognitionState::Finishing, Common("COMMON_SPEECH_RECOGNITION_PROCESSING")}};
    if (buttonOk) {
        buttonOk->gameObject().SetActive(false);
        if (voiceImage) voiceImage->gameObject().SetActive(false);
    }
    UpdateBoxSizes();
    Alert::Awake();
}

// With a picture 60 high, the text starts at 20 + 60 + 5 = 85. A text 30 high puts the button at
// 85 + 30 + 5 = 120, and a button 40 high makes the box 120 + 40 + 10 = 170.
void SpeechRecognitionAlert::UpdateBoxSizes() {
    if (!boxControl) return;
    float textTop = _boxTopOffsetY;
    if (micPicControl) {
        micPicControl->BorderMax.y = _boxTopOffsetY;
        textTop = micPicControl->DesignSize.y + _boxTopOffsetY + _boxInnerOffsetY;
    }
    float below = textTop;
    if (alertText) {
        alertText->SetExpectedWidth(_alertTextExpectedWidth);
        alertText->BorderMax.y = textTop;
        below = textTop + alertText->DesignSize.y + _boxInnerOffsetY;
    }
    if (buttonOk) buttonOk->BorderMax.y = below;
    // Button and image share one place, since only one of them is meant to show at a time.
    if (voiceImage) voiceImage->BorderMax.y = below;
    Control* lowest = voiceImage && voiceImage->gameObject().activeSelf() ? voiceImage : buttonOk;
    boxControl->DesignSize.y = lowest ? lowest->BorderMax.y + lowest->DesignSize.y + _boxBottomOffsetY : below + _boxBottomOffsetY;
    if (alertAnimation) alertAnimation->Init(boxControl->DesignSize);
}

void SpeechRecognitionAlert::UpdateLayout() {
    const float progress = AppearanceProgress();
    // The box is measured only when fully hidden or fully shown, so its size does not change in
    // the middle of the animation.
    if (AwakeComplete() && (progress == 0 || progress == 1)) UpdateBoxSizes();
}

void SpeechRecognitionAlert::OnLayout() {
    // CurrentState calls the delegate unchecked, and an empty one would throw.
    if (!ChangeRecognitionState) return;
    const RecognitionState state = CurrentState();
    if (auto it = _texts.find(state); it != _texts.end()) SetText(it->second);
    if (state == RecognitionState::Finishing && buttonOk) Button::Raise(buttonOk->OnButtonClick, buttonOk);
    const int value = static_cast<int>(state);
    // A value outside 0 to 6 counts as failed, so the OK button appears; having no text of its
    // own, it leaves the previous one standing.
    const bool failed = state == RecognitionState::PermissionError || state == RecognitionState::FinalError ||
                        state == RecognitionState::Error || state == RecognitionState::Unavailable || value < 0 || value > 6;
    if (buttonOk) buttonOk->SetActive(failed);
    if (voiceImage) voiceImage->SetActive(StateIsActive(state));
    Alert::OnLayout();
}

}  // namespace Tarq::Interface::Alerts
