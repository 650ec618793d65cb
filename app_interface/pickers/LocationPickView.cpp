/*
 * Binds the confirm button at creation to a handler that reads the picked place once, so the log
 * and the owner's callback get the same value.
 */
#include "app_interface/pickers/LocationPickView.h"

#include "framework/Analytics.h"

namespace Tarq::Interface {

void LocationPickView::Awake() {
    Control::Awake();
    if (confirmButton) confirmButton->OnButtonClick = {[this](Button* b) { ConfirmButton_OnButtonClick(b); }};
}

void LocationPickView::ConfirmButton_OnButtonClick(Button*) {
    if (!locationPicker) return;
    const LocationService::Location picked = locationPicker->CurrentLocation();
    Analytics::LogEvent("MenuItem", "SelectLocation", picked.ToString(true));
    if (SettingLocation) SettingLocation(picked);
}

}  // namespace Tarq::Interface
