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
        Am->GetString = [](int index) { return AmText(index); };
    }
    if (Year) Year->GetString = [](int index) { return DateTimeFormatter::FormatYearInDate(YearByIndex(index)); };
    if (Month) Month->GetString = [](int index) { return DateTimeFormatter::FormatMonthInDate(MathEx::Remainder(index, 12)); };
    if (Day) Day->GetString = [](int index) { return DateTimeFormatter::FormatDayInDate(MathEx::Remainder(index - 1, 31) + 1); };
    if (Hour) Hour->GetString = [this](int index) { return HourText(index, AmPm); };
    if (Minute) Minute->GetString = [](int index) { return TwoDigits(MathEx::Remainder(index, 60)); };

    if (Year) Year->OnIndexChanged = [this](int, int) { DateChanged(0); };
    if (Month) Month->OnIndexChanged = [this](int, int) { DateChanged(0); };
    if (Day) Day->OnIndexChanged = [this](int index, int previous) { DateChanged(index - previous); };
    if (Hour) Hour->OnIndexChanged = [this](int index, int) {
        if (Am) Am->ScrollToIndex(AmIndexByHourIndex(index));
        TimeChanged.Raise();
    };
    if (Minute) Minute->OnIndexChanged = [this](int, int) { TimeChanged.Raise(); };
    if (Am) Am->OnIndexChanged = [this](int index, int previous) {
        // Turned by the user: the hour follows into the other half of the day.
        if (Hour && MouseManager::FocusControl() == Am && index != previous)
            Hour->SetCurrentIndex(Hour->CurrentIndex() + (index > previous ? 12 : -12));
        TimeChanged.Raise();
    };
}

void DrumTimePicker::DateChanged(int direction) {
    CheckBadDay(Index(Year), Index(Month), Index(Day), direction, true);
    if (!Day || !Day->IsScrolling()) TimeChanged.Raise();
}

DrumTimePicker::Time DrumTimePicker::GetTime() const {
    return {YearByIndex(Index(Year)), MathEx::Remainder(Index(Month) - 1, 12) + 1, MathEx::Remainder(Index(Day) - 1, 31) + 1,
            MathEx::Remainder(Index(Hour), 24), MathEx::Remainder(Index(Minute), 60)};
}

void DrumTimePicker::SetTime(const Time& time) {
    if (Year) Year->SetCurrentIndex(IndexByYear(time.year));
    if (Month) Month->SetCurrentIndex(time.month);
    if (Day) Day->SetCurrentIndex(time.day);
    if (Hour) Hour->SetCurrentIndex(time.hour);
    if (Minute) Minute->SetCurrentIndex(time.minute);
    if (Am) Am->SetCurrentIndex(AmIndexByHourIndex(time.hour));
}

bool DrumTimePicker::CheckBadDay(int yearIndex, int monthIndex, int dayIndex, int direction, bool scroll) {
    const int Y = YearByIndex(yearIndex);
    if (Y > MaxYear || Y < -MaxYear) {
        if (Year) Year->ScrollToIndex(IndexByYear(std::clamp(Y, -MaxYear, MaxYear)));
        return true;
    }
    int year = std::min(Y, 9999);
    if (year <= 0) year = MathEx::Remainder(year - 1, 2000) + 1;
    const int days = Engine::DateTime::DaysInMonth(year, MathEx::Remainder(monthIndex - 1, 12) + 1);
    const int d = MathEx::Remainder(dayIndex - 1, 31);
    const bool bad = days < d + 1;
    if (bad && scroll && Day) {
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
    if (Am && Am->gameObject().activeSelf() != AmPm) {
        if (Hour) Hour->Invalidate();  // its texts change with the clock
        Am->SetActive(AmPm);
    }
}

}  // namespace Tarq::Interface::Alerts
