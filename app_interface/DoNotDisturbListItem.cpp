/*
 * Keeps the labels of a range-slider row in step with its slider. OnLayout compares the size of
 * the slider's parent and the slider's progress with the last ones handled, and returns early when
 * neither changed. Otherwise it writes the texts first and places them second, because the
 * placement needs the widths measured from the new texts.
 */
#include "app_interface/DoNotDisturbListItem.h"

#include "app/core/DoNotDisturbHelper.h"
#include "engine/core/Ref.h"
#include "framework/Dispatcher.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/RangeSlider.h"

namespace Tarq::Zandrel {

namespace {

// Stores the measured width in DesignSize.x, which UpdateLayout reads back to centre and separate
// the time labels.
void ShowText(Interface::SpriteText* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    label->DesignSize.x = label->GetTextWidth(text);
    label->Layout(label->parent());
}

}  // namespace

void DoNotDisturbListItem::OnEnable() {
    ListItem::OnEnable();
    // The slider's parent has its size only after a layout pass: lay out again at the next turn.
    Engine::Ref<DoNotDisturbListItem> self(this);
    // The row may be gone when the callback runs, so it is looked up again through the Ref.
    Dispatcher::Add([self] {
        if (DoNotDisturbListItem* row = self.get()) row->Layout(row->parent());
    });
}

Interface::Control* DoNotDisturbListItem::SliderParent() {
    if (!_sliderParent && _slider) _sliderParent = _slider->parent();
    return _sliderParent;
}

void DoNotDisturbListItem::OnLayout() {
    ListItem::OnLayout();
    Interface::Control* parent = SliderParent();
    if (!parent || !_slider) return;
    const Engine::Vector2 size = parent->size(true);
    // On the first pass no size is remembered, which counts as a change and gets all the labels
    // written.
    const bool sameSize = _lastSliderParentSize && (size - *_lastSliderParentSize).sqrMagnitude() < 1e-10f;
    if (sameSize && _lastSliderProgress && *_lastSliderProgress == _slider->Progress) return;
    if (!sameSize) {
        ShowText(_min, DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MinEveningHour));
        ShowText(_max, DoNotDisturbHelper::FormatHour(DoNotDisturbHelper::MaxMorningHour));
    }
    UpdateLowHighText();
    UpdateLayout();
    _lastSliderParentSize = size;
    _lastSliderProgress = _slider->Progress;
}

void DoNotDisturbListItem::UpdateLowHighText() {
    if (!_slider) return;
    auto text = [](float normalized) {
        return DoNotDisturbHelper::FormatHour(
            DoNotDisturbHelper::FilterHour(DoNotDisturbHelper::NormalizedToHour(normalized)));
    };
    ShowText(_low, text(_slider->Progress.Low()));
    ShowText(_high, text(_slider->Progress.High()));
}

void DoNotDisturbListItem::UpdateLayout() {
    Interface::Control* parent = SliderParent();
    if (!parent || !_slider || !_low || !_high) return;
    // With W 300 and borders of 20, L is 20, R is 280 and T is 260.
    const float W = parent->size(true).x;
    const float L = _slider->BorderMin.x;
    const float R = W - _slider->BorderMax.x;
    const float T = R - L;
    const float wl = _low->DesignSize.x, wh = _high->DesignSize.x;

    float xl = L - wl / 2 + T * _slider->Progress.Low();
    float xh = L - wh / 2 + T * _slider->Progress.High();
    auto inside = [L, R](float x, float w) { return x < L ? L : (x > R - w ? R - w : x); };
    xl = inside(xl, wl);
    xh = inside(xh, wh);

    const float g = xh - (xl + wl);
    if (g < LowHighGap) {
        // Two labels 40 wide, both at progress 0.5 on a track from 20 to 280, start at 130. Then g
        // is -40 and h is -24, which moves them to 106 and 154, exactly 8 apart.
        const float h = (g - LowHighGap) / 2;  // negative: half of what is missing
        xl += h;
        xh -= h;
        // Spreading can push a label off the track; moving both by the same amount brings it back
        // and keeps the gap.
        float shift = 0;
        if (xl < L) shift = L - xl;
        else if (xh + wh > R) shift = R - (xh + wh);
        xl += shift;
        xh += shift;
    }
    for (auto [label, x] : {std::pair{_low, xl}, std::pair{_high, xh}}) {
        label->Anchor[0] = Interface::Control::MIN_SIDE;
        label->BorderMin.x = x;
    }
}

}  // namespace Tarq::Zandrel
