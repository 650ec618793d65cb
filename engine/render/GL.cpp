#include "engine/render/GL.h"

#include "engine/math/Color.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {

struct State {
    std::vector<GLPrimitive> primitives;
    std::vector<Rect> matrices;
    Rect pixelMatrix;
    Rect viewport;
    bool inPrimitive = false;
    GLPrimitive current;
    Vector2 uv0;
    Vector2 uv1;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void GL::PushMatrix() { state().matrices.push_back(state().pixelMatrix); }

void GL::PopMatrix() {
    auto& s = state();
    if (s.matrices.empty()) {
        Log::Error("GL.PopMatrix: matrix stack is empty");
        return;
    }
    s.pixelMatrix = s.matrices.back();
    s.matrices.pop_back();
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    state().pixelMatrix = Rect(left, bottom, right - left, top - bottom);
}

void GL::Viewport(const Rect& pixelRect) { state().viewport = pixelRect; }

void GL::Clear(bool, bool clearColor, const Color& color) {
    if (clearColor && RenderTexture::active() != nullptr) RenderTexture::active()->Clear(color);
}

void GL::Begin(int mode) {
    auto& s = state();
    s.inPrimitive = true;
    s.current = GLPrimitive{mode, {}};
}

void GL::End() {
    auto& s = state();
    if (!s.inPrimitive) return;
    s.inPrimitive = false;
    s.primitives.push_back(std::move(s.current));
    s.current = {};
}

void GL::TexCoord2(float x, float y) { state().uv0 = Vector2(x, y); }

void GL::MultiTexCoord2(int unit, float x, float y) {
    if (unit == 0) state().uv0 = Vector2(x, y);
    else if (unit == 1) state().uv1 = Vector2(x, y);
}

void GL::Vertex3(float x, float y, float z) {
    auto& s = state();
    if (!s.inPrimitive) return;
    s.current.vertices.push_back(GLVertex{Vector3(x, y, z), s.uv0, s.uv1});
}

const std::vector<GLPrimitive>& GL::Recorded() { return state().primitives; }
Rect GL::viewport() { return state().viewport; }
Rect GL::pixelMatrix() { return state().pixelMatrix; }
int GL::MatrixDepth() { return static_cast<int>(state().matrices.size()); }
void GL::ClearRecord() { state().primitives.clear(); }

}  // namespace Engine
