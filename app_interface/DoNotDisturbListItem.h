#pragma once
// The settings row carrying the range slider of the quiet hours, the hours during which no pass
// reminder is given. Position n on the slider is the hour -2 + 12 n from midnight (22:00 of the
// evening to 10:00 of the morning). The row labels the two ends of the scale and shows the two
// chosen times, rounded to half hours, under the handles while the user drags; the two time
// labels stay inside the track and at least LowHighGap points apart. It never stores the hours:
// the menu controller owns the slider's value. Sizes in points. Main thread.
#include <optional>

#include "engine/math/Vector2.h"
#include "framework/FloatRange.h"
#include "ui/core/ListItem.h"

namespace Tarq::Interface {
class RangeSlider;
class SpriteText;
}  // namespace Tarq::Interface

namespace Tarq::Zandrel {

class DoNotDisturbListItem : public Interface::ListItem {
public:
    static inline float LowHighGap = 8;

    Interface::RangeSlider* _slider = nullptr;
    // The ends of the scale, and the chosen times under the handles.
    Interface::SpriteText* _min = nullptr;
    Interface::SpriteText* _max = nullptr;
    Interface::SpriteText* _low = nullptr;
    Interface::SpriteText* _high = nullptr;

    void OnLayout() override;
    void UpdateLowHighText();
    // Places the time labels under the handles, inside the track, apart by the gap at least.
    void UpdateLayout();
    // The slider's parent, looked up once.
    Interface::Control* SliderParent();

protected:
    void OnEnable() override;

private:
    std::optional<Engine::Vector2> _lastSliderParentSize;
    std::optional<FloatRange> _lastSliderProgress;
    Interface::Control* _sliderParent = nullptr;
};

}  // namespace Tarq::Zandrel
