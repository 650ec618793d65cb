/*
 * Takes a message through closed, opening, opened and closing. Open and Close only start a change;
 * Update advances the animation, whose finish callback sets the final state and raises the
 * matching event. The timestamp is set only while the toast is opened, so the timed close cannot
 * cut off the fade-in.
 */
#include "app_interface/Toast.h"

#include "engine/core/Time.h"

namespace Tarq::Zandrel {

double Toast::Now() { return Engine::Time::timeAsDouble(); }

void Toast::Open() {
    if (IsOpened() || IsOpening()) return;
    WillOpen();
}

void Toast::Close() {
    if (IsOpened() || IsOpening()) WillClose();
}

void Toast::WillOpen() {
    _state = PanelState::Opening;
    gameObject().SetActive(true);
    InitAppearance();
    _animation.OnFinish = [this] { DidOpen(); };
    // Starts from the current value: reopened at 0.4 while closing, it runs from 0.4 to 1.
    _animation.StartAnimation(OPENED, _animation.Current(), MathLib::Curve::NonLinear, openingTime);
    OnWillOpen.Raise(this);
}

void Toast::DidOpen() {
    _state = PanelState::Opened;
    didOpenTimestamp = Now();
    OnDidOpen.Raise(this);
}

void Toast::WillClose() {
    _state = PanelState::Closing;
    _animation.OnFinish = [this] { DidClose(); };
    _animation.StartAnimation(CLOSED, _animation.Current(), MathLib::Curve::NonLinear, openingTime);
    didOpenTimestamp.reset();
    OnWillClose.Raise(this);
}

void Toast::DidClose() {
    _state = PanelState::Closed;
    gameObject().SetActive(false);
    OnDidClose.Raise(this);
}

std::optional<std::string> Toast::Text() const {
    if (!Label) return std::nullopt;
    return Label->Text();
}

void Toast::SetText(const std::string& value) {
    if (!Label) return;
    Label->SetText(value);
    if (IsOpened()) didOpenTimestamp = Now();
    SetBackgroundWidth(Label->GetTextWidth(value));
}

void Toast::SetBackgroundWidth(float width) {
    if (!background) return;
    background->Anchor[0] = CENTER;
    // A text 200 wide with side borders of 10 each gives a design width of 180.
    background->DesignSize.x = width - background->BorderMin.x - background->BorderMax.x;
}

void Toast::OnLayout() {
    if (box && Label && box->size(true).x > 0) {
        const Engine::Vector2 room = box->size(true);
        Label->SetExpectedWidthAndHeight(room.x, room.y);
    }
}

void Toast::Update() {
    UpdateAppearanceProgress(_animation.Update(Engine::Time::deltaTime()));
    // Opened at 10.0 with a showTime of 1.5, it starts to close in the first frame after 11.5.
    if (didOpenTimestamp && Now() - *didOpenTimestamp > showTime) Close();
}

}  // namespace Tarq::Zandrel
