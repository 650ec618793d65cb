#pragma once
// The drum picker's view: lays the drums out for a date and time, a date only or a time only,
// centred, and hands the chosen time to TimeSelected when the confirm button is pressed. Nothing
// in the application creates it; scene data may. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "menus/alerts/DrumTimePicker.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/Button.h"

namespace Tarq::Interface::Alerts {

class TimePickView : public Control {
public:
    enum class DrumMode : int32_t { DateAndTime = 0, Date = 1, Time = 2 };
    // The chosen time and the completion to run once the caller is done with it.
    using TimeSelectedDelegate = std::function<void(const DrumTimePicker::Time& time, std::function<void()> completion)>;

    SpriteText* _warningText = nullptr;
    DrumTimePicker* timePicker = nullptr;
    Button* confirmButton = nullptr;
    TimeSelectedDelegate TimeSelected;
    // The picked time as a Julian date, with the same completion; raised when JulianDate is set
    // (the interface's date value gives it) and the time has one.
    std::function<void(double jd, std::function<void()> completion)> JdSelected;
    std::function<std::optional<double>(const DrumTimePicker::Time& time)> JulianDate;
    std::function<bool()> SettingTime;

    DrumMode Mode() const { return _drumMode; }
    void SetMode(DrumMode mode);
    virtual void SetTimeBorder(bool showDate, bool showTime);
    const std::string& FormatText();
    // The warning: FormatText with "%timeMin%" and "%timeMax%" replaced by the given texts (the
    // clock's limits), its height fitted after the frame's layout. Nothing without a warning text.
    void UpdateText(const std::string& timeMin, const std::string& timeMax);
    void Confirm();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void FitWarning();
    std::optional<std::string> _formatText;
    DrumMode _drumMode = DrumMode::DateAndTime;
    bool _warningPending = false;
};

}  // namespace Tarq::Interface::Alerts
