#pragma once
// Immediate-mode drawing, recorded as data: matrices pushed and popped, the pixel matrix, the
// viewport, and the primitives with their vertices and texture coordinates (units 0 and 1).
// A renderer reads the record; tests read what was drawn. Main thread.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct GLVertex {
    Vector3 position;
    Vector2 uv0;
    Vector2 uv1;
};

struct GLPrimitive {
    int mode = 0;
    std::vector<GLVertex> vertices;
};

class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    static void PushMatrix();
    static void PopMatrix();
    // A projection in pixels of the active target (origin at the top left for the given sizes).
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    static void Viewport(const Rect& pixelRect);
    // Clears the active render target's colour.
    static void Clear(bool clearDepth, bool clearColor, const Color& color);

    static void Begin(int mode);
    static void End();
    static void TexCoord2(float x, float y);
    static void MultiTexCoord2(int unit, float x, float y);
    static void Vertex3(float x, float y, float z);

    static const std::vector<GLPrimitive>& Recorded();
    static Rect viewport();
    static Rect pixelMatrix();  // left, bottom, right - left, top - bottom
    static int MatrixDepth();
    static void ClearRecord();
};

}  // namespace Engine
