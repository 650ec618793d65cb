/*
 * Turns one progress value into the size of an alert's box and the opacity of its box, backdrop
 * and contents. Init precomputes lines of the form a * p + b, StateAt picks the stage for a
 * progress, and Apply evaluates that stage's lines. No step builds on the previous one, so
 * progress may jump or run backwards. Init has to come first, because the full size and the slopes
 * start at zero.
 */
#include "menus/alerts/AlertAnimation.h"

#include <algorithm>

#include "ui/text/SpriteBase.h"

namespace Tarq::Interface::Alerts {

void AlertAnimation::Init(Engine::Vector2 alertBoxSize) {
    const auto& o = _animationStatesOrder;
    if (auto* nine = dynamic_cast<Sprite9*>(_boxBackground)) {
        _startSizeWidth = std::max(nine->BorderLeft + nine->BorderRight, 10.0f);
        _startSizeHeight = std::max(nine->BorderTop + nine->BorderBottom, 10.0f);
    }
    _finishSizeWidth = alertBoxSize.x;
    _finishSizeHeight = alertBoxSize.y;
    // The width and height pairs are lines through both ends of their stage. Widening from 10 to
    // 300 over 0.1 to 0.3 gives a slope of 1450 and an offset of -135, so p = 0.2 yields 155.
    _coefAWidth = (_finishSizeWidth - _startSizeWidth) / (o[3] - o[2]);
    _coefBWidth = _startSizeWidth - o[2] * _coefAWidth;
    _coefAHeight = (_finishSizeHeight - _startSizeHeight) / (o[4] - o[3]);
    _coefBHeight = _startSizeHeight - o[3] * _coefAHeight;
    _coefAAlphaBox = 1 / (o[5] - o[4]);
    _coefBAlphaBox = 0 - o[4] * _coefAAlphaBox;
    _coefAAlphaBack = _finishSizeAlphaBackgroundWithShader / (o[1] - o[0]);
    _coefBAlphaBack = 0 - o[0] * _coefAAlphaBack;
    _initComplete = true;
}

AlertAnimation::AnimationState AlertAnimation::StateAt(float progress) {
    const auto& o = _animationStatesOrder;
    if (!(progress >= 0)) return AnimationState::Hide;  // below 0 (or NaN): nothing shows
    // Stages include their lower bound and exclude the upper one, so 0.1 is already BoxWidth. The
    // cast relies on the enum values matching the indexes of the bounds.
    for (int i = 0; i < 5; ++i)
        if (o[i] <= progress && progress < o[i + 1]) return static_cast<AnimationState>(i);
    return AnimationState::Complete;
}

void AlertAnimation::UpdateAnimationState(float newState) {
    // Apply reads the stored state, so it has to be set first.
    _currentAnimationState = StateAt(newState);
    Apply(newState);
}

void AlertAnimation::Apply(float p) {
    using S = AnimationState;
    const S s = _currentAnimationState;
    Engine::Vector2 size;
    switch (s) {
        // Hiding is done by opacity alone; the box keeps its full size.
        case S::Hide: size = {_finishSizeWidth, _finishSizeHeight}; break;
        case S::BlurFade: size = {_startSizeWidth, _startSizeHeight}; break;
        case S::BoxWidth: size = {_coefAWidth * p + _coefBWidth, _startSizeHeight}; break;
        case S::BoxHeigh: size = {_finishSizeWidth, _coefAHeight * p + _coefBHeight}; break;
        case S::TimePickFade:
        case S::Complete: size = {_finishSizeWidth, _finishSizeHeight}; break;
    }
    const float boxAlpha = s == S::Hide ? 0 : s == S::BlurFade ? _coefAAlphaBack * p + _coefBAlphaBack : 1;
    const float contentAlpha = s == S::TimePickFade ? _coefAAlphaBox * p + _coefBAlphaBox : s == S::Complete ? 1 : 0;
    if (_box) {
        _box->DesignSize = size;
        _box->alpha = boxAlpha;
    }
    for (Control* c : _background)
        if (c) c->alpha = boxAlpha;
    for (Control* c : _boxAlertContent)
        if (c) c->alpha = contentAlpha;
}

}  // namespace Tarq::Interface::Alerts
