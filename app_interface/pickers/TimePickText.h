#pragma once
// The time picker's warning with the simulation clock's limits (TimeManager's MinJD and MaxJD) as
// local readings, on the device's clock at the call. Main thread.
#include "menus/alerts/TimePickView.h"

namespace Tarq::Interface {

class TimePickText {
public:
    static void Update(Alerts::TimePickView& view);
};

}  // namespace Tarq::Interface
