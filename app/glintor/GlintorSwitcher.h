#pragma once
// The on/off switch of the sensor-driven sky. Switching on checks that the device can run it
// (not split-screen, enough sensors, a compass or a user calibration), keeps the screen awake,
// makes sure the compass runs and warns about a poorly calibrated magnetometer; listeners and
// analytics hear of every change. While off it watches the attitude and switches itself on when
// the user lifts the device towards the sky: the view rising more than 45° within 2 s with the
// screen facing down, ignoring everything up to 0.05 s after a turn faster than 15 rad/s. A scene
// component, one per run, found through the service registry. Main thread.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Quaternion.h"

namespace Tarq::Glintor {

namespace Sensors {
class ARGyroCompass;
}

enum class GlintorError : int {
    SplitModeEnabled = 0,
    NoSensors = 1,
    NoCompass = 2,
    LowAccuracy = 3,
    CameraUnavailable = 4,
    CameraPermissionDenied = 5,
    ARKitPermissionDenied = 6
};

enum class ARKitPermissionType : int { NotDetermined = 0, Denied = 1, Granted = 2 };

class GlintorSwitcher : public Engine::Component {
public:
    struct GyroCompassValue {
        Engine::Quaternion attitude;
        float time = 0;
    };

    static constexpr float checkTime = 2.0f;
    static constexpr float LiftThreshold = 45.0f;
    static constexpr float BadRotationRate = 15.0f;
    static constexpr size_t MaxSamples = 120;

    // The facade; taken from the service registry at creation unless set before.
    Sensors::ARGyroCompass* glintor = nullptr;
    Engine::Signal<bool> GlintorWillChange;
    Engine::Signal<bool> GlintorDidChange;
    Engine::Signal<GlintorError> ErrorOccured;
    std::function<bool(bool lift)> IsAllowedToOn;
    std::function<ARKitPermissionType()> ARKitPermission;
    std::function<void()> SetOnManuallyWhenDeviceLifted;

    bool Active() const { return _active; }
    void SetActive(bool value) { _active = value; }
    bool IsAvailable();
    bool EnoughSensors();
    bool IsCompassAvailable();
    virtual bool On() const { return on; }
    virtual void SetOn(bool value);
    void SetOnWithChecks(bool value, bool ignoreARKitCheck);
    void UpdateGlintorState();
    void CheckGyroCompassAccuracy();
    bool IsARKitPermissionGranted();
    bool IsAllowToUseARKit();
    bool NeedToAskARKitPermission();
    static bool IsARKitFeatureAvailable() { return false; }
    void ResetPause() { lastglintor = On(); }
    float MaxLift(float fromTime, const Engine::Quaternion& toAttitude) const;
    const std::vector<GyroCompassValue>& Samples() const { return gyroCompassValues; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void AskARKitPermission();

    bool _active = true;
    std::optional<bool> isCompassAvailable;
    bool on = false;
    bool lastglintor = false;
    std::vector<GyroCompassValue> gyroCompassValues;
    float badRotationRateTime = 0;
};

}  // namespace Tarq::Glintor
