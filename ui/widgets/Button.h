#pragma once
// The pressable controls. A Button swaps its "normal" and "pressed" looks (child objects, each
// perhaps with a control of its own) while it is touched, and reports touch down, click,
// release and a hard press; a missing look is skipped. ButtonDisabled adds a "disabled" look
// that also switches input off. The touch dispatch feeds them: a tap gives OnButtonDown at
// touch-down, OnButtonClick at release (when the finger travelled less than the click limit)
// and then OnButtonUp. Events are public callback lists: an owning widget replaces a list with
// its own handler, other owners append. Main thread.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class Sprite;

class Button : public Control {
public:
    using OnClickDelegate = std::vector<std::function<void(Button*)>>;
    using On3DTouchDelegate = std::vector<std::function<void(Button*, float pressure, float maxPressure)>>;

    OnClickDelegate OnButtonClick;
    OnClickDelegate OnButtonDown;
    OnClickDelegate OnButtonUp;
    On3DTouchDelegate OnButton3DTouch;
    Engine::GameObject* normal = nullptr;
    Engine::GameObject* pressed = nullptr;
    Control* normalControl = nullptr;
    Control* pressedControl = nullptr;

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnLoseFocus() override;
    void OnClick(Engine::Vector2 pos) override;
    void On3DTouch(Engine::Vector2 pos, float pressure, float maxPressure) override;
    void SetPressed(bool pressedState);
    void SetButtonStates(Engine::GameObject* extNormal, Engine::GameObject* extPressed);

    // Showing a look activates its control (laid out again) and switches its object on.
    static void Show(Engine::GameObject* look, Control* control, bool visible);
    static Engine::GameObject* Child(Engine::GameObject& node, const char* name);
    static void Raise(const OnClickDelegate& list, Button* who);

protected:
    void Awake() override;
};

class ButtonDisabled : public Button {
public:
    Control* disabled = nullptr;

    bool Enabled() const;
    void SetEnabled(bool value);
    // The icon's texture rectangle into the sprites of the three looks.
    void SetTexture(const Sprite* icon);

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
