#pragma once
// A camera component: it sees from its object's transform (looking along +z of its rotation;
// a camera on no object stands at the origin), with a perspective (vertical field of view) or
// orthographic (half height) projection, a normalised viewport rectangle of its target (the
// screen when there is none), a culling mask of layers, a depth (cameras render in ascending
// depth), clear flags and a background colour. The projections between world, viewport (0..1)
// and screen (pixels, origin bottom left) points; the z of a viewport or screen point is the
// distance in front of the camera.
//
// Components on the camera's object take part in its rendering when they derive from
// CameraEvents (OnPreCull, OnPreRender, OnPostRender) or ImageEffect (OnRenderImage: the
// camera's picture passes through each effect, in component order, on its way to the target).
// Main thread.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class CameraEvents {
public:
    virtual ~CameraEvents() = default;
    // Before the camera picks what it draws (transparent sorting sets render queues here).
    virtual void OnPreCull() {}
    // After the target is bound and cleared, before the first draw.
    virtual void OnPreRender() {}
    // After the last draw, with the camera's target still bound (immediate drawing lands on it).
    virtual void OnPostRender() {}
};

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    // Draws `source` (the camera's picture so far) into `destination` (null: the screen).
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    Rect rect{0, 0, 1, 1};
    RenderTexture* targetTexture = nullptr;
    int cullingMask = -1;  // bit n: layer n is drawn
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // without a sky box: the background colour
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // Kept for the callers that switch them; this renderer draws in 8 bits per channel, without
    // multisampling and without occlusion culling whatever they say.
    bool allowHDR = true;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;

    Vector3 position() const;
    Quaternion rotation() const;

    // The viewport in pixels of the target (the screen when there is none).
    Rect pixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport, unless set.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    // World to camera space with the camera looking down -z, as the projection expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    void SetWorldToCameraMatrix(const Matrix4x4& m);
    void ResetWorldToCameraMatrix() { _customView = false; }
    // The OpenGL-style projection (perspective or orthographic), unless set.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m);
    void ResetProjectionMatrix() { _customProjection = false; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

    // Renders now into the target (or the buffers of SetTargetBuffers), whether or not the
    // camera is enabled.
    void Render();
    // Renders into this colour target with the depth and stencil of another; nulls go back to
    // targetTexture.
    void SetTargetBuffers(RenderTexture* color, RenderTexture* depth);
    RenderTexture* colorTarget() const { return _colorTarget ? _colorTarget : targetTexture; }
    RenderTexture* depthTarget() const { return _depthTarget; }

    // The camera that is rendering now (null outside rendering).
    static Camera* current();
    static void SetCurrent(Camera* camera);
    // The enabled cameras of active objects, in ascending depth (then creation order).
    static std::vector<Camera*> allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _aspect = 0;
    bool _customView = false;
    bool _customProjection = false;
    Matrix4x4 _view;
    Matrix4x4 _projection;
    RenderTexture* _colorTarget = nullptr;
    RenderTexture* _depthTarget = nullptr;
    uint64_t _order;
};

}  // namespace Engine
