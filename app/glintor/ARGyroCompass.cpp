/*
 * Gives the camera's orientation from one of two sources: the gyroscope and compass fusion, which
 * runs on every Update, and an AR rotation turned about the vertical by a heading correction. The
 * fusion also feeds the AR path with its readiness, raw heading and user calibration, so it is
 * updated first. The rotation and calibration getters switch to the AR path only once it is on and
 * has a correction; until then they pass on the fusion's answer.
 */
#include "app/glintor/ARGyroCompass.h"

#include <cmath>

#include "engine/platform/SensorSource.h"
#include "services/LocationManager.h"

namespace Tarq::Glintor::Sensors {

using MathLib::QuaternionD;

ARGyroCompass::ARGyroCompass() {
    // A compass observer of the location service (the calibration panel) keeps the compass on.
    gyroCompass.CompassHeldElsewhere = [] {
        // HasInstance is asked first, so the check works before the location service has been
        // made.
        return LocationManager::HasInstance() && LocationManager::Instance()->HasCompassObservers();
    };
}

void ARGyroCompass::Start() {
    Engine::SensorSource::SetGyroscopeEnabled(true);
    gyroCompass.Start();
}

void ARGyroCompass::Stop() {
    // arOn stays set, which is how Resume knows to start the AR source again.
    if (arOn) arkit.Stop();
    gyroCompass.Stop();
}

void ARGyroCompass::Resume() {
    Reset();
    if (arOn) arkit.Start();
    gyroCompass.Start();
}

void ARGyroCompass::Reset() {
    gyroCompass.Reset();
    ResetARData();
}

void ARGyroCompass::ResetARData() {
    headingCorr.Reset();
    stabilization.Reset();
    calibration.Reset();
}

void ARGyroCompass::Update(double userLongitude, double userLatitude, double userAltitude, bool glintorOn,
                           bool realityOn, float cameraFOV) {
    gyroCompass.Update(userLongitude, userLatitude, userAltitude, glintorOn, realityOn, cameraFOV);
    // On this early return arRotation and output keep their values from the last complete update.
    if (!arOn || !arkit.Ready() || !gyroCompass.Ready()) return;
    arRotation = stabilization.Update(arkit.universalRotation, realityOn, cameraFOV);
    if (!calibration.HasValue()) {
        if (auto delta = gyroCompass.UserCalibrationDelta())
            calibration.SetHeadingCorr(gyroCompass.OutputRotation(), arkit.rotation, *delta);
    }
    // The compass steers the target correction only while no user calibration has been carried
    // over from the fusion above.
    if (!calibration.HasValue()) headingCorr.UpdateTargetCorr(gyroCompass.RawHeading(), arRotation);
    headingCorr.UpdateHeadingCorr();
    output = ARKitManager::RotateByScreen(UniversalOutput(), arkit.rotationScreenAngle, true);
}

QuaternionD ARGyroCompass::OutputRotation() const {
    if (arOn && Ready()) return output;
    return gyroCompass.OutputRotation();
}

float ARGyroCompass::Heading() const { return static_cast<float>(to180(HeadingOf(OutputRotation()))); }

bool ARGyroCompass::Ready() const {
    if (!arOn) return gyroCompass.Ready();
    return calibration.HasValue() || headingCorr.Ready();
}

std::optional<float> ARGyroCompass::UserCalibrationDelta() const {
    return arOn && Ready() ? calibration.UserCalibrationDelta() : gyroCompass.UserCalibrationDelta();
}

bool ARGyroCompass::IsCalibrating() const {
    return arOn && Ready() ? calibration.IsCalibrating() : gyroCompass.IsCalibrating();
}

void ARGyroCompass::CalibrationOnMove(float azimuthShift) {
    // Both paths get the drag, so the fusion's own calibration keeps up for when AR is turned off.
    if (arOn && Ready()) calibration.CalibrationOnMove(azimuthShift, UniversalOutput(), arRotation);
    gyroCompass.CalibrationOnMove(azimuthShift);
}

void ARGyroCompass::CalibrationOnEnd() {
    if (arOn && Ready()) calibration.CalibrationOnEnd(arRotation);
    gyroCompass.CalibrationOnEnd();
}

void ARGyroCompass::ResetUserCalibration() {
    calibration.Reset();
    gyroCompass.ResetUserCalibration();
}

bool ARGyroCompass::ARSupported() {
    if (!arSupported) arSupported = false;
    return *arSupported;
}

void ARGyroCompass::SetAROn(bool request) {
    const bool value = request && ARSupported();
    // An unchanged value must leave here, or a repeated request would drop the corrections.
    if (value == arOn) return;
    arOn = value;
    ResetARData();
    if (arOn)
        arkit.Start();
    else
        arkit.Stop();
}

std::optional<ARKitManager::Matrix> ARGyroCompass::ProjectionMatrix() const {
    if (!arOn) return std::nullopt;
    return arkit.projectionMatrix;
}

std::optional<float> ARGyroCompass::CameraFOV() const {
    const float m11 = arkit.projectionMatrix[5];
    // For a perspective matrix m11 is 1 / tan(fov / 2): 1 gives 90 degrees, about 1.732 gives 60.
    // The initial all-zero matrix yields no value.
    if (!arOn || !(m11 > 0)) return std::nullopt;
    return static_cast<float>(2 * std::atan(1.0 / m11) * 180 / M_PI);
}

QuaternionD ARGyroCompass::UniversalOutput() {
    const double c = calibration.HasValue() ? calibration.HeadingCorr(arRotation) : headingCorr.Output();
    // Multiplying from the left turns about the horizon frame's vertical, so c degrees shift the
    // heading and leave the tilt alone.
    return QuaternionD::EulerDeg(0, c, 0) * arRotation;
}

}  // namespace Tarq::Glintor::Sensors
