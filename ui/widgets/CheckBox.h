#pragma once
// A button that flips an on/off state on every click and shows its "off" or "on" look; an owner
// reading GetOn in its OnButtonClick handler sees the new state. Main thread.
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class CheckBox : public Button {
public:
    Control* off = nullptr;
    Control* on = nullptr;

    void OnClick(Engine::Vector2 pos) override;
    // No event.
    virtual void SetOn(bool val);
    bool GetOn() const { return On; }

protected:
    void Awake() override;
    bool On = false;
};

}  // namespace Tarq::Interface
