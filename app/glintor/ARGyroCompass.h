#pragma once
// The orientation facade of Glintor mode: one per run (the service registry makes it), shared by
// the sky core, the switcher, the reality plane and the calibration panel. It runs the fusion of
// gyroscope and compass (GyroCompassRotation) and, on platforms with an AR framework, an AR path;
// here the AR framework is unsupported, so every answer is the fusion's. OutputRotation is the
// camera's rotation relative to the horizon frame (x east, y up, z north), already turned for the
// screen's orientation. Main thread.
#include <optional>

#include "app/glintor/ARKitManager.h"
#include "app/glintor/CalibrationData.h"
#include "app/glintor/GyroCompassRotation.h"
#include "app/glintor/HeadingCorrection.h"
#include "app/glintor/RotationStabilization.h"

namespace Tarq::Glintor::Sensors {

class ARGyroCompass {
public:
    ARGyroCompass();

    void Start();
    void Stop();
    void Resume();
    void Reset();
    void Update(double userLongitude, double userLatitude, double userAltitude, bool glintorOn, bool realityOn,
                float cameraFOV);

    MathLib::QuaternionD OutputRotation() const;
    float Heading() const;
    bool Ready() const;
    std::optional<float> UserCalibrationDelta() const;
    bool IsCalibrating() const;
    void CalibrationOnMove(float azimuthShift);
    void CalibrationOnEnd();
    void ResetUserCalibration();
    void RestoreUserCalibration() { gyroCompass.RestoreUserCalibration(); }

    // The AR path.
    bool ARSupported();
    void SetARSupported(bool value) { arSupported = value; }
    bool AROn() const { return arOn; }
    void SetAROn(bool request);
    void ArAdditionalSetup(Engine::GameObject* cameraObject, Engine::GameObject* rootObject) {
        arkit.AdditionalSetup(cameraObject, rootObject);
    }
    std::optional<ARKitManager::Matrix> ProjectionMatrix() const;
    std::optional<float> CameraFOV() const;
    MathLib::QuaternionD UniversalOutput();

    GyroCompassRotation& GyroCompass() { return gyroCompass; }
    const GyroCompassRotation& GyroCompass() const { return gyroCompass; }

private:
    void ResetARData();

    ARKitManager arkit;
    GyroCompassRotation gyroCompass;
    CalibrationData calibration;
    HeadingCorrection headingCorr;
    RotationStabilization stabilization;
    MathLib::QuaternionD arRotation = MathLib::QuaternionD::identity;
    MathLib::QuaternionD output = MathLib::QuaternionD::identity;
    std::optional<bool> arSupported;
    bool arOn = false;
};

}  // namespace Tarq::Glintor::Sensors
