/*
 * Keeps one value from 0 to 1 in step with the finger. Each touch or move turns the position into
 * a fraction of the usable length, stores it in Progress and tells the handlers; layout later
 * reads Progress to place the thumb and stretch the track. Both directions rest on UsableLength
 * and on the track borders noted at start-up, so finger and thumb agree.
 */
#include "ui/widgets/Slider.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

namespace {

Control* ChildControl(Engine::GameObject& node, const char* name) {
    Engine::GameObject* o = Button::Child(node, name);
    return o ? o->GetComponent<Control>() : nullptr;
}

}  // namespace

void Slider::Awake() {
    if (Control* c = ChildControl(gameObject(), "normal")) normal = c;
    if (normal) {
        normal->SetActive(true);
        normal->Anchor[Axis()] = MIN_SIDE;
    }
    if (Control* c = ChildControl(gameObject(), "pressed")) pressed = c;
    if (pressed) {
        pressed->SetActive(false);
        pressed->Anchor[Axis()] = MIN_SIDE;
    }
    if (Control* c = ChildControl(gameObject(), "track")) track = c;
    // Read once here: borders given to the track later do not change the insets.
    _trackBorderMax = track ? track->BorderMax : Engine::Vector2{};
    _trackBorderMin = track ? track->BorderMin : Engine::Vector2{};
    SetMouseControl(true);
}

float Slider::UsableLength() {
    const int k = Axis();
    // Borders are in points: 400 pixels at scale 2 with insets of 25 at each end leave 400 - 2 *
    // 50 = 300.
    const float U = Along(size(), k) - PixelScale() * (Along(_trackBorderMin, k) + Along(_trackBorderMax, k));
    // Insets as long as the control leave nothing to slide along.
    return U > 0 ? U : 0;
}

void Slider::SetProgressByPos(Engine::Vector2 pos) {
    const int k = Axis();
    // Without a usable length the value stays as it was, which also avoids dividing by zero.
    if (Along(size(), k) <= 0) return;
    const float U = UsableLength();
    if (U <= 0) return;
    const float screen = k == 0 ? Engine::Screen::width() / 2.0f : Engine::Screen::height() / 2.0f;
    // The usable length is taken as centred on the control, which holds for equal insets.
    const double t = ((Along(pos, k) - screen) - (Along(position(), k) - U / 2)) / U;
    Progress = std::clamp(t, 0.0, 1.0);
}

void Slider::Raise(bool moving) {
    // The copy keeps the loop valid when a handler changes the list.
    const OnSliderDelegate copy = OnChanged;
    for (const auto& f : copy)
        if (f) f(this, Progress, moving);
}

void Slider::OnBegin(Engine::Vector2 pos) {
    if (normal) normal->SetActive(false);
    if (pressed) pressed->SetActive(true);
    SetProgressByPos(pos);
    Raise(false);
}

void Slider::OnMove(Engine::Vector2 pos, Engine::Vector2) {
    SetProgressByPos(pos);
    Raise(true);
}

void Slider::OnEnd() {
    if (normal) normal->SetActive(true);
    if (pressed) pressed->SetActive(false);
    Raise(false);
    const OnSlideEndDelegate copy = OnSlideEnd;
    for (const auto& f : copy)
        if (f) f(this);
}

void Slider::OnLayout() {
    const int k = Axis();
    const float U = UsableLength();
    const float p = PixelScale();
    // The clamp keeps the thumb on the slider even when code sets Progress outside 0 to 1.
    const float a = std::clamp(static_cast<float>(Progress) * U, 0.0f, U) / p;
    for (Control* look : {normal, pressed})
        if (look) Along(look->BorderMin, k) = a + Along(_trackBorderMin, k) - Along(look->DesignSize, k) / 2;
    if (track) Along(track->DesignSize, k) = a;
}

bool Slider::HitTest(Engine::Vector2 pos) {
    Engine::Vector2 s = size();
    if (normal) Along(s, Axis()) += Along(normal->DesignSize, Axis()) * PixelScale();
    return InRect(position(), s, pos);
}

}  // namespace Tarq::Interface
