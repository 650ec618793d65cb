#pragma once
// A control that passes its input on to another control (destination, to be set before any
// input arrives). It is hit on its own rectangle; focus and the axis responses stay its own, and
// it is never the scroll owner. Main thread.
#include "ui/core/Control.h"

namespace Tarq::Interface {

class BridgeControl : public Control {
public:
    Control* destination = nullptr;

    void OnBegin(Engine::Vector2 pos) override { destination->OnBegin(pos); }
    void OnEnd() override { destination->OnEnd(); }
    void OnEnableImplTarq() override {
        if (destination) destination->OnEnableImplTarq();
    }
    void OnDisableImplTarq() override {
        if (destination) destination->OnDisableImplTarq();
    }
    void OnClick(Engine::Vector2 pos) override { destination->OnClick(pos); }
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override { destination->OnMove(pos, deltaPos); }
    void OnMoveRight(Engine::Vector2 pos, Engine::Vector2 deltaPos) override {
        destination->OnMoveRight(pos, deltaPos);
    }
    void OnMove2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> deltaPos) override {
        destination->OnMove2(pos, deltaPos);
    }
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override {
        destination->OnSlide(pos, deltaPos, deltaTime);
    }
    void OnSlide2(std::array<Engine::Vector2, 2> pos, std::array<Engine::Vector2, 2> speed) override {
        destination->OnSlide2(pos, speed);
    }
    void OnWheel(float wheel) override { destination->OnWheel(wheel); }
    void OnLoseFocus() override { destination->OnLoseFocus(); }
    bool IsScrollable() override { return false; }
    bool ScrollMousePriority() override { return destination->ScrollMousePriority(); }
    float ClickLimit() override { return destination->ClickLimit(); }
};

}  // namespace Tarq::Interface
