#pragma once
// Immediate-mode drawing: matrices pushed and popped (projection and model-view together), the
// pixel and orthographic projections, the viewport, and primitives with their vertices, colours
// and texture coordinates (units 0 and 1). Each primitive is drawn at End into the active target
// (RenderTexture::active(), or the camera's target while a camera renders) through the pass made
// current by Material::SetPass (vertex colours alone when none was). Every primitive is also
// recorded, so that tests can read what was drawn. Main thread.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct GLVertex {
    Vector3 position;
    Vector2 uv0;
    Vector2 uv1;
    Color color = Color::white();
};

struct GLPrimitive {
    int mode = 0;
    std::vector<GLVertex> vertices;
};

class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    static void PushMatrix();
    static void PopMatrix();
    // A projection in pixels of the active target (origin at the top left for the given sizes).
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    // The pixel projection of the whole active target, origin at the bottom left.
    static void LoadPixelMatrix();
    // The projection over [0, 1] on both axes; the model-view becomes the identity.
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void LoadIdentity();
    static void MultMatrix(const Matrix4x4& m);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& m);
    static Matrix4x4 projection();
    static void Viewport(const Rect& pixelRect);
    // Clears the active target's depth and colour.
    static void Clear(bool clearDepth, bool clearColor, const Color& color, float depth = 1.0f);

    static void Begin(int mode);
    static void End();
    static void Color(const Engine::Color& c);
    static void TexCoord2(float x, float y);
    static void MultiTexCoord2(int unit, float x, float y);
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }

    // Queues a render-thread event of a native plugin: `callback` (the plugin's event function,
    // as its GetRenderEventFunc gives it) is called with `eventId` on the render thread at the
    // start of the next frame's drawing (NativePlugin.h). Main thread.
    static void IssuePluginEvent(void (*callback)(int eventId), int eventId);
    static void IssuePluginEvent(void* callback, int eventId);

    static const std::vector<GLPrimitive>& Recorded();
    static Rect viewport();
    static Rect pixelMatrix();  // left, bottom, right - left, top - bottom
    static int MatrixDepth();
    static void ClearRecord();
};

}  // namespace Engine
