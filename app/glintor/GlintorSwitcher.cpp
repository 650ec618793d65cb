/*
 * Switches Glintor mode on and off and tells listeners about it. SetOn performs the change;
 * SetOnWithChecks first tests split mode, sensors and compass and reports the first obstacle as an
 * error. While the mode is off, Update keeps a short history of attitudes and switches it on, or
 * calls a handler, when the device has been lifted. Pausing the application switches it off and
 * resuming brings back the earlier state.
 */
#include "app/glintor/GlintorSwitcher.h"

#include <cmath>
#include <limits>

#include "app/glintor/ARGyroCompass.h"
#include "app/glintor/GyrocompassPlugin.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SensorSource.h"
#include "framework/Analytics.h"
#include "framework/Device.h"
#include "framework/ServiceInitializer.h"
#include "math/MathEx.h"

namespace Tarq::Glintor {

using Sensors::GyroCompassRotation;

void GlintorSwitcher::Awake() {
    // A compass assigned before Awake is kept.
    if (!glintor) glintor = ServiceInitializer::Instance<Sensors::ARGyroCompass>();
}

bool GlintorSwitcher::IsAvailable() { return !Device::IsInSplitMode() && EnoughSensors(); }

bool GlintorSwitcher::EnoughSensors() {
    // A gyroscope alone is enough; without one, both compass and accelerometer are needed.
    return Engine::DeviceInfo::SupportsGyroscope() ||
           (IsCompassAvailable() && Engine::DeviceInfo::SupportsAccelerometer());
}

bool GlintorSwitcher::IsCompassAvailable() {
    // Asked once and cached, so a later change in the answer is not noticed.
    if (!isCompassAvailable) isCompassAvailable = Sensors::CompassQuery::IsCompassAvailable();
    return *isCompassAvailable;
}

void GlintorSwitcher::AskARKitPermission() {
    // Its answer changes nothing here: there is no AR framework on this platform.
    if (ARKitPermission) (void)ARKitPermission();
}

void GlintorSwitcher::SetOn(bool value) {
    // An unchanged value raises no events and logs nothing. The permission test after it applies
    // to switching on only, so switching off cannot be refused.
    if (value == on) return;
    if (value && IsAllowedToOn && !IsAllowedToOn(false)) return;
    on = value;
    Engine::Log::Info(std::string("GlintorSwitcher.On = ") + (on ? "True" : "False"));
    Engine::Screen::SetSleepTimeout(on ? Engine::Screen::NeverSleep : Engine::Screen::SystemSetting);
    // The field already holds the new value when the "will change" event is raised.
    GlintorWillChange.Raise(on);
    if (on) {
        if (glintor) glintor->GyroCompass().CheckCompass();
        AskARKitPermission();
        if (glintor) glintor->SetAROn(false);
        CheckGyroCompassAccuracy();
    } else if (glintor) {
        glintor->SetAROn(false);
    }
    Analytics::LogEvent("Settings", "Glintor", on ? "On" : "Off", true);
    GlintorDidChange.Raise(on);
}

void GlintorSwitcher::SetOnWithChecks(bool value, bool ignoreARKitCheck) {
    if (!value) {
        SetOn(false);
        return;
    }
    auto fail = [this](GlintorError error) {
        if (ErrorOccured.HasHandlers()) ErrorOccured.Raise(error);
    };
    if (Device::IsInSplitMode()) return fail(GlintorError::SplitModeEnabled);
    if (!EnoughSensors()) return fail(GlintorError::NoSensors);
    // A stored user calibration stands in for a missing compass. What counts is that a delta
    // exists, so a delta of 0 passes as well.
    if (!IsCompassAvailable() && !(glintor && glintor->UserCalibrationDelta())) return fail(GlintorError::NoCompass);
    if (!ignoreARKitCheck) AskARKitPermission();
    SetOn(true);
}

void GlintorSwitcher::UpdateGlintorState() {
    if (!on) return;
    AskARKitPermission();
    if (glintor) glintor->SetAROn(false);
}

void GlintorSwitcher::CheckGyroCompassAccuracy() {
    // Once the user has calibrated by hand, low magnetometer accuracy is no longer reported.
    if (!IsCompassAvailable() || !glintor || glintor->UserCalibrationDelta()) return;
    const auto accuracy = glintor->GyroCompass().Accuracy();
    if (accuracy == GyroCompassRotation::AccuracyType::Unreliable || accuracy == GyroCompassRotation::AccuracyType::Low)
        ErrorOccured.Raise(GlintorError::LowAccuracy);
}

bool GlintorSwitcher::IsARKitPermissionGranted() {
    // With no permission callback set, the permission counts as granted.
    return !ARKitPermission || ARKitPermission() == ARKitPermissionType::Granted;
}

bool GlintorSwitcher::IsAllowToUseARKit() {
    AskARKitPermission();
    return false;
}

bool GlintorSwitcher::NeedToAskARKitPermission() {
    AskARKitPermission();
    return false;
}

// Returns the largest pitch difference between the given attitude and the samples later than
// fromTime. With no such sample the result is minus infinity, which exceeds no threshold.
float GlintorSwitcher::MaxLift(float fromTime, const Engine::Quaternion& toAttitude) const {
    float best = -std::numeric_limits<float>::infinity();
    const Engine::Quaternion inverse = Engine::Quaternion::Inverse(toAttitude);
    for (auto it = gyroCompassValues.rbegin(); it != gyroCompassValues.rend(); ++it) {
        // Samples are stored in order of time, so the walk from the newest can stop at the first
        // one that is too old.
        if (it->time <= fromTime) break;
        const Engine::Quaternion r = inverse * it->attitude;
        const float p = r.eulerAngles().x;  // [0, 360)
        // Brings the angle into [-180, 180): 350 gives 530, remainder 170, result -10, while 20
        // stays 20. Without this a slight tilt the other way would count as a lift of 350.
        const float lift = static_cast<float>(MathLib::MathEx::Remainder(p + 180.0, 360.0) - 180.0);
        best = std::max(best, lift);
    }
    return best;
}

void GlintorSwitcher::Update() {
    if (!_active || !glintor || !IsAvailable() || On()) return;
    const auto q = static_cast<Engine::Quaternion>(glintor->OutputRotation());
    const float t = Engine::Time::time();
    if (Engine::SensorSource::GyroscopeEnabled() && glintor->GyroCompass().RotationRate() > BadRotationRate)
        badRotationRateTime = t;
    if (Engine::SensorSource::Acceleration().z > 0) {
        // Leaves out samples taken during a fast rotation and for 0.05 s after it, as well as
        // those older than checkTime. After a bad rate at 10.0 s only samples later than 10.05 s
        // count.
        const float from = std::max(badRotationRateTime + 0.05f, t - checkTime);
        if (MaxLift(from, q) > LiftThreshold && (!IsAllowedToOn || IsAllowedToOn(true))) {
            if (SetOnManuallyWhenDeviceLifted)
                SetOnManuallyWhenDeviceLifted();
            else
                SetOnWithChecks(true, false);
        }
    }
    // Added after the test, so the current attitude is compared with earlier ones only. One sample
    // goes in per call, so removing one keeps the list within MaxSamples.
    gyroCompassValues.push_back({q, t});
    if (gyroCompassValues.size() > MaxSamples) gyroCompassValues.erase(gyroCompassValues.begin());
}

void GlintorSwitcher::OnApplicationPause(bool paused) {
    if (paused) {
        // Saved before SetOn(false), which would otherwise overwrite the state to restore.
        lastglintor = On();
        SetOn(false);
    } else if (!Device::IsInSplitMode()) {
        // Goes through the checks again, as sensors or split mode may rule the mode out by now. If
        // it was off before the pause, this changes nothing.
        SetOnWithChecks(lastglintor, true);
    }
}

}  // namespace Tarq::Glintor
