/*
 * Ties up to six drums together into one date and time. Awake gives each drum its text function
 * and its change handler; a handler corrects what the new position made invalid and then raises
 * TimeChanged. Date drums go through DateChanged, which looks at the day of the month first and at
 * the limits second, while the time drums need the limits alone. Corrections turn the drums,
 * whereas GetTime clamps the values it returns and leaves the drums as they are. Drum pointers may
 * be null, and a missing drum reads as index 0.
 */
#include "menus/alerts/DrumTimePicker.h"

#include <algorithm>
#include <cstdio>

#include "engine/text/DateTime.h"
#include "framework/DateTimeFormatter.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "math/MathEx.h"
#include "ui/core/MouseManager.h"

namespace Tarq::Interface::Alerts {

namespace {

using MathLib::MathEx;

std::string TwoDigits(int value) {
    // Two digits are a minimum, not a limit: the buffer also has room for the longest 32-bit int,
    // 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

int Index(TextDrum* drum) { return drum ? drum->CurrentIndex() : 0; }

}  // namespace

std::string DrumTimePicker::AMstring() { return Localization::Localize("COMMON_HOUR_AM", "common"); }
std::string DrumTimePicker::PMstring() { return Localization::Localize("COMMON_HOUR_PM", "common"); }

int DrumTimePicker::AmIndexByHourIndex(int hourIndex) {
    const int h = MathEx::Remainder(hourIndex, 24);
    return h == 0 || h > 12 ? 1 : 0;
}

std::string DrumTimePicker::HourText(int index, bool twelveHours) {
    int h = MathEx::Remainder(index, 24);
    // Hours 0 and 12 both become 12, and 13 becomes 01. Index -1 wraps to 23 first and so shows
    // 11.
    if (twelveHours) h = h == 0 ? 12 : h > 12 ? h - 12 : h;
    return TwoDigits(h);
}

std::string DrumTimePicker::AmText(int index) {
    if (index == 0) return AMstring();
    if (index == 1) return PMstring();
    return "";
}

void DrumTimePicker::Awake() {
    Control::Awake();
    AmPm = Device::Is12HourFormat();
    if (Am) {
        Am->MinIndex = 0;
        Am->MaxIndex = 1;
        Am->gameObject().SetActive(AmPm);
        // The hour function further down reads AmPm at each call, not once here, so a later change
        // of the clock reaches its texts as soon as the drum asks for them again.
        Am->GetString = [](int index) { return AmText(index); };
    }
    if (Year) Year->GetString = [](int index) { return DateTimeFormatter::FormatYearInDate(YearByIndex(index)); };
    if (Month) Month->GetString = [](int index) { return DateTimeFormatter::FormatMonthInDate(MathEx::Remainder(index, 12)); };
    // Days count from 1, so the index is shifted before wrapping and back after: 31 stays 31 and
    // 32 becomes 1. Without the shift 31 would become 0.
    if (Day) Day->GetString = [](int index) { return DateTimeFormatter::FormatDayInDate(MathEx::Remainder(index - 1, 31) + 1); };
    if (Hour) Hour->GetString = [this](int index) { return HourText(index, AmPm); };
    if (Minute) Minute->GetString = [](int index) { return TwoDigits(MathEx::Remainder(index, 60)); };

    if (Year) Year->OnIndexChanged = [this](int, int) { DateChanged(0); };
    if (Month) Month->OnIndexChanged = [this](int, int) { DateChanged(0); };
    // The day drum alone passes on the way it turned. A change of year or month passes 0, so
    // turning from 31 March to April leads back to the 30th.
    if (Day) Day->OnIndexChanged = [this](int index, int previous) { DateChanged(index - previous); };
    if (Hour) Hour->OnIndexChanged = [this](int index, int) {
        // This turn ends in the AM/PM drum's own handler, which leaves the hour alone unless the
        // user has the focus on that drum.
        if (Am) Am->ScrollToIndex(AmIndexByHourIndex(index));
        CheckDateOutOfRange();
        TimeChanged.Raise();
    };
    if (Minute) Minute->OnIndexChanged = [this](int, int) {
        CheckDateOutOfRange();
        TimeChanged.Raise();
    };
    if (Am) Am->OnIndexChanged = [this](int index, int previous) {
        // Turned by the user: the hour follows into the other half of the day.
        if (Hour && MouseManager::FocusControl() == Am && index != previous)
            Hour->SetCurrentIndex(Hour->CurrentIndex() + (index > previous ? 12 : -12));
        CheckDateOutOfRange();
        TimeChanged.Raise();
    };
}

void DrumTimePicker::DateChanged(int direction) {
    CheckBadDay(Index(Year), Index(Month), Index(Day), direction, true);
    CheckDateOutOfRange();
    // While the day drum is turning, the event waits; its handler comes back here when it rests,
    // so listeners are not told of a day about to change.
    if (!Day || !Day->IsScrolling()) TimeChanged.Raise();
}

DrumTimePicker::Time DrumTimePicker::DrumTime() const {
    // Month and day are wrapped from 0 and shifted to start at 1: month index 14 gives 2. A
    // missing month drum therefore reads as 12 and a missing day drum as 31.
    return {YearByIndex(Index(Year)), MathEx::Remainder(Index(Month) - 1, 12) + 1, MathEx::Remainder(Index(Day) - 1, 31) + 1,
            MathEx::Remainder(Index(Hour), 24), MathEx::Remainder(Index(Minute), 60)};
}

DrumTimePicker::Time DrumTimePicker::GetTime() const {
    Time t = DrumTime();
    // The day is cut before the limits are compared. With a maximum of 28 February 2023 12:00, a
    // raw 31 February 10:00 would count as later and return 12:00 instead of 10:00.
    t.day = std::min(t.day, DaysInMonth(t.year, t.month));
    if (minDate && t < *minDate) return *minDate;
    if (maxDate && t > *maxDate) return *maxDate;
    return t;
}

int DrumTimePicker::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Takes a raw month index too: 14 is wrapped to February.
    const int m = MathEx::Remainder(month - 1, 12) + 1;
    if (m != 2) return lengths[static_cast<size_t>(m - 1)];
    const bool leap = year < 1583 ? MathEx::Remainder(year, 4) == 0 : year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
}

void DrumTimePicker::CheckDateOutOfRange() {
    const Time t = DrumTime();
    const std::array<int, 5> values{t.year, t.month, t.day, t.hour, t.minute};
    const auto drums = Fields();
    // A drum turns by the difference of field values, so it stays in the cycle it shows.
    // A field already at its limit is left alone: turning it again would restart its report.
    auto turn = [&](size_t field, int to) {
        // Month index 20 reads as 8; for a limit of 6 it goes to 20 - (8 - 6) = 18, the June of
        // the same cycle.
        if (drums[field] && values[field] != to) drums[field]->ScrollToIndex(drums[field]->CurrentIndex() - (values[field] - to));
    };
    if (maxDate) {
        const std::array<int, 5> limit{maxDate->year, maxDate->month, maxDate->day, maxDate->hour, maxDate->minute};
        // Goes on while fields are at or past the limit and ends at the first one inside, since
        // the smaller fields are then free. With a maximum in June 2030, March 2031 turns the year
        // back and keeps March.
        for (size_t f = 0; f < 5 && values[f] >= limit[f]; ++f) turn(f, limit[f]);
    }
    if (minDate) {
        const std::array<int, 5> limit{minDate->year, minDate->month, minDate->day, minDate->hour, minDate->minute};
        for (size_t f = 0; f < 5 && values[f] <= limit[f]; ++f) turn(f, limit[f]);
    }
}

void DrumTimePicker::SetTime(const Time& time) {
    if (Year) Year->SetCurrentIndex(IndexByYear(time.year));
    if (Month) Month->SetCurrentIndex(time.month);
    if (Day) Day->SetCurrentIndex(time.day);
    if (Hour) Hour->SetCurrentIndex(time.hour);
    if (Minute) Minute->SetCurrentIndex(time.minute);
    // Set here explicitly because the hour's handler, which otherwise moves this drum, does not
    // run for a silent change.
    if (Am) Am->SetCurrentIndex(AmIndexByHourIndex(time.hour));
}

bool DrumTimePicker::CheckBadDay(int yearIndex, int monthIndex, int dayIndex, int direction, bool scroll) {
    const int Y = YearByIndex(yearIndex);
    // The year comes first, and the day is left for later: when the year drum rests, its handler
    // runs this check again with the corrected year.
    if (Y > MaxYear || Y < -MaxYear) {
        if (Year) Year->ScrollToIndex(IndexByYear(std::clamp(Y, -MaxYear, MaxYear)));
        return true;
    }
    const int days = DaysInMonth(std::min(Y, 9999), monthIndex);
    const int d = MathEx::Remainder(dayIndex - 1, 31);
    const bool bad = days < d + 1;
    if (bad && scroll && Day) {
        // Both targets stay next to the current cycle. For April at index 31, d is 30: backwards
        // gives 31 - 30 + 30 - 1 = 30, forwards 31 - 30 + 31 = 32, which is day 1.
        Day->ScrollToIndex(direction <= 0 ? dayIndex - d + days - 1 : dayIndex - d + 31);
        return true;
    }
    return bad;
}

bool DrumTimePicker::IsBadDay() { return CheckBadDay(Index(Year), Index(Month), Index(Day), 0, false); }

void DrumTimePicker::Stop() {
    for (TextDrum* d : Drums())
        if (d) d->Stop();
}

void DrumTimePicker::StopScrolling() {
    for (TextDrum* d : Drums())
        if (d) d->StopScrolling();
}

bool DrumTimePicker::IsAnimating() const {
    const auto drums = Drums();
    return std::any_of(drums.begin(), drums.end(), [](TextDrum* d) { return d && d->IsScrolling(); });
}

bool DrumTimePicker::IsMoving() const {
    const auto drums = Drums();
    return std::any_of(drums.begin(), drums.end(), [](TextDrum* d) { return d && d->IsMoving(); });
}

void DrumTimePicker::OnLayout() {
    Control::OnLayout();
    // The drum's active state doubles as a record of the clock last applied, so the hour texts are
    // rebuilt on a change and not at each layout.
    if (Am && Am->gameObject().activeSelf() != AmPm) {
        if (Hour) Hour->Invalidate();  // its texts change with the clock
        Am->SetActive(AmPm);
    }
}

}  // namespace Tarq::Interface::Alerts
