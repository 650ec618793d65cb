#pragma once
// A date-and-time picker of six drums: year, month, day, hour, minute and AM/PM (shown only on a
// 12-hour clock). A time is (year, month 1-12, day 1-31, hour 0-23, minute 0-59); the month and
// day drums repeat every 12 and 31 indices, the hour and minute drums every 24 and 60. When a
// drum comes to rest on a day the month lacks, the day drum runs on to the month's last day (or,
// moving forward, to day 1); years beyond +-MaxYear run back to it. Leap years are those of the
// calendar the date converts in: Julian before 1583 (year 0 and every fourth year before it too),
// Gregorian from then. Optional limits (minDate, maxDate) turn the drums back inside, field by
// field, once they rest, and the time read is never outside them. Main thread.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Signal.h"
#include "menus/alerts/TextDrum.h"
#include "ui/core/Control.h"
#include "ui/text/SpriteBase.h"
#include "ui/text/SpriteText.h"

namespace Tarq::Interface::Alerts {

class DrumTimePicker : public Control {
public:
    struct Time {
        int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
        bool operator==(const Time&) const = default;
        auto operator<=>(const Time&) const = default;  // field by field
    };
    // The largest year of the calendar's date type less 1000.
    static constexpr int MaxYear = 8999;

    TextDrum* Year = nullptr;
    TextDrum* Month = nullptr;
    TextDrum* Day = nullptr;
    TextDrum* Hour = nullptr;
    TextDrum* Minute = nullptr;
    TextDrum* Am = nullptr;
    SpriteText* Colon = nullptr;
    Sprite9* Line = nullptr;
    bool AmPm = false;
    std::optional<Time> minDate, maxDate;
    Engine::Signal<> TimeChanged;

    // The drums' time, its day kept inside its month (while a correction turns) and the whole
    // inside the limits; never throws.
    Time GetTime() const;
    // Every drum at once, without events.
    void SetTime(const Time& time);
    bool IsBadDay();
    bool CheckBadDay(int yearIndex, int monthIndex, int dayIndex, int direction, bool scroll);
    // Turns the drums back inside minDate and maxDate, field by field from the year down, each
    // drum within its current cycle.
    void CheckDateOutOfRange();
    // The days of the month in the calendar the date converts in (Julian before 1583).
    static int DaysInMonth(int year, int month);
    static int YearByIndex(int index) { return index; }
    static int IndexByYear(int year) { return year; }
    // 1 (the PM label) for the hours 0 and 13-23, else 0: hour 0 shows 12 PM, hour 12 shows 12 AM.
    static int AmIndexByHourIndex(int hourIndex);
    void Stop();
    void StopScrolling();
    bool IsAnimating() const;
    bool IsMoving() const;
    static std::string AMstring();
    static std::string PMstring();
    // The texts the drums show.
    static std::string HourText(int index, bool twelveHours);
    static std::string AmText(int index);

    void OnLayout() override;

protected:
    void Awake() override;

private:
    std::array<TextDrum*, 6> Drums() const { return {Year, Month, Day, Hour, Minute, Am}; }
    std::array<TextDrum*, 5> Fields() const { return {Year, Month, Day, Hour, Minute}; }
    // The drums' five field values, unclamped.
    Time DrumTime() const;
    void DateChanged(int direction);
};

}  // namespace Tarq::Interface::Alerts
