#pragma once
// The sensor readings behind the orientation fusion. GyrocompassPlugin forwards to the Android
// bridge, which calls the plugin class com.brevantis.gyrocompass.SensorPlugin through the engine's
// platform bridge and turns its answers into the axes the fusion works in: the rotation vector
// becomes Rz(180°)·q, gravity and acceleration become unit vectors along the pull (−a/|a|). The
// bridge catches nothing: a platform failure reaches the caller. Main thread.
#include <memory>

#include "engine/platform/AndroidBridge.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Glintor::Sensors {

class IGyrocompassPlugin {
public:
    virtual ~IGyrocompassPlugin() = default;
    virtual bool IsGyroAvailable() = 0;
    virtual bool HasGameRotation() = 0;
    virtual bool IsMagneticAvailable() = 0;
    virtual MathLib::Vector3D Acceleration() = 0;
    virtual MathLib::QuaternionD Rotation() = 0;
    virtual MathLib::Vector3D Magnetic() = 0;
    virtual MathLib::Vector3D Gravity() = 0;
    virtual float Heading() = 0;
    virtual float MagneticDeclination() = 0;
    virtual MathLib::Vector3D RotationRate() = 0;
    virtual int MagneticAccuracy() = 0;
    virtual double MagneticTime() = 0;
    virtual double GyroTime() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void StartLocationManager() = 0;
    virtual void StopLocationManager() = 0;
    virtual void RefreshDeclination(float userLongitude, float userLatitude, float userAltitude) = 0;
    virtual void ResetFilter() = 0;
    virtual void UpdateState() = 0;
};

// The fixed rotations of the sensor axes, made from single-precision angles as the platform's are.
MathLib::QuaternionD Rx90();
MathLib::QuaternionD Rx180();
MathLib::QuaternionD Rz180();

class GyrocompassPluginAndroid : public IGyrocompassPlugin {
public:
    static constexpr const char* ClassName = "com.brevantis.gyrocompass.SensorPlugin";
    // Calls the class's static getInstance; the class handle is released also on failure.
    GyrocompassPluginAndroid();

    bool IsGyroAvailable() override { return plugin.Call<bool>("GyroAvailable"); }
    bool HasGameRotation() override { return plugin.Call<bool>("HasGameRotation"); }
    bool IsMagneticAvailable() override { return plugin.Call<bool>("MagneticAvailable"); }
    MathLib::Vector3D Acceleration() override { return Down("Acceleration"); }
    MathLib::QuaternionD Rotation() override;
    MathLib::Vector3D Magnetic() override { return Floats("Magnetic"); }
    MathLib::Vector3D Gravity() override { return Down("Gravity"); }
    float Heading() override { return plugin.Call<float>("Heading"); }
    float MagneticDeclination() override { return plugin.Call<float>("MagneticDeclination"); }
    MathLib::Vector3D RotationRate() override { return Floats("RotationRate"); }
    int MagneticAccuracy() override { return _magneticAccuracy; }
    double MagneticTime() override { return _magneticTime; }
    double GyroTime() override { return _gyroTime; }
    void Resume() override { plugin.Call("Resume"); }
    void Stop() override { plugin.Call("Stop"); }
    void StartLocationManager() override { plugin.Call("StartLocationManager"); }
    void StopLocationManager() override { plugin.Call("StopLocationManager"); }
    void RefreshDeclination(float userLongitude, float userLatitude, float userAltitude) override {
        plugin.Call("RefreshDeclination", userLongitude, userLatitude, userAltitude);
    }
    void ResetFilter() override { plugin.Call("ResetFilter"); }
    void UpdateState() override;

private:
    MathLib::Vector3D Floats(const char* method);
    MathLib::Vector3D Down(const char* method);

    Engine::Android::JavaObject plugin;
    Engine::Android::JavaObject sensorState;
    int _magneticAccuracy = -1;
    double _magneticTime = 0;
    double _gyroTime = 0;
};

// Fixed answers (a gyroscope and a magnetometer, no readings); nothing in the application makes one.
class GyrocompassPluginDefault : public IGyrocompassPlugin {
public:
    bool IsGyroAvailable() override { return true; }
    bool HasGameRotation() override { return false; }
    bool IsMagneticAvailable() override { return true; }
    MathLib::Vector3D Acceleration() override { return MathLib::Vector3D::zero; }
    MathLib::QuaternionD Rotation() override { return MathLib::QuaternionD::identity; }
    MathLib::Vector3D Magnetic() override { return MathLib::Vector3D::zero; }
    MathLib::Vector3D Gravity() override { return MathLib::Vector3D::zero; }
    float Heading() override { return 0; }
    float MagneticDeclination() override { return 0; }
    MathLib::Vector3D RotationRate() override { return MathLib::Vector3D::zero; }
    int MagneticAccuracy() override { return 0; }
    double MagneticTime() override { return 0; }
    double GyroTime() override { return 0; }
    void Resume() override {}
    void Stop() override {}
    void StartLocationManager() override {}
    void StopLocationManager() override {}
    void RefreshDeclination(float, float, float) override {}
    void ResetFilter() override {}
    void UpdateState() override {}
};

class GyrocompassPlugin : public IGyrocompassPlugin {
public:
    GyrocompassPlugin() : impl(std::make_unique<GyrocompassPluginAndroid>()) {}
    explicit GyrocompassPlugin(std::unique_ptr<IGyrocompassPlugin> implementation) : impl(std::move(implementation)) {}

    bool IsGyroAvailable() override { return impl->IsGyroAvailable(); }
    bool HasGameRotation() override { return impl->HasGameRotation(); }
    bool IsMagneticAvailable() override { return impl->IsMagneticAvailable(); }
    MathLib::Vector3D Acceleration() override { return impl->Acceleration(); }
    MathLib::QuaternionD Rotation() override { return impl->Rotation(); }
    MathLib::Vector3D Magnetic() override { return impl->Magnetic(); }
    MathLib::Vector3D Gravity() override { return impl->Gravity(); }
    float Heading() override { return impl->Heading(); }
    float MagneticDeclination() override { return impl->MagneticDeclination(); }
    MathLib::Vector3D RotationRate() override { return impl->RotationRate(); }
    int MagneticAccuracy() override { return impl->MagneticAccuracy(); }
    double MagneticTime() override { return impl->MagneticTime(); }
    double GyroTime() override { return impl->GyroTime(); }
    void Resume() override { impl->Resume(); }
    void Stop() override { impl->Stop(); }
    void StartLocationManager() override { impl->StartLocationManager(); }
    void StopLocationManager() override { impl->StopLocationManager(); }
    void RefreshDeclination(float lon, float lat, float alt) override { impl->RefreshDeclination(lon, lat, alt); }
    void ResetFilter() override { impl->ResetFilter(); }
    void UpdateState() override { impl->UpdateState(); }

private:
    std::unique_ptr<IGyrocompassPlugin> impl;
};

// Whether the device has a magnetometer: the current activity's sensor service asked for its
// magnetic-field sensor, once per run. A platform failure logs "No compass" and answers false.
class CompassQuery {
public:
    static bool IsCompassAvailable();
    static void ResetForTesting();
};

}  // namespace Tarq::Glintor::Sensors
