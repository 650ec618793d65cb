#pragma once
// The fusion of the gyroscope attitude with the compass heading: the orientation of the sky
// camera relative to the observer's horizon frame (x east, y up, z north). Each frame the
// gyroscope attitude is stabilised and turned by a heading offset that a filter pulls towards the
// compass's true heading (magnetic heading plus declination); without a gyroscope the compass
// attitude alone (from gravity and the magnetic field) is smoothed and turned by the declination.
// A user calibration may replace the offset. Main thread; degrees; frame time in seconds.
#include <functional>
#include <memory>
#include <optional>

#include "app/glintor/CalibrationData.h"
#include "app/glintor/GyrocompassPlugin.h"
#include "app/glintor/HeadingCorrection.h"
#include "app/glintor/RotationStabilization.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Screen.h"

namespace Tarq::Glintor::Sensors {

class GyroCompassRotation {
public:
    enum class AccuracyType { Undefined = -1, Unreliable = 0, Low = 1, Medium = 2, High = 3 };
    using CompassRequestDelegate = std::function<void(bool compassNeeds)>;
    // Makes the plugin facade at the first Start; tests hand in their own.
    using PluginFactory = std::function<std::unique_ptr<IGyrocompassPlugin>()>;

    GyroCompassRotation();

    CompassRequestDelegate CompassRequest;
    PluginFactory MakePlugin;
    // Whether someone else holds the compass on (the location service's compass observers); the
    // compass is released after the heading settled only while this answers false.
    std::function<bool()> CompassHeldElsewhere;

    void Start();
    void Stop();
    void Reset();
    void TurnCompass(bool on);
    void CheckCompass();
    bool Ready() const;
    void Update(double userLongitude, double userLatitude, double userAltitude, bool glintorOn, bool realityOn,
                float cameraFOV);

    MathLib::QuaternionD GyroRotation() const;
    bool CompassRotation(MathLib::QuaternionD& ret, const MathLib::Vector3D& gravity) const;
    static MathLib::QuaternionD RotateByScreen(const MathLib::QuaternionD& q);
    static int AngleByScreen(Engine::ScreenOrientation orientation);
    static Engine::ScreenOrientation InterfaceOrientation() { return Engine::Screen::orientation(); }
    MathLib::QuaternionD OutputRotation() const { return RotateByScreen(output); }
    float Heading() const;

    Engine::Vector2 RawHeading() const { return rawHeading; }
    float MagneticDeclination() const { return plugin ? plugin->MagneticDeclination() : 0; }
    MathLib::Vector3D Gravity() const { return plugin ? plugin->Gravity() : MathLib::Vector3D::zero; }
    MathLib::Vector3D Acceleration() const { return plugin ? plugin->Acceleration() : MathLib::Vector3D::zero; }
    MathLib::Vector3D Magnetic() const { return plugin ? plugin->Magnetic() : MathLib::Vector3D::zero; }
    double GyroTime() const { return plugin ? plugin->GyroTime() : 0; }
    double MagneticTime() const { return plugin ? plugin->MagneticTime() : 0; }
    bool IsGyroAvailable() const { return plugin && plugin->IsGyroAvailable(); }
    bool IsCompassAvailable() const { return plugin && plugin->IsMagneticAvailable(); }
    bool HasGameRotation() const { return plugin && plugin->HasGameRotation(); }
    bool IsGyroCompassAvailable() const { return plugin && (plugin->IsGyroAvailable() || plugin->IsMagneticAvailable()); }
    float RotationRate() const;
    AccuracyType Accuracy() const;

    void CalibrationOnMove(float azimuthShift);
    void CalibrationOnEnd();
    std::optional<float> UserCalibrationDelta() const { return calibration.UserCalibrationDelta(); }
    bool IsCalibrating() const { return calibration.IsCalibrating(); }
    void ResetUserCalibration();
    void RestoreUserCalibration() { userCalibrationToRestore = userCalibrationOnStop; }

    // The state, readable by tests and the AR path.
    const MathLib::QuaternionD& Output() const { return output; }
    const MathLib::Vector3D& Location() const { return location; }
    const HeadingCorrection& HeadingFilter() const { return headingCorr; }
    const MathLib::QuaternionD& Gyro() const { return gyro; }
    const MathLib::QuaternionD& Compass() const { return compass; }
    IGyrocompassPlugin* Plugin() const { return plugin.get(); }

private:
    static bool CompassOn();
    bool GyroOK() const;
    bool CompassOK() const;

    std::unique_ptr<IGyrocompassPlugin> plugin;
    MathLib::QuaternionD output = MathLib::QuaternionD::identity;
    MathLib::Vector3D location;
    Engine::Vector2 rawHeading{0, 0};
    MathLib::QuaternionD gyro = MathLib::QuaternionD::identity;
    MathLib::QuaternionD compass = MathLib::QuaternionD::identity;
    MathLib::QuaternionD _compassCache = MathLib::QuaternionD::identity;
    HeadingCorrection headingCorr;
    CalibrationData calibration;
    std::optional<double> userCalibrationOnStop;
    std::optional<double> userCalibrationToRestore;
    RotationStabilization stabilization;
};

}  // namespace Tarq::Glintor::Sensors
