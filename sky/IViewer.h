#pragma once

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {

class SkyObject;
class SolarObject;
class ITrajectoryObject;

// The camera contract the engine facade hands out; the application implements it over its camera.
class IViewer {
public:
    virtual ~IViewer() = default;
    // The camera position in scene coordinates (relative to ZeroPoint).
    virtual MathLib::Vector3D Position() const = 0;
    // The world position at the scene origin.
    virtual MathLib::Vector3D ZeroPoint() const = 0;
    virtual MathLib::QuaternionD Rotation() const = 0;
    virtual MathLib::Vector3D Forward() const = 0;
    virtual MathLib::Vector3D Up() const = 0;
    // Field of view in degrees along the longer screen side.
    virtual float UniversalFieldOfView() const = 0;
    // Vertical field of view in degrees.
    virtual float FieldOfView() const = 0;
    virtual float Scale() const = 0;
    virtual float MaxFOV() const = 0;
    virtual double UniversalTan() const = 0;
    virtual double Tan() const = 0;
    virtual double UniversalCos() const = 0;
    virtual double Near() const = 0;
    virtual double Far() const = 0;
    virtual double FarMNear() const = 0;
    virtual float Height() const = 0;
    virtual float UniversalHeight() const = 0;
    // The screen point, relative to the screen centre, of a world direction.
    virtual MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& world) const = 0;
    // The object the camera follows, or null.
    virtual const SkyObject* TrackedObject() const = 0;
    virtual bool IsNeeded(const SkyObject& obj) const = 0;
    virtual bool IsVisible(const SkyObject& obj) const = 0;
    // Apparent radius in pixels.
    virtual float PixelSize(const SkyObject& obj) const = 0;
    // The drawn radius.
    virtual double SurfaceRadius(const SkyObject& obj) const = 0;
    virtual double TargetFov(const SkyObject& obj) const = 0;
    // Number of surface detail levels.
    virtual int LODNumber(const SolarObject& obj) const = 0;
    virtual float LODCoef(const SolarObject& obj, float minLOD, float maxLOD) const = 0;
    // Opacity of an orbit trail.
    virtual float TrajectoryAlpha(const ITrajectoryObject& obj) const = 0;
};

}  // namespace Tarq::Sky
