/*
 * Finds a button's looks among its children on waking, swaps the pair as the touch callbacks
 * arrive, and passes each touch on to its callback list. The looks change before the handlers run,
 * so a handler that sets new looks has the last word.
 */
#include "ui/widgets/Button.h"

#include "ui/text/SpriteBase.h"

namespace Tarq::Interface {

Engine::GameObject* Button::Child(Engine::GameObject& node, const char* name) {
    for (Engine::GameObject* c : node.children())
        if (c->name() == name) return c;
    return nullptr;
}

void Button::Show(Engine::GameObject* look, Control* control, bool visible) {
    if (control) control->SetActive(visible);
    if (look) look->SetActive(visible);
}

void Button::Raise(const OnClickDelegate& list, Button* who) {
    const OnClickDelegate copy = list;  // a handler may replace the list
    for (const auto& f : copy)
        if (f) f(who);
}

void Button::Awake() {
    // A look assigned before waking is kept; the lookup by child name only fills a gap.
    if (!normal) normal = Child(gameObject(), "normal");
    if (!pressed) pressed = Child(gameObject(), "pressed");
    normalControl = normal ? normal->GetComponent<Control>() : nullptr;
    pressedControl = pressed ? pressed->GetComponent<Control>() : nullptr;
    Show(normal, normalControl, true);
    Show(pressed, pressedControl, false);
}

void Button::OnBegin(Engine::Vector2) {
    SetPressed(true);
    Raise(OnButtonDown, this);
}

void Button::OnEnd() {
    SetPressed(false);
    Raise(OnButtonUp, this);
}

void Button::OnLoseFocus() { SetPressed(false); }

void Button::OnClick(Engine::Vector2) { Raise(OnButtonClick, this); }

void Button::On3DTouch(Engine::Vector2, float pressure, float maxPressure) {
    // Written as a negated comparison so that a NaN pressure is dropped too, along with exactly 1.
    if (!(pressure > 1)) return;
    const On3DTouchDelegate copy = OnButton3DTouch;
    for (const auto& f : copy)
        if (f) f(this, pressure, maxPressure);
}

void Button::SetPressed(bool pressedState) {
    Show(normal, normalControl, !pressedState);
    Show(pressed, pressedControl, pressedState);
}

void Button::SetButtonStates(Engine::GameObject* extNormal, Engine::GameObject* extPressed) {
    normal = extNormal;
    pressed = extPressed;
    normalControl = normal ? normal->GetComponent<Control>() : nullptr;
    pressedControl = pressed ? pressed->GetComponent<Control>() : nullptr;
    // New looks start released, even when they are set during a touch.
    SetPressed(false);
}

void ButtonDisabled::Awake() {
    Button::Awake();
    if (!disabled)
        if (Engine::GameObject* d = Child(gameObject(), "disabled")) disabled = d->GetComponent<Control>();
    if (disabled) disabled->SetActive(false);
}

// The state is not stored: the activity of the "disabled" look is the state. Without that look the
// button counts as enabled and SetEnabled does nothing.
bool ButtonDisabled::Enabled() const { return !disabled || !disabled->gameObject().activeSelf(); }

void ButtonDisabled::SetEnabled(bool value) {
    if (!disabled || disabled->gameObject().activeSelf() == !value) return;
    disabled->SetActive(!value);
    SetMouseControl(value);
    if (normalControl) normalControl->SetActive(value);
}

void ButtonDisabled::SetTexture(const Sprite* icon) {
    // The cast gives null for a missing look and for a plain control, so both are skipped.
    for (Control* c : {normalControl, pressedControl, disabled})
        if (auto* s = dynamic_cast<SpriteBase*>(c)) s->CopyUV(icon);
}

}  // namespace Tarq::Interface
