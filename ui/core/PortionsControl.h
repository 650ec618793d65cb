#pragma once
// A horizontal row that divides its width among its children by portions: a portion of 1 or
// more is a width in points, a smaller one a fraction of the row; the last child takes the rest.
// Without portions every child gets an equal share. When its set of children changes the row
// portions and lays them out again at once. Main thread.
#include <vector>

#include "ui/core/Control.h"

class PortionsControl : public Tarq::Interface::Control {
public:
    const std::vector<float>& Portions() const { return _portions; }
    void SetPortions(std::vector<float> portions);

    void OnLayout() override;

protected:
    void Update() override;

private:
    // Empty: none given nor computed.
    std::vector<float> _portions;
    bool _isPortionsAutoset = false;
    std::vector<const Engine::GameObject*> _children;
};
