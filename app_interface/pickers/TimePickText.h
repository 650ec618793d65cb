#pragma once
// The interface's side of the time picker: its warning with the simulation clock's limits
// (TimeManager's MinJD and MaxJD) as local readings on the device's clock at the call, and the
// Julian dates of picked times (TimeStruct) for JdSelected. Main thread.
#include "menus/alerts/TimePickView.h"

namespace Tarq::Interface {

class TimePickText {
public:
    static void Update(Alerts::TimePickView& view);
    // Update, and picked times confirmed as Julian dates.
    static void Attach(Alerts::TimePickView& view);
};

}  // namespace Tarq::Interface
