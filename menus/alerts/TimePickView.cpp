/*
 * Arranges a drum picker for choosing a date, a time or both, sizes the warning about the allowed
 * range, and passes on the confirmed choice. SetMode decides which drums show and centres them as
 * a group. A changed warning only raises a flag, and the next Update measures it. Confirm offers
 * the time to the handlers together with a completion that raises SettingTime.
 */
#include "menus/alerts/TimePickView.h"

#include <cmath>

#include "framework/Device.h"
#include "framework/IDateTimeFormatterPattern.h"
#include "framework/Localization.h"

namespace Tarq::Interface::Alerts {

const std::string& TimePickView::FormatText() {
    if (!_formatText) _formatText = Localization::Localize("TIME_LIMITED_FOR_OBJECT");
    return *_formatText;
}

void TimePickView::UpdateText(const std::string& timeMin, const std::string& timeMax) {
    if (!_warningText) return;
    _warningText->SetText(
        Helper::ReplaceEvery(Helper::ReplaceEvery(FormatText(), "%timeMin%", timeMin), "%timeMax%", timeMax));
    _warningPending = true;
}

void TimePickView::Awake() {
    Control::Awake();
    // The warning's lines are counted once the frame's layout has given the view its width.
    if (_warningText) _warningPending = true;
    if (confirmButton) confirmButton->OnButtonClick.push_back([this](Button*) { Confirm(); });
}

void TimePickView::Update() {
    Control::Update();
    if (_warningPending) {
        // Lowered before measuring, so each request is measured once and not at every frame.
        _warningPending = false;
        FitWarning();
    }
}

void TimePickView::FitWarning() {
    if (!_warningText) return;
    const Engine::Vector2 line = _warningText->GetTextSizeSimple(_warningText->Text(), 0);
    const float room = size(true).x - _warningText->BorderMin.x - _warningText->BorderMax.x;
    if (room <= 0) return;
    const float lines = std::ceil(line.x / room);
    _warningText->DesignSize.y = std::floor(1.5f * line.y * std::floor(lines));
}

void TimePickView::SetMode(DrumMode mode) {
    _drumMode = mode;
    if (!timePicker) return;
    DrumTimePicker& p = *timePicker;
    p.gameObject().SetActive(false);
    const bool showDate = mode != DrumMode::Time, showTime = mode != DrumMode::Date;
    for (TextDrum* d : {p.Year, p.Month, p.Day})
        if (d) d->gameObject().SetActive(showDate);
    for (Control* c : {static_cast<Control*>(p.Hour), static_cast<Control*>(p.Minute), static_cast<Control*>(p.Colon)})
        if (c) c->gameObject().SetActive(showTime);
    p.AmPm = Device::Is12HourFormat() && showTime;
    if (p.Am) p.Am->gameObject().SetActive(p.AmPm);
    // Has to come before the centring below, which reads the left border this sets on the last
    // drum.
    SetTimeBorder(showDate, showTime);
    Control* last = mode == DrumMode::Date ? static_cast<Control*>(p.Day)
                    : p.AmPm               ? static_cast<Control*>(p.Am)
                                           : static_cast<Control*>(p.Minute);
    // In a view 320 wide, a last drum at 200 and 40 wide leaves 80, so the picker starts at 40.
    if (last) p.BorderMin.x = (size(true).x - last->DesignSize.x - last->BorderMin.x) * 0.5f;
    p.SetActive(true);
}

void TimePickView::SetTimeBorder(bool showDate, bool showTime) {
    if (!timePicker) return;
    DrumTimePicker& p = *timePicker;
    if (!p.Hour) return;
    // The places chain from left to right: a day at 120 and 50 wide puts the hour at 190; with an
    // hour 40 wide, the colon goes to 229 and the minute to 234.
    p.Hour->BorderMin.x = showDate && p.Day ? p.Day->BorderMin.x + p.Day->DesignSize.x + 20 : 0;
    const float hourEnd = p.Hour->BorderMin.x + p.Hour->DesignSize.x;
    if (p.Colon) p.Colon->BorderMin.x = hourEnd - 1;
    if (p.Minute) p.Minute->BorderMin.x = hourEnd + 4;
    if (p.Am && p.Minute) p.Am->BorderMin.x = p.Minute->BorderMin.x + p.Minute->DesignSize.x + 4;
}

void TimePickView::OnApplicationPause(bool paused) {
    if (paused || !timePicker) return;
    // The 12-hour setting may have changed while the application was paused, so it is read again
    // on resuming.
    timePicker->AmPm = Device::Is12HourFormat() && _drumMode != DrumMode::Date;
}

void TimePickView::Confirm() {
    // A handler given this completion decides when SettingTime is raised, and must call it while
    // the view still exists.
    std::function<void()> completion = [this] {
        if (SettingTime) SettingTime();
    };
    const std::optional<double> jd = timePicker && JulianDate ? JulianDate(timePicker->GetTime()) : std::nullopt;
    // The Julian date is preferred; if the conversion gives none, the plain time is offered, and
    // with no handler to take it the completion runs at once.
    if (JdSelected && jd)
        JdSelected(*jd, completion);
    else if (TimeSelected && timePicker)
        TimeSelected(timePicker->GetTime(), completion);
    else
        completion();
}

}  // namespace Tarq::Interface::Alerts
