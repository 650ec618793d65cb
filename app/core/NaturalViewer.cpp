/*
 * Tells where the camera is, how it is turned and how large things look through it. The universal
 * angle spans the longer side of the picture while the camera's own spans its height, so the two
 * agree on square or tall pictures and differ on wide ones. Position and ZeroPoint prefer the
 * GetPosition and GetZeroPoint hooks when these are set, and PixelSize and TargetFov go through
 * Position, so they follow the hook too.
 */
#include "app/core/NaturalViewer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Screen.h"
#include "framework/ServiceInitializer.h"
#include "math/MathEx.h"
#include "sky/IObjects.h"
#include "sky/SkyUtils.h"
#include "sky/SolarObject.h"
#include "sky/TimeManager.h"

namespace Tarq::Zandrel {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {
constexpr double Deg2Rad = std::numbers::pi / 180;
constexpr double Rad2Deg = 57.29577951308232;

double ScreenH2W() {
    const int w = Engine::Screen::width();
    // A width of zero counts as a square screen, which leaves angles unconverted.
    return w > 0 ? static_cast<double>(Engine::Screen::height()) / w : 1;
}
}  // namespace

NaturalViewer::NaturalViewer(Engine::Camera& camera) : mainCamera(camera) {
    // The Earth is asked for once, here, so the objects service has to be registered before the
    // viewer is built.
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>()) _earth = objects->Earth();
}

double NaturalViewer::cameraFOVbyUniversal(double universalFOV, double H2W) {
    if (H2W >= 1) return universalFOV;
    // The ratio applies to the tangent of the half angle, not to the angle: 90 degrees at H2W =
    // 0.5 becomes 2 * atan(0.5), about 53.13 degrees.
    return 2 * std::atan(std::tan(universalFOV * Deg2Rad / 2) * H2W) * Rad2Deg;
}

double NaturalViewer::universalFOVbyCamera(double cameraFOV, double H2W) {
    if (H2W >= 1) return cameraFOV;
    return 2 * std::atan(std::tan(cameraFOV * Deg2Rad / 2) / H2W) * Rad2Deg;
}

double NaturalViewer::cameraFOVbyUniversal(double universalFOV) {
    return cameraFOVbyUniversal(universalFOV, ScreenH2W());
}

double NaturalViewer::universalFOVbyCamera(double cameraFOV) {
    return universalFOVbyCamera(cameraFOV, ScreenH2W());
}

double NaturalViewer::cameraTanByUniversal(double universalTan, double H2W) {
    return H2W < 1 ? universalTan * H2W : universalTan;
}

// Scale 0 is 90 degrees, and each further 1/28 halves the tangent of the half angle, so equal
// steps of scale zoom by equal factors.
double NaturalViewer::FovByScale(double scale) { return 2 * std::atan(std::pow(2.0, -28 * scale)) * Rad2Deg; }

// Inverse of FovByScale; fov must lie above 0 and below 180, as the logarithm needs a positive
// tangent.
double NaturalViewer::ScaleByFov(double fov) { return std::log2(std::tan(fov * Deg2Rad / 2)) / -28; }

double NaturalViewer::UniversalFOV() const {
    const int w = mainCamera.pixelWidth();
    // Uses the camera's own picture size, which can differ from the screen's when it draws into a
    // texture.
    const double H2W = w > 0 ? static_cast<double>(mainCamera.pixelHeight()) / w : 1;
    return universalFOVbyCamera(mainCamera.fieldOfView, H2W);
}

Vector3D NaturalViewer::Position() const {
    if (GetPosition) return GetPosition();
    return Vector3D(mainCamera.transform().position());
}

Vector3D NaturalViewer::ZeroPoint() const {
    if (GetZeroPoint) return GetZeroPoint();
    return _earth ? _earth->realPosition : Vector3D::zero;
}

QuaternionD NaturalViewer::Rotation() const { return QuaternionD(mainCamera.transform().rotation()); }

Vector3D NaturalViewer::Forward() const { return Vector3D(mainCamera.transform().forward()); }

Vector3D NaturalViewer::Up() const { return Vector3D(mainCamera.transform().up()); }

double NaturalViewer::UniversalTan() const {
    const float fov = static_cast<float>(UniversalFOV());
    return std::tan(fov * Deg2Rad / 2);
}

double NaturalViewer::Tan() const { return std::tan(mainCamera.fieldOfView * Deg2Rad / 2); }

double NaturalViewer::UniversalCos() const { return std::cos(mainCamera.fieldOfView * Deg2Rad / 2); }

float NaturalViewer::UniversalHeight() const {
    return static_cast<float>(std::max(mainCamera.pixelHeight(), mainCamera.pixelWidth()));
}

Vector3D NaturalViewer::WorldToScreenCenteredPoint(const Vector3D& world) const {
    // Tan and Height both belong to the vertical direction and have to be used as a pair; mixing
    // in UniversalTan would shift points on a wide picture.
    return MathLib::MathEx::WorldToScreenCenteredPoint(world, Rotation(), Tan(), Height());
}

float NaturalViewer::PixelSize(const Sky::SkyObject& obj) const {
    const auto* solar = dynamic_cast<const Sky::SolarObject*>(&obj);
    if (solar == nullptr) return 0;
    const double d = (solar->position - Position()).magnitude();
    const float size = Sky::SkyUtils::PixelSizeByRadius(Height(), Tan(), SurfaceRadius(obj), d);
    // However far the object is, its size does not fall below its own minimum.
    return std::max(size, solar->MinAllowablePixelSize);
}

double NaturalViewer::SurfaceRadius(const Sky::SkyObject& obj) const {
    const auto* solar = dynamic_cast<const Sky::SolarObject*>(&obj);
    if (solar == nullptr) return 0;
    return solar->SurfaceRadiusAtMaximalZoom() * solar->currentRadiusScale;
}

double NaturalViewer::TargetFov(const Sky::SkyObject& obj) const {
    // The object's own answer may cache; the object is the registry's, not ours to keep const.
    return const_cast<Sky::SkyObject&>(obj).TargetFov(Position(), Sky::TimeManager::Instance().JD());
}

int NaturalViewer::LODNumber(const Sky::SolarObject& obj) const {
    using Sky::SkyObjectType;
    // The packaged sphere meshes go up to level 2 ("Planets/Default02"): a finer Earth would ask for
    // meshes that are not there.
    if (obj.IsEarth()) return std::min(5, PackagedLevels);
    if (obj.type() == SkyObjectType::Mission || obj.type() == SkyObjectType::Satellite) return 2;
    return 1;
}

}  // namespace Tarq::Zandrel
