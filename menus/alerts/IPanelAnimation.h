#pragma once
// How an alert appears and disappears: the alert hands its box size and its appearance progress
// (0 hidden ... 1 shown) to the animation component on its own object, and draws nothing of its own
// while opening or closing. Main thread.
#include "engine/math/Vector2.h"

namespace Tarq::Interface::Alerts {

class IPanelAnimation {
public:
    virtual ~IPanelAnimation() = default;
    // (Re)prepares for a box of this design size.
    virtual void Init(Engine::Vector2 alertBoxSize) = 0;
    virtual void UpdateAnimationState(float newState) = 0;
    virtual bool IsInitComplete() = 0;
};

}  // namespace Tarq::Interface::Alerts
