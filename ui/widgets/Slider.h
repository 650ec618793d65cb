#pragma once
// A one-thumb slider: a drag along its axis sets a value from 0 to 1 by where the finger is (no
// relative dragging). Its children "normal" and "pressed" are the thumb's looks (the pressed one
// shown while touched) and "track" the filled part from the start to the thumb; the track's own
// borders inset the usable length U symmetrically. Every touch step reports the value, with
// moving true only for moves; the release reports it once more and then the slide's end. A value
// set from code shows at the next layout and raises nothing. Main thread.
#include <functional>
#include <vector>

#include "ui/core/Control.h"

namespace Tarq::Interface {

// The component of a vector along axis k (0 x, 1 y).
inline float& Along(Engine::Vector2& v, int k) { return k == 0 ? v.x : v.y; }
inline float Along(const Engine::Vector2& v, int k) { return k == 0 ? v.x : v.y; }

class Slider : public Control {
public:
    using OnSliderDelegate = std::vector<std::function<void(Slider*, double progress, bool moving)>>;
    using OnSlideEndDelegate = std::vector<std::function<void(Slider*)>>;

    OnSliderDelegate OnChanged;
    OnSlideEndDelegate OnSlideEnd;
    double Progress = 0.5;
    Control* normal = nullptr;
    Control* pressed = nullptr;
    Control* track = nullptr;
    bool horizontal = true;

    Engine::Vector2 TrackBorderMax() const { return _trackBorderMax; }
    Engine::Vector2 TrackBorderMin() const { return _trackBorderMin; }

    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnEnd() override;
    bool IsScrollable() override { return true; }
    bool HasVerticalRespond() override { return !horizontal; }
    bool HasHorizontalRespond() override { return horizontal; }
    void OnLayout() override;
    bool HitTest(Engine::Vector2 pos) override;

    // The usable length along the axis in pixels; 0 when the insets take the whole control.
    float UsableLength();

protected:
    void Awake() override;
    void SetProgressByPos(Engine::Vector2 pos);
    void Raise(bool moving);
    int Axis() const { return horizontal ? 0 : 1; }

private:
    Engine::Vector2 _trackBorderMax{}, _trackBorderMin{};
};

}  // namespace Tarq::Interface
