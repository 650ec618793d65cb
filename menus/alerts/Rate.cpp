/*
 * Turns taps on stars and buttons into a rating reported through two optional callbacks. Awake
 * runs the base class first, then replaces the click handlers of OK and cancel but adds to those
 * of the stars. The check boxes themselves hold the choice, which is why it lasts from one showing
 * to the next.
 */
#include "menus/alerts/Rate.h"

namespace Tarq::Interface::Alerts {

void Rate::Awake() {
    Alert::Awake();
    // This alert reports through its own callbacks, not by button names.
    if (buttonOk) buttonOk->OnButtonClick = {[this](Button*) {
        PlayClick();
        Submit();
        Close();
    }};
    if (buttonCancel) buttonCancel->OnButtonClick = {[this](Button*) {
        PlayClick();
        Dismiss();
        Close();
    }};
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->OnButtonClick.push_back([this, i](Button*) { SelectStar(i); });
}

void Rate::WillOpen() {
    Alert::WillOpen();
    if (_starsInitialized) return;
    _starsInitialized = true;
    for (CheckBox* star : stars)
        if (star) star->SetOn(true);
}

void Rate::SelectStar(size_t index) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetOn(i <= index);
}

int Rate::StarsOn() const {
    int n = 0;
    for (CheckBox* star : stars)
        if (star && star->GetOn()) ++n;
    return n;
}

void Rate::Submit() {
    if (OnSubmit) {
        using Service::UserActionType;
        if (stars.empty() || !stars.front() || !stars.front()->GetOn()) {
            OnSubmit(UserActionType::Ignore);
            return;
        }
        // With five stars this is the fourth, index 5 - 2 = 3; with one or two stars it is the
        // last.
        const CheckBox* high = stars.size() <= 2 ? stars.back() : stars[stars.size() - 2];
        if (high && high->GetOn()) {
            OnSubmit(UserActionType::Like);
            return;
        }
        OnSubmit(UserActionType::Feedback);
    }
    if (OnSubmitWithValue) OnSubmitWithValue(StarsOn());
}

void Rate::Dismiss() {
    if (OnSubmit) OnSubmit(Service::UserActionType::Ignore);
    if (OnSubmitWithValue) OnSubmitWithValue(0);
}

void Rate::OnBackButtonPressed() {
    // Raises the cancel button's own handlers, so the back key also plays the click and reports a
    // dismissal before closing. Without that button the alert just closes.
    if (buttonCancel)
        Button::Raise(buttonCancel->OnButtonClick, buttonCancel);
    else
        Close();
}

}  // namespace Tarq::Interface::Alerts
