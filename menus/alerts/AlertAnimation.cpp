#include "menus/alerts/AlertAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tarq::Interface::Alerts {

void AlertAnimation::Init(Engine::Vector2 alertBoxSize) {
    _boxSize = alertBoxSize;
    _initComplete = true;
    Apply();
}

void AlertAnimation::UpdateAnimationState(float newState) {
    _state = std::clamp(newState, 0.0f, 1.0f);
    Apply();
}

void AlertAnimation::Apply() {
    if (!box) return;
    const float s = SmallestScale + (1 - SmallestScale) * _state;
    box->gameObject().transform().SetLocalScale({s, s, 1});
    box->alpha = _state;
}

}  // namespace Tarq::Interface::Alerts
