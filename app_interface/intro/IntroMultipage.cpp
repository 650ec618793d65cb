/*
 * Leads the user through the introduction's pages and keeps the controls around them in step with
 * the slide shown. A press on next starts a cross-fade and locks the button until the slide view
 * reports the new slide through OnSlideOpen. UpdateButtons works from the current slide and the
 * place list, so on opening it runs after the slide view's Init. Closing fades the slide first,
 * and that fade's callback closes the panel.
 */
#include "app_interface/intro/IntroMultipage.h"

#include <algorithm>

#include "app/core/States.h"
#include "app_interface/ControlExtension.h"
#include "ui/core/FadeClippingPanel.h"
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel::Intro {

using Interface::Control;

namespace {

void Show(Control* c, bool visible) {
    if (c && c->gameObject().activeSelf() != visible) c->SetActive(visible);
}

bool PanelOpen(const Interface::Panel* p) { return p && !p->IsClosed() && p->gameObject().activeInHierarchy(); }

}  // namespace

// With the wanted background missing nothing changes: the other one stays and the buttons keep
// their colours.
void IntroMultipage::SwitchBackground(bool blur) {
    Control* shown = blur ? backgroundBlur : backgroundPicture;
    if (!shown) return;
    Show(backgroundBlur, blur);
    Show(backgroundPicture, !blur);
    for (IntroBlock* b : {locationBlock, notificationsBlock, appTrackingBlock})
        if (b) b->SetButtonsColor(!blur);
}

void IntroMultipage::CloseImmediately() {
    alpha = 0;
    // A closing animation of no length ends as it starts.
    const float openingTime = _openingTime;
    _openingTime = 0;
    Close();
    // Restored so that a later opening or closing takes its usual time.
    _openingTime = openingTime;
}

void IntroMultipage::OnSlideChanged() { SetNextEnabled(true); }

void IntroMultipage::SetNextEnabled(bool enabled) {
    _nextEnabled = enabled;
    if (nextButton) nextButton->SetMouseControl(enabled);
}

void IntroMultipage::OnButtonPressed(Interface::Button* button) {
    if (button && button == nextButton) {
        // The flag is checked here too, since a direct call bypasses MouseControl: two quick
        // presses on slide 0 end on slide 1.
        if (!_nextEnabled || !slideView) return;
        slideView->Next();
        SetNextEnabled(false);
        return;
    }
    BaseIntro::OnButtonPressed(button);
}

void IntroMultipage::OnClosePressed() {
    // The callback holds a weak handle because the panel may be destroyed during the fade; the
    // lock then fails and nothing is closed.
    if (slideView)
        slideView->HideSlide([self = std::weak_ptr<BaseIntro*>(SelfHandle())] {
            if (auto alive = self.lock()) static_cast<IntroMultipage*>(*alive)->CloseImmediately();
        });
    else
        CloseImmediately();
    // Stored at the press: the fade may never end (the application may go first).
    States::shouldShowGreeting = false;
    States::Save();
}

void IntroMultipage::UpdateButtons() {
    BaseIntro::UpdateButtons();
    const bool firstSlide = !slideView || slideView->IsLocationSlide();
    if (firstSlide && IsBlockAvailable(IntroBlockType::Location)) {
        Show(nextButton, false);
        Show(closeButton, false);
    } else {
        // Of two slides, slide 0 gets next and slide 1 gets close; without a slide view close
        // shows.
        const bool last = !slideView || slideView->IsLastSlide();
        Show(nextButton, !last);
        Show(closeButton, last);
    }
    // A missing panel counts as closed, which keeps the location buttons live.
    const bool pickClosed = !PanelOpen(locationPickPanel);
    for (Interface::Button* b : {setCustomLocationButton, setCurrentLocationButton})
        if (b && b->MouseControl() != pickClosed) b->SetMouseControl(pickClosed);
    // The place list opens over the whole screen, but the pages are drawn by the clip frame's own
    // camera after the interface's: they would show through the list. They rest unseen meanwhile.
    if (Engine::Camera* pages = clipPanel ? clipPanel->clippingCamera : nullptr; pages && pages->enabled() != pickClosed)
        pages->SetEnabled(pickClosed);
}

void IntroMultipage::InitializeTexts() {
    BaseIntro::InitializeTexts();
    if (nextButton) ControlExtension::SetAllCaptions(*nextButton, Text("INTRO_BUTTON_NEXT"));
    if (closeButton) ControlExtension::SetAllCaptions(*closeButton, Text("INTRO_BUTTON_CLOSE"));
}

void IntroMultipage::DeactivateBlock(IntroBlockType type) {
    BaseIntro::DeactivateBlock(type);
    if (slideView) slideView->DeactivateSlide(type);
}

void IntroMultipage::OnClick(Engine::Vector2 pos) {
    BaseIntro::OnClick(pos);
    if (PanelOpen(locationPickPanel)) locationPickPanel->Close();
}

void IntroMultipage::OnLayout() {
    BaseIntro::OnLayout();
    if (!clipPanel || !slideView) return;
    const float W = size(true).x, S = slideView->size(true).x;
    // The room beside the slides, at most one slide width per side: W = 1000 and S = 300 leave
    // 350, cut to 300, and a frame of 900; W = 500 gives fades of 100 and a frame of 500.
    clipPanel->leftFade = clipPanel->rightFade = std::min((W - S) * 0.5f, S);
    clipPanel->DesignSize.x = std::min(W, 3 * S);
}

void IntroMultipage::Awake() {
    BaseIntro::Awake();
    // The callback captures a bare this, so OnDestroy clears it.
    if (slideView) slideView->OnSlideOpen = [this] { OnSlideChanged(); };
}

void IntroMultipage::Start() {
    BaseIntro::Start();
    Listen(nextButton);
    Show(nextButton, false);
}

void IntroMultipage::WillOpen() {
    BaseIntro::WillOpen();
    if (slideView) slideView->Init();
    UpdateButtons();
}

void IntroMultipage::OnDestroy() {
    // The next button's handler goes with the panel's handle, dropped by the base step.
    if (slideView) slideView->OnSlideOpen = nullptr;
    BaseIntro::OnDestroy();
}

}  // namespace Tarq::Zandrel::Intro
