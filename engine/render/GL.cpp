/*
 * Keeps the immediate-mode state (matrices, current colour and texture coordinates, the primitive
 * being built) and turns it into draws and a record. Begin opens a primitive, Vertex3 stamps the
 * current attributes on each vertex, and End binds the active target, draws through the backend
 * and files the primitive in the record. Without a backend the state changes and the recording go
 * on and the GPU calls are skipped.
 */
#include "engine/render/GL.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/GLBackend.h"
#include "engine/render/RenderInternals.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {

struct Matrices {
    Matrix4x4 projection = Matrix4x4::identity();
    Matrix4x4 modelview = Matrix4x4::identity();
    Rect pixel;
};

struct State {
    std::vector<GLPrimitive> primitives;
    std::vector<Matrices> stack;
    Matrices current;
    Rect viewport;
    bool inPrimitive = false;
    GLPrimitive primitive;
    Vector2 uv0;
    Vector2 uv1;
    Engine::Color color = Engine::Color::white();
    // The depth buffer SetRenderTarget paired with a colour target.
    RenderTexture* depthColor = nullptr;
    RenderTexture* depth = nullptr;
};

State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

namespace Detail {

GLBackend* BindActiveTarget() {
    GLBackend* gl = GLBackend::Get();
    if (gl == nullptr) return nullptr;
    auto& s = state();
    RenderTexture* active = RenderTexture::active();
    RenderTexture* want = active != nullptr ? active : &RenderPipeline::screen();
    // The paired depth counts just while the colour target it was set with is the active one.
    RenderTexture* depth = s.depthColor == active ? s.depth : nullptr;
    // BindTarget resets the viewport to the whole target; DrawingAgain, for a target that is still
    // bound, keeps it.
    if (gl->boundColor() != want || depth != nullptr) gl->BindTarget(active, depth);
    else gl->DrawingAgain();
    return gl;
}

void SetDepthTarget(RenderTexture* color, RenderTexture* depth) {
    state().depthColor = color;
    state().depth = depth;
}

ViewValues ImmediateView() {
    // CameraLights supplies the lighting values; its two matrices are then replaced by the
    // immediate ones.
    ViewValues v = CameraLights();
    v.view = state().current.modelview;
    v.projection = state().current.projection;
    return v;
}

}  // namespace Detail

void GL::PushMatrix() { state().stack.push_back(state().current); }

void GL::PopMatrix() {
    auto& s = state();
    if (s.stack.empty()) {
        Log::Error("GL.PopMatrix: matrix stack is empty");
        return;
    }
    s.current = s.stack.back();
    s.stack.pop_back();
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    auto& c = state().current;
    // With (0, 800, 600, 0), origin at the top left, this records Rect(0, 600, 800, -600): the
    // height keeps its sign.
    c.pixel = Rect(left, bottom, right - left, top - bottom);
    c.projection = Matrix4x4::Ortho(left, right, bottom, top, -1, 1);
    c.modelview = Matrix4x4::identity();
}

void GL::LoadPixelMatrix() {
    RenderTexture* active = RenderTexture::active();
    RenderTexture& target = active != nullptr ? *active : RenderPipeline::screen();
    LoadPixelMatrix(0, static_cast<float>(target.width()), 0, static_cast<float>(target.height()));
}

void GL::LoadOrtho() {
    auto& c = state().current;
    c.projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    c.modelview = Matrix4x4::identity();
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) { state().current.projection = projection; }
void GL::LoadIdentity() { state().current.modelview = Matrix4x4::identity(); }
// Multiplying on the right makes m act on vertices before what is already loaded.
void GL::MultMatrix(const Matrix4x4& m) { state().current.modelview = state().current.modelview * m; }
Matrix4x4 GL::modelview() { return state().current.modelview; }
void GL::SetModelview(const Matrix4x4& m) { state().current.modelview = m; }
Matrix4x4 GL::projection() { return state().current.projection; }

void GL::Viewport(const Rect& pixelRect) {
    state().viewport = pixelRect;
    // Binding comes first, because BindTarget sets a viewport of its own.
    if (GLBackend* gl = Detail::BindActiveTarget()) gl->SetViewport(pixelRect);
}

void GL::Clear(bool clearDepth, bool clearColor, const Engine::Color& color, float depth) {
    if (GLBackend* gl = Detail::BindActiveTarget()) {
        gl->Clear(clearDepth, clearColor, color, depth);
        return;
    }
    // Without a GPU a colour clear still reaches the active texture; depth and the screen are left
    // alone.
    if (clearColor && RenderTexture::active() != nullptr) RenderTexture::active()->Clear(color);
}

void GL::Begin(int mode) {
    auto& s = state();
    s.inPrimitive = true;
    // A second Begin before End drops the vertices gathered so far.
    s.primitive = GLPrimitive{mode, {}};
}

void GL::End() {
    auto& s = state();
    if (!s.inPrimitive) return;
    s.inPrimitive = false;
    if (GLBackend* gl = Detail::BindActiveTarget()) gl->DrawImmediate(s.primitive.mode, s.primitive.vertices, Detail::ImmediateView());
    // The record keeps the latest primitives only, so that a long run does not grow it.
    if (s.primitives.size() >= 4096) s.primitives.erase(s.primitives.begin(), s.primitives.begin() + 2048);
    // At 4096 entries the oldest 2048 have just gone, so this makes 2049.
    s.primitives.push_back(std::move(s.primitive));
    s.primitive = {};
}

void GL::Color(const Engine::Color& c) { state().color = c; }

void GL::TexCoord2(float x, float y) { state().uv0 = Vector2(x, y); }

void GL::MultiTexCoord2(int unit, float x, float y) {
    if (unit == 0) state().uv0 = Vector2(x, y);
    else if (unit == 1) state().uv1 = Vector2(x, y);
}

void GL::Vertex3(float x, float y, float z) {
    auto& s = state();
    if (!s.inPrimitive) return;
    // Colour and texture coordinates are copied as they stand now, so they must be set before the
    // vertex; they carry over to later primitives.
    s.primitive.vertices.push_back(GLVertex{Vector3(x, y, z), s.uv0, s.uv1, s.color});
}

// The reference sees later changes: End and ClearRecord alter the same vector.
const std::vector<GLPrimitive>& GL::Recorded() { return state().primitives; }
Rect GL::viewport() { return state().viewport; }
Rect GL::pixelMatrix() { return state().current.pixel; }
int GL::MatrixDepth() { return static_cast<int>(state().stack.size()); }
void GL::ClearRecord() { state().primitives.clear(); }

}  // namespace Engine
