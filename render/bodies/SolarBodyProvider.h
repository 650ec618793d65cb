#pragma once
// The body provider of a solar object: it answers from the object, its body model, the viewer
// the application installed and the Sun of the object registry. A landed object (its orbit
// segment stationary when the provider is made) is drawn a quarter of its drawn size below its
// own up axis, so that it stands on the ground rather than in it; that choice is made once.
// Main thread.
#include "engine/math/Vector3.h"
#include "render/bodies/IBodyProvider.h"
#include "sky/SolarObject.h"

namespace Tarq::Sky::Bodies {

class SolarBodyProvider : public IBodyProvider {
public:
    // The Sun is taken from the object registry now (none while there is no registry).
    explicit SolarBodyProvider(SolarObject* solarObject);

    int LODNumber() const override;
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const override;
    MathLib::Vector3D Position() const override;
    MathLib::QuaternionD Rotation() const override;
    MathLib::Vector3D LightPosition() const override;
    MathLib::Vector3D LightDirection() const override;
    float PixelSize() const override;
    double SurfaceRadius() const override;
    double Radius() const override;
    float CurrentRadiusScale() const override;
    bool UseFakeDistance() const override { return true; }

    SolarObject* solarObject = nullptr;
    // In the body's own frame; (0, 0.25, 0) for a landed object, else zero.
    Engine::Vector3 shift;

private:
    SolarObject* _sun = nullptr;
};

}  // namespace Tarq::Sky::Bodies
