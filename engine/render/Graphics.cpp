/*
 * Copies and draws pictures by one of two routes: a textured quad through GLBackend, or a loop
 * here that computes destination pixels one by one. A pass that has only a CPU fragment function
 * takes the loop even when a backend exists; other passes and plain copies take it when there is
 * none. The loops need a render texture to write to and do nothing for a null target, which the
 * GPU route takes as the screen. Meshes are drawn only by the backend.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLBackend.h"
#include "engine/render/RenderInternals.h"
#include "engine/render/RenderPipeline.h"

namespace Engine {

namespace {

// A negative index means the first pass, so -1 and 0 agree. An index past the end gives null,
// which the callers treat as a plain copy.
const ShaderPass* PassOf(const Material* material, int pass) {
    if (material == nullptr || material->shader() == nullptr) return nullptr;
    const auto& passes = material->shader()->passes;
    if (pass < 0) pass = 0;
    return pass < static_cast<int>(passes.size()) ? &passes[static_cast<size_t>(pass)] : nullptr;
}

// A pass that runs on the CPU pixels: it has a fragment function and no GPU source.
bool OnCpu(const ShaderPass* p) { return p != nullptr && p->glsl.empty() && p->fragment; }

void Put(RenderTexture& dest, int x, int y, Color c, BlendMode blend) {
    if (blend == BlendMode::Alpha) {
        Color under = dest.GetPixel(x, y);
        float a = c.a;
        c = Color(c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a),
                  a + under.a * (1 - a));
    }
    dest.SetPixel(x, y, c);
}

Color Shade(const ShaderPass* pass, const RenderTexture& source, float u, float v, const Material* material) {
    // The material is dereferenced only when the pass has a fragment function, and such a pass was
    // found through that material, so it is not null here. A pass with GPU source alone falls
    // through to plain sampling.
    if (pass != nullptr && pass->fragment) return pass->fragment(source, u, v, *material);
    return source.Sample(u, v);
}

// The pixels of the destination a whole-picture blit covers: all of it, or the rectangle of the
// camera whose image effect writes into it.
Rect BlitArea(const RenderTexture& dest) {
    if (const Rect* r = Detail::EffectDestination(&dest)) return *r;
    return Rect(0, 0, static_cast<float>(dest.width()), static_cast<float>(dest.height()));
}

void CpuBlit(const RenderTexture& source, RenderTexture& dest, const ShaderPass* p, const Material* material) {
    BlendMode blend = p ? p->blend : BlendMode::Opaque;
    const Rect area = BlitArea(dest);
    const int x0 = std::max(0, static_cast<int>(std::lround(area.x))), y0 = std::max(0, static_cast<int>(std::lround(area.y)));
    const int x1 = std::min(dest.width(), static_cast<int>(std::lround(area.xMax())));
    const int y1 = std::min(dest.height(), static_cast<int>(std::lround(area.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Measured from the unclamped area, so a part outside the destination is cut off, not
            // squeezed in: with area.x = -2 and width 10, pixel 0 reads u = 2.5 / 10 = 0.25.
            float u = (static_cast<float>(x) + 0.5f - area.x) / area.width;
            float v = (static_cast<float>(y) + 0.5f - area.y) / area.height;
            Put(dest, x, y, Shade(p, source, u, v, material), blend);
        }
}

// Draws the whole source over the whole destination on the GPU (null destination: the screen).
// A source that is also the destination is copied aside first.
void GpuBlit(GLBackend& gl, const Texture& source, RenderTexture* dest, const Material* material, int pass,
             const std::vector<Vector2>* taps = nullptr) {
    RenderTexture* target = dest != nullptr ? dest : &RenderPipeline::screen();
    const Texture* from = &source;
    RenderTexture* aside = nullptr;
    if (from == target) {
        // GL leaves the result undefined when a draw samples the texture it is rendering into,
        // hence the temporary copy.
        aside = RenderTexture::GetTemporary(target->width(), target->height(), 0, target->format());
        gl.BindTarget(aside, nullptr);
        gl.DrawQuad(source, Rect(0, 0, 1, 1), Rect(0, 0, static_cast<float>(aside->width()), static_cast<float>(aside->height())),
                    nullptr, 0);
        from = aside;
    }
    // Bound only now, because making the copy moves the binding to the temporary.
    gl.BindTarget(dest, nullptr);
    gl.DrawQuad(*from, Rect(0, 0, 1, 1), BlitArea(*target), material, pass, taps);
    if (aside != nullptr) RenderTexture::ReleaseTemporary(aside);
}

}  // namespace

// The cast selects the Texture overload; without it this function would call itself forever.
void Graphics::Blit(const RenderTexture& source, RenderTexture* dest) { Blit(static_cast<const Texture&>(source), dest); }

void Graphics::Blit(const Texture& source, RenderTexture* dest) {
    if (GLBackend* gl = GLBackend::Get()) {
        GpuBlit(*gl, source, dest, nullptr, 0);
        return;
    }
    // The CPU loop samples render textures only, so without a backend any other kind of texture is
    // not copied.
    auto* rt = dynamic_cast<const RenderTexture*>(&source);
    if (dest == nullptr || rt == nullptr) return;
    CpuBlit(*rt, *dest, nullptr, nullptr);
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* dest, const Material& material, int pass) {
    const ShaderPass* p = PassOf(&material, pass);
    GLBackend* gl = GLBackend::Get();
    if (OnCpu(p) || gl == nullptr) {
        if (dest != nullptr) CpuBlit(source, *dest, p, &material);
        return;
    }
    // A missing shader or pass copies plainly.
    bool gpuPass = p != nullptr && !p->glsl.empty();
    // The index is clamped just as PassOf does it, so the backend draws the pass that was
    // examined: -1 becomes 0.
    GpuBlit(*gl, source, dest, gpuPass ? &material : nullptr, gpuPass ? std::max(pass, 0) : 0);
}

void Graphics::BlitMultiTap(const RenderTexture& source, RenderTexture* dest, const Material& material,
                            const std::vector<Vector2>& offsets) {
    // With no offsets the destination keeps its pixels; the mean below would otherwise divide by
    // zero.
    if (offsets.empty()) return;
    GLBackend* gl = GLBackend::Get();
    // Up to 8 offsets go to the GPU, turned from texels into texture coordinates: 2 texels of a
    // 256 wide source become 0.0078125. Nine or more are averaged on the CPU.
    if (gl != nullptr && offsets.size() <= 8) {
        std::vector<Vector2> uv;
        for (const Vector2& o : offsets)
            uv.emplace_back(o.x / static_cast<float>(source.width()), o.y / static_cast<float>(source.height()));
        GpuBlit(*gl, source, dest, &material, 0, &uv);
        return;
    }
    if (dest == nullptr) return;
    // Here the taps weigh the same and the result overwrites the pixel; the material plays no
    // part.
    float n = static_cast<float>(offsets.size());
    for (int y = 0; y < dest->height(); ++y)
        for (int x = 0; x < dest->width(); ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(dest->width());
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(dest->height());
            Color sum;
            for (const Vector2& o : offsets)
                sum = sum + source.Sample(u + o.x / static_cast<float>(source.width()),
                                          v + o.y / static_cast<float>(source.height()));
            dest->SetPixel(x, y, sum * (1 / n));
        }
}

void Graphics::DrawTexture(const Rect& screenRect, const RenderTexture& texture, const Rect& sourceRect,
                           const Material* material, int pass) {
    DrawTexture(screenRect, static_cast<const Texture&>(texture), sourceRect, material, pass);
}

void Graphics::DrawTexture(const Rect& screenRect, const Texture& texture, const Rect& sourceRect,
                           const Material* material, int pass) {
    // Also keeps the divisions by width and height below from dividing by zero.
    if (screenRect.width <= 0 || screenRect.height <= 0) return;
    const ShaderPass* p = PassOf(material, pass);
    GLBackend* gl = GLBackend::Get();
    auto* rt = dynamic_cast<const RenderTexture*>(&texture);
    if (OnCpu(p) || gl == nullptr) {
        RenderTexture* target = RenderTexture::active();
        if (target == nullptr || rt == nullptr) return;
        BlendMode blend = p ? p->blend : BlendMode::Opaque;
        const float H = static_cast<float>(target->height());
        // Takes the pixels whose centres lie within the rectangle, left edge included and right
        // edge not: 10.5 to 12.5 gives pixels 10 and 11. Rectangles that share an edge therefore
        // never draw a pixel twice.
        int x0 = std::max(0, static_cast<int>(std::ceil(screenRect.x - 0.5f)));
        int x1 = std::min(target->width(), static_cast<int>(std::ceil(screenRect.xMax() - 0.5f)));
        int top0 = std::max(0, static_cast<int>(std::ceil(screenRect.y - 0.5f)));
        int top1 = std::min(target->height(), static_cast<int>(std::ceil(screenRect.yMax() - 0.5f)));
        for (int row = top0; row < top1; ++row) {
            float cy = static_cast<float>(row) + 0.5f;  // from the top
            // Rows count down while v counts up, so the top row reads the top of the source: row 0
            // of a 4 pixel high rectangle at y 0 gets v = 0.875 of a full source. The row written
            // is flipped likewise.
            float v = sourceRect.y + (1 - (cy - screenRect.y) / screenRect.height) * sourceRect.height;
            int y = static_cast<int>(H) - 1 - row;
            for (int x = x0; x < x1; ++x) {
                float cx = static_cast<float>(x) + 0.5f;
                float u = sourceRect.x + (cx - screenRect.x) / screenRect.width * sourceRect.width;
                Put(*target, x, y, Shade(p, *rt, u, v, material), blend);
            }
        }
        return;
    }
    // Must come before boundColor(), whose height is used for the flip.
    Detail::BindActiveTarget();
    RenderTexture* target = gl->boundColor();
    const float H = static_cast<float>(target->height());
    // From y down to y up: in a target 100 high, a rectangle at y 10 with height 20 starts at 100
    // - 30 = 70.
    Rect dest(screenRect.x, H - screenRect.yMax(), screenRect.width, screenRect.height);
    bool gpuPass = p != nullptr && !p->glsl.empty();
    gl->DrawQuad(texture, sourceRect, dest, gpuPass ? material : nullptr, gpuPass ? std::max(pass, 0) : 0);
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int submesh) {
    GLBackend* gl = Detail::BindActiveTarget();
    if (gl == nullptr) return;
    ViewValues view = Detail::ImmediateView();
    GLBackend::DrawCall call;
    call.mesh = &mesh;
    call.material = gl->passMaterial();
    call.pass = gl->passIndex();
    call.objectToWorld = matrix;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // A negative submesh draws them all; one past the end matches none and draws nothing.
        if (submesh >= 0 && s != submesh) continue;
        call.submesh = s;
        gl->Draw(call, view);
    }
}

void Graphics::SetRenderTarget(RenderTexture* color, RenderTexture* depth) {
    // The active target is recorded even without a backend, because the CPU route of DrawTexture
    // writes to it.
    RenderTexture::SetActive(color);
    Detail::SetDepthTarget(color, depth);
    if (GLBackend* gl = GLBackend::Get()) gl->BindTarget(color, depth);
}

}  // namespace Engine
