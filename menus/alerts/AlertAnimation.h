#pragma once
// The alerts' staged opening (and, backwards, closing), driven by the alert's appearance progress
// p from 0 to 1: Hide (p < 0.001: nothing shows), BlurFade (up to 0.1: the backdrop and a small box
// at its start size, faintly), BoxWidth (up to 0.3: the box at full opacity widens from the start
// width to its full width), BoxHeigh (up to 0.6: it grows to its full height), TimePickFade (up to
// 1: the contents fade in) and Complete (p >= 1). The start size is the box background's nine-slice
// borders (at least 10 x 10). A progress below 0 is Hide, so that a close that undershoots never
// flashes the alert whole. Main thread.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "menus/alerts/IPanelAnimation.h"
#include "ui/core/Control.h"

namespace Tarq::Interface::Alerts {

class AlertAnimation : public Engine::Component, public IPanelAnimation {
public:
    enum class AnimationState : int32_t { Hide = 0, BlurFade = 1, BoxWidth = 2, BoxHeigh = 3, TimePickFade = 4, Complete = 5 };

    static constexpr float _finishSizeAlphaBackgroundWithShader = 0.0015f;
    static constexpr std::array<float, 6> _animationStatesOrder{0, 0.001f, 0.1f, 0.3f, 0.6f, 1.0f};

    std::vector<Control*> _background;
    Control* _box = nullptr;
    // A nine-slice sprite gives the start size; other controls leave 10 x 10.
    Control* _boxBackground = nullptr;
    std::vector<Control*> _boxAlertContent;

    void Init(Engine::Vector2 alertBoxSize) override;
    void UpdateAnimationState(float newState) override;
    bool IsInitComplete() override { return _initComplete; }
    AnimationState CurrentAnimationState() const { return _currentAnimationState; }
    void SetCurrentAnimationState(AnimationState state) { _currentAnimationState = state; }
    Engine::Vector2 StartSize() const { return {_startSizeWidth, _startSizeHeight}; }
    Engine::Vector2 FinishSize() const { return {_finishSizeWidth, _finishSizeHeight}; }
    static AnimationState StateAt(float progress);

private:
    void Apply(float progress);
    float _startSizeWidth = 10, _startSizeHeight = 10;
    float _finishSizeWidth = 0, _finishSizeHeight = 0;
    float _coefAWidth = 0, _coefBWidth = 0, _coefAHeight = 0, _coefBHeight = 0;
    float _coefAAlphaBox = 0, _coefBAlphaBox = 0, _coefAAlphaBack = 0, _coefBAlphaBack = 0;
    AnimationState _currentAnimationState = AnimationState::Hide;
    bool _initComplete = false;
};

}  // namespace Tarq::Interface::Alerts
