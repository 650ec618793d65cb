#pragma once
// Tests: a curve roll whose items sit on a half circle of radius 140 points over the bottom edge of
// a 300 x 160 roll, 40 points each; it records what it made, handed back and had clicked. Items
// are bare controls unless makeItem draws them.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/widgets/CurveRoll.h"

namespace Tarq::Interface::Testing {

class ArcRoll : public CurveRoll {
public:
    std::vector<int> made, clicked, handedBack;
    std::function<Control*(int index)> makeItem;

    Control* CreateItem(int index) override {
        made.push_back(index);
        if (makeItem) return makeItem(index);
        auto& node = Engine::GameObject::Create("item" + std::to_string(index));
        auto& c = node.AddComponent<Control>();
        c.forcedScale = 1;
        return &c;
    }
    bool WillItemDestroy(Control*, int index) override {
        handedBack.push_back(index);
        return true;
    }
    void OnItemClick(int index) override { clicked.push_back(index); }
    Engine::Vector2 CurveOffset(float t) override {
        const float a = std::numbers::pi_v<float> * t;
        return {150 - 140 * std::cos(a), 10 + 140 * std::sin(a)};
    }
    Engine::Vector2 CurveSize(float) override { return {40, 40}; }
};

}  // namespace Tarq::Interface::Testing
