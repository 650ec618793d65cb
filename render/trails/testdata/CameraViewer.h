/*
 * Implements the viewer interface on top of a real engine camera, so that tests can aim and zoom
 * it by plain numbers. Position, rotation, field of view and clip planes are read from the camera
 * at each call, so a change made through Look, SetTan or the public camera member shows in the
 * next answer with nothing to refresh. The questions about particular sky objects get fixed
 * answers, which keeps level of detail and visibility out of the results.
 */
#pragma once
// Tests and benchmarks of the orbit lines: the camera contract over an engine camera.
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "math/MathEx.h"
#include "sky/IViewer.h"

namespace Tarq::Sky::Trails::Testing {

using MathLib::QuaternionD;
using MathLib::Vector3D;

// The camera contract over an engine camera on its own object: position, rotation, field of view
// and planes are the camera's (the longer side of a square target is either side).
class CameraViewer : public IViewer {
public:
    // Creates a new object for the camera and keeps only a reference to the component, so the
    // object's lifetime is not tied to this class. A null target leaves the camera without a
    // render texture.
    explicit CameraViewer(Engine::RenderTexture* target = nullptr)
        : camera(Engine::GameObject::Create("viewer").AddComponent<Engine::Camera>()) {
        camera.targetTexture = target;
        camera.clearFlags = Engine::CameraClearFlags::SolidColor;
        camera.backgroundColor = Engine::Color(0, 0, 0, 1);
        camera.nearClipPlane = 0.01f;
        camera.farClipPlane = 100;
        camera.fieldOfView = 30;
    }
    // Places the camera at `from`, looking at `to`.
    void Look(const Vector3D& from, const Vector3D& to, const Vector3D& up = Vector3D::up) {
        // The engine's transform works in single precision, so positions read back are rounded to
        // float. The position is set before the aim, because the direction is computed from where
        // the camera stands.
        camera.transform().SetPosition(static_cast<Engine::Vector3>(from));
        camera.transform().LookAt(static_cast<Engine::Vector3>(to), static_cast<Engine::Vector3>(up));
    }
    // The field of view whose half-angle has this tangent.
    void SetTan(double tan) { camera.fieldOfView = static_cast<float>(2 * std::atan(tan) * 180 / std::numbers::pi); }

    Engine::Camera& camera;
    // Returned for every trajectory by TrajectoryAlpha; a test can lower it to dim all the lines
    // of this viewer.
    float trajectoryAlpha = 1;

    Vector3D Position() const override { return Vector3D(camera.transform().position()); }
    Vector3D ZeroPoint() const override { return Vector3D::zero; }
    QuaternionD Rotation() const override { return QuaternionD(camera.transform().rotation()); }
    Vector3D Forward() const override { return Rotation() * Vector3D::forward; }
    Vector3D Up() const override { return Rotation() * Vector3D::up; }
    float UniversalFieldOfView() const override { return camera.fieldOfView; }
    float FieldOfView() const override { return camera.fieldOfView; }
    float Scale() const override { return 1; }
    float MaxFOV() const override { return 90; }
    double UniversalTan() const override { return Tan(); }
    // The field of view is the full angle in degrees, so dividing by 360 instead of 180 halves it
    // as well: 90 degrees gives tan 45° = 1. The angle is a float, so a tangent set through SetTan
    // comes back only approximately.
    double Tan() const override { return std::tan(camera.fieldOfView * std::numbers::pi / 360); }
    double UniversalCos() const override { return std::cos(camera.fieldOfView * std::numbers::pi / 360); }
    double Near() const override { return camera.nearClipPlane; }
    double Far() const override { return camera.farClipPlane; }
    double FarMNear() const override { return Far() - Near(); }
    float Height() const override { return static_cast<float>(camera.pixelHeight()); }
    float UniversalHeight() const override { return Height(); }
    Vector3D WorldToScreenCenteredPoint(const Vector3D& world) const override {
        return MathLib::MathEx::WorldToScreenCenteredPoint(world, Rotation(), Tan(), Height());
    }
    const SkyObject* TrackedObject() const override { return nullptr; }
    bool IsNeeded(const SkyObject&) const override { return true; }
    bool IsVisible(const SkyObject&) const override { return true; }
    float PixelSize(const SkyObject&) const override { return 1; }
    double SurfaceRadius(const SkyObject&) const override { return 1e-4; }
    double TargetFov(const SkyObject&) const override { return 1; }
    int LODNumber(const SolarObject&) const override { return 1; }
    float LODCoef(const SolarObject&, float, float) const override { return 1; }
    float TrajectoryAlpha(const ITrajectoryObject&) const override { return trajectoryAlpha; }
};

}  // namespace Tarq::Sky::Trails::Testing
