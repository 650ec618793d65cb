#include "app_interface/TwoStateButton.h"

namespace Tarq::Zandrel {

namespace {

Engine::GameObject* NodeOf(Interface::Control* c) { return c ? &c->gameObject() : nullptr; }

void ShowLook(Interface::Control* c, bool visible) {
    if (c) Interface::Button::Show(&c->gameObject(), c, visible);
}

}  // namespace

void TwoStateButton::Awake() {
    Button::Awake();
    SetOn(on);
    SetMouseControl(true);
}

void TwoStateButton::SetOn(bool value) {
    on = value;
    // The press handling swaps these two looks from now on.
    normal = NodeOf(on ? onNormal : offNormal);
    pressed = NodeOf(on ? onPressed : offPressed);
    normalControl = on ? onNormal : offNormal;
    pressedControl = on ? onPressed : offPressed;
    ShowLook(offPressed, false);
    ShowLook(onPressed, false);
    ShowLook(offNormal, !on);
    ShowLook(onNormal, on);
}

}  // namespace Tarq::Zandrel
