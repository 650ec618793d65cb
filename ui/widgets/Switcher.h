#pragma once
// An on/off switch: a thumb slides across a track, toggled by a tap (through the click) or a
// flick faster than 10 pixels per second (right: on, left: off), never while the thumb still
// moves. The "off" and "on" children are the thumbs (only the one of the state is shown), the
// normal look's sprite is the track; the thumbs are anchored to the switcher's left side and
// placed by each layout from the animated position (0 at the off end, 1 at the on end), which
// takes 0.25 s with the NonLinear curve. Owners set the state with SetOn (no event) and listen
// to OnStateChanged for the user's changes. Main thread.
#include <functional>
#include <vector>

#include "math/AnimatedEntity.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class SpriteBase;

class Switcher : public Button {
public:
    using OnSwitcherDelegate = std::vector<std::function<void(Switcher*, bool on)>>;
    static constexpr float AnimationTime = 0.25f;
    static constexpr float FlickSpeed = 10;

    OnSwitcherDelegate OnSwitcherClick;
    OnSwitcherDelegate OnSwitcherDown;
    OnSwitcherDelegate OnStateChanged;
    bool On = false;
    Button* offButton = nullptr;
    Button* onButton = nullptr;
    SpriteBase* normalState = nullptr;
    MathLib::AnimatedFloat switcherAnimation;

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    // Also lets go of the thumbs: a switch whose row is rebuilt under the finger (the owner resets
    // its list when the value changes) loses the touch without its end, and its thumb would stay
    // in its pressed look for good.
    void OnLoseFocus() override;
    bool IsScrollable() override { return true; }
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnLayout() override;
    virtual void SetOn(bool val, bool animated);
    void UserSetOn(bool val, bool animated);
    bool GetOn() const { return On; }

protected:
    void Awake() override;
    void Update() override;

private:
    static void Raise(const OnSwitcherDelegate& list, Switcher* who, bool on);
};

}  // namespace Tarq::Interface
