#pragma once
// A perspective camera as data: where it stands, where it looks (+z of its rotation), its field
// of view, clip planes, normalised viewport rectangle and target, and the projections between
// world, viewport (0..1) and screen (pixels, origin bottom left) points. The z of a viewport or
// screen point is the distance in front of the camera.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera {
public:
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};
    RenderTexture* targetTexture = nullptr;

    // The viewport in pixels of the target (the screen when there is none).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space with the camera looking down -z, as the projection expects.
    Matrix4x4 worldToCameraMatrix() const;
    // The OpenGL-style perspective projection.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

    // The camera that is rendering now (null outside rendering).
    static Camera* current();
    static void SetCurrent(Camera* camera);
};

}  // namespace Engine
