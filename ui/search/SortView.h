#pragma once
// The search panel's sort bar: one check-box button per sort mode of the current tab, in a row of
// equal widths under the holder (the safe zone when there is one), all labels at one font size
// (the smallest any of them needs), exactly one button on. A tap reports the mode's index. The
// buttons are made from three templates (first, middle and last place) and kept: a tab with fewer
// modes switches the rest off, a tab with more adds buttons. The buttons live under the bar's
// holder and go with it, their tap handlers with them. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "ui/widgets/CheckBox.h"

namespace Tarq::Interface {

class SortView : public Control {
public:
    std::shared_ptr<Engine::ObjectTemplate> sortButtonLeftPrefab, sortButtonCenterPrefab, sortButtonRightPrefab;
    Control* safeZone = nullptr;
    Control* _buttonHolder = nullptr;
    std::vector<CheckBox*> buttons;
    CheckBox* selected = nullptr;
    std::vector<std::string> keys;
    std::function<void(int)> OnItemSelected;
    bool initDone = false;

    void ForceInit();
    // Shows a button per key (localised), button activeItem on; none hides every button.
    void Apply(const std::optional<std::vector<std::string>>& items, int activeItem);
    void ButtonClick(Button* who);
    // Swaps a button's normal and pressed looks.
    void Switch(Button* button);

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
