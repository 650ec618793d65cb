#include "engine/render/Camera.h"

#include <cmath>

#include "engine/platform/Screen.h"

namespace Engine {

namespace {

Camera*& currentCamera() {
    static Camera* camera = nullptr;
    return camera;
}

float TanHalfFov(float fov) { return std::tan(fov * 0.5f * 3.14159265358979f / 180.0f); }

}  // namespace

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::nearbyint(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::nearbyint(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 inverseRotation = Matrix4x4::TRS(Vector3(), Quaternion::Inverse(rotation), Vector3(1, 1, 1));
    Matrix4x4 translation = Matrix4x4::TRS(-position, Quaternion::identity(), Vector3(1, 1, 1));
    Matrix4x4 m = inverseRotation * translation;
    for (int c = 0; c < 4; ++c) m(2, c) = -m(2, c);
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    float f = 1.0f / TanHalfFov(fieldOfView);
    float n = nearClipPlane, fa = farClipPlane;
    Matrix4x4 p = Matrix4x4::zero();
    p(0, 0) = f / aspect();
    p(1, 1) = f;
    p(2, 2) = -(fa + n) / (fa - n);
    p(2, 3) = -2 * fa * n / (fa - n);
    p(3, 2) = -1;
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    float t = TanHalfFov(fieldOfView);
    float z = local.z;
    if (z == 0) z = 1e-20f;
    return {(local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float t = TanHalfFov(fieldOfView);
    Vector3 local((v.x * 2 - 1) * v.z * t * aspect(), (v.y * 2 - 1) * v.z * t, v.z);
    return position + rotation * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::current() { return currentCamera(); }
void Camera::SetCurrent(Camera* camera) { currentCamera() = camera; }

}  // namespace Engine
