/*
 * Turns the sensor readings of a frame into one stored orientation, `output`. Start turns the
 * compass on and makes or resumes the plugin; Update then polls it, derives an attitude from each
 * sensor that answers, and lays a yaw over the gyroscope's or, without one, the compass's. Heading
 * and OutputRotation read that result and turn it for the current screen orientation. Calibration
 * calls work on the attitudes left by the last Update. Stop saves the user calibration, which
 * comes back only on request.
 */
#include "app/glintor/GyroCompassRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/LocationSource.h"

namespace Tarq::Glintor::Sensors {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
// No real place matches the start value: the first Update always refreshes the declination.
const Vector3D NoPlace(0, -3.4028234663852886e38, 0);

// Multiplied from the left this is a turn about the vertical, so it changes the heading and leaves
// elevation and roll alone.
QuaternionD Ry(double degrees) { return QuaternionD::EulerDeg(0, degrees, 0); }
}  // namespace

GyroCompassRotation::GyroCompassRotation() : location(NoPlace) {}

bool GyroCompassRotation::CompassOn() { return Engine::LocationSource::CompassEnabled(); }

void GyroCompassRotation::Start() {
    TurnCompass(true);
    if (plugin)
        plugin->Resume();
    else
        plugin = MakePlugin ? MakePlugin() : std::make_unique<GyrocompassPlugin>();
    // Last, because it also resets the plugin's filter and so needs the plugin to exist.
    Reset();
}

void GyroCompassRotation::Stop() {
    TurnCompass(false);
    if (!plugin) return;
    plugin->Stop();
    // Read now because the next Start resets the calibration. If none is in force, the saved value
    // is emptied too.
    const auto delta = calibration.UserCalibrationDelta();
    userCalibrationOnStop = delta ? std::optional<double>(*delta) : std::nullopt;
    userCalibrationToRestore.reset();
}

// Clears the filters but not the attitudes or `output`, which keep their last values until Update
// replaces them. A saved calibration survives as well.
void GyroCompassRotation::Reset() {
    headingCorr.Reset();
    calibration.Reset();
    stabilization.Reset();
    rawHeading = Engine::Vector2(0, 0);
    if (plugin) plugin->ResetFilter();
}

void GyroCompassRotation::TurnCompass(bool on) {
    if (CompassRequest)
        CompassRequest(on);
    else
        Engine::LocationSource::SetCompassEnabled(on);
}

void GyroCompassRotation::CheckCompass() {
    if (CompassOn()) return;
    TurnCompass(true);
    // The filter starts over, as its state dates from before the compass went off.
    headingCorr.Reset();
    rawHeading = Engine::Vector2(0, 0);
}

bool GyroCompassRotation::Ready() const {
    return plugin && (plugin->GyroTime() > 0 || plugin->MagneticAccuracy() >= 0);
}

// Like CompassOK it uses the plugin unguarded: callers test the pointer first.
bool GyroCompassRotation::GyroOK() const { return plugin->IsGyroAvailable() && plugin->GyroTime() > 0; }

bool GyroCompassRotation::CompassOK() const {
    return CompassOn() && plugin->IsMagneticAvailable() && plugin->MagneticAccuracy() >= 0;
}

void GyroCompassRotation::Update(double userLongitude, double userLatitude, double userAltitude, bool glintorOn,
                                 bool realityOn, float cameraFOV) {
    if (!plugin) return;
    plugin->UpdateState();
    const bool gyroOK = GyroOK();
    const bool compassOK = CompassOK();
    if (!gyroOK && !compassOK) return;

    bool newHeading = false;
    if (compassOK) {
        const Vector3D gravity = plugin->IsGyroAvailable() ? plugin->Gravity() : plugin->Acceleration();
        // On a degenerate reading `compass` keeps its previous value and newHeading stays false.
        newHeading = CompassRotation(compass, gravity);
        // Compared with the place of the last refresh, not of the last frame, so slow drift adds
        // up: longitude steps of 0.004° refresh at the third, 0.012° away.
        if (std::abs(location.x - userLongitude) > 0.01 || std::abs(location.y - userLatitude) > 0.01 ||
            std::abs(location.z - userAltitude) > 1000) {
            location = Vector3D(userLongitude, userLatitude, userAltitude);
            plugin->RefreshDeclination(static_cast<float>(userLongitude), static_cast<float>(userLatitude),
                                       static_cast<float>(userAltitude));
        }
        rawHeading = Engine::Vector2(plugin->MagneticDeclination() + static_cast<float>(HeadingOf(compass)), 0);
        if (newHeading && !gyroOK) {
            // The share of the new attitude grows with frame time: 0.2 at 0.1 s, and the cap takes
            // it whole from 0.5 s on.
            const double t = std::min(1.0, 2.0 * Engine::Time::deltaTime());
            compass = QuaternionD::Slerp(_compassCache, compass, t).normalized();
            _compassCache = compass;
        }
    }
    if (gyroOK) {
        gyro = stabilization.Update(GyroRotation(), realityOn, cameraFOV);
        // The target moves only with a valid compass reading, while the offset is updated on each
        // gyroscope frame, even after the compass was released.
        if (newHeading) headingCorr.UpdateTargetCorr(rawHeading, gyro);
        headingCorr.UpdateHeadingCorr();
    }
    // Applied again each frame against the filter's current output until its starting phase is
    // over; only then is the request dropped.
    if (userCalibrationToRestore && headingCorr.Ready()) {
        calibration.SetHeadingCorr(headingCorr.Output(), *userCalibrationToRestore);
        if (headingCorr.startingAwake > HeadingCorrection::StartingAwake) userCalibrationToRestore.reset();
    }
    // Once the heading settled the compass is released, unless Glintor runs or someone else (the
    // calibration panel) holds it on: the heading would stop following the compass under them.
    const bool heldElsewhere = CompassHeldElsewhere && CompassHeldElsewhere();
    if (gyroOK && compassOK && !glintorOn && !heldElsewhere && headingCorr.ReadyToReleaseCompass()) TurnCompass(false);

    if (calibration.HasValue()) {
        const QuaternionD& base = gyroOK ? gyro : compass;
        output = Ry(calibration.HeadingCorr(base)) * base;
    } else if (gyroOK) {
        output = Ry(headingCorr.Output()) * gyro;
    } else {
        // The compass attitude points at magnetic north: the declination turns it to true north,
        // as the gyroscope path's offset does.
        output = Ry(plugin->MagneticDeclination()) * compass;
    }
}

