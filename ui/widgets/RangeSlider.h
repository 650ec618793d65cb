#pragma once
// A two-thumb slider choosing a range within 0 to 1. A touch takes the nearer end (the middle
// goes to the low end) and moves it to the finger; a finger that passes the other thumb makes
// that thumb the dragged one, the range first collapsing onto it, so the range never turns
// inside out. Children: "normalLow" and "normalHigh" (required: without either the slider logs
// an error and stays inert), "pressedLow", "pressedHigh" and "track" (the part between the thumb
// centres). It answers horizontal drags only, in either orientation. Main thread.
#include <functional>
#include <optional>
#include <vector>

#include "framework/FloatRange.h"
#include "ui/core/Control.h"

namespace Tarq::Interface {

class RangeSlider : public Control {
public:
    enum Bounds { Low = 0, High = 1 };
    using OnSliderDelegate = std::vector<std::function<void(RangeSlider*, FloatRange progress, bool moving)>>;
    using OnSlideEndDelegate = std::vector<std::function<void(RangeSlider*)>>;

    OnSliderDelegate OnChanged;
    OnSlideEndDelegate OnSlideEnd;
    FloatRange Progress{0.25f, 0.5f};
    Control* normalLow = nullptr;
    Control* pressedLow = nullptr;
    Control* normalHigh = nullptr;
    Control* pressedHigh = nullptr;
    Control* track = nullptr;
    bool horizontal = true;
    std::optional<Bounds> _lastNearest;

    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnEnd() override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() override { return false; }
    bool HasHorizontalRespond() override { return true; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) override;
    // Whether both thumbs were found.
    bool Usable() const { return normalLow && normalHigh; }

    static void SetActiveIfNeeded(Control* control, bool active);

protected:
    void Awake() override;

private:
    int Axis() const { return horizontal ? 0 : 1; }
    std::optional<float> NormalizedCoord(Engine::Vector2 pos);
    std::optional<Bounds> CalcNearest(Engine::Vector2 pos);
    void SetProgressByPos(Engine::Vector2 pos, Bounds bound);
    void ShowPressed(std::optional<Bounds> end);
    void Raise(bool moving);
};

}  // namespace Tarq::Interface
