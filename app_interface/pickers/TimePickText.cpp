/*
 * Reads the device's hour setting once per update, so both limits are written in the same style.
 */
#include "app_interface/pickers/TimePickText.h"

#include "app_interface/pickers/TimeStruct.h"
#include "framework/Device.h"
#include "sky/TimeManager.h"

namespace Tarq::Interface {

void TimePickText::Update(Alerts::TimePickView& view) {
    const bool amPm = Device::Is12HourFormat();
    const auto& clock = Sky::TimeManager::Instance();
    view.UpdateText(TimeStruct(clock.MinJD).Format(amPm), TimeStruct(clock.MaxJD).Format(amPm));
}

void TimePickText::Attach(Alerts::TimePickView& view) {
    Update(view);
    view.JulianDate = [](const Alerts::DrumTimePicker::Time& t) {
        // Fields that form no date give an empty optional here instead of a number.
        return TimeStruct(t.year, t.month, t.day, t.hour, t.minute).JD();
    };
}

}  // namespace Tarq::Interface