QuaternionD GyroCompassRotation::GyroRotation() const {
    if (!plugin) return QuaternionD::identity;
    // The left factor changes the reference axes, the right one the device's own, so they can't be
    // swapped.
    return Rx90() * plugin->Rotation() * Rz180();
}

// Takes the part along gravity out of the magnetic field; what remains points to magnetic north in
// the horizontal plane. With g = (0, -1, 0) and m = (0, -40, 20) the dot product is 40, v is (0,
// 0, 20) and n is (0, 0, 1). `ret` is written only on success.
bool GyroCompassRotation::CompassRotation(QuaternionD& ret, const Vector3D& gravity) const {
    const Vector3D m = plugin->Magnetic();
    // Written as a negation so that NaN is refused along with zero; the tests on v and norm2 do
    // the same.
    if (!(gravity.magnitude() > 0)) return false;
    const Vector3D g = gravity / gravity.magnitude();
    const Vector3D v = m - g * Vector3D::Dot(g, m);
    if (!(v.magnitude() > 0)) return false;
    const Vector3D n = v / v.magnitude();
    if (std::abs(Vector3D::Dot(n, g)) >= 1) return false;
    const QuaternionD q = QuaternionD::Inverse(QuaternionD::LookRotation(n, -g));
    const double norm2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(norm2 > 0) || norm2 > 10) return false;
    ret = Rx180() * q * Rz180();
    return true;
}

int GyroCompassRotation::AngleByScreen(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::PortraitUpsideDown: return 180;
        case Engine::ScreenOrientation::LandscapeLeft: return 90;
        case Engine::ScreenOrientation::LandscapeRight: return -90;
        default: return 0;
    }
}

QuaternionD GyroCompassRotation::RotateByScreen(const QuaternionD& q) {
    const double angle = AngleByScreen(InterfaceOrientation());
    // The axis is the line of sight itself, so only the roll changes and the view direction stays.
    // AngleAxis takes radians, unlike EulerDeg.
    const Vector3D axis = q * Vector3D::back;
    return QuaternionD::AngleAxis(angle * M_PI / 180, axis) * q;
}

// Folded into -180 up to but not including 180: due south reads -180.
float GyroCompassRotation::Heading() const { return static_cast<float>(to180(HeadingOf(RotateByScreen(output)))); }

float GyroCompassRotation::RotationRate() const {
    return plugin ? static_cast<float>(plugin->RotationRate().magnitude()) : 0.f;
}

GyroCompassRotation::AccuracyType GyroCompassRotation::Accuracy() const {
    if (!plugin || plugin->MagneticAccuracy() < 0) return AccuracyType::Undefined;
    // Values above 3 count as High, which keeps the cast within the enum.
    return static_cast<AccuracyType>(std::min(plugin->MagneticAccuracy(), 3));
}

void GyroCompassRotation::CalibrationOnMove(float azimuthShift) {
    if (!plugin) return;
    const bool gyroOK = GyroOK(), compassOK = CompassOK();
    if (!gyroOK && !compassOK) return;
    // Hands over the same base attitude that Update will turn, so the dragged heading fits the
    // next frame.
    calibration.CalibrationOnMove(azimuthShift, output, gyroOK ? gyro : compass);
}

void GyroCompassRotation::CalibrationOnEnd() {
    if (!plugin || (!GyroOK() && !CompassOK())) return;
    calibration.CalibrationOnEnd(plugin->IsGyroAvailable() ? gyro : compass);
}

// The saved and pending copies go too; otherwise a later restore or the next Update could bring
// the calibration back.
void GyroCompassRotation::ResetUserCalibration() {
    calibration.Reset();
    userCalibrationOnStop.reset();
    userCalibrationToRestore.reset();
}

}  // namespace Tarq::Glintor::Sensors
