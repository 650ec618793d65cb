#pragma once
// The sky engine's camera contract over one engine camera: what every sky object, trail and detail
// level asks about the main camera (or, through the delegates, an eye placed elsewhere). It also
// converts between the camera's vertical field of view and the universal one, the angle spanned
// across the screen's longer side whatever its orientation. Degrees throughout. Main thread.
#include <functional>

#include "engine/render/Camera.h"
#include "sky/IViewer.h"

namespace Tarq::Sky {
class SolarObject;
}

namespace Tarq::Zandrel {

class NaturalViewer : public Sky::IViewer {
public:
    using GetVector3DDelegate = std::function<MathLib::Vector3D()>;

    // The Earth is the object registry's (none when no registry is installed).
    explicit NaturalViewer(Engine::Camera& camera);

    // H2W is height / width; below 1 the screen is landscape and the longer side is the width.
    static double cameraFOVbyUniversal(double universalFOV, double H2W);
    static double universalFOVbyCamera(double cameraFOV, double H2W);
    // The same for the screen's own proportions.
    static double cameraFOVbyUniversal(double universalFOV);
    static double universalFOVbyCamera(double cameraFOV);
    static double cameraTanByUniversal(double universalTan, double H2W);
    // Scale 0 is 90 degrees; each 1/28 halves the half-angle tangent.
    static double FovByScale(double scale);
    static double ScaleByFov(double fov);

    // The camera's field of view as universal, by the camera's own pixel proportions.
    double UniversalFOV() const;

    MathLib::Vector3D Position() const override;
    MathLib::Vector3D ZeroPoint() const override;
    MathLib::QuaternionD Rotation() const override;
    MathLib::Vector3D Forward() const override;
    MathLib::Vector3D Up() const override;
    float UniversalFieldOfView() const override { return static_cast<float>(UniversalFOV()); }
    float FieldOfView() const override { return mainCamera.fieldOfView; }
    float Scale() const override { return static_cast<float>(ScaleByFov(UniversalFOV())); }
    float MaxFOV() const override { return 90; }
    double UniversalTan() const override;
    double Tan() const override;
    double UniversalCos() const override;
    double Near() const override { return mainCamera.nearClipPlane; }
    double Far() const override { return mainCamera.farClipPlane; }
    double FarMNear() const override { return Far() - Near(); }
    float Height() const override { return static_cast<float>(mainCamera.pixelHeight()); }
    float UniversalHeight() const override;
    MathLib::Vector3D WorldToScreenCenteredPoint(const MathLib::Vector3D& world) const override;
    const Sky::SkyObject* TrackedObject() const override { return nullptr; }
    bool IsNeeded(const Sky::SkyObject&) const override { return true; }
    bool IsVisible(const Sky::SkyObject&) const override { return true; }
    // r / d * h / t in pixels, at least the object's least allowed size; 0 for an object that is not
    // a solar object (the system hands none).
    float PixelSize(const Sky::SkyObject& obj) const override;
    double SurfaceRadius(const Sky::SkyObject& obj) const override;
    double TargetFov(const Sky::SkyObject& obj) const override;
    // Detail levels of the packaged sphere meshes.
    static constexpr int PackagedLevels = 2;
    // The Earth up to 5 (as many as are packaged), a mission or satellite 2, anything else 1.
    int LODNumber(const Sky::SolarObject& obj) const override;
    float LODCoef(const Sky::SolarObject&, float, float) const override { return 1; }
    float TrajectoryAlpha(const Sky::ITrajectoryObject&) const override { return 1; }

    Engine::Camera& mainCamera;
    // When set, the eye position instead of the camera's, and the zero point instead of the Earth's.
    GetVector3DDelegate GetPosition;
    GetVector3DDelegate GetZeroPoint;

private:
    Sky::SolarObject* _earth = nullptr;
};

}  // namespace Tarq::Zandrel
