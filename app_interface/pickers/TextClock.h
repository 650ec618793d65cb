#pragma once
// A row of labels showing a local date and time field by field (year, month, day, hour, minute
// and, on a 12-hour clock, AM/PM); each frame only the fields that changed are drawn again. Years
// of -99 and before widen the year label to the left by half. The clock follows the device's
// 12-hour setting at creation and on every resume. Main thread.
#include <climits>
#include <string>

#include "app_interface/pickers/TimeStruct.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface {

class TextClock : public Button {
public:
    std::string _characterSizeTag;
    bool UseAmPm = false;
    SpriteText* YearText = nullptr;
    SpriteText* MonthText = nullptr;
    SpriteText* DayText = nullptr;
    SpriteText* HourText = nullptr;
    SpriteText* MinuteText = nullptr;
    SpriteText* AM = nullptr;
    // The value to show, written by the owner.
    TimeStruct localTime;

    void OnLayout() override;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // Nothing shown yet: every field differs at the first frame.
    TimeStruct lastLocalTime{INT_MIN, -1, -1, -1, -1};
};

}  // namespace Tarq::Interface
