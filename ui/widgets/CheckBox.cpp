/*
 * Sends the reset on waking and the flip on each click through the virtual SetOn, so an override
 * sees both, and leaves the box ready for input.
 */
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface {

void CheckBox::Awake() {
    Button::Awake();
    if (Engine::GameObject* o = Child(gameObject(), "off")) off = o->GetComponent<Control>();
    if (Engine::GameObject* o = Child(gameObject(), "on")) on = o->GetComponent<Control>();
    SetOn(false);
    SetMouseControl(true);
}

void CheckBox::OnClick(Engine::Vector2 pos) {
    SetOn(!On);
    Button::OnClick(pos);
}

void CheckBox::SetOn(bool val) {
    On = val;
    if (off) off->SetActive(!val);
    if (on) on->SetActive(val);
}

}  // namespace Tarq::Interface
