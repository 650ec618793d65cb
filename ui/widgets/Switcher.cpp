/*
 * Keeps an on/off state shown by two child buttons, of which SetOn leaves one active, and slides
 * them as a thumb across the track. Taps and flicks both go through UserSetOn, which reports a
 * changed state; calling SetOn directly changes it silently. Update advances the animation and
 * OnLayout reads it to place the thumb.
 */
#include "ui/widgets/Switcher.h"

#include <cmath>

#include "engine/core/Time.h"
#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

void Switcher::Raise(const OnSwitcherDelegate& list, Switcher* who, bool on) {
    const OnSwitcherDelegate copy = list;
    for (const auto& f : copy)
        if (f) f(who, on);
}

void Switcher::Awake() {
    Button::Awake();
    if (!offButton)
        if (Engine::GameObject* o = Child(gameObject(), "off")) offButton = o->GetComponent<Button>();
    if (!onButton)
        if (Engine::GameObject* o = Child(gameObject(), "on")) onButton = o->GetComponent<Button>();
    normalState = normal ? normal->GetComponent<SpriteBase>() : nullptr;
    // Assignment replaces handlers already in the list, so others have to be added after Awake.
    OnButtonClick = {[this](Button*) { UserSetOn(!On, true); }};
    SetMouseControl(true);
}

void Switcher::OnBegin(Engine::Vector2 pos) {
    Button::OnBegin(pos);
    if (offButton) offButton->SetPressed(true);
    if (onButton) onButton->SetPressed(true);
    Raise(OnSwitcherDown, this, On);
}

void Switcher::OnEnd() {
    Button::OnEnd();
    if (offButton) offButton->SetPressed(false);
    if (onButton) onButton->SetPressed(false);
    Raise(OnSwitcherClick, this, On);
}

// Releases the pressed look without raising OnSwitcherClick, which is left to OnEnd.
void Switcher::OnLoseFocus() {
    Button::OnLoseFocus();
    if (offButton) offButton->SetPressed(false);
    if (onButton) onButton->SetPressed(false);
}

void Switcher::SetOn(bool val, bool animated) {
    On = val;
    if (offButton) offButton->SetActive(!val);
    if (onButton) onButton->SetActive(val);
    // From where the previous animation was heading, not from where the thumb stands.
    switcherAnimation.StartAnimation(val ? 1.0f : 0.0f, switcherAnimation.target, MathLib::Curve::NonLinear,
                                     animated ? AnimationTime : 0.0f);
}

void Switcher::UserSetOn(bool val, bool animated) {
    const bool before = On;
    SetOn(val, animated);
    if (On != before) Raise(OnStateChanged, this, On);
}

void Switcher::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    if (deltaTime == 0) return;
    const float speed = deltaPos.x / deltaTime;
    // One flick can span several slide events; while the animation started by the first one runs,
    // the rest are ignored.
    if (std::abs(speed) > FlickSpeed && !switcherAnimation.Processing()) UserSetOn(speed > FlickSpeed, true);
}

void Switcher::OnLayout() {
    if (!normalState) return;
    const float p = PixelScale();
    const float t = normalState->expected_size(this, true).x;
    const float b = (size().x / p - t) / 2;
    const float c = switcherAnimation.Current();
    for (Button* thumb : {offButton, onButton}) {
        if (!thumb) continue;
        const float w = thumb->expected_size(this, true).x;
        // With a widget 100 points wide, a track of 60 and a thumb of 20, the margin b is 20, and
        // at c = 0.5 the thumb stands at 20 + 0.5 × 40 = 40.
        thumb->BorderMin.x = b + WholePixel(c * (t - w));
    }
}

void Switcher::Update() {
    if (switcherAnimation.Processing()) switcherAnimation.Update(Engine::Time::deltaTime());
}

}  // namespace Tarq::Interface
