#pragma once
// The panel around the location drums: its confirm button hands the picked place to
// SettingLocation (and logs it). Owners set the picker's place before showing it. Its template
// is "Prefabs/Interface/LocationPickView". Main thread.
#include <functional>

#include "app_interface/pickers/DrumLocationPicker.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class LocationPickView : public Control {
public:
    static constexpr const char* TemplatePath = "Prefabs/Interface/LocationPickView";

    SpriteText* _warningText = nullptr;
    DrumLocationPicker* locationPicker = nullptr;
    Button* confirmButton = nullptr;
    std::function<void(const LocationService::Location&)> SettingLocation;

    void ConfirmButton_OnButtonClick(Button* button);

protected:
    void Awake() override;
};

}  // namespace Tarq::Interface
