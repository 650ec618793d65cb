#pragma once
// A button with an on and an off look, each with a normal and a pressed form. Tapping does not
// switch it: its owner sets On. Main thread.
#include "ui/widgets/Button.h"

namespace Tarq::Zandrel {

class TwoStateButton : public Interface::Button {
public:
    // The initial state (template data) until On is set.
    bool on = false;
    Interface::Control* offNormal = nullptr;
    Interface::Control* offPressed = nullptr;
    Interface::Control* onNormal = nullptr;
    Interface::Control* onPressed = nullptr;

    bool On() const { return on; }
    virtual void SetOn(bool value);

protected:
    void Awake() override;
};

}  // namespace Tarq::Zandrel
