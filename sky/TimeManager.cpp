/*
 * Moves a simulated Julian date on each Update, by copying the device clock in now mode or else by
 * adding speed times frame time. Setting a date or speed leaves now mode, so the next Update
 * continues from the stored date. One shared clock sits in a function-local slot.
 */
#include "sky/TimeManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "math/TimeUtils.h"

namespace Tarq::Sky {

const double TimeManager::NowSpeed = 1.0 / 86400.0;

namespace {
std::unique_ptr<TimeManager>& InstanceSlot() {
    static std::unique_ptr<TimeManager> instance;
    return instance;
}
}  // namespace

TimeManager& TimeManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<TimeManager>();
    return *slot;
}

// Destroys the previous clock, so references obtained from Instance earlier dangle; after a null,
// the next Instance call builds a default clock.
void TimeManager::SetInstance(std::unique_ptr<TimeManager> clock) { InstanceSlot() = std::move(clock); }

TimeManager::TimeManager()
    : TimeManager([] { return TimeUtils::GetNowJD(); }, [] { return static_cast<double>(Engine::Time::deltaTime()); }) {}

// Members initialise in declaration order, so _now must stay declared before _nowJD, which calls
// it.
TimeManager::TimeManager(NowFunction now, FrameTimeFunction frameTime)
    : _now(std::move(now)), _frameTime(std::move(frameTime)), _nowJD(_now()), _JD(_nowJD), _JDspeed(NowSpeed) {}

void TimeManager::SetNowMode(bool value) {
    if (value == _nowMode) return;
    _nowMode = value;
    if (value) {
        _nowJD = _now();
        _JD = _nowJD;
        _JDspeed = NowSpeed;
    }
}

void TimeManager::SetJD(double value) {
    SetNowMode(false);
    _JD = std::clamp(value, MinJD, MaxJD);
}

void TimeManager::SetJDspeed(double value) {
    _JDspeed = std::clamp(value, -MaxSpeed, MaxSpeed);
    SetNowMode(false);
    if (_JDspeed != 0) _stopped = false;
}

double TimeManager::JDstep() const { return _JDspeed * _frameTime(); }

double TimeManager::Update() {
    _nowJD = _now();
    double c;
    if (NowMode()) {
        _JD = _nowJD;
        c = std::clamp(_nowJD, MinJD, MaxJD);
        if (c == _JD) return _JD;
        // A device clock outside the range pins the date to the bound and leaves now mode.
        SetNowMode(false);
    } else {
        // At speed -2, a 0.5 s frame moves the date back one day.
        c = _JD + _JDspeed * _frameTime();
    }
    _JD = std::clamp(c, MinJD, MaxJD);
    return _JD;
}

}  // namespace Tarq::Sky
