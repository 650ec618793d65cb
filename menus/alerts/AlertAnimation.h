#pragma once
// The alerts' appearance: the box grows from 80 % to its full size while it fades in, and the
// reverse while it closes. Main thread.
#include "engine/core/Component.h"
#include "menus/alerts/IPanelAnimation.h"
#include "ui/core/Control.h"

namespace Tarq::Interface::Alerts {

class AlertAnimation : public Engine::Component, public IPanelAnimation {
public:
    static constexpr float SmallestScale = 0.8f;

    Control* box = nullptr;

    void Init(Engine::Vector2 alertBoxSize) override;
    void UpdateAnimationState(float newState) override;
    bool IsInitComplete() override { return _initComplete; }
    Engine::Vector2 BoxSize() const { return _boxSize; }
    float State() const { return _state; }

private:
    void Apply();
    Engine::Vector2 _boxSize{};
    float _state = 0;
    bool _initComplete = false;
};

}  // namespace Tarq::Interface::Alerts
