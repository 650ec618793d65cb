/*
 * Compares the value to show with the one last shown at each frame, rewrites the labels whose
 * field differs and keeps the value for the next comparison.
 */
#include "app_interface/pickers/TextClock.h"

#include "framework/Device.h"

namespace Tarq::Interface {

void TextClock::Awake() {
    Button::Awake();
    for (SpriteText* t : {YearText, MonthText, DayText, HourText, MinuteText, AM})
        if (t && !_characterSizeTag.empty()) t->characterSizeTag = _characterSizeTag;
    UseAmPm = Device::Is12HourFormat();
    if (AM) AM->SetActive(UseAmPm);
}

void TextClock::OnApplicationPause(bool paused) {
    if (!paused) UseAmPm = Device::Is12HourFormat();
}

void TextClock::Update() {
    Button::Update();
    const TimeStruct& t = localTime;
    const TimeStruct& last = lastLocalTime;
    if (YearText && t.Year != last.Year) {
        YearText->SetText(t.GetYearString());
        const float w = YearText->InitialSize.x;
        // Measured from InitialSize, so repeated widening does not add up. The right edge stays
        // put: a label 40 wide goes from 0 ... 40 to -20 ... 40.
        if (t.Year <= -99) {
            YearText->BorderMin.x = -w / 2;
            YearText->DesignSize.x = 1.5f * w;
        } else {
            YearText->BorderMin.x = 0;
            YearText->DesignSize.x = w;
        }
    }
    if (MonthText && t.Month != last.Month) MonthText->SetText(t.GetMonthString());
    if (DayText && t.Day != last.Day) DayText->SetText(t.GetDayString());
    if (MinuteText && t.Minute != last.Minute) MinuteText->SetText(t.GetMinuteString());
    // A resume can change the clock setting while the hour stays the same. The AM label's active
    // state still shows the old setting, so a mismatch rewrites both suffix and hour.
    if (t.Hour != last.Hour || (AM && AM->gameObject().activeSelf() != UseAmPm)) {
        if (AM) {
            AM->SetActive(UseAmPm);
            AM->SetText(t.GetAmPmSuffix(UseAmPm));
        }
        if (HourText) HourText->SetText(t.GetHourString(UseAmPm));
    }
    lastLocalTime = localTime;
}

// Its width reaches the right edge of its last label.
void TextClock::OnLayout() {
    Button::OnLayout();
    SpriteText* last = UseAmPm ? AM : MinuteText;
    if (last) DesignSize.x = last->BorderMin.x + last->DesignSize.x;
}

}  // namespace Tarq::Interface
