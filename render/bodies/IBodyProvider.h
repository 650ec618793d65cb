#pragma once
// What a body host and its surfaces ask about the body they draw: where it is and how it turns,
// where its light is, how large it is on screen and in the scene, the level of detail its
// resources should have, and its view-projection matrix "mvp1", built in double precision so that
// a body far from the scene origin is drawn without single-precision jitter. Positions are in the
// sky view's double-precision scene frame, in Earth radii. Main thread.
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky::Bodies {

class IBodyProvider {
public:
    virtual ~IBodyProvider() = default;
    virtual int LODNumber() const = 0;
    // Fills mvp1 for a body drawn by that transform (left as it was while the high-quality
    // projection is off).
    virtual void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const = 0;
    virtual MathLib::Vector3D Position() const = 0;
    virtual MathLib::QuaternionD Rotation() const = 0;
    virtual MathLib::Vector3D LightPosition() const = 0;
    // Unit vector from the body toward the light.
    virtual MathLib::Vector3D LightDirection() const = 0;
    // Apparent size in pixels.
    virtual float PixelSize() const = 0;
    // The radius at which the body is drawn in the scene.
    virtual double SurfaceRadius() const = 0;
    // The physical radius, Earth radii.
    virtual double Radius() const = 0;
    virtual float CurrentRadiusScale() const = 0;
    virtual bool UseFakeDistance() const = 0;
};

}  // namespace Tarq::Sky::Bodies
