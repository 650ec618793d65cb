/*
 * Turns a camera's transform, lens settings and viewport rectangle into matrices and point
 * conversions, and keeps the process-wide list of enabled cameras together with the one now
 * rendering. Results are computed on demand: the conversions chain world, viewport and screen
 * space, pixelRect brings in the target's size for the screen steps and for aspect, and a matrix
 * set by hand replaces the computed one until it is reset. OnEnable and OnDisable maintain the
 * shared list that allCameras sorts.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"

namespace Engine {

namespace {

struct Cameras {
    std::vector<Camera*> enabled;
    Camera* current = nullptr;
    uint64_t next = 0;
};

// Allocated once and never deleted, so a camera destroyed during exit can still take itself off
// the list.
Cameras& cameras() {
    static Cameras* c = new Cameras();
    return *c;
}

// Half the view's height at distance 1: 60 degrees give tan 30, about 0.577.
float TanHalfFov(float fov) { return std::tan(fov * 0.5f * 3.14159265358979f / 180.0f); }

}  // namespace

Camera::Camera() : _order(cameras().next++) {}

// The list and current hold raw addresses, so both are cleared here; either would otherwise
// dangle.
Camera::~Camera() {
    auto& c = cameras();
    c.enabled.erase(std::remove(c.enabled.begin(), c.enabled.end(), this), c.enabled.end());
    if (c.current == this) c.current = nullptr;
}

void Camera::OnEnable() {
    auto& c = cameras();
    if (std::find(c.enabled.begin(), c.enabled.end(), this) == c.enabled.end()) c.enabled.push_back(this);
}

void Camera::OnDisable() {
    auto& c = cameras();
    c.enabled.erase(std::remove(c.enabled.begin(), c.enabled.end(), this), c.enabled.end());
}

// Sorts a copy, so enabling or disabling a camera while walking the result does not disturb the
// walk.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> list = cameras().enabled;
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->_order < b->_order;
    });
    return list;
}

Vector3 Camera::position() const { return hasGameObject() ? gameObject().transform().position() : Vector3(); }

Quaternion Camera::rotation() const {
    return hasGameObject() ? gameObject().transform().rotation() : Quaternion::identity();
}

Rect Camera::pixelRect() const {
    const RenderTexture* target = colorTarget();
    float w = static_cast<float>(target ? target->width() : Screen::width());
    float h = static_cast<float>(target ? target->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Stores fractions, so the viewport scales when the target's size changes: 400 pixels of an
// 800-pixel target become 0.5. The target's size must not be zero.
void Camera::SetPixelRect(const Rect& p) {
    const RenderTexture* target = colorTarget();
    float w = static_cast<float>(target ? target->width() : Screen::width());
    float h = static_cast<float>(target ? target->height() : Screen::height());
    rect = Rect(p.x / w, p.y / h, p.width / w, p.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::nearbyint(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::nearbyint(pixelRect().height)); }

// Zero in _aspect means not set. A viewport without height yields 1 instead of a division by zero.
float Camera::aspect() const {
    if (_aspect > 0) return _aspect;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (_customView) return _view;
    // A world point is first moved, then turned the opposite way to the camera. Negating row 2
    // makes a point 10 units ahead come out at z = -10.
    Matrix4x4 inverseRotation = Matrix4x4::TRS(Vector3(), Quaternion::Inverse(rotation()), Vector3(1, 1, 1));
    Matrix4x4 translation = Matrix4x4::TRS(-position(), Quaternion::identity(), Vector3(1, 1, 1));
    Matrix4x4 m = inverseRotation * translation;
    for (int c = 0; c < 4; ++c) m(2, c) = -m(2, c);
    return m;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& m) {
    _view = m;
    _customView = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (_customProjection) return _projection;
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
    _projection = m;
    _customProjection = true;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = Quaternion::Inverse(rotation()) * (world - position());
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
    }
    // With a 90 degree view and aspect 1, t is 1 and local (1, 0, 2) gives x = (1 / 2 + 1) / 2 =
    // 0.75.
    float t = TanHalfFov(fieldOfView);
    float z = local.z;
    // Keeps a point in the camera's plane from dividing by zero; the returned z is still local.z.
    if (z == 0) z = 1e-20f;
    return {(local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector3 local;
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        local = Vector3((v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z);
    } else {
        float t = TanHalfFov(fieldOfView);
        // Undoes the perspective divide, so v.z = 0 puts the result on the camera's position
        // whatever x and y are.
        local = Vector3((v.x * 2 - 1) * v.z * t * aspect(), (v.y * 2 - 1) * v.z * t, v.z);
    }
    return position() + rotation() * local;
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

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

void Camera::SetTargetBuffers(RenderTexture* color, RenderTexture* depth) {
    _colorTarget = color;
    _depthTarget = depth;
}

Camera* Camera::current() { return cameras().current; }
void Camera::SetCurrent(Camera* camera) { cameras().current = camera; }

}  // namespace Engine
