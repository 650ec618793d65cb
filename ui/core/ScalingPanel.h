#pragma once
// A container that keeps its content at its initial design size and scales it (through its
// node's local scale) to whatever size the layout gives it: its children are laid out against
// InitialSize and appear scaled. Its size reads the initial size through the local scale.
// Main thread.
#include "ui/core/Control.h"

namespace Tarq::Interface {

class ScalingPanel : public Control {
public:
    Engine::Vector2 size(bool in_points = false) override;
    void OnLayout() override;
};

}  // namespace Tarq::Interface
