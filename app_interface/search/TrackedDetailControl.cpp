/*
 * Prepares the toggle as its life-cycle hooks run: width and captions first, touch handling last.
 */
#include "app_interface/search/TrackedDetailControl.h"

#include "framework/Localization.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Zandrel::Search {

void TrackedDetailControl::Awake() {
    Button::Awake();
    // Copied once, so later changes of DesignSize don't alter what Width() returns.
    _originalWidth = DesignSize.x;
    if (onTitle) onTitle->SetText(Localization::Localize("TRACKED_BUTTON_ON"));
    if (offTitle) offTitle->SetText(Localization::Localize("TRACKED_BUTTON_OFF"));
}

void TrackedDetailControl::Start() {
    Button::Start();
    if (checkBox) checkBox->SetMouseControl(false);
}

}  // namespace Tarq::Zandrel::Search
